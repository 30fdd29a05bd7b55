/*
 * Turns the raw bytes of a file into UTF-8 text, or into a sentence saying why that failed.
 * DecodeTextFile goes from the surest evidence to the weakest: a byte-order mark, validity as
 * UTF-8, the guess of uchardet, then the locale's codeset. A mark settles the matter for good or
 * ill, whereas a guess that does not convert falls through to the next step. Conversions run
 * through iconv in ToUtf8, and successful results pass through Decoded, which still refuses text
 * holding NUL.
 */
#include "translate/textfile.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <uchardet/uchardet.h>

#include <memory>
#include <optional>

namespace tolkoran {

namespace {

// The bytes converted from `encoding` to UTF-8; nothing when iconv does not
// know the encoding or the bytes are not valid in it.
std::optional<std::string> ToUtf8(std::string_view bytes, const std::string& encoding) {
    iconv_t cd = ::iconv_open("UTF-8", encoding.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out;
    // Only a first estimate: 100 bytes get 216, though a single byte can become three in UTF-8, as
    // the euro sign does. The loop doubles the buffer when it runs out.
    out.resize(bytes.size() * 2 + 16);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::size_t done = 0;
    bool ok = true;
    while (inLeft > 0) {
        // Worked out anew each round, because the resize below may move the buffer.
        char* outPtr = out.data() + done;
        std::size_t outLeft = out.size() - done;
        const std::size_t r = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Taken before the result is looked at, since iconv may have written part of the output
        // even when it reports an error.
        done = out.size() - outLeft;
        if (r != static_cast<std::size_t>(-1))
            break;
        // iconv has moved `in` and `inLeft` past what it converted, so the next call carries on
        // from there.
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        ok = false; // EILSEQ, or EINVAL: cut in the middle of a character
        break;
    }
    ::iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(done);
    return out;
}

bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Counts the bytes after the first one, not the whole length.
        std::size_t n;
        unsigned long cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + n is the index of the character's last byte: E2 82 at the end of a text gives 0 + 2
        // >= 2 and is refused before reading past the end.
        if (i + n >= s.size())
            return false; // cut short
        for (std::size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
            (cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF)
            return false;
        i += n + 1;
    }
    return true;
}

// NUL is looked for after conversion because UTF-16 holds zero bytes in ordinary text: "A" is 41
// 00 in UTF-16LE.
DecodedText Decoded(std::string text, std::string encoding) {
    DecodedText result;
    if (text.find('\0') != std::string::npos) {
        result.error = "The file is not text: it holds NUL characters.";
        return result;
    }
    result.ok = true;
    result.text = std::move(text);
    result.encoding = std::move(encoding);
    return result;
}

DecodedText Failure(std::string error) {
    DecodedText result;
    result.error = std::move(error);
    return result;
}

// The marks carry explicit lengths, as a plain C string would end at the first zero byte of the
// UTF-32 ones.
struct Bom {
    std::string_view bytes;
    const char* encoding;
};

// The longer marks first: UTF-32LE's begins like UTF-16LE's.
const Bom kBoms[] = {
    {{"\xEF\xBB\xBF", 3}, "UTF-8"},
    {{"\xFF\xFE\x00\x00", 4}, "UTF-32LE"},
    {{"\x00\x00\xFE\xFF", 4}, "UTF-32BE"},
    {{"\xFF\xFE", 2}, "UTF-16LE"},
    {{"\xFE\xFF", 2}, "UTF-16BE"},
};

std::string Detect(std::string_view bytes) {
    std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
        uchardet_new(), uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0)
        return {};
    // uchardet settles on a charset only once it is told that the data has ended.
    uchardet_data_end(detector.get());
    const char* charset = uchardet_get_charset(detector.get());
    // The name belongs to the detector, so it is copied into the returned string before the
    // detector is freed.
    return charset ? charset : "";
}

} // namespace

DecodedText DecodeTextFile(std::string_view bytes, std::string localeCodeset) {
    if (bytes.size() > kMaxTextFile)
        return Failure("The file is larger than " + std::to_string(kMaxTextFile / (1024 * 1024)) +
                       " MiB, more than the program opens.");
    for (const Bom& bom : kBoms) {
        // A file shorter than the mark compares unequal, so empty and one-byte files pass through
        // the loop unharmed.
        if (bytes.compare(0, bom.bytes.size(), bom.bytes) != 0)
            continue;
        const std::string_view body = bytes.substr(bom.bytes.size());
        const std::string encoding = bom.encoding;
        if (encoding == "UTF-8") {
            if (!ValidUtf8(body))
                return Failure("The file starts as UTF-8 but is not valid UTF-8.");
            return Decoded(std::string(body), encoding);
        }
        auto text = ToUtf8(body, encoding);
        if (!text)
            return Failure("The file starts as " + encoding + " but cannot be read as " +
                           encoding + ".");
        return Decoded(std::move(*text), encoding);
    }
    // Has to come after the marks, since marked UTF-16 and UTF-32 files rightly hold zero bytes.
    if (bytes.find('\0') != std::string_view::npos)
        return Failure("The file is not text: it holds NUL bytes.");
    // Plain ASCII and an empty file end here too and are reported as UTF-8.
    if (ValidUtf8(bytes))
        return Decoded(std::string(bytes), "UTF-8");
    const std::string detected = Detect(bytes);
    // The bytes have just failed as UTF-8, and ASCII is a subset of it, so neither answer can
    // help.
    if (!detected.empty() && detected != "ASCII" && detected != "UTF-8")
        if (auto text = ToUtf8(bytes, detected))
            return Decoded(std::move(*text), detected);
    if (localeCodeset.empty())
        localeCodeset = ::nl_langinfo(CODESET);
    // "ANSI_X3.4-1968" is the name glibc gives to ASCII in the C locale; it is passed over for the
    // same reason.
    if (localeCodeset != "UTF-8" && localeCodeset != "ANSI_X3.4-1968")
        if (auto text = ToUtf8(bytes, localeCodeset))
            return Decoded(std::move(*text), localeCodeset);
    return Failure("The file is not text in an encoding the program recognises.");
}

} // namespace tolkoran
