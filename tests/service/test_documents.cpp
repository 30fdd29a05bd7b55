// POST /translateDoc on the real executable over loopback: documents made
// by LibreOffice in every format, translated by the real Apertium engine
// (and OpenCC), and read back by LibreOffice; and the bad documents, each
// made here, refused with an error page and nothing else.
#define DOCTEST_CONFIG_IMPLEMENT
#include "harness.h"
#include "testsupport.h"
#include "zipfixture.h"

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <set>
#include <memory>
#include <thread>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using namespace harness;

// Not owned: main points it at a Service on its own stack just before running the tests, so it is
// valid for as long as test cases run. Code that runs earlier, such as static initialisers, would
// find null here.
Service* gService = nullptr;
std::string gTmpDir; // the service's TMPDIR

// A file that cannot be opened gives an empty string rather than an error. LeftBehind leans on
// this: a file that vanishes between the listing and the reading holds no marker and is not
// counted. Reading to the end of the stream, not to a size asked for beforehand, also suits files
// under /proc, whose reported size is 0.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a program started by the next line finds it whole. An existing file is replaced.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// mkdtemp writes the chosen letters over the six X's in the string's own buffer, so `name` already
// holds the final path when it returns. The folder is open to this user alone. On failure the
// result is empty, which callers must check before building paths from it.
std::string MakeTempDir(const char* prefix) {
    std::string name = std::string("/tmp/") + prefix + "-XXXXXX";
    return ::mkdtemp(name.data()) ? name : std::string();
}

// The entries "." and ".." are left out so that empty() on the result means an empty folder;
// hidden files are listed. A folder that cannot be opened also gives an empty list.
std::vector<std::string> ListDir(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* entry = ::readdir(d))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        ::closedir(d);
    }
    return names;
}

// The request a browser's form sends: the pair and the file, as parts.
std::string DocumentRequest(const std::string& pair, const std::string& fileName,
                            const std::string& bytes, unsigned short port,
                            const std::string& target = "/translateDoc") {
    // The bytes are not searched for this boundary, so a test document must not contain it. In the
    // body each delimiter is the boundary with two dashes put before it, and the closing one has
    // two more after it; the header names it without those.
    const std::string boundary = "----tolkoranTestBoundary7MA4YWxk";
    const std::string body = "--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"langpair\"\r\n\r\n" +
                             pair + "\r\n--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
                             fileName + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                             bytes + "\r\n--" + boundary + "--\r\n";
    // The length is taken from the finished body and counts bytes, so documents with NULs or UTF-8
    // need no special care. Other tests edit this text: Chunked replaces the Content-Length line,
    // and the foreign-site rows insert a header straight after the request line, so both lines
    // must keep their shape.
    return "POST " + target + " HTTP/1.1\r\n" + OwnHost(port) +
           "Content-Type: multipart/form-data; boundary=" + boundary +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

Reply PostDocument(const std::string& pair, const std::string& fileName, const std::string& bytes,
                   const std::string& target = "/translateDoc", const Service* service = nullptr) {
    const unsigned short port = (service ? service : gService)->port();
    Connection connection(port);
    REQUIRE(connection.Send(DocumentRequest(pair, fileName, bytes, port, target)));
    return connection.Receive();
}

// The files in the system's temporary folder named as glibc's tmpnam names
// them: Apertium's deformatters store a document's long blocks of markup
// there, whatever TMPDIR says.
std::set<std::string> StoredBlockFiles() {
    // The whole name has to match: "fileAb12Z9" counts, while "file-Ab12Z9" or a name with an
    // extension does not. Full paths are returned so that two snapshots can be compared and the
    // files read directly.
    std::set<std::string> names;
    static const std::regex kName("file[A-Za-z0-9]{6}");
    for (const std::string& name : ListDir(P_tmpdir))
        if (std::regex_match(name, kName))
            names.insert(std::string(P_tmpdir) + "/" + name);
    return names;
}

// Those made since `before` that hold `marker`: files other programs make
// there meanwhile do not count.
std::vector<std::string> LeftBehind(const std::set<std::string>& before, const std::string& marker) {
    // Two sieves are needed: the snapshot drops files that were there before the request, and the
    // marker drops new files of other programs. The snapshot must therefore be taken before the
    // request is sent.
    std::vector<std::string> left;
    for (const std::string& path : StoredBlockFiles())
        if (!before.count(path) && ReadFile(path).find(marker) != std::string::npos)
            left.push_back(path);
    return left;
}

// A style sheet long enough for the deformatter to store it in a file,
// holding `marker`.
std::string LongStyle(const std::string& marker) {
    // The font name is full of characters that mean something in Apertium's stream format:
    // brackets, backslashes, a dollar sign, a caret and an at sign. A style that comes back byte
    // for byte shows that none of them was taken for stream syntax. Rules are added until the text
    // reaches 20000 bytes, each with its own number.
    std::string style = "<style>/* " + marker + " */\n";
    for (int i = 0; style.size() < 20000; ++i)
        style += "p.c" + std::to_string(i) + " { font: 12px/1.5 \"a[b]\\\\c$d^e@f\"; }\n";
    return style + "</style>";
}

// The tags of a page in order, the text dropped.
std::string Tags(const std::string& page) {
    // For "<p>The <b>house</b></p>" the result is "<p><b></b></p>", so a lost, doubled or
    // reordered tag shows in a plain comparison. The regex is static, and must at least outlive
    // the loop, because the iterator keeps a pointer to it.
    std::string tags;
    static const std::regex kTag("<[^>]*>");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), kTag); it != std::sregex_iterator(); ++it)
        tags += it->str();
    return tags;
}

// The line break in front ties the name to the start of a header line, so asking for "Type" does
// not find "Content-Type". The name goes into the pattern unescaped, which suits letters and
// hyphens. An absent header and an empty one both give an empty string.
std::string Header(const Reply& reply, const std::string& name) {
    std::regex field("\r\n" + name + ": ([^\r]*)", std::regex::icase);
    std::smatch match;
    return std::regex_search(reply.headers, match, field) ? match[1].str() : std::string();
}

// LibreOffice headless with a profile and home of its own, so that runs
// never meet another LibreOffice or each other.
class LibreOffice {
public:
    LibreOffice() : dir_(MakeTempDir("tolkoran-lo")) {}
    // Everything a test makes under dir(), the profile and the converted files included, goes away
    // here, so results must be read while the object lives.
    ~LibreOffice() { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    const std::string& dir() const { return dir_; }
    // Converts files of `dir()` into `format` (a filter's extension) in
    // `outDir`; true when soffice ended well.
    bool Convert(const std::vector<std::string>& files, const std::string& format,
                 const std::string& outDir, const std::string& inFilter = {}) const {
        std::string command = "cd '" + dir_ + "' && HOME='" + dir_ +
                              "' soffice --headless --norestore -env:UserInstallation=file://" +
                              dir_ + "/profile --convert-to " + format + " --outdir '" + outDir +
                              "'";
        // The quotes are needed because filter names hold spaces and parentheses, as in "HTML
        // (StarWriter)". Without a filter named, LibreOffice picks one by itself.
        if (!inFilter.empty())
            command += " '--infilter=" + inFilter + "'";
        for (const std::string& file : files)
            command += " '" + file + "'";
        // The result speaks for the soffice run as a whole, not for each file in it. That is why
        // the round-trip test also looks inside every file it reads back.
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }

private:
    std::string dir_;
};

// The string stops inside an open tag, so whoever uses it has to add the closing bracket:
// FlatDocument puts one more attribute before it, and the zipped documents close the tag at once.
// As plain character constants, this and kStyles are ready before the document strings below are
// built from them at start-up.
const char* const kNamespaces =
    R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
    R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
    R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" )"
    R"(xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" )"
    R"(xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.3")";
// "B" is for a word inside a sentence and "BC" for a whole table cell, as the sheet marks its
// heading that way. Both come down to fo:font-weight="bold", the text FormattingOf searches for.
const char* const kStyles =
    R"(<office:automatic-styles><style:style style:name="B" style:family="text">)"
    R"(<style:text-properties fo:font-weight="bold"/></style:style>)"
    R"(<style:style style:name="BC" style:family="table-cell"><style:text-properties )"
    R"(fo:font-weight="bold"/></style:style></office:automatic-styles>)";

// `mimetype` is just the ending of the type: "text" becomes
// application/vnd.oasis.opendocument.text. The ending has to agree with the element inside the
// body, such as office:text.
std::string FlatDocument(const std::string& mimetype, const std::string& body) {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?><office:document )") +
           kNamespaces + " office:mimetype=\"application/vnd.oasis.opendocument." + mimetype +
           "\">" + kStyles + "<office:body>" + body + "</office:body></office:document>";
}

// The same words in every document: a heading, a sentence with a bold word,
// a table (where the format has them).
const std::string kText = FlatDocument(
    "text", R"(<office:text><text:h text:style-name="Heading_20_1" text:outline-level="1">)"
            R"(The house</text:h><text:p>I like the <text:span text:style-name="B">big</text:span>)"
            R"( dog.</text:p><table:table table:name="T"><table:table-column )"
            R"(table:number-columns-repeated="2"/><table:table-row><table:table-cell>)"
            R"(<text:p>green cat</text:p></table:table-cell><table:table-cell><text:p>red car)"
            R"(</text:p></table:table-cell></table:table-row></table:table></office:text>)");
// The sheet has no sentence about the dog, so the round-trip test skips that word for "fods". The
// 42 is a real number cell beside the string cells, so both kinds of cell pass through the
// conversion.
const std::string kSheet = FlatDocument(
    "spreadsheet",
    R"(<office:spreadsheet><table:table table:name="Sheet1"><table:table-row>)"
    R"(<table:table-cell table:style-name="BC" office:value-type="string"><text:p>The house)"
    R"(</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="42">)"
    R"(<text:p>42</text:p></table:table-cell></table:table-row><table:table-row>)"
    R"(<table:table-cell office:value-type="string"><text:p>green cat</text:p></table:table-cell>)"
    R"(<table:table-cell office:value-type="string"><text:p>red car</text:p></table:table-cell>)"
    R"(</table:table-row></table:table></office:spreadsheet>)");
// The slide has no table, so the words "green cat" and "red car" are missing and the round-trip
// test does not ask for them in "fodp". The two frames sit at 2 cm and 6 cm from the top and do
// not overlap.
const std::string kSlides = FlatDocument(
    "presentation",
    R"(<office:presentation><draw:page draw:name="page1"><draw:frame svg:x="2cm" svg:y="2cm" )"
    R"(svg:width="20cm" svg:height="3cm"><draw:text-box><text:p>The house</text:p>)"
    R"(</draw:text-box></draw:frame><draw:frame svg:x="2cm" svg:y="6cm" svg:width="20cm" )"
    R"(svg:height="8cm"><draw:text-box><text:p>I like the <text:span text:style-name="B">big)"
    R"(</text:span> dog.</text:p></draw:text-box></draw:frame></draw:page></office:presentation>)");

// The text of a document's XML or HTML, tags dropped, in lower case.
std::string PlainText(const std::string& markup) {
    // Each tag becomes a space, so the words of neighbouring cells do not run together: "<p>green
    // cat</p><p>red car</p>" gives " green cat  red car ". A phrase is thus found when its words
    // lie in one run, with no tag between them.
    return tolkoran::AsciiLower(std::regex_replace(markup, std::regex("<[^>]*>"), " "));
}

struct Formatting {
    bool heading, bold, table;
};

// This is a text search in the flat XML LibreOffice writes, and it answers for the file as a
// whole, styles included, not for one word. The space after "text:h" keeps longer element names
// such as text:hidden-text from counting as headings. The flags are meant for comparing two
// readings of the same document.
Formatting FormattingOf(const std::string& flat) {
    return {flat.find("<text:h ") != std::string::npos,
            flat.find("fo:font-weight=\"bold\"") != std::string::npos,
            flat.find("<table:table ") != std::string::npos};
}

} // namespace

// The test runs in three passes: post every file and save the answers, let LibreOffice read
// originals and answers into flat XML, then compare the two readings. Comparing with the
// original's own reading, not with the source, keeps whatever LibreOffice itself changes in a
// format from being blamed on the translation.
TEST_CASE("every format is translated and read back by LibreOffice with its formatting") {
    LibreOffice office;
    // With an empty folder name the paths below would start at the root of the file system, so the
    // test stops here.
    REQUIRE(!office.dir().empty());
    const std::string& dir = office.dir();
    WriteFile(dir + "/w.fodt", kText);
    WriteFile(dir + "/c.fods", kSheet);
    WriteFile(dir + "/p.fodp", kSlides);
    struct Made {
        std::string source, format;
    };
    // soffice keeps the base name and swaps the extension, so w.fodt turns into w.odt, w.docx and
    // w.rtf in the same folder. One run writes one format, hence a call for each.
    for (const Made& made : {Made{"w.fodt", "odt"}, Made{"w.fodt", "docx"}, Made{"w.fodt", "rtf"},
                             Made{"c.fods", "ods"}, Made{"c.fods", "xlsx"}, Made{"p.fodp", "odp"},
                             Made{"p.fodp", "pptx"}})
        REQUIRE_MESSAGE(office.Convert({made.source}, made.format, dir), made.format);
    WriteFile(dir + "/w.html", "<!DOCTYPE html><html><body><h1>The house</h1><p>I like the "
                               "<b>big</b> dog.</p><table><tr><td>green cat</td><td>red car</td>"
                               "</tr></table></body></html>");

    struct Row {
        std::string file;        // made above
        std::string contentType; // of the answer
        std::string flat;        // the flat format LibreOffice reads it back into
    };
    const Row rows[] = {
        {"w.odt", "application/vnd.oasis.opendocument.text", "fodt"},
        {"w.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "fodt"},
        {"w.rtf", "application/rtf", "fodt"},
        {"w.html", "text/html; charset=utf-8", "fodt"},
        {"c.ods", "application/vnd.oasis.opendocument.spreadsheet", "fods"},
        {"c.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "fods"},
        {"p.odp", "application/vnd.oasis.opendocument.presentation", "fodp"},
        {"p.pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation",
         "fodp"},
    };
    // The two readings get separate folders because their files have the same names.
    const std::string translated = dir + "/translated";
    const std::string original = dir + "/original";
    ::mkdir(translated.c_str(), 0700);
    ::mkdir(original.c_str(), 0700);
    for (const Row& row : rows) {
        CAPTURE(row.file);
        const Reply reply = PostDocument("en|es", row.file, ReadFile(dir + "/" + row.file));
        REQUIRE_MESSAGE(reply.status == 200, reply.body.substr(0, 400));
        CHECK(Header(reply, "Content-Type") == row.contentType);
        const std::string dot = row.file.substr(row.file.find('.'));
        // The base names are one letter long, so the first character is the whole base: "w.odt"
        // has to be offered as "w.es.odt", with the target language before the extension.
        CHECK(Header(reply, "Content-Disposition") ==
              "attachment; filename=\"" + row.file.substr(0, 1) + ".es" + dot + "\"");
        CHECK(reply.body.find("error_box") == std::string::npos);
        // Read back under a name of its own, beside the original's reading.
        const std::string base = row.file.substr(0, 1) + "_" + dot.substr(1);
        // The format moves into the base name, "w.odt" becoming "w_odt.odt". Otherwise the odt,
        // docx, rtf and html files would all be converted to w.fodt and overwrite one another.
        WriteFile(translated + "/" + base + dot, reply.body);
        WriteFile(original + "/" + base + dot, ReadFile(dir + "/" + row.file));
    }
    for (const std::string& folder : {translated, original}) {
        // Files with the same flat format are converted in one soffice run, which saves starting
        // it for each. HTML stays out of the groups because it needs an input filter of its own,
        // and a filter applies to the whole run.
        std::map<std::string, std::vector<std::string>> byFlat;
        for (const Row& row : rows) {
            const std::string dot = row.file.substr(row.file.find('.'));
            if (dot != ".html")
                byFlat[row.flat].push_back(folder + "/" + row.file.substr(0, 1) + "_" + dot.substr(1) + dot);
        }
        for (const auto& [flat, files] : byFlat)
            REQUIRE(office.Convert(files, flat, folder));
        // Read as a text document (LibreOffice opens HTML as a web page).
        REQUIRE(office.Convert({folder + "/w_html.html"}, "fodt", folder, "HTML (StarWriter)"));
    }
    for (const Row& row : rows) {
        CAPTURE(row.file);
        const std::string dot = row.file.substr(row.file.find('.'));
        const std::string name = row.file.substr(0, 1) + "_" + dot.substr(1) + "." + row.flat;
        const std::string before = ReadFile(original + "/" + name);
        // For w.odt both readings are called w_odt.fodt. If LibreOffice wrote nothing, ReadFile
        // gives an empty string and the next check stops the test.
        const std::string after = ReadFile(translated + "/" + name);
        // LibreOffice opened the translated file as a document of its kind.
        REQUIRE_MESSAGE(after.find("<office:document ") != std::string::npos, "not read back");
        const std::string text = PlainText(after);
        CHECK(text.find("casa") != std::string::npos);
        // The original's reading must contain the English word. Without this, its absence from the
        // translation could merely mean that LibreOffice had not read the text at all.
        CHECK(PlainText(before).find("house") != std::string::npos);
        CHECK(text.find("house") == std::string::npos);
        if (row.flat != "fods") {
            CHECK(text.find("perro") != std::string::npos);
            CHECK(text.find("dog") == std::string::npos);
        }
        if (row.flat != "fodp") {
            CHECK(text.find("gato verde") != std::string::npos);
            CHECK(text.find("coche rojo") != std::string::npos);
        }
        // What the original had, the translation has.
        const Formatting had = FormattingOf(before), has = FormattingOf(after);
        // Bold is demanded of the original first, as two documents without it would also compare
        // equal. Headings and tables are demanded of the original for .odt and .docx alone; for
        // the other formats it is enough that both readings agree.
        CHECK(had.bold);
        CHECK(has.bold == had.bold);
        CHECK(has.heading == had.heading);
        CHECK(has.table == had.table);
        if (dot == ".odt" || dot == ".docx")
            CHECK((had.heading && had.table));
    }
}

TEST_CASE("text, pivots and the Chinese scripts through the document path") {
    SUBCASE("a text file keeps its byte-order mark and line breaks") {
        // The expected answer has the mark once at the front, both CRLF pairs of the blank line
        // and the last line break, compared byte for byte.
        const Reply reply = PostDocument("en|es", "notes.txt", "\xEF\xBB\xBFThe house.\r\n\r\nThe dog.\r\n");
        REQUIRE(reply.status == 200);
        CHECK(Header(reply, "Content-Type") == "text/plain; charset=utf-8");
        CHECK(reply.body == "\xEF\xBB\xBF" "La casa.\r\n\r\nEl perro.\r\n");
    }
    SUBCASE("a pivot pair goes through both hops, markup kept") {
        const Reply reply = PostDocument("en|pt", "p.html", "<p>The <b>house</b> is green.</p>");
        REQUIRE(reply.status == 200);
        CHECK(reply.body == "<p>A <b>casa</b> é verde.</p>");
    }
    SUBCASE("the text's own asterisks survive; unknown-word marks do not") {
        // Apertium puts an asterisk before a word it does not know, and "xyzzyq" is such a word,
        // so an asterisk before it in the answer would be the engine's. The ones around "house"
        // belong to the text and have to come back around "casa".
        const Reply reply = PostDocument("en|es", "p.html", "<p>The *house* #1 xyzzyq @home.</p>");
        REQUIRE(reply.status == 200);
        CHECK(reply.body == "<p>La *casa* #1 xyzzyq @casa.</p>");
    }
    SUBCASE("OpenCC converts the text between the markup") {
        // The same character stands in the class attribute and in the text. It must stay
        // simplified in the attribute and become traditional in the text, which a conversion of
        // the whole file would fail.
        const Reply reply = PostDocument("zh-CN|zh-TW", "z.html",
                                         "<p class=\"汉\">汉语<b>简体</b>字</p>");
        REQUIRE(reply.status == 200);
        CHECK(reply.body == "<p class=\"汉\">漢語<b>簡體</b>字</p>");
    }
    SUBCASE("a non-ASCII name is offered as it was, with an ASCII stand-in") {
        const Reply reply = PostDocument("en|es", "café x.txt", "The house.");
        REQUIRE(reply.status == 200);
        // The two bytes of "é" turn into one underscore in the plain name, while the extended form
        // carries them as %C3%A9 and the space as %20. The language goes before the extension in
        // both.
        CHECK(Header(reply, "Content-Disposition") ==
              "attachment; filename=\"caf_ x.es.txt\"; filename*=UTF-8''caf%C3%A9%20x.es.txt");
    }
    SUBCASE("noncharacters go as NUL does; text of an RTF without paragraph marks is read") {
        const struct {
            std::string fileName, bytes, translated, text;
        } rows[] = {
            {"n.html", "<p>The house\xEF\xBF\xBF is \xEF\xB7\x90<b>big</b>.</p>",
             "<p>La casa es <b>grande</b>.</p>", "The house is big."},
            {"n.rtf",
             "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 The house\\u65535? is "
             "big.\\par The dog eats.}",
             "La casa es grande.", "The house is big.\nThe dog eats."},
        };
        for (const auto& row : rows) {
            CAPTURE(row.fileName);
            const Reply reply = PostDocument("en|es", row.fileName, row.bytes);
            CHECK(reply.status == 200);
            CHECK_MESSAGE(reply.body.find(row.translated) != std::string::npos, reply.body);
            CHECK(PostDocument("", row.fileName, row.bytes, "/documentText").body == row.text);
        }
    }
    SUBCASE("the pair list says which pairs take documents") {
        Connection connection(gService->port());
        REQUIRE(connection.Send("GET /pairs HTTP/1.1\r\n" + OwnHost(gService->port()) +
                                "\r\n"));
        const Reply reply = connection.Receive();
        REQUIRE(reply.status == 200);
        // This cuts the listing from the pair's code to the next closing brace, so a "documents"
        // value found in the piece belongs to that pair and not to a later one. It relies on the
        // flag coming after the code, with no brace between them. An unlisted pair gives an empty
        // string, which fails either check.
        const auto entry = [&](const std::string& code) {
            const auto at = reply.body.find("\"code\": \"" + code + "\"");
            return at == std::string::npos ? std::string() : reply.body.substr(at, reply.body.find('}', at) - at);
        };
        CHECK(entry("en|es").find("\"documents\": true") != std::string::npos);
        CHECK(entry("zh-CN|zh-TW").find("\"documents\": true") != std::string::npos);
        CHECK(entry("de|en").find("\"documents\": false") != std::string::npos);
    }
}

// An entry of a zip archive in memory, read with libzip; nullopt when the
// archive or the entry cannot be read.
std::optional<std::string> ZipEntry(const std::string& archive, const std::string& name) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: the bytes still belong to `archive`, which has to
    // outlive the reading.
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        // An archive that failed to open has not taken over the source, so it is released here.
        // Once opening succeeds the archive owns it, and freeing it again would be a double free.
        zip_source_free(source);
        return std::nullopt;
    }
    std::optional<std::string> content;
    zip_stat_t stat;
    if (zip_stat(zip, name.c_str(), 0, &stat) == 0) {
        if (zip_file_t* file = zip_fopen(zip, name.c_str(), 0)) {
            // zip_stat gives the unpacked size, and a read that returns any other count, an
            // error's -1 included, leaves the result as nullopt. An empty entry still gives an
            // empty string, so it can be told from a missing one.
            std::string bytes(stat.size, '\0');
            if (zip_fread(file, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size))
                content = std::move(bytes);
            zip_fclose(file);
        }
    }
    // Discarding closes the archive without trying to write it back, and releases the source with
    // it.
    zip_discard(zip);
    return content;
}

// `request` (one DocumentRequest) with its body sent in chunks of 1 MiB
// instead of with a Content-Length.
std::string Chunked(const std::string& request) {
    // headerEnd is the index of the first byte of the body. The head is cut two bytes short of it:
    // the last header keeps its line break, which the pattern below needs to match, and the blank
    // line is put back after the replacement.
    const std::size_t headerEnd = request.find("\r\n\r\n") + 4;
    std::string head = request.substr(0, headerEnd - 2);
    head = std::regex_replace(head, std::regex("Content-Length: [0-9]+\r\n"),
                              "Transfer-Encoding: chunked\r\n");
    std::string chunked = head + "\r\n";
    constexpr std::size_t kChunk = 1024 * 1024;
    for (std::size_t at = headerEnd; at < request.size(); at += kChunk) {
        const std::string chunk = request.substr(at, kChunk);
        char size[32];
        // Sizes are in hexadecimal, so a full chunk is announced as "100000;n=1". The ";n=1" is a
        // chunk extension, there to see that a reader skips it and does not take it for part of
        // the size.
        std::snprintf(size, sizeof size, "%zx;n=1\r\n", chunk.size());
        chunked += size + chunk + "\r\n";
    }
    // The chunk of size 0 ends the body. A trailer field follows it, so the reader also has to get
    // past that line to the final blank one.
    return chunked + "0\r\nX-Trailer: 1\r\n\r\n";
}

TEST_CASE("documents of many megabytes, with a length or chunked, on both routes") {
    // A photo does not shrink when packed.
    std::string photo(6 * 1024 * 1024, '\0');
    // A small xorshift generator fills the photo with noise that packing cannot shrink, the same
    // in every run. The starting value must not be 0, since shifts and exclusive-ors of 0 would
    // give zeros for ever. The cast keeps the lowest byte of each state.
    std::uint32_t state = 2463534242u;
    for (char& byte : photo) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state);
    }
    std::vector<zipfixture::Entry> entries = zipfixture::Docx(
        R"(<w:document xmlns:w="urn:w"><w:body><w:p><w:r><w:t>The house is big.</w:t></w:r>)"
        R"(</w:p></w:body></w:document>)");
    entries.push_back({"word/media/image1.jpeg", photo});
    const std::string docx = zipfixture::Make(entries);
    // This confirms that the archive really is over 6 MiB, so that the requests below are as large
    // as the test means them to be.
    REQUIRE(docx.size() > 6 * 1024 * 1024);
    const unsigned short port = gService->port();
    for (const bool chunked : {false, true})
        for (const std::string target : {"/translateDoc", "/documentText"}) {
            CAPTURE(chunked);
            CAPTURE(target);
            const std::string request = DocumentRequest("en|es", "photo.docx", docx, port, target);
            Connection connection(port);
            REQUIRE(connection.Send(chunked ? Chunked(request) : request));
            const Reply reply = connection.Receive();
            REQUIRE_MESSAGE(reply.status == 200, reply.body.substr(0, 400));
            if (target == "/documentText") {
                CHECK(reply.body == "The house is big.");
                continue;
            }
            CHECK(ZipEntry(reply.body, "word/document.xml").value_or("").find("La casa es grande.") !=
                  std::string::npos);
            // The entry is compared as an optional, so a missing photo counts as unequal and
            // fails, just as a changed byte does.
            CHECK(ZipEntry(reply.body, "word/media/image1.jpeg") == photo);
        }
}

TEST_CASE("every kind of a format's family is translated and answered as its own kind") {
    const std::string odfContent =
        std::string(R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content )") +
        kNamespaces + "><office:body><office:text><text:p>The house is big.</text:p>"
                      "</office:text></office:body></office:document-content>";
    // The kind is written in the mimetype entry, which comes first as OpenDocument packages have
    // it. The content is the same for every kind, so the rows differ in what they claim to be and
    // not in their text.
    const auto odf = [&](const std::string& kind) {
        return std::vector<zipfixture::Entry>{
            {"mimetype", "application/vnd.oasis.opendocument." + kind, 0, false, true},
            {"content.xml", odfContent},
            {"META-INF/manifest.xml", "<manifest:manifest/>"}};
    };
    const std::string office = "application/vnd.openxmlformats-officedocument.";
    // The kind sits in the content type of the main part: "wordprocessingml.template" is written
    // as ...wordprocessingml.template.main+xml. In a Word file the main part holds the text, but
    // in sheets and slides the text lies in another part; the main part is then added as a bare
    // "<x/>", and the condition keeps it from being added twice.
    const auto ooxml = [&](const std::string& main, const std::string& kind,
                           const std::string& textPart, const std::string& text) {
        std::vector<zipfixture::Entry> entries{
            {"[Content_Types].xml",
             R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="urn:ct"><Override PartName="/)" +
                 main + R"(" ContentType=")" + office + kind + R"(.main+xml"/></Types>)"},
            {textPart, text}};
        if (main != textPart)
            entries.push_back({main, "<x/>"});
        return entries;
    };
    const std::string wordText =
        R"(<w:document xmlns:w="urn:w"><w:body><w:p><w:r><w:t>The house is big.</w:t></w:r>)"
        R"(</w:p></w:body></w:document>)";
    const std::string sharedStrings = R"(<sst xmlns="urn:s"><si><t>The house is big.</t></si></sst>)";
    const std::string slide = R"(<p:sld xmlns:p="urn:p" xmlns:a="urn:a"><a:p><a:r><a:t>The house is big.)"
                              R"(</a:t></a:r></a:p></p:sld>)";
    struct Row {
        std::string fileName;
        std::vector<zipfixture::Entry> entries;
        std::string contentType;
        std::string textPart;
    };
    // The expected type follows the kind declared inside the file, not the extension: page.odt
    // declares "text-web" and has to be answered as text-web. The extension is kept in the offered
    // name, so letter.ott becomes letter.es.ott.
    const Row rows[] = {
        {"letter.ott", odf("text-template"), "application/vnd.oasis.opendocument.text-template",
         "content.xml"},
        {"page.odt", odf("text-web"), "application/vnd.oasis.opendocument.text-web", "content.xml"},
        {"book.odm", odf("text-master"), "application/vnd.oasis.opendocument.text-master",
         "content.xml"},
        {"sheet.ots", odf("spreadsheet-template"),
         "application/vnd.oasis.opendocument.spreadsheet-template", "content.xml"},
        {"cards.otp", odf("presentation-template"),
         "application/vnd.oasis.opendocument.presentation-template", "content.xml"},
        {"letter.dotx", ooxml("word/document.xml", "wordprocessingml.template", "word/document.xml", wordText),
         office + "wordprocessingml.template", "word/document.xml"},
        {"sheet.xltx", ooxml("xl/workbook.xml", "spreadsheetml.template", "xl/sharedStrings.xml", sharedStrings),
         office + "spreadsheetml.template", "xl/sharedStrings.xml"},
        {"slides.potx", ooxml("ppt/presentation.xml", "presentationml.template", "ppt/slides/slide1.xml", slide),
         office + "presentationml.template", "ppt/slides/slide1.xml"},
    };
    for (const Row& row : rows) {
        CAPTURE(row.fileName);
        const Reply reply = PostDocument("en|es", row.fileName, zipfixture::Make(row.entries));
        REQUIRE_MESSAGE(reply.status == 200, reply.body.substr(0, 400));
        CHECK(Header(reply, "Content-Type") == row.contentType);
        const std::string dot = row.fileName.substr(row.fileName.find('.'));
        CHECK(Header(reply, "Content-Disposition") ==
              "attachment; filename=\"" + row.fileName.substr(0, row.fileName.find('.')) + ".es" +
                  dot + "\"");
        const std::string part = ZipEntry(reply.body, row.textPart).value_or("");
        CHECK_MESSAGE(part.find("La casa es grande.") != std::string::npos, part);
        CHECK(PostDocument("", row.fileName, zipfixture::Make(row.entries), "/documentText").body ==
              "The house is big.");
    }
}

TEST_CASE("a document's markup stays in memory and out of the pipelines") {
    SUBCASE("blocks the deformatter stores are taken back at once, readable by the service only") {
        // The process id keeps the blocks of two test runs on one machine apart.
        const std::string marker = "tolkoran-stored-" + std::to_string(::getpid());
        const std::string style = LongStyle(marker);
        const std::string page = "<html><head>" + style + "</head><body><p>The <b>house</b> is "
                                 "big.</p></body></html>";
        // The handlers inherit the service's umask: their files are 0600.
        const std::string status = ReadFile("/proc/" + std::to_string(gService->pid()) + "/status");
        // The line breaks on both sides make this match the whole line. With a mask of 0077, a
        // file created with the usual 0666 ends up as 0600.
        CHECK(status.find("\nUmask:\t0077\n") != std::string::npos);
        struct Row {
            const char* name;
            std::string target, pair, fileName, bytes, expected;
        };
        const Row rows[] = {
            {"translated", "/translateDoc", "en|es", "p.html", page,
             "<html><head>" + style + "</head><body><p>La <b>casa</b> es grande.</p></body></html>"},
            {"translated over a pivot", "/translateDoc", "en|pt", "p.html", page,
             "<html><head>" + style + "</head><body><p>A <b>casa</b> é grande.</p></body></html>"},
            {"read as text", "/documentText", "en|es", "p.html", page, "The house is big."},
            {"an .odt read as text", "/documentText", "en|es", "s.odt",
             zipfixture::Make(zipfixture::Odt("<office:document-content><office:styles>" + style +
                                              "</office:styles><text:p>The house.</text:p>"
                                              "</office:document-content>")),
             "The house."},
        };
        for (const Row& row : rows) {
            CAPTURE(std::string(row.name));
            // The snapshot is taken anew for each row. The check after the reply is made once,
            // without waiting, so the blocks have to be gone by the time the answer has arrived.
            const std::set<std::string> before = StoredBlockFiles();
            const Reply reply = PostDocument(row.pair, row.fileName, row.bytes, row.target);
            REQUIRE_MESSAGE(reply.status == 200, reply.body.substr(0, 400));
            CHECK(reply.body == row.expected);
            CHECK(LeftBehind(before, marker).empty());
        }
    }
    SUBCASE("a stage that drops or repeats a block loses and doubles no markup") {
        // A stand-in mode of one stage: it spoils any markup it is given,
        // drops the second placeholder and repeats the third.
        const std::string modes = MakeTempDir("tolkoran-standin-modes");
        // sed runs with -u so that each line is passed on at once and not held in a buffer while
        // the service waits for it. Placeholders are numbered from 0, so [1] is the second. Any
        // "<" reaching the stage would come out as MARKUP, which the checks below look for.
        WriteFile(modes + "/eng-spa.mode",
                  "sed -u 's/</MARKUP/g; s/\\[1\\]//; s/\\[2\\]/[2][2]/'\n");
        {
            Service standIn({"--modes", modes});
            REQUIRE(standIn.port() != 0);
            const Reply reply = PostDocument("en|es", "p.html",
                                             "<p>The <b>house</b> <i>is</i> big.</p>",
                                             "/translateDoc", &standIn);
            REQUIRE_MESSAGE(reply.status == 200, reply.body.substr(0, 400));
            CHECK(reply.body.find("MARKUP") == std::string::npos);
            // The page comes back with its tags complete, in order and once each, although the
            // stage lost one placeholder and doubled another.
            CHECK(Tags(reply.body) == "<p><b></b><i></i></p>");
            CHECK(reply.body.find("big.</p>") != std::string::npos);
        }
        std::system(("rm -rf '" + modes + "'").c_str());
    }
}

TEST_CASE("bad documents get an error page and nothing else") {
    // `reason` is a piece of text the error box must contain, so a row fails when a document is
    // refused on other grounds. A 422 with the pair en|es also means that the document itself is
    // unreadable, and the loop then expects /documentText to refuse it too. The xx|yy row is left
    // out of that, as its document is fine.
    struct Row {
        const char* name;
        std::string pair, fileName, bytes;
        int status;
        const char* reason;
    };
    const std::string docx = zipfixture::Make(zipfixture::Docx("<w:document/>"));
    std::vector<zipfixture::Entry> many;
    // The loop includes 10000, so the archive has 10001 entries.
    for (int i = 0; i <= 10000; ++i)
        many.push_back({"f" + std::to_string(i), {}});
    std::vector<zipfixture::Entry> bomb = zipfixture::Docx("<w:document/>");
    bomb.push_back({"word/media/zeros.bin", {}, 257ull * 1024 * 1024});
    std::vector<zipfixture::Entry> climbing = zipfixture::Docx("<w:document/>");
    climbing.push_back({"../../.bashrc", "x"});
    std::vector<zipfixture::Entry> absolute = zipfixture::Docx("<w:document/>");
    absolute.push_back({"/tmp/x", "x"});
    std::vector<zipfixture::Entry> encrypted = zipfixture::Docx("<w:document/>");
    // This line and the manifest's below pick an entry by its position in the list the fixture
    // returns. Reordering the fixture's entries would change what these two rows test.
    encrypted[1].encrypted = true;
    std::vector<zipfixture::Entry> odf = zipfixture::Odt("<x/>");
    odf[2].content = "<manifest:manifest><manifest:encryption-data/></manifest:manifest>";
    // XML a handler's reader would resolve: files and addresses into the
    // translation. None of them may reach a handler.
    const std::string w = R"(<w:document xmlns:w="urn:w"><w:body><w:p><w:r><w:t>)";
    const std::string wEnd = "</w:t></w:r></w:p></w:body></w:document>";
    const std::string passwd = R"(<!DOCTYPE w:document [<!ENTITY x SYSTEM "file:///etc/passwd">]>)";
    const std::string fetched = R"(<!DOCTYPE w:document [<!ENTITY % p SYSTEM "http://127.0.0.1:9/x.dtd"> %p;]>)";
    // The bytes FF FE mark little-endian UTF-16. All the characters are ASCII, so each becomes
    // itself followed by a zero byte: "<" is 3C 00. A search of the raw bytes for "<!DOCTYPE"
    // would not find it in this form.
    std::string utf16 = "\xff\xfe";
    for (const char c : passwd + w + "&x;" + wEnd)
        utf16 += std::string{c, '\0'};
    // The first size is one byte over the limit, 33554433. The ELF literal is split because "E"
    // would otherwise be read as a further hex digit of \x7f, and its length of 8 is given because
    // it ends in NULs. Cutting 30 bytes off the docx removes the zip's end record, which is at
    // least 22 bytes long.
    const Row rows[] = {
        {"over 32 MiB", "en|es", "big.txt", std::string(32 * 1024 * 1024 + 1, 'a'), 413, "32 MiB"},
        {"far over 32 MiB", "en|es", "big.txt", std::string(40 * 1024 * 1024, 'a'), 413, "32 MiB"},
        {"an unknown format", "en|es", "x.bin", std::string("\x7f" "ELF\x02\x01\0\0", 8), 415, "binary"},
        {"a docx named .odt", "en|es", "x.odt", docx, 415, "named as an OpenDocument text"},
        {"a damaged zip", "en|es", "x.docx", docx.substr(0, docx.size() - 30), 422, "damaged"},
        {"too many entries", "en|es", "x.docx", zipfixture::Make(many), 422, "zip bomb"},
        {"too large unpacked", "en|es", "x.docx", zipfixture::Make(bomb), 422, "zip bomb"},
        {"a name with ..", "en|es", "x.docx", zipfixture::Make(climbing), 422, "outside"},
        {"an absolute name", "en|es", "x.docx", zipfixture::Make(absolute), 422, "outside"},
        {"an encrypted entry", "en|es", "x.docx", zipfixture::Make(encrypted), 422, "encrypted"},
        {"an encrypted OpenDocument", "en|es", "x.odt", zipfixture::Make(odf), 422, "encrypted"},
        {"a pair without a route", "xx|yy", "x.txt", "The house.", 422, "xx|yy"},
        {"an entity of a local file", "en|es", "x.docx",
         zipfixture::Make(zipfixture::Docx(passwd + w + "&x;" + wEnd)), 422, "document type"},
        {"a parameter entity fetched", "en|es", "x.odt",
         zipfixture::Make(zipfixture::Odt(fetched + "<office:document-content/>")), 422,
         "document type"},
        {"an entity in UTF-16", "en|es", "x.docx", zipfixture::Make(zipfixture::Docx(utf16)), 422,
         "UTF-8"},
        {"another declared encoding", "en|es", "x.docx",
         zipfixture::Make(zipfixture::Docx(R"(<?xml version="1.0" encoding="UTF-7"?>)" + w +
                                           "+ADw-" + wEnd)),
         422, "UTF-7"},
        {"an unescaped &", "en|es", "x.docx",
         zipfixture::Make(zipfixture::Docx(w + "Fish & chips" + wEnd)), 422, "well-formed"},
        {"an element not closed", "en|es", "x.docx",
         zipfixture::Make(zipfixture::Docx(w + "The house</w:r></w:p></w:body></w:document>")),
         422, "well-formed"},
        {"a file name over 1 KiB", "en|es", std::string(1100, 'n') + ".txt", "The house.", 400,
         "file name"},
        {"a file name of 64 KiB", "en|es", std::string(65600, 'n') + ".txt", "The house.", 400,
         "headers are longer than 16 KiB"},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        // A fixture that failed to build would give no bytes, and its refusal would prove nothing
        // about the fault the row is named for.
        REQUIRE_FALSE(row.bytes.empty());
        const Reply reply = PostDocument(row.pair, row.fileName, row.bytes);
        CHECK(reply.status == row.status);
        // A document that cannot be read is not shown either.
        if (row.status == 422 && row.pair == "en|es")
            CHECK(PostDocument("", row.fileName, row.bytes, "/documentText").status == 422);
        CHECK(Header(reply, "Content-Type") == "text/html; charset=utf-8");
        CHECK(Header(reply, "Content-Disposition").empty());
        const auto box = tolkoran::CutErrorBox(reply.body);
        // The box is dereferenced next, so a page without one has to stop the test here. The
        // reason is sought in the decoded text, where characters such as & stand as themselves.
        REQUIRE(box);
        CHECK_MESSAGE(tolkoran::DecodeText(*box).find(row.reason) != std::string::npos,
                      tolkoran::DecodeText(*box));
        CHECK_FALSE(tolkoran::CutResultBox(reply.body));
    }

    // doctest runs the test case again for each subcase, and what stands outside them runs every
    // time. The table above is therefore posted twice, once with this subcase and once with the
    // next.
    SUBCASE("requests that are not a document form") {
        Connection get(gService->port());
        REQUIRE(get.Send("GET /translateDoc HTTP/1.1\r\n" + OwnHost(gService->port()) +
                         "\r\n"));
        CHECK(get.Receive().status == 405);
        Connection form(gService->port());
        REQUIRE(form.Send("POST /translateDoc HTTP/1.1\r\n" + OwnHost(gService->port()) +
                          "Content-Type: application/x-www-form-urlencoded\r\n"
                          "Content-Length: 13\r\n\r\nlangpair=en|es"));
        const Reply reply = form.Receive();
        CHECK(reply.status == 415);
        CHECK(reply.body.find("multipart/form-data") != std::string::npos);
    }
    SUBCASE("a page of another site may not send a document") {
        // A document form from elsewhere, or one posted as text/plain (which
        // a page may send without asking), translates nothing and spends
        // no remote server's key.
        const std::string request =
            DocumentRequest("en|es", "x.txt", "The house.", gService->port());
        // The request is split just after the request line and its line break, so an extra header
        // can be put in as the first one without touching the length or the body.
        const std::string head = request.substr(0, request.find("\r\n") + 2);
        const std::string rest = request.substr(head.size());
        const struct {
            const char* name;
            std::string request;
            const char* reason;
        } rows[] = {
            {"a foreign Origin", head + "Origin: http://example.com\r\n" + rest, "example.com"},
            {"Sec-Fetch-Site cross-site", head + "Sec-Fetch-Site: cross-site\r\n" + rest,
             "cross-site"},
            {"text/plain",
             std::regex_replace(request, std::regex("multipart/form-data; boundary=[^\r]*"),
                                "text/plain"),
             "text/plain"},
        };
        for (const auto& row : rows) {
            CAPTURE(std::string(row.name));
            Connection connection(gService->port());
            REQUIRE(connection.Send(row.request));
            const Reply reply = connection.Receive();
            CHECK(reply.status == 403);
            CHECK(Header(reply, "Content-Disposition").empty());
            const auto box = tolkoran::CutErrorBox(reply.body);
            REQUIRE(box);
            CHECK_MESSAGE(tolkoran::DecodeText(*box).find(row.reason) != std::string::npos,
                          tolkoran::DecodeText(*box));
        }
        // The same document from the program is translated.
        Connection own(gService->port());
        // The request is the one the rows were made from, unchanged. Its success shows that they
        // were refused for the altered headers and not for the document.
        REQUIRE(own.Send(request));
        CHECK(own.Receive().status == 200);
    }
    // Documents stay in memory: the service's temporary folder is untouched.
    CHECK(ListDir(gTmpDir).empty());
}

TEST_CASE("documents of clients that left are dropped") {
    // One pipeline a direction: without cancelling, the documents left
    // behind would take that pipeline for a long while.
    Service service({"--pipelines", "1"});
    REQUIRE(service.port() != 0);
    std::string page = "<html><body>";
    // The number makes each paragraph different. Paragraphs are added until the page reaches 600
    // KiB, and eight clients send it, which makes the 4.8 MB mentioned below.
    for (int i = 0; page.size() < 600 * 1024; ++i)
        page += "<p>The house number " + std::to_string(i) + " is <b>big</b> and the dog eats.</p>\n";
    page += "</body></html>";
    // Each holds a block the deformatter stores, as long as it runs.
    const std::string marker = "tolkoran-left-" + std::to_string(::getpid());
    page.insert(page.find("<body>"), "<head>" + LongStyle(marker) + "</head>");
    // Taken after the service has started but before anything is sent, so a marked block that
    // appears later comes from these requests.
    const std::set<std::string> before = StoredBlockFiles();
    const std::string request = DocumentRequest("en|es", "long.html", page, service.port());
    std::vector<std::unique_ptr<Connection>> leaving;
    for (int i = 0; i < 8; ++i) {
        leaving.push_back(std::make_unique<Connection>(service.port()));
        REQUIRE(leaving.back()->Send(request));
    }
    // The pause gives the service time to take the requests in and begin on them, so that the
    // clients leave while work is running or queued, not before it has started.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    leaving.clear(); // all of them give up
    // The clock starts once the clients have gone, so the 20 seconds cover the dropping of their
    // documents and the translation of the short one, not the pause.
    const auto start = std::chrono::steady_clock::now();
    Connection staying(service.port());
    REQUIRE(staying.Send(DocumentRequest("en|es", "short.html",
                                         "<p>The house is <b>big</b>.</p>", service.port())));
    const Reply reply = staying.Receive();
    CHECK(reply.status == 200);
    CHECK(reply.body.find("<b>grande</b>") != std::string::npos);
    // About 4.8 MB of text was waiting: without cancelling, this document
    // would wait for all of it (minutes); with it, for the pieces running.
    CHECK(std::chrono::steady_clock::now() - start < std::chrono::seconds(20));
    // The documents dropped left no block of theirs behind.
    CHECK(tolkoran::testing::Eventually([&] { return LeftBehind(before, marker).empty(); }));
}

int main(int argc, char** argv) {
    // Status 2 means that no path to the service was given, as against 1 for a service that did
    // not start.
    if (!TakeServicePath(argc, argv))
        return 2;
    // The folder and the variable have to be set before the Service is made, because a child
    // process gets its environment when it starts. A later change here would not reach it.
    gTmpDir = MakeTempDir("tolkoran-doc-tmp");
    ::setenv("TMPDIR", gTmpDir.c_str(), 1);
    // This stays 1 if the service does not start, so the run is reported as failed although no
    // test ran.
    int result = 1;
    {
        // The inner block ends the service before the folder is removed. rmdir takes away just an
        // empty folder, so anything left in it stays on disk to be looked at.
        Service service;
        if (service.port() == 0) {
            std::cerr << "the service did not start\n";
        } else {
            gService = &service;
            result = RunTests(argc, argv);
        }
    }
    ::rmdir(gTmpDir.c_str());
    return result;
}
