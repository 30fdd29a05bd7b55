// The document formats the service translates, told by their content: the
// file name only chooses between formats the content allows (a text file
// named .html is read as HTML) and must not name another format.
#pragma once

#include "service/documents/ziparchive.h"

#include <string>
#include <string_view>

namespace tolkoran::service::documents {

enum class Format { Unknown, Text, Html, Rtf, Odt, Ods, Odp, Docx, Xlsx, Pptx };

struct FormatInfo {
    std::string_view extension;   // without the dot
    std::string_view contentType; // of the answer
    std::string_view description; // for messages: "a Word document (.docx)"
};
const FormatInfo& Info(Format format);

// The format a file name's extension names (case-insensitive); Unknown for
// another or no extension.
Format FormatFromName(std::string_view fileName);

struct Detection {
    Format format = Format::Unknown;
    ZipError error; // set when the document cannot be translated
    // The document's own kind when it is one of its format's family (a
    // template, an OpenDocument master or web text): the answer's type.
    std::string contentType;
};

// The Content-Type to answer a translated document with.
std::string AnswerType(const Detection& detection);

// The format of a document's bytes. `zip` is the opened archive when the
// bytes are one (see LooksLikeZip), null otherwise.
Detection DetectContent(std::string_view bytes, const ZipArchive* zip);

// The format to translate with, from the content's and the name's: an
// error when the name names a format the content is not.
Detection ResolveFormat(const Detection& content, std::string_view fileName);

// Whether a format is a zip archive of XML parts.
bool IsZipFormat(Format format);

} // namespace tolkoran::service::documents
