/*
 * Packs and unpacks the messages of the text recognition exchange, checks the language and
 * picture, and tidies recognised text. Both encoders build on LengthPrefix, and TakeAnswer undoes
 * EncodeAnswer on a buffer that may hold part of an answer or several. SizeProblem judges a
 * picture by its header through PngSize, without decoding it. The functions keep no state between
 * calls; the answer buffer belongs to the caller.
 */
#include "ocr/ocrwire.h"

#include <array>

namespace tolkoran::ocr {

std::string LengthPrefix(std::uint32_t length) {
    std::string bytes(4, '\0');
    // The most significant byte goes first: 258 is 0x00000102 and gives the bytes 00 00 01 02.
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((length >> (24 - 8 * i)) & 0xFFu);
    return bytes;
}

// Needs four readable bytes. Taking them as unsigned keeps a byte of 0x80 or more from turning
// negative.
std::uint32_t ReadLength(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::string EncodeRequest(std::string_view language, std::string_view png) {
    std::string out = LengthPrefix(static_cast<std::uint32_t>(language.size()));
    out.append(language);
    out += LengthPrefix(static_cast<std::uint32_t>(png.size()));
    out.append(png);
    return out;
}

std::string EncodeAnswer(const Answer& answer) {
    std::string out(1, static_cast<char>(answer.status));
    out += LengthPrefix(static_cast<std::uint32_t>(answer.text.size()));
    out += answer.text;
    return out;
}

// An incomplete answer leaves the buffer untouched for a later call with more bytes, and bytes
// after a complete one stay for the next call. A broken answer is not removed either.
std::optional<Answer> TakeAnswer(std::string& buffer, bool* broken) {
    *broken = false;
    if (buffer.empty())
        return std::nullopt;
    const char status = buffer[0];
    // The status is checked as soon as one byte is there, so a wrong stream is found without
    // waiting for a length.
    if (status != static_cast<char>(Status::Text) &&
        status != static_cast<char>(Status::MissingLanguage) &&
        status != static_cast<char>(Status::Error)) {
        *broken = true;
        return Answer{Status::Error, "the text recognition helper gave a malformed answer"};
    }
    if (buffer.size() < 5)
        return std::nullopt;
    const std::uint32_t length = ReadLength(reinterpret_cast<const unsigned char*>(buffer.data() + 1));
    // Checked before waiting for the text, so an excessive length does not keep the buffer
    // growing.
    if (length > kMaxAnswerBytes) {
        *broken = true;
        return Answer{Status::Error, "the text recognition helper gave an oversized answer"};
    }
    if (buffer.size() - 5 < length)
        return std::nullopt;
    Answer answer{static_cast<Status>(status), buffer.substr(5, length)};
    // For 'T', 00 00 00 02, "hi" this drops 5 + 2 = 7 bytes.
    buffer.erase(0, 5 + std::size_t{length});
    return answer;
}

bool IsLanguageName(std::string_view language) {
    if (language.empty() || language.size() > kMaxLanguageBytes)
        return false;
    int parts = 1;
    // Starting as if after a '+' makes a leading '+' fail the same test as a doubled one; the
    // final return catches a trailing one.
    char previous = '+';
    for (const char c : language) {
        if (c == '+') {
            if (previous == '+' || ++parts > 4)
                return false;
        } else if (!((c >= 'a' && c <= 'z') || c == '_')) {
            return false;
        }
        previous = c;
    }
    return previous != '+';
}

std::string_view TesseractLanguage(std::string_view pairSource) {
    struct Entry {
        std::string_view pair, tesseract;
    };
    // Chinese is read in the pair's script, or in both when the pair does
    // not say which.
    static constexpr std::array<Entry, 15> kTable{{
        {"en", "eng"}, {"de", "deu"}, {"fr", "fra"}, {"it", "ita"}, {"pt", "por"},
        {"es", "spa"}, {"nl", "nld"}, {"el", "ell"}, {"ru", "rus"}, {"ar", "ara"},
        {"ja", "jpn"}, {"ko", "kor"}, {"zh-CN", "chi_sim"}, {"zh-TW", "chi_tra"},
        {"zh", "chi_sim+chi_tra"},
    }};
    for (const Entry& entry : kTable)
        if (entry.pair == pairSource)
            return entry.tesseract;
    return {};
}

std::string DebianPackage(std::string_view tesseractLanguage) {
    std::string package = "tesseract-ocr-";
    for (const char c : tesseractLanguage)
        package += c == '_' ? '-' : c;
    return package;
}

std::optional<PictureSize> PngSize(std::string_view png) {
    // The signature, then the IHDR chunk: its length (13), its type, then
    // width and height.
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The 24 bytes are 8 of signature, 4 of length, 4 of type and 4 for each side. Their presence
    // is tested first because substr throws when its start lies past the end.
    if (png.size() < 24 || png.substr(0, 8) != kSignature || png.substr(12, 4) != "IHDR")
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(png.data());
    return PictureSize{ReadLength(bytes + 16), ReadLength(bytes + 20)};
}

std::string SizeProblem(std::string_view png) {
    const std::optional<PictureSize> size = PngSize(png);
    if (!size)
        return "the picture is not a PNG image";
    if (size->width == 0 || size->height == 0)
        return "the picture is empty";
    // With one side at 16384 the other may reach 4050, exactly 66,355,200 pixels; 4051 is refused.
    if (size->width > kMaxSide || size->height > kMaxSide ||
        std::uint64_t{size->width} * size->height > kMaxPixels)
        return "the picture is too large (" + std::to_string(size->width) + " x " +
               std::to_string(size->height) + " pixels)";
    return {};
}

Layout ChooseLayout(std::uint32_t width, std::uint32_t height) {
    // Up to about two lines of screen text at a scale of 2, and at least
    // four times wider than high.
    constexpr std::uint32_t kStripHeight = 80;
    // At 80 high, 320 wide is a strip and 319 is not. Testing the height first keeps 4 * height
    // from overflowing.
    return height <= kStripHeight && width >= 4 * height ? Layout::SingleBlock : Layout::Automatic;
}

} // namespace tolkoran::ocr

namespace tolkoran::ocr {
namespace {
// The code point starting at `at` and its length in bytes; 0 for a byte
// that starts none.
char32_t CodePoint(std::string_view text, std::size_t at, std::size_t* length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t count = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                        : (lead >> 3) == 0x1E ? 4 : 0;
    // A stray or cut-off lead byte counts as length 1, so TidyText still moves forward and copies
    // it unchanged.
    if (count == 0 || at + count > text.size()) {
        *length = 1;
        return 0;
    }
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // So E4 B8 AD builds up as 0x4, 0x138, 0x4E2D.
    char32_t cp = count == 1 ? lead : lead & (0x7F >> count);
    for (std::size_t i = 1; i < count; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
    *length = count;
    return cp;
}

// Han, kana and their punctuation: scripts written without blanks.
bool WrittenWithoutBlanks(char32_t cp) {
    return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFF65) || (cp >= 0x20000 && cp <= 0x3FFFF);
}
} // namespace

std::string TidyText(std::string_view utf8) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (!utf8.empty() && blank(utf8.front()))
        utf8.remove_prefix(1);
    while (!utf8.empty() && blank(utf8.back()))
        utf8.remove_suffix(1);
    std::string out;
    out.reserve(utf8.size());
    char32_t before = 0; // the last code point kept
    for (std::size_t at = 0; at < utf8.size();) {
        // A run of spaces goes only when both neighbours are written without blanks: "中 文" becomes
        // "中文", while "中 a" keeps its space. Line breaks inside the text stay.
        if (utf8[at] == ' ' && WrittenWithoutBlanks(before)) {
            std::size_t end = at;
            while (end < utf8.size() && utf8[end] == ' ')
                ++end;
            std::size_t length = 0;
            if (end < utf8.size() && WrittenWithoutBlanks(CodePoint(utf8, end, &length))) {
                at = end;
                continue;
            }
        }
        std::size_t length = 0;
        before = CodePoint(utf8, at, &length);
        out.append(utf8.substr(at, length));
        at += length;
    }
    return out;
}
} // namespace tolkoran::ocr
