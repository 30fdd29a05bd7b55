/*
 * Tells a document's format from its bytes and weighs that against the file name. DetectContent
 * judges an opened zip archive by its entries; other bytes are tried against known leading marks,
 * and what is left must be valid UTF-8 to count as HTML or text. ResolveFormat takes that result
 * and lets the name choose between text and HTML. A refusal travels in the Detection's error with
 * an HTTP status, so callers test the error before they use the format.
 */
#include "service/documents/format.h"

#include "protocol/ascii.h"
#include "service/utf8.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tolkoran::service::documents {

namespace {

// In the order of the Format enumeration: Info uses the enumerator as the index, and
// FormatFromName turns an index back into a Format. Odt, for example, is 4 in both. A new format
// must go in at the same place in each.
const std::array<FormatInfo, 10> kInfos = {{
    {"", "application/octet-stream", "a file of unknown format"},
    {"txt", "text/plain; charset=utf-8", "a text file (.txt)"},
    {"html", "text/html; charset=utf-8", "an HTML page (.html)"},
    {"rtf", "application/rtf", "an RTF document (.rtf)"},
    {"odt", "application/vnd.oasis.opendocument.text", "an OpenDocument text (.odt)"},
    {"ods", "application/vnd.oasis.opendocument.spreadsheet",
     "an OpenDocument spreadsheet (.ods)"},
    {"odp", "application/vnd.oasis.opendocument.presentation",
     "an OpenDocument presentation (.odp)"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
     "a Word document (.docx)"},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
     "an Excel workbook (.xlsx)"},
    {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation",
     "a PowerPoint presentation (.pptx)"},
}};

bool IsTextFamily(Format format) {
    return format == Format::Text || format == Format::Html || format == Format::Rtf;
}

bool ValidUtf8(std::string_view bytes) {
    return IsUtf8(bytes);
}

// Looks at the first 2048 bytes in lower case, after a byte order mark and white space. A fragment
// such as "<p>Hi</p>" is not recognised and counts as text, unless the file's name makes it HTML
// in ResolveFormat.
bool LooksLikeHtml(std::string_view bytes) {
    const std::string head = AsciiLower(bytes.substr(0, 2048));
    // `start` stays at most head.size(), which compare accepts, so empty or blank input simply
    // matches nothing.
    std::size_t start = head.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0;
    while (start < head.size() && std::isspace(static_cast<unsigned char>(head[start])))
        ++start;
    if (head.compare(start, 14, "<!doctype html") == 0 || head.compare(start, 5, "<html") == 0)
        return true;
    // An XML declaration or a comment first: an HTML element must follow.
    if (head.compare(start, 5, "<?xml") == 0 || head.compare(start, 4, "<!--") == 0 ||
        head.compare(start, 9, "<!doctype") == 0)
        return head.find("<html") != std::string::npos;
    return head.compare(start, 5, "<head") == 0 || head.compare(start, 5, "<body") == 0;
}

// The kinds of an OpenDocument family besides its plain one: templates,
// and for texts the master document and Writer/Web's text.
bool OdfVariant(Format format, std::string_view suffix) {
    if (suffix.empty() || suffix == "-template")
        return true;
    return format == Format::Odt && (suffix == "-web" || suffix == "-master" ||
                                     suffix == "-master-template");
}

// The type an Office Open XML package gives its main part, as the kind of
// document it is ("...wordprocessingml.template"); empty when it names
// none of Office's macro-free kinds.
std::string OfficeKind(ZipArchive& zip, std::string_view mainPart) {
    std::string types;
    ZipError ignored;
    if (!zip.Read("[Content_Types].xml", types, ignored))
        return {};
    // The quotes and the slash make it match the whole attribute value, as in
    // "/word/document.xml", and not a longer part name that contains it.
    const std::size_t at = types.find("\"/" + std::string(mainPart) + "\"");
    if (at == std::string::npos)
        return {};
    const std::size_t open = types.rfind('<', at);
    const std::size_t close = types.find('>', at);
    if (open == std::string::npos || close == std::string::npos)
        return {};
    // Cut to the one element, so that a neighbour's ContentType cannot be taken for this part's,
    // whichever attribute comes first.
    const std::string element = types.substr(open, close - open);
    const std::size_t key = element.find("ContentType=\"");
    if (key == std::string::npos)
        return {};
    // 13 is the length of the key with its equals sign and quote.
    const std::size_t start = key + 13;
    std::string type = element.substr(start, element.find('"', start) - start);
    constexpr std::string_view family = "application/vnd.openxmlformats-officedocument.";
    constexpr std::string_view main = ".main+xml";
    // Both ends must fit: a macro-enabled main part has a type outside this family and gives an
    // empty kind.
    if (type.compare(0, family.size(), family) != 0 || type.size() < main.size() ||
        type.compare(type.size() - main.size(), main.size(), main) != 0)
        return {};
    // Without ".main+xml" the part's type is the document's:
    // "...wordprocessingml.template.main+xml" becomes "...wordprocessingml.template", and a plain
    // document gets the very type that stands in kInfos.
    type.resize(type.size() - main.size());
    return type;
}

// What is inside a zip archive: the OpenDocument "mimetype" entry, or the
// main part of an Office Open XML package; `kind` the document's own type.
Format ZipContent(ZipArchive& zip, ZipError& error, std::string& kind) {
    // A "mimetype" entry settles the matter: if it names no known OpenDocument kind, the archive
    // is Unknown and the Office parts are not tried.
    if (zip.Has("mimetype")) {
        std::string mimetype;
        if (!zip.Read("mimetype", mimetype, error))
            return Format::Unknown;
        // A trailing line break would otherwise become part of the suffix and make OdfVariant
        // refuse the type.
        while (!mimetype.empty() && std::isspace(static_cast<unsigned char>(mimetype.back())))
            mimetype.pop_back();
        for (Format format : {Format::Odt, Format::Ods, Format::Odp}) {
            const std::string_view type = Info(format).contentType;
            if (mimetype.compare(0, type.size(), type) == 0 &&
                OdfVariant(format, std::string_view(mimetype).substr(type.size()))) {
                kind = mimetype;
                return format;
            }
        }
        return Format::Unknown;
    }
    if (!zip.Has("[Content_Types].xml"))
        return Format::Unknown;
    // The first main part present decides, even when OfficeKind finds no type for it.
    for (const auto& [main, format] : {std::pair{"word/document.xml", Format::Docx},
                                       std::pair{"xl/workbook.xml", Format::Xlsx},
                                       std::pair{"ppt/presentation.xml", Format::Pptx}})
        if (zip.Has(main)) {
            kind = OfficeKind(zip, main);
            return format;
        }
    return Format::Unknown;
}

// An OpenDocument whose parts are encrypted keeps its manifest readable and
// names the encryption there.
bool OdfEncrypted(ZipArchive& zip) {
    std::string manifest;
    ZipError ignored;
    return zip.Has("META-INF/manifest.xml") && zip.Read("META-INF/manifest.xml", manifest, ignored) &&
           manifest.find("encryption-data") != std::string::npos;
}

// An OLE compound file: the older Office formats, and the wrapper of a
// password-protected Office Open XML document.
bool IsCompoundFile(std::string_view bytes) {
    return bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8);
}

// The name "EncryptedPackage" in UTF-16LE, the encoding of names in a compound file. The length,
// 16 characters of 2 bytes, is given because a plain literal would end at its first zero byte.
const std::string_view kEncryptedPackage{"E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32};

ZipError Unsupported(const std::string& what) {
    return {415, what + " The service translates .txt, .html, .rtf, .odt, .ods, .odp, .docx, "
                        ".xlsx and .pptx documents."};
}

} // namespace

const FormatInfo& Info(Format format) {
    return kInfos[static_cast<std::size_t>(format)];
}

bool IsZipFormat(Format format) {
    return format != Format::Unknown && !IsTextFamily(format);
}

Format FormatFromName(std::string_view fileName) {
    // Cuts off the directories with either kind of slash, so a dot in them is not taken for the
    // extension's: "a.docx/readme" gives Unknown.
    const std::size_t slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return Format::Unknown;
    const std::string extension = AsciiLower(fileName.substr(dot + 1));
    if (extension == "htm" || extension == "xhtml")
        return Format::Html;
    if (extension == "text")
        return Format::Text;
    // Starts at 1 to pass over the entry for Unknown, whose extension is empty.
    for (std::size_t i = 1; i < kInfos.size(); ++i)
        if (extension == kInfos[i].extension)
            return static_cast<Format>(i);
    return Format::Unknown;
}

Detection DetectContent(std::string_view bytes, const ZipArchive* zip) {
    Detection result;
    if (zip) {
        // The helpers take the archive as non-const because they read entries from it.
        auto& archive = const_cast<ZipArchive&>(*zip);
        result.format = ZipContent(archive, result.error, result.contentType);
        if (result.error)
            return result;
        // An error from reading the archive has returned above, so Unknown here means that it was
        // readable but holds no known document.
        if (result.format == Format::Unknown)
            result.error = Unsupported("The document is a zip archive, but not an OpenDocument "
                                      "or Office Open XML document.");
        else if (OdfEncrypted(archive))
            result.error = {422, "The document is encrypted (protected by a password); remove "
                                 "the password and send it again."};
        return result;
    }
    // The bytes look like a zip archive but came without an opened one, so opening it must have
    // failed.
    if (LooksLikeZip(bytes)) {
        result.error = {422, "The document is a damaged zip archive."};
        return result;
    }
    // Both cases are refused; the stream name tells whether the user has to remove a password or
    // save in a newer format.
    if (IsCompoundFile(bytes)) {
        if (bytes.find(kEncryptedPackage) != std::string_view::npos)
            result.error = {422, "The document is encrypted (protected by a password); remove "
                                 "the password and send it again."};
        else
            result.error = Unsupported(
                "The document is in an older Office format (.doc, .xls or .ppt); save it as "
                ".docx, .xlsx, .pptx or OpenDocument first.");
        return result;
    }
    // RTF is accepted by its opening mark, before the tests for zero bytes and UTF-8, which apply
    // to text and HTML.
    if (bytes.compare(0, 5, "{\\rtf") == 0) {
        result.format = Format::Rtf;
        return result;
    }
    if (bytes.compare(0, 5, "%PDF-") == 0) {
        result.error = Unsupported("PDF files cannot be translated.");
        return result;
    }
    // Must come before the UTF-8 test, since a zero byte is valid UTF-8 and would pass there.
    if (bytes.find('\0') != std::string_view::npos) {
        result.error = Unsupported("The file is not a document the service knows (it holds "
                                   "binary data).");
        return result;
    }
    if (!ValidUtf8(bytes)) {
        result.error = {415, "The text is not in UTF-8; save it as UTF-8 and send it again."};
        return result;
    }
    result.format = LooksLikeHtml(bytes) ? Format::Html : Format::Text;
    return result;
}

std::string AnswerType(const Detection& detection) {
    return detection.contentType.empty() ? std::string(Info(detection.format).contentType)
                                         : detection.contentType;
}

// A name with an unknown extension leaves the decision to the content: "letter.dotx" is not in the
// table, yet its bytes still make it Docx with the template's type.
Detection ResolveFormat(const Detection& content, std::string_view fileName) {
    if (content.error)
        return content;
    const Format named = FormatFromName(fileName);
    if (named == Format::Unknown || named == content.format)
        return content;
    // Text may be read as HTML and HTML as text, as the name says.
    if ((named == Format::Text || named == Format::Html) &&
        (content.format == Format::Text || content.format == Format::Html))
        return {named, {}, {}};
    // Its format stays Unknown. An OpenDocument text sent as "report.docx", for example, gets a
    // 415 that names both kinds.
    Detection mismatch;
    mismatch.error = {415, "The file is named as " + std::string(Info(named).description) +
                               " but holds " + std::string(Info(content.format).description) +
                               "; rename it or send the right file."};
    return mismatch;
}

} // namespace tolkoran::service::documents
