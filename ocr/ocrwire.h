// What the desktop program and its text-recognition helper `tolkoran-ocr`
// say to each other over the helper's standard input and output, and the
// bounds both keep. Plain C++: the helper links no Qt.
//
// A request: the Tesseract language ("deu", "chi_sim+chi_tra") and a PNG
// picture, each as a 4-byte big-endian length and its bytes. An answer: one
// status byte and a length-prefixed UTF-8 text (the recognised text, the
// missing package's name, or the reason of an error).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolkoran::ocr {

// A language name is short: a few codes joined by '+'.
constexpr std::uint32_t kMaxLanguageBytes = 64;
// A PNG of a full 8K screen is well under this.
constexpr std::uint32_t kMaxPictureBytes = 64u * 1024u * 1024u;
// The picture's size in pixels, read from its header before it is decoded:
// no side above 16384 and no more pixels than two 8K screens side by side.
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = 2ull * 7680u * 4320u;
// An answer's text: recognised text of a full screen is far smaller.
constexpr std::uint32_t kMaxAnswerBytes = 4u * 1024u * 1024u;

enum class Status : char {
    Text = 'T',            // the text (empty: none found)
    MissingLanguage = 'L', // the Debian package that brings the language's data
    Error = 'E',           // why the picture could not be read
};

struct Answer {
    Status status = Status::Error;
    std::string text;
};

// The 4-byte big-endian length before each part.
std::string LengthPrefix(std::uint32_t length);
std::uint32_t ReadLength(const unsigned char* bytes);

std::string EncodeRequest(std::string_view language, std::string_view png);
std::string EncodeAnswer(const Answer& answer);
// Takes one complete answer off the front of `buffer`, as bytes arrive;
// nothing while it is incomplete. A malformed or oversized answer gives an
// Error answer with `broken` set: the stream cannot be trusted after it.
std::optional<Answer> TakeAnswer(std::string& buffer, bool* broken);

// Whether `language` is a name the helper will look up: one to four codes
// of lower-case letters and '_' joined by '+'.
bool IsLanguageName(std::string_view language);

// The Tesseract language for a source language of the pair list ("de" ->
// "deu", "zh-TW" -> "chi_tra", "zh" -> "chi_sim+chi_tra"); empty for one it has none for.
std::string_view TesseractLanguage(std::string_view pairSource);
// The Debian package with a Tesseract language's data ("chi_sim" ->
// "tesseract-ocr-chi-sim").
std::string DebianPackage(std::string_view tesseractLanguage);

// The width and height a PNG's header gives, or nothing when the bytes do
// not start as a PNG does.
struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
std::optional<PictureSize> PngSize(std::string_view png);
// Why a picture of that size is refused, or empty when it is taken.
std::string SizeProblem(std::string_view png);

// The page layout a picture is read with. A strip much wider than high (a
// line or two of text: a title, a subtitle, a button) is one block: the
// automatic layout analysis looks for columns and pictures first and can
// cut a lone line into pieces or drop it as noise. A larger area is read
// with the automatic analysis, which keeps columns and paragraphs apart.
enum class Layout { SingleBlock, Automatic };
Layout ChooseLayout(std::uint32_t width, std::uint32_t height);

} // namespace tolkoran::ocr

namespace tolkoran::ocr {
// Recognised text made ready to translate: blanks around it trimmed, and
// the blanks Tesseract puts between Chinese and Japanese characters (which
// are written without) taken out.
std::string TidyText(std::string_view utf8);
} // namespace tolkoran::ocr
