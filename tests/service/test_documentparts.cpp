// The document code's own parts: multipart bodies, format detection, zip
// archives (and the bad ones refused), Apertium streams, RTF characters.
#include "protocol/wire.h"
#include "service/documents/doctext.h"
#include "service/documents/documents.h"
#include "service/documents/filter.h"
#include "service/documents/format.h"
#include "service/documents/multipart.h"
#include "service/documents/rtf.h"
#include "service/documents/stream.h"
#include "service/documents/ziparchive.h"
#include "service/sandbox.h"
#include "standinserver.h"
#include "testsupport.h"
#include "zipfixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace tolkoran::service::documents;
using tolkoran::testing::Printable;

// These cases feed small handmade inputs to the document code and compare results, mostly through
// tables whose row name is captured so a failure names its row. The two detection cases share
// Detect, which opens zip bytes under given limits, tells the format from the content and then
// weighs the file name against it. The stream cases follow a text through marking, splitting,
// holding its blanks and restoring them, and the form cases send what the writer builds back
// through the parser. Some cases go beyond memory: they store files in the temporary folder, run
// child programs such as the Apertium reformatters, or open a loopback port.
TEST_CASE("multipart bodies are split into their parts") {
    CHECK(MultipartBoundary("multipart/form-data; boundary=abc") == "abc");
    // The media type matches in any letter case, and a quoted boundary may hold a semicolon and a
    // space, so the header cannot simply be cut at each semicolon.
    CHECK(MultipartBoundary("Multipart/Form-Data;boundary=\"a;b c\"") == "a;b c");
    CHECK(MultipartBoundary("application/x-www-form-urlencoded").empty());
    CHECK(MultipartBoundary("multipart/form-data").empty());

    // The text before the first delimiter belongs to no part. The file's data holds a line break
    // and "--X", the start of a delimiter that a NUL then breaks off, so the parser must compare
    // the whole delimiter and must not stop at a zero byte. The NUL is added as a string of
    // explicit length because one built from a plain literal would end there.
    const std::string body = std::string("preamble\r\n--XY\r\n"
                             "Content-Disposition: form-data; name=\"langpair\"\r\n\r\n"
                             "en|es\r\n--XY\r\n"
                             "Content-Disposition: form-data; name=\"file\"; "
                             "filename=\"a \\\"b\\\".docx\"\r\nContent-Type: x/y\r\n\r\n"
                             "bin\r\n--X") + std::string("\0", 1) + "ary\r\n--XY--\r\n";
    const Multipart form = ParseMultipart(body, "XY");
    REQUIRE(form.error.empty());
    REQUIRE(form.parts.size() == 2);
    // Find gives something false for a name that is not there, so the case stops here before the
    // checks below dereference the file part.
    REQUIRE(form.Find("file"));
    CHECK(form.Find("langpair")->data == "en|es");
    CHECK(form.Find("file")->fileName == "a \"b\".docx");
    CHECK(form.Find("file")->contentType == "x/y");
    // Twelve bytes: "bin", CR, LF, "--X", the NUL and "ary". The line break before the real
    // delimiter belongs to the delimiter and is not part of the data.
    CHECK(form.Find("file")->data == std::string("bin\r\n--X\0ary", 12));
    CHECK_FALSE(form.Find("text"));

    struct Row {
        const char* name;
        std::string body;
    };
    // In the last row "--XYZ" begins with the delimiter "--XY", yet the letter behind it makes the
    // body malformed. Matching a prefix is not enough.
    const Row broken[] = {
        {"no boundary at all", "just text"},
        {"headers that do not end", "--XY\r\nContent-Disposition: form-data; name=\"a\""},
        {"a part that does not end", "--XY\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nda"},
        {"garbage behind a delimiter", "--XYZ\r\n\r\n\r\n--XY--"},
    };
    for (const Row& row : broken) {
        CAPTURE(std::string(row.name));
        CHECK_FALSE(ParseMultipart(row.body, "XY").error.empty());
    }
}

namespace {

// Detection and name check of bytes as the service does them.
Detection Detect(const std::string& bytes, const std::string& name, const ZipLimits& limits = {}) {
    ZipError error;
    // Stays null for bytes that do not look like a zip; DetectContent then judges by the bytes
    // alone.
    std::unique_ptr<ZipArchive> zip;
    if (LooksLikeZip(bytes)) {
        zip = ZipArchive::Open(bytes, limits, error);
        // A zip that cannot be opened ends here with the archive's own error, so its name is not
        // looked at. This is how the damaged, oversized and encrypted archives below keep their
        // specific reasons.
        if (!zip)
            return {Format::Unknown, error, {}};
    }
    // Content is judged first and the name second; the order lets ResolveFormat see a mismatch
    // between the two. The archive must stay open until DetectContent returns, as only a bare
    // pointer is handed over.
    return ResolveFormat(DetectContent(bytes, zip.get()), name);
}

} // namespace

TEST_CASE("formats are told by content; the name must not contradict it") {
    struct Row {
        const char* name;
        std::string bytes;
        std::string fileName;
        Format format;
    };
    const std::string odt = zipfixture::Make(zipfixture::Odt("<x/>"));
    const std::string docx = zipfixture::Make(zipfixture::Docx("<x/>"));
    // Between plain text and HTML the name decides: "Hello." named a.htm is HTML, and an html
    // element in a.txt is text. Elsewhere the content decides, and an extension that stands for no
    // known format, such as .bin, contradicts nothing. A byte order mark and spaces before the
    // doctype do not hide HTML. The OpenDocument kinds are told by their mimetype entry, while the
    // two Office zips here differ only in the workbook or presentation part.
    const Row rows[] = {
        {"text", "Hello.\n", "a.txt", Format::Text},
        {"text without a name", "Hello.\n", "", Format::Text},
        {"html by content", "\xEF\xBB\xBF  <!DOCTYPE html><p>Hi</p>", "page", Format::Html},
        {"xhtml behind a declaration", "<?xml version=\"1.0\"?>\n<html/>", "x.xhtml", Format::Html},
        {"text named .html is read as HTML", "Hello.", "a.htm", Format::Html},
        {"html named .txt is read as text", "<html><p>x</p></html>", "a.txt", Format::Text},
        {"rtf", "{\\rtf1\\ansi hi}", "a.RTF", Format::Rtf},
        {"odt named otherwise", odt, "report.bin", Format::Odt},
        {"docx", docx, "report.docx", Format::Docx},
        {"ods", zipfixture::Make({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}),
         "s.ods", Format::Ods},
        {"odp", zipfixture::Make({{"mimetype", "application/vnd.oasis.opendocument.presentation"}}),
         "s.odp", Format::Odp},
        {"xlsx", zipfixture::Make({{"[Content_Types].xml", "<T/>"}, {"xl/workbook.xml", "<w/>"}}),
         "s.xlsx", Format::Xlsx},
        {"pptx", zipfixture::Make({{"[Content_Types].xml", "<T/>"}, {"ppt/presentation.xml", "<p/>"}}),
         "s.pptx", Format::Pptx},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        const Detection detection = Detect(row.bytes, row.fileName);
        CHECK_MESSAGE(!detection.error, detection.error.message);
        CHECK(detection.format == row.format);
    }
}

// Status 415 stands for a kind of document that is not taken or does not fit its name, 422 for an
// archive or Office container that is damaged, oversized, unsafe or encrypted. Each row also names
// a piece of the message, so that a refusal for the wrong reason fails.
TEST_CASE("bad documents are refused with their reason") {
    struct Row {
        const char* name;
        std::string bytes;
        std::string fileName;
        int status;
        const char* reason;
    };
    const std::string odt = zipfixture::Make(zipfixture::Odt("<x/>"));
    const std::string docx = zipfixture::Make(zipfixture::Docx("<x/>"));
    // Eleven entries of one byte each: one more than the ten that the small limits allow, but far
    // below their 1000 bytes, so only the entry count can cause the refusal.
    std::vector<zipfixture::Entry> many;
    for (int i = 0; i < 11; ++i)
        many.push_back({"f" + std::to_string(i), "x"});
    std::vector<zipfixture::Entry> encryptedOdf = zipfixture::Odt("<x/>");
    // Index 2 is the manifest, behind mimetype and content.xml. The encryption is declared there
    // and not in the zip's own flags, so the archive opens and the manifest's content must be read
    // to notice it.
    encryptedOdf[2].content = "<manifest:manifest><manifest:encryption-data/></manifest:manifest>";
    std::vector<zipfixture::Entry> encryptedEntry = zipfixture::Docx("<x/>");
    // One flagged entry is enough to refuse the whole archive.
    encryptedEntry[1].encrypted = true;
    // Both Office container rows start with these eight bytes; what follows tells them apart.
    // "EncryptedPackage" in two-byte characters means encrypted (four dots and 16 letters of two
    // bytes give the length of 36), while "WordDocument" means an older Office file.
    const std::string compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    const ZipLimits small{10, 1000};
    // The halved zip still starts like one but has lost the directory at its end. The next row
    // keeps the full length and swaps the last ten bytes for an end-record signature with six
    // bytes of filler, so a directory end is found but makes no sense. The entry of 1001 bytes is
    // one over the limit of 1000.
    const Row rows[] = {
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "a.png", 415, "binary"},
        {"PDF", "%PDF-1.7\n", "a.pdf", 415, "PDF"},
        {"text not in UTF-8", "caf\xE9", "a.txt", 415, "UTF-8"},
        {"a zip of something else", zipfixture::Make({{"a.txt", "x"}}), "a.zip", 415,
         "not an OpenDocument"},
        {"odt named .docx", odt, "a.docx", 415, "named as a Word document"},
        {"docx named .xlsx", docx, "a.xlsx", 415, "holds a Word document"},
        {"text named .odt", "Hello", "a.odt", 415, "holds a text file"},
        {"odt named .txt", odt, "a.txt", 415, "holds an OpenDocument text"},
        {"a truncated zip", docx.substr(0, docx.size() / 2), "a.docx", 422, "damaged"},
        {"a zip with its directory broken", docx.substr(0, docx.size() - 10) + "PK\5\6xxxxxx",
         "a.docx", 422, "damaged"},
        {"more entries than allowed", zipfixture::Make(many), "a.docx", 422, "zip bomb"},
        {"more unpacked bytes than allowed", zipfixture::Make({{"big", {}, 1001}}), "a.docx", 422,
         "zip bomb"},
        {"a name climbing out", zipfixture::Make({{"word/../../etc/passwd", "x"}}), "a.docx", 422,
         "outside"},
        {"an absolute name", zipfixture::Make({{"/etc/passwd", "x"}}), "a.docx", 422, "outside"},
        {"a drive letter", zipfixture::Make({{"C:\\x.xml", "x"}}), "a.docx", 422, "outside"},
        {"an encrypted zip entry", zipfixture::Make(encryptedEntry), "a.docx", 422, "encrypted"},
        {"an encrypted OpenDocument", zipfixture::Make(encryptedOdf), "a.odt", 422, "encrypted"},
        {"a password-protected Office document",
         compound + std::string("....E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 36), "a.docx",
         422, "encrypted"},
        {"an old Office document", compound + "WordDocument", "a.doc", 415, "older Office"},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        // Makes sure the fixture was built at all; an empty document could otherwise be refused
        // for a reason that has nothing to do with the row.
        REQUIRE_FALSE(row.bytes.empty());
        // The small limits apply to every row, so the ODT and DOCX fixtures must stay within ten
        // entries and 1000 bytes; if they grew past that, the rows about names would fail with a
        // zip bomb error.
        const Detection detection = Detect(row.bytes, row.fileName, small);
        CHECK(detection.error.status == row.status);
        CHECK_MESSAGE(detection.error.message.find(row.reason) != std::string::npos,
                      detection.error.message);
    }
}

TEST_CASE("a zip's entries are replaced in memory and the rest copied as it was") {
    std::vector<zipfixture::Entry> entries = zipfixture::Odt("<p>old</p>");
    // A large entry that is never read or replaced before writing, to show that Write carries it
    // over intact.
    entries.push_back({"Pictures/big.bin", std::string(100000, 'z')});
    const std::string bytes = zipfixture::Make(entries);
    ZipError error;
    auto zip = ZipArchive::Open(bytes, {}, error);
    REQUIRE(zip);
    CHECK(zip->Names() == std::vector<std::string>{"mimetype", "content.xml",
                                                   "META-INF/manifest.xml", "Pictures/big.bin"});
    std::string content;
    REQUIRE(zip->Read("content.xml", content, error));
    CHECK(content == "<p>old</p>");
    // The new text is longer than the old one, so the sizes and the offsets of the entries behind
    // it have to change in the written archive.
    REQUIRE(zip->Replace("content.xml", "<p>new, and longer</p>", error));
    std::string written;
    REQUIRE(zip->Write(written, error));
    // The source archive is closed before the result is opened, so the written bytes have to stand
    // on their own.
    zip.reset();

    auto again = ZipArchive::Open(written, {}, error);
    REQUIRE(again);
    // The order of the names matters as well as the set: the replaced entry keeps its place and is
    // not moved to the end.
    CHECK(again->Names() == std::vector<std::string>{"mimetype", "content.xml",
                                                     "META-INF/manifest.xml", "Pictures/big.bin"});
    REQUIRE(again->Read("content.xml", content, error));
    CHECK(content == "<p>new, and longer</p>");
    REQUIRE(again->Read("Pictures/big.bin", content, error));
    CHECK(content == std::string(100000, 'z'));
    // OpenDocument readers need "mimetype" first and stored: bytes 30.. of
    // the archive are its name and then its content, uncompressed.
    CHECK(written.compare(30, 8, "mimetype") == 0);
    // A local header takes 30 bytes and the name 8, so the content starts at 38 and runs for 39
    // bytes. This holds only while the entry has no extra field, which would push the content
    // further back.
    CHECK(written.compare(38, 39, "application/vnd.oasis.opendocument.text") == 0);
}

TEST_CASE("entry names that leave the folder are told apart from odd but safe ones") {
    // Two dots are harmful only as a whole path component; "..a", "a.." and "a/..b/c" merely
    // contain them.
    for (const char* safe : {"a", "a/b.xml", "..a", "a..", "a/..b/c", "[Content_Types].xml"})
        CHECK_MESSAGE(SafeEntryName(safe), safe);
    // Backslashes separate components just as slashes do, and a leading one makes the name
    // absolute. Any component ".." is refused, even in "a/..", which would not climb above the
    // folder. The empty name is refused too.
    for (const char* unsafe : {"", "/a", "\\a", "C:a", "..", "../a", "a/../../b", "a\\..\\b", "a/.."})
        CHECK_MESSAGE(!SafeEntryName(unsafe), unsafe);
}

TEST_CASE("Apertium streams: marks, pieces and text runs") {
    SUBCASE("the text's marks go into blanks; the engine's are stripped, blanks kept") {
        // Each bare mark gets a blank of its own. The escaped "@" loses its backslash on the way,
        // since the blank now protects it, and the "*" already inside a blank is left alone.
        CHECK(ProtectMarks("a*b \\@c [x*y]#") == "a[*]b [@]c [x*y][#]");
        // Only bare marks are the engine's. Those inside a blank or behind a backslash belong to
        // the text and must survive.
        CHECK(StripMarks("*perro #casa @x [*blank#] \\*lit") == "perro casa x [*blank#] \\*lit");
    }
    SUBCASE("pieces end behind sentence ends, else blanks, else spaces") {
        struct Row {
            const char* name;
            std::string stream;
            std::size_t limit;
            std::vector<std::string> pieces;
        };
        // The first row could run to 18 characters, but is cut at 13, behind the sentence end and
        // the blanks that follow it. In the second the blank ends at 10 and a space at 13, both
        // within 14, and the blank wins although it comes earlier. The limit gives way when there
        // is nowhere to cut: the long blank stays whole at a limit of 5, and ten letters without a
        // space stay whole at 4.
        const Row rows[] = {
            {"sentence end before a later blank", "Aa bb.[][<p>]Cc[<b>]dd ee", 18,
             {"Aa bb.[][<p>]", "Cc[<b>]dd ee"}},
            {"blank when no sentence end", "Aa bb[<b>]cc dd ee ff", 14, {"Aa bb[<b>]", "cc dd ee ff"}},
            {"never inside a blank", "[<a very long blank>]aa", 5, {"[<a very long blank>]", "aa"}},
            {"an escaped bracket is not a blank", "a\\[b c\\]d e", 7, {"a\\[b ", "c\\]d e"}},
            {"no cut at all", "abcdefghij", 4, {"abcdefghij"}},
        };
        for (const Row& row : rows) {
            CAPTURE(std::string(row.name));
            std::vector<std::string> pieces;
            for (const auto piece : SplitStream(row.stream, row.limit))
                pieces.emplace_back(piece);
            CHECK(pieces == row.pieces);
        }
    }
    SUBCASE("text runs are converted, blanks and escapes kept") {
        std::string out;
        // The callback sees each text run and never a blank, so the "ab" in the attribute is
        // untouched. The angle brackets it adds come back escaped, while the bracket that was
        // escaped before is not escaped twice. The empty blank at the end is kept.
        REQUIRE(MapText("ab\\[c[<b x=\"ab\">]ab.[]", [](const std::string& text, std::string& o) {
            o = "<" + text + ">";
            return true;
        }, out));
        CHECK(out == "\\<ab\\[c\\>[<b x=\"ab\">]\\<ab.\\>[]");
        // A callback that fails makes the whole call fail.
        CHECK_FALSE(MapText("a[b]", [](const std::string&, std::string&) { return false; }, out));
    }
}

namespace {

// A file as a deformatter stores a block: tmpnam's folder and name shape.
std::string StoreBlock(const std::string& content) {
    // mkstemp replaces the six X in place, so the path has to be a writable string and holds the
    // real name afterwards. The file is left behind: either the code under test removes it or the
    // caller must.
    std::string path = std::string(P_tmpdir) + "/fileXXXXXX";
    const int fd = ::mkstemp(path.data());
    REQUIRE(fd >= 0);
    REQUIRE(::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()));
    ::close(fd);
    return path;
}

// lstat does not follow links, so a symbolic link counts as existing by itself, whether or not its
// target is there.
bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

} // namespace

TEST_CASE("the markup waits outside the engine and comes back whole") {
    // Each row: a deformatted stream, what a stand-in engine does to the
    // held stream (a regex replacement; none keeps it), and the stream the
    // reformatter gets.
    struct Row {
        const char* name;
        std::string stream;
        std::string held; // what the engine sees
        std::string pattern, replacement;
        std::string restored;
    };
    const std::string stream = "[<p class=\"a\\/b\">][<b>]The \\[house\\]\\\\ [<\\/b>][ ]is.[][<\\/p>]";
    // Each blank waits as its index in brackets; the empty blank of a block end is not numbered,
    // so the first row counts from 0 to 4 around it. When [1] and [2] are dropped from
    // "[0]a[1]b[2]c[3]", both come back just before [3], the next one that survived. Numbers that
    // were not handed out stay as text: [9] is beyond the two held blanks, and [07] is not how an
    // index is written. A blank without its closing bracket is held to the end of the stream and
    // comes back without one.
    const Row rows[] = {
        {"escapes, adjacent blanks, block ends", stream, "[0][1]The \\[house\\]\\\\ [2][3]is.[][4]", {}, {},
         stream},
        {"moved by the engine: each in its new place", "[<i>]a [<b>]b[<\\/b>]", "[0]a [1]b[2]",
         "\\[0\\]a (\\[1\\])b(\\[2\\])", "b$2[0]a $1", "b[<\\/b>][<i>]a [<b>]"},
        {"dropped: before the next later one, in order", "[<p>]a[<b>]b[<\\/b>]c[<\\/p>]",
         "[0]a[1]b[2]c[3]", "\\[1\\]|\\[2\\]", "", "[<p>]abc[<b>][<\\/b>][<\\/p>]"},
        {"dropped at the end: behind the rest", "[<p>]a[<\\/p>]", "[0]a[1]", "\\[1\\]", "",
         "[<p>]a[<\\/p>]"},
        {"repeated: written once", "[<p>]a[<b>]b[<\\/p>]", "[0]a[1]b[2]", "\\[1\\]",
         "[1][1]", "[<p>]a[<b>]b[<\\/p>]"},
        {"the engine's own blanks and strangers stay", "[<p>]a*b[<\\/p>]", "[0]a*b[1]", "\\*",
         "[*][07][9]", "[<p>]a[*][07][9]b[<\\/p>]"},
        {"a blank left open", "a[<p>b", "a[0]", {}, {}, "a[<p>b"},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        // HoldBlanks fills this list and RestoreBlanks looks the indices up in it, so both calls
        // must use the same list, unchanged in between.
        std::vector<std::string> held;
        const std::string waiting = HoldBlanks(row.stream, held);
        CHECK(waiting == row.held);
        const std::string engine =
            row.pattern.empty() ? waiting
                                : std::regex_replace(waiting, std::regex(row.pattern), row.replacement);
        CHECK(RestoreBlanks(engine, held) == row.restored);
    }
}

TEST_CASE("blocks a deformatter stored come into the stream and their files go") {
    // Every character the reformatters unescape in a blank, and some they
    // do not, in a block as the deformatter stores it: unescaped.
    const std::string block = "<s a=\"x/y\">[1] \\par $5 ^ @home *b #c {d} <\\/e>\n</s>";
    SUBCASE("the real reformatters write the block as they would from its file") {
        // These are the installed programs, run on the rewritten stream, so the test shows that
        // the escaping agrees with what each of them undoes.
        for (const char* reformatter : {"apertium-reodt", "apertium-rertf", "apertium-rehtml-noent",
                                        "apertium-rewxml"}) {
            CAPTURE(std::string(reformatter));
            const std::string path = StoreBlock(block);
            std::string stream = "x[@" + path + "]y.[]";
            // On success the block stands in the stream in place of the reference, and the stored
            // file is gone. The reformatter therefore cannot depend on the path any more.
            REQUIRE(InlineStoredBlocks(stream));
            CHECK_FALSE(Exists(path));
            CHECK(stream.find(path) == std::string::npos);
            const FilterResult written =
                RunFilter({reformatter}, stream, std::chrono::seconds(20), 1 << 20);
            REQUIRE_MESSAGE(written.ok, written.error);
            // The reformatter drops the ".[]" that ends the block, so only the letters around the
            // stored block remain beside it.
            CHECK(Printable(written.output) == Printable("x" + block + "y"));
        }
    }
    SUBCASE("a reference to anything else is refused; the good files go all the same") {
        const std::string good = StoreBlock(block);
        const std::string target = StoreBlock("secret");
        // mkstemp finds a free name of the right shape, unlink gives it up and the link takes it.
        // Name and folder are then valid and the target is a proper block, so being a link is the
        // only ground for refusal.
        std::string link = std::string(P_tmpdir) + "/fileXXXXXX";
        REQUIRE(::mkstemp(link.data()) >= 0);
        REQUIRE(::unlink(link.c_str()) == 0);
        REQUIRE(::symlink(target.c_str(), link.c_str()) == 0);
        const std::string refused[] = {
            "[@" + link + "]",                               // a link, even to a block
            "[@/etc/hostname]",                              // outside the folder
            "[@" + std::string(P_tmpdir) + "/other/fileAbCdEf]", // not directly in it
            "[@" + std::string(P_tmpdir) + "/fileNone00]",       // not there
        };
        for (const std::string& reference : refused) {
            CAPTURE(reference);
            // A new file for each round, because the call removes the good block even when it
            // refuses the stream for the reference behind it.
            const std::string kept = StoreBlock(block);
            std::string stream = "[@" + kept + "]a" + reference + "b";
            CHECK_FALSE(InlineStoredBlocks(stream));
            CHECK_FALSE(Exists(kept));
        }
        // A refused reference must leave its file alone: neither the link nor what it points to
        // may be deleted.
        CHECK(Exists(link));
        CHECK(Exists(target));
        std::string stream = "[@" + good + "]";
        CHECK(InlineStoredBlocks(stream));
        // Without the outer brackets the inlined block is in escaped form; undoing the escapes has
        // to give the stored bytes exactly.
        CHECK(Unescaped(stream.substr(1, stream.size() - 2)) == block);
        ::unlink(link.c_str());
        ::unlink(target.c_str());
    }
}

TEST_CASE("RTF characters become UTF-8 and Unicode escapes again") {
    struct Row {
        const char* name;
        std::string rtf;
        std::string utf8;
    };
    const Row rows[] = {
        {"code page escapes", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9}", "{\\rtf1\\ansi\\ansicpg1252 caf\xC3\xA9}"},
        {"another code page", "{\\rtf1\\ansicpg1251 \\'e4\\'e0}", "{\\rtf1\\ansicpg1251 \xD0\xB4\xD0\xB0}"},
        {"unicode with a fallback", "{\\rtf1 a\\u233?b}", "{\\rtf1 a\xC3\xA9" "b}"},
        {"unicode with a hex fallback and uc2", "{\\rtf1\\uc2 \\u-3913\\'3f\\'3fx}", "{\\rtf1\\uc1 \xEF\x82\xB7x}"},
        {"a surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", "{\\rtf1 \xF0\x9F\x98\x80}"},
        {"escaped braces and backslashes stay", "{\\rtf1 \\{\\}\\\\ \\par}", "{\\rtf1 \\{\\}\\\\ \\par}"},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        CHECK(Printable(RtfToUtf8(row.rtf)) == Printable(row.utf8));
    }
    CHECK(RtfFromUtf8("{\\rtf1 caf\xC3\xA9 \xF0\x9F\x98\x80}") ==
          "{\\rtf1\\uc1 caf\\u233? \\u-10179?\\u-8704?}");
    // Back and forth: what the handler sees and what it writes agree.
    CHECK(RtfToUtf8(RtfFromUtf8("{\\rtf1 \xC3\xA9t\xC3\xA9}")) == "{\\rtf1\\uc1 \xC3\xA9t\xC3\xA9}");
}

TEST_CASE("the program's document form reads back as the service reads it") {
    struct Case {
        const char* name;
        std::string file;
    };
    const std::string boundaryLike = "----tolkoran-part-0-7d1f3a";
    // The plain bytes hold a NUL, hence the explicit length of 12, and end in a line break that
    // must not be taken for the one before the delimiter.
    for (const Case& c : {Case{"plain bytes", std::string("PK\x03\x04\0\r\n--x\r\n", 12)},
                          Case{"a file holding the first boundary", "a\r\n--" + boundaryLike + "\r\nb"}}) {
        // The rows share this one place in the code, so their names must differ for each to run as
        // a subcase of its own.
        SUBCASE(c.name) {
            const tolkoran::MultipartBody form = tolkoran::DocumentForm(
                "/some/dir/re\"port.docx", c.file, {{tolkoran::kKeyLangPair, "en|pt"}});
            // Taken from the header and not assumed, because the writer chooses another boundary
            // when the file holds its first one.
            const std::string boundary = MultipartBoundary(form.contentType);
            REQUIRE(!boundary.empty());
            const Multipart parsed = ParseMultipart(form.body, boundary);
            REQUIRE(parsed.error.empty());
            REQUIRE(parsed.Find("file"));
            CHECK(parsed.Find("file")->data == c.file);
            // The folder is dropped, and the quote, which would end the quoted name in the header,
            // becomes an underscore.
            CHECK(parsed.Find("file")->fileName == "re_port.docx");
            REQUIRE(parsed.Find("langpair"));
            CHECK(parsed.Find("langpair")->data == "en|pt");
        }
    }
}

TEST_CASE("a document request is read one way, for a translation and for its text") {
    const auto form = [](std::vector<tolkoran::MultipartPart> parts) {
        return tolkoran::MultipartForm(parts);
    };
    const tolkoran::MultipartBody both = form(
        {{"langpair", "en|es \r\n", std::nullopt}, {"file", "<p>Hi</p>", "dir/a.html"}});
    const tolkoran::MultipartBody fileOnly = form({{"file", "<p>Hi</p>", "a.html"}});
    const tolkoran::MultipartBody pairOnly = form({{"langpair", "en|es", std::nullopt}});
    const tolkoran::MultipartBody neither = form({{"text", "Hi", std::nullopt}});
    // One byte over the limit, the smallest file that must be refused.
    const std::string tooLarge(tolkoran::service::kMaxDocument + 1, 'a');
    const tolkoran::MultipartBody large = form(
        {{"langpair", "en|es", std::nullopt}, {"file", tooLarge, "big.txt"}});
    struct Case {
        const char* name;
        std::string contentType;
        std::string body;
        bool withPair;
        int status;
        std::string error;
    };
    // The content type is judged before the body, so a plain form gets 415 whatever it holds. The
    // messages depend on the purpose: a translation is told of both parts, a request for text only
    // of the file. The halved body gives just the start of its message, as the parser's own reason
    // follows.
    const Case cases[] = {
        {"a translation", both.contentType, both.body, true, 200, ""},
        {"its text: the pair is not needed", fileOnly.contentType, fileOnly.body, false, 200, ""},
        {"a translation without its pair", fileOnly.contentType, fileOnly.body, true, 400,
         "The request lacks the \"langpair\" part; it needs both \"file\" and \"langpair\"."},
        {"a translation without its file", pairOnly.contentType, pairOnly.body, true, 400,
         "The request lacks the \"file\" part; it needs both \"file\" and \"langpair\"."},
        {"its text without the file", neither.contentType, neither.body, false, 400,
         "The request lacks the \"file\" part."},
        {"a translation as a plain form", "application/x-www-form-urlencoded", "langpair=en%7Ces",
         true, 415,
         "Documents are sent as multipart/form-data with the parts \"file\" and \"langpair\"."},
        {"its text as a plain form", "application/x-www-form-urlencoded", "file=x", false, 415,
         "Documents are sent as multipart/form-data with the part \"file\"."},
        {"a body cut short", both.contentType, both.body.substr(0, both.body.size() / 2), true,
         400, "The request is malformed: "},
        {"a file over the limit", large.contentType, large.body, true, 413,
         tolkoran::service::DocumentTooLargeMessage()},
        {"its text, over the limit", large.contentType, large.body, false, 413,
         tolkoran::service::DocumentTooLargeMessage()},
    };
    for (const Case& c : cases) {
        SUBCASE(c.name) {
            const DocumentRequest request = ReadDocumentRequest(c.contentType, c.body, c.withPair);
            CHECK(request.status == c.status);
            // rfind from position 0 tests for a prefix, which lets a row give only the start of a
            // message.
            CHECK(request.error.rfind(c.error, 0) == 0);
            // An empty string is a prefix of any message, so the check above would pass for a good
            // request that carries an error. This one closes that gap.
            CHECK(request.error.empty() == c.error.empty());
            if (c.status == 200) {
                CHECK(request.file == "<p>Hi</p>");
                // Its name as sent; the pair without the spaces a form may add.
                CHECK(request.fileName == (c.withPair ? "dir/a.html" : "a.html"));
                CHECK(request.pair == (c.withPair ? "en|es" : ""));
            }
        }
    }
}

TEST_CASE("a form of fields and files reads back as the service reads it, whatever the parts hold") {
    // The first two boundaries the writer tries, each where a naive writer
    // would end a part early: in a field, in a file, in both.
    const std::string first = "\r\n----tolkoran-part-0-7d1f3a";
    const std::string second = "\r\n----tolkoran-part-1-7d1f3a--\r\n";
    // A part without a file name is a field. An empty file name still makes it a file, which shows
    // in the content type checked below.
    struct Part {
        std::string name;
        std::string data;
        std::optional<std::string> fileName; // as sent
        std::string readName;                // as the service reads it
    };
    struct Row {
        const char* name;
        std::vector<Part> parts;
    };
    // In the file name with a quote and a line break, the quote, CR and LF each become one
    // underscore: left as they are they would end the name or the header line. The file with an
    // empty name must still come back as a part, with no data.
    const Row rows[] = {
        {"fields before a file",
         {{"source", "en", std::nullopt, ""},
          {"target", "es", std::nullopt, ""},
          {"file", std::string("a\0b", 3), "x.docx", "x.docx"}}},
        {"a field holding the first boundary",
         {{"api_key", first, std::nullopt, ""}, {"file", "plain", "k\"e\r\ny.txt", "k_e__y.txt"}}},
        {"the file holding the first, a field the second",
         {{"file", "x" + first + "y", "a.html", "a.html"}, {"langpair", second, std::nullopt, ""}}},
        {"empty parts", {{"langpair", "", std::nullopt, ""}, {"file", "", "", ""}}},
        // Every counted boundary the writer tries first: it must go on to
        // one the file could not have foreseen, not count on through them.
        {"a file holding every counted boundary",
         {{"file", [] {
               std::string bytes;
               // About 3.2 MB holding the numbered boundaries from 0 to 99999.
               for (int n = 0; n < 100000; ++n)
                   bytes += "----tolkoran-part-" + std::to_string(n) + "-7d1f3a\r\n";
               return bytes;
           }(),
           "many.txt", "many.txt"}}},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        // The file names are passed as views into the row's own strings, so the row must outlive
        // the call that builds the form.
        std::vector<tolkoran::MultipartPart> parts;
        for (const Part& part : row.parts)
            parts.push_back({part.name, part.data,
                             part.fileName ? std::optional<std::string_view>(*part.fileName)
                                           : std::nullopt});
        const tolkoran::MultipartBody form = tolkoran::MultipartForm(parts);
        const std::string boundary = MultipartBoundary(form.contentType);
        REQUIRE(!boundary.empty());
        const Multipart parsed = ParseMultipart(form.body, boundary);
        REQUIRE(parsed.error.empty());
        REQUIRE(parsed.parts.size() == row.parts.size());
        // Parts are compared by position, so the writer must keep their order and the parser must
        // not merge or drop any.
        for (std::size_t i = 0; i < row.parts.size(); ++i) {
            const Part& sent = row.parts[i];
            CHECK(parsed.parts[i].name == sent.name);
            CHECK(parsed.parts[i].data == sent.data);
            CHECK(parsed.parts[i].fileName == sent.readName);
            CHECK(parsed.parts[i].contentType ==
                  (sent.fileName ? "application/octet-stream" : ""));
        }
    }
}

TEST_CASE("a deformatted stream reads as plain paragraphs") {
    struct Case {
        const char* name;
        const char* stream;
        bool markup;
        const char* text;
    };
    // In the first row "here..[]" gives "here.": one dot belongs to the text, the other to the
    // block end mark. Words that sit inside a blank, such as the decoded "&", are read as text
    // while the tags around them vanish. The line breaks between two paragraphs shrink to one,
    // however many the markup has. Without markup the stream is read as RTF, where "Font;" belongs
    // to the header and \par gives the line break.
    const Case cases[] = {
        {"block ends and text moved into blanks", ".[][<p>]Hello[ &amp; <b>]world[<\\/b> ]here..[][<\\/p>]\n",
         true, "Hello & world here."},
        {"escapes undone, references decoded", "[<p>]a \\[b\\] &lt;c&gt; &#233;.[][<\\/p>]", true,
         "a [b] <c> \xc3\xa9"},
        {"script content and markup layout left out",
         "[<script>\nvar x = 1;\n<\\/script>\n<p>]Text.[][<\\/p>\n\n\n<p>]More.[][<\\/p>]", true,
         "Text\nMore"},
        {"RTF: header skipped, paragraph ends kept",
         "{\\\\rtf1 Font;[\\\\pard ]One[\\}\n\\\\par \\\\pard\\{]Two[\\}]", false, "One\nTwo"},
    };
    for (const Case& c : cases)
        SUBCASE(c.name) { CHECK(StreamText(c.stream, c.markup) == c.text); }
}

TEST_CASE("format handlers run without the network") {
    // Where no such isolation is available there is nothing to test, so the case ends with a note
    // instead of a failure.
    if (tolkoran::service::NoNetworkPrefix().empty()) {
        MESSAGE("this system gives programs no network namespace of their own");
        return;
    }
    // A server on loopback that a handler would reach.
    using tolkoran::testing::StandInServer;
    const StandInServer listener(StandInServer::Answer(), true); // accepts, never answers
    REQUIRE(listener.port() != 0);
    // The two-second timeout keeps the script from hanging. If it shared the service's network,
    // the connection would succeed, as the listener accepts, and the program would end well.
    const std::string connect = "import socket; socket.create_connection(('127.0.0.1', " +
                                std::to_string(listener.port()) + "), 2)";
    const FilterResult reached =
        RunFilter({"python3", "-c", connect}, "", std::chrono::seconds(10), 1 << 16);
    CHECK_FALSE(reached.ok);
    // Its only interface is a loopback of its own.
    const FilterResult interfaces =
        RunFilter({"cat", "/proc/self/net/dev"}, "", std::chrono::seconds(10), 1 << 16);
    REQUIRE(interfaces.ok);
    // The interface list has one colon for each interface and none in its heading lines, so a
    // single colon means a single interface.
    CHECK(std::count(interfaces.output.begin(), interfaces.output.end(), ':') == 1);
    CHECK(interfaces.output.find("lo:") != std::string::npos);
}
