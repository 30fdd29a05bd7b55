// The wire contract between the program and its service, written once for
// both sides:
//   - the request: POST kTranslatePath with the form keys kKeyLangPair and
//     kKeyText; the program escapes its text with EncodeText, the service
//     reads the form data with ParseForm;
//   - the answer: a page whose result box holds the translation (or whose
//     error box holds the reason why there is none); the service escapes
//     the text it puts there with EscapeForResultBox, the program cuts the
//     box out with CutResultBox (CutErrorBox) and decodes it with DecodeText.
// Texts are 8-bit byte strings; matching is byte for byte and case-sensitive.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolkoran {

// ---- The request ---------------------------------------------------------

constexpr std::string_view kTranslatePath = "/translate_t";
constexpr std::string_view kKeyLangPair = "langpair";
constexpr std::string_view kKeyText = "text";

// "langpair=" code "&text=" encodedText: the form data of one translation.
// The code goes as it is ("en|pt"); the text must come from EncodeText.
std::string TranslateForm(std::string_view pairCode, std::string_view encodedText);

// kTranslatePath "?" TranslateForm(...): the request target of one
// translation, with its form data as the query.
std::string TranslateTarget(std::string_view pairCode, std::string_view encodedText);

// A request target split at its first "?": the path before it and the query
// behind it (form data); without "?" the whole target is the path and the
// query is empty. Both point into `target`.
struct TargetParts {
    std::string_view path;
    std::string_view query;
};
TargetParts SplitTarget(std::string_view target);

// ---- Documents (multipart/form-data) --------------------------------------

// A document translated in its own format: POST kTranslateDocPath with the
// parts kKeyFile (the document, with its file name) and kKeyLangPair. The
// answer is the translated document; a refusal is an error page.
constexpr std::string_view kTranslateDocPath = "/translateDoc";
// A document's plain text, for showing it: POST kDocumentTextPath with the
// part kKeyFile. The answer is the text in UTF-8 (text/plain), paragraphs
// on lines of their own; a refusal is an error page.
constexpr std::string_view kDocumentTextPath = "/documentText";
constexpr std::string_view kKeyFile = "file";
// The largest document the service takes.
constexpr std::size_t kMaxDocumentBytes = 32 * 1024 * 1024;

// A multipart/form-data body and the Content-Type header that names its
// boundary.
struct MultipartBody {
    std::string contentType;
    std::string body;
};

// One part of a form: a plain field, or a file (sent as
// application/octet-stream) when it has a file name.
struct MultipartPart {
    std::string_view name;
    std::string_view data;
    std::optional<std::string_view> fileName;
};

// The multipart/form-data body of the parts, in order, as a browser's form
// sends them. The boundary is chosen so that it occurs in no part; quotes,
// CR and LF in a file name become "_". Both the program and the service
// (for the remote servers it passes documents to) write their forms here.
MultipartBody MultipartForm(const std::vector<MultipartPart>& parts);

// The body of one document request: the file as the part kKeyFile with its
// base name, then the plain `fields` in order. The boundary is chosen so
// that it occurs nowhere in the content; quotes, CR and LF in the name
// become "_".
MultipartBody DocumentForm(std::string_view fileName, std::string_view file,
                           const std::vector<std::pair<std::string_view, std::string_view>>& fields);

// ---- Text substitution ---------------------------------------------------

// Replaces every occurrence of `pattern`, leftmost first and without
// overlap; an inserted replacement is never searched again. An empty
// pattern, or a pattern equal to its replacement, leaves the text as it is.
// Linear in the length of the text.
std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement);

struct SubstRow {
    std::string_view from;
    std::string_view to;
};

// Query table: "%" first, so that the escapes added by later rows and any
// "%" of the user's own reach the service as typed; "+" so that it is not
// read as a space.
extern const SubstRow kEncodeRows[5];
// Result table: line-break tags first, "&amp;" last, so that every
// reference is decoded exactly once.
extern const SubstRow kDecodeRows[8];

// The program's text with the query table applied: fit for the form value
// of kKeyText.
std::string EncodeText(std::string_view text);
// A cut-out box with the result table applied: the plain text again.
std::string DecodeText(std::string_view text);

// ---- Form data (application/x-www-form-urlencoded) ------------------------

struct Form {
    std::vector<std::pair<std::string, std::string>> fields; // in order of appearance
    std::string error;                                       // empty when the data was well-formed

    bool Ok() const { return error.empty(); }
    // Value of the first field with this name.
    std::optional<std::string> Get(std::string_view name) const;
};

// Request bodies and query strings: "+" is a space and "%XX" a byte; a "%"
// without two hex digits behind it is an error naming its position. Empty
// fields ("a=1&&b=2") are skipped and a field without "=" has an empty value.
Form ParseForm(std::string_view data);

// Encodes a name or value for form data: letters, digits and "-._~" stay,
// every other byte becomes "%XX". ParseForm gives the input back.
std::string EncodeFormComponent(std::string_view text);

// ---- The answer page -----------------------------------------------------

// The result box: the part of an answer page that carries the translation.
constexpr std::string_view kResultBoxStart = "<div id=result_box dir=ltr>";
constexpr std::string_view kResultBoxEnd = "</div>";

// The text between the first start marker and the first end marker behind
// it, byte for byte and case-sensitive; nothing when either is missing.
std::optional<std::string_view> CutResultBox(std::string_view page);
// The cut would point into a string that is gone at the end of the statement.
std::optional<std::string_view> CutResultBox(std::string&& page) = delete;

// The dictionary box: a word's dictionary entry, after the result box. Its
// first line is the dictionary's name, the entry's lines follow; escaped
// like the result box and decoded with DecodeText.
constexpr std::string_view kDictionaryBoxStart = "<div id=dictionary_box>";
constexpr std::string_view kDictionaryBoxEnd = "</div>";

// The whole dictionary box element for an entry of the dictionary `name`.
std::string DictionaryBox(std::string_view name, std::string_view entry);

struct DictionaryEntry {
    std::string name;
    std::string entry; // lines ending in CR LF, as DecodeText gives them
};
// The dictionary box of a page, decoded; nothing when it has none.
std::optional<DictionaryEntry> CutDictionaryBox(std::string_view page);

// The error box: the part of an error page that says why there is no
// translation.
constexpr std::string_view kErrorBoxStart = "<div id=error_box>";
constexpr std::string_view kErrorBoxEnd = "</div>";

// The error box's text, cut by the same rules as the result box.
std::optional<std::string_view> CutErrorBox(std::string_view page);
std::optional<std::string_view> CutErrorBox(std::string&& page) = delete;

// The whole error box element holding `reason`, escaped like a result box's
// text, so that the program reads it back with the same decoding.
std::string ErrorBox(std::string_view reason);

// The character reference written for `c` and decoded by the program
// ("&amp;", "&lt;", "&gt;", "&quot;", "&#39;"), or empty for other bytes.
std::string_view HtmlReference(char c);

// `text` with those five characters replaced by their references: for an
// element's text or a quoted attribute value.
std::string EscapeHtml(std::string_view text);

// Escapes a plain text (lines ending in LF or CR LF) for the result box so
// that DecodeText gives back exactly the text with CR LF line breaks: "&",
// "<", ">", '"' and "'" become references, a line break becomes "<br>". A
// break that touches a space is written as a raw CR LF, because the decoding
// takes a space next to "<br>" as part of the break.
std::string EscapeForResultBox(std::string_view text);

} // namespace tolkoran
