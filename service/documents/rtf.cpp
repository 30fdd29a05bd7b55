#include "service/documents/rtf.h"

#include "protocol/ascii.h"
#include "service/documents/text.h"

#include <cctype>
#include <iconv.h>

namespace tolkoran::service::documents {

namespace {

// Bytes of a code page as UTF-8; false when iconv does not know it or the
// bytes do not decode.
bool Decode(const std::string& bytes, int codePage, std::string& out) {
    const std::string name = "CP" + std::to_string(codePage);
    iconv_t cd = ::iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    // Room for four bytes, the longest UTF-8 sequence, per input byte, so that iconv does not stop
    // for want of space.
    std::string result(bytes.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outPtr = result.data();
    std::size_t outLeft = result.size();
    const bool ok = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    ::iconv_close(cd);
    // Nothing has reached `out` yet, so on failure the caller can still write the original escapes
    // instead.
    if (!ok)
        return false;
    out.append(result.data(), result.size() - outLeft);
    return true;
}

int Hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = AsciiLower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The length test comes first and covers all four characters, such as \'e9, so the later reads
// stay inside the text.
bool IsHexEscape(std::string_view rtf, std::size_t i) {
    return i + 3 < rtf.size() + 0 && rtf[i] == '\\' && rtf[i + 1] == '\'' &&
           Hex(rtf[i + 2]) >= 0 && Hex(rtf[i + 3]) >= 0;
}

} // namespace

std::string RtfToUtf8(std::string_view rtf) {
    std::string out;
    out.reserve(rtf.size());
    int codePage = 1252;
    int skipCount = 1; // fallback characters behind a \u
    int skip = 0;
    unsigned long highSurrogate = 0;
    std::size_t i = 0;
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (skip > 0) {
            // A \u's fallback: one hex escape or one plain character.
            if (IsHexEscape(rtf, i)) {
                i += 4;
                --skip;
                continue;
            }
            if (c != '\\' && c != '{' && c != '}') {
                ++i;
                --skip;
                continue;
            }
            // A backslash or brace ends the fallback early, so that a control word or a group's
            // end is not swallowed with it.
            skip = 0;
        }
        if (IsHexEscape(rtf, i)) {
            std::string bytes;
            std::size_t j = i;
            // Adjacent escapes are decoded together because a character of a double-byte code page
            // spans two of them: \'82\'a0 in code page 932 is the single character U+3042.
            while (IsHexEscape(rtf, j)) {
                bytes += static_cast<char>(Hex(rtf[j + 2]) * 16 + Hex(rtf[j + 3]));
                j += 4;
            }
            if (!Decode(bytes, codePage, out))
                out.append(rtf.substr(i, j - i));
            i = j;
            continue;
        }
        if (c != '\\' || i + 1 >= rtf.size() ||
            !std::isalpha(static_cast<unsigned char>(rtf[i + 1]))) {
            // Text, a brace or a control symbol ("\\", "\{", "\~").
            const std::size_t n = c == '\\' && i + 1 < rtf.size() ? 2 : 1;
            out.append(rtf.substr(i, n));
            i += n;
            continue;
        }
        // A control word: letters, an optional signed number, an optional space.
        std::size_t j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
            ++j;
        const std::string_view word = rtf.substr(i + 1, j - i - 1);
        const std::size_t numberStart = j;
        if (j < rtf.size() && rtf[j] == '-')
            ++j;
        while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])) &&
               j - numberStart < 10)
            ++j;
        const std::string_view number = rtf.substr(numberStart, j - numberStart);
        const bool hasNumber = !number.empty() && number != "-";
        // The scan above takes at most ten characters, sign included, which a 64-bit long holds. A
        // lone "-" counts as no number.
        const long value = hasNumber ? std::stol(std::string(number)) : 0;
        std::size_t end = j < rtf.size() && rtf[j] == ' ' ? j + 1 : j;
        if (word == "u" && hasNumber) {
            unsigned long cp = static_cast<unsigned long>(value < 0 ? value + 65536 : value) & 0xFFFF;
            if (cp >= 0xD800 && cp < 0xDC00) {
                highSurrogate = cp;
            } else {
                if (cp >= 0xDC00 && cp < 0xE000)
                    cp = highSurrogate ? 0x10000 + ((highSurrogate - 0xD800) << 10) + (cp - 0xDC00)
                                       : 0xFFFD;
                highSurrogate = 0;
                AppendUtf8(cp, out);
            }
            skip = skipCount;
            i = end;
            continue;
        }
        if (word == "uc" && hasNumber) {
            // Every \u is written back with one fallback character.
            skipCount = static_cast<int>(value);
            out.append("\\uc1").append(rtf.substr(j, end - j));
            i = end;
            continue;
        }
        if (word == "ansicpg" && hasNumber)
            codePage = static_cast<int>(value);
        out.append(rtf.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string RtfFromUtf8(std::string_view rtf) {
    std::string out;
    out.reserve(rtf.size() + rtf.size() / 4);
    std::size_t i = 0;
    // "\uc1" goes behind "{\rtf1" (and its space, if any).
    if (rtf.compare(0, 5, "{\\rtf") == 0) {
        i = 5;
        while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i])))
            ++i;
        out.append(rtf.substr(0, i)).append("\\uc1");
    }
    const auto escape = [&out](unsigned long unit) {
        out += "\\u" + std::to_string(unit >= 0x8000 ? static_cast<long>(unit) - 65536
                                                     : static_cast<long>(unit)) +
               "?";
    };
    while (i < rtf.size()) {
        const auto byte = static_cast<unsigned char>(rtf[i]);
        if (byte < 0x80) {
            out += rtf[i++];
            continue;
        }
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        unsigned long cp = length == 4 ? byte & 0x07 : length == 3 ? byte & 0x0F : byte & 0x1F;
        // Checked before any continuation byte is read, so a sequence cut off by the end of the
        // text is not followed past it. A stray continuation byte has length 1 and is invalid too.
        bool valid = length > 1 && i + static_cast<std::size_t>(length) <= rtf.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(rtf[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            escape(0xFFFD);
            // Only the one bad byte is given up, so readable text right behind it survives.
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its lower ten 0xDE00.
            escape(0xD800 + ((cp - 0x10000) >> 10));
            escape(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            escape(cp);
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}

} // namespace tolkoran::service::documents
