#include "speech/kana.h"

#include <algorithm>
#include <cstdint>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <type_traits>

extern "C" {
#include <libkakasi.h>
}

namespace tolkoran::speech {

namespace {
// The length of the well-formed UTF-8 sequence at `at`, or 0 for a byte
// that starts none (a broken or cut sequence).
std::size_t SequenceAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    else
        return 0;
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    return length;
}

// The code point of a 3-byte sequence, where every ideograph and kana used
// in Japanese lies; 0 for any other length.
std::uint32_t CodePoint3(std::string_view sequence) {
    if (sequence.size() != 3)
        return 0;
    return (std::uint32_t(static_cast<unsigned char>(sequence[0]) & 0x0F) << 12) |
           (std::uint32_t(static_cast<unsigned char>(sequence[1]) & 0x3F) << 6) |
           (std::uint32_t(static_cast<unsigned char>(sequence[2]) & 0x3F));
}

// Kanji (CJK ideographs, their extension A and compatibility block, and the
// iteration mark 々) are what KAKASI is asked to read; a run of them is read
// together, since a word's reading depends on its neighbours.
bool IsKanji(std::string_view sequence) {
    const std::uint32_t cp = CodePoint3(sequence);
    return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || cp == 0x3005;
}

// Kana next to kanji (okurigana: 読[む]) belong to the word KAKASI reads.
bool IsKana(std::string_view sequence) {
    const std::uint32_t cp = CodePoint3(sequence);
    return cp >= 0x3041 && cp <= 0x30FF;
}

struct IconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};

// `in` converted whole from one encoding to another; false where iconv
// cannot (a character the target lacks, or a broken sequence).
bool Convert(const char* to, const char* from, std::string_view in, std::string* out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    const std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser> guard(cd);
    std::string result(in.size() * 4 + 16, '\0');
    std::string source(in);
    char* inPtr = source.data();
    std::size_t inLeft = source.size();
    char* outPtr = result.data();
    std::size_t outLeft = result.size();
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
        return false;
    result.resize(result.size() - outLeft);
    *out = std::move(result);
    return true;
}

std::mutex g_kakasiMutex;
bool g_kakasiOpen = false;

// The reading of one run in EUC-JP, or the run unchanged where KAKASI or
// the conversion fails.
std::string ReadRun(std::string_view run) {
    std::string euc;
    if (!Convert("EUC-JP", "UTF-8", run, &euc))
        return std::string(run);
    std::string reading;
    {
        const std::lock_guard<std::mutex> lock(g_kakasiMutex);
        if (!g_kakasiOpen) {
            // kakasi_getopt_argv takes a command line as KAKASI's own; it
            // opens the kanji dictionary.
            char arg0[] = "kakasi";
            char arg1[] = "-ieuc";
            char arg2[] = "-oeuc";
            char arg3[] = "-JH";
            char* argv[] = {arg0, arg1, arg2, arg3};
            if (kakasi_getopt_argv(4, argv) != 0)
                return std::string(run);
            g_kakasiOpen = true;
        }
        char* done = kakasi_do(euc.data());
        if (!done)
            return std::string(run);
        reading = done;
        kakasi_free(done);
    }
    std::string utf8;
    if (!Convert("UTF-8", "EUC-JP", reading, &utf8))
        return std::string(run);
    return utf8;
}
} // namespace

std::string KanaReading(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    std::size_t i = 0;
    while (i < utf8.size()) {
        // A run: kanji with the kana around them, as long as it holds one
        // kanji; what is not Japanese script is copied as it is.
        std::size_t end = i;
        bool hasKanji = false;
        while (end < utf8.size()) {
            const std::size_t length = SequenceAt(utf8, end);
            if (length == 0)
                break;
            const std::string_view sequence = utf8.substr(end, length);
            if (IsKanji(sequence))
                hasKanji = true;
            else if (!IsKana(sequence))
                break;
            end += length;
        }
        if (end == i) {
            // Not Japanese script, or a broken byte: copied as it is.
            const std::size_t take = std::max<std::size_t>(1, SequenceAt(utf8, i));
            out.append(utf8.substr(i, take));
            i += take;
            continue;
        }
        const std::string_view run = utf8.substr(i, end - i);
        out += hasKanji ? ReadRun(run) : std::string(run);
        i = end;
    }
    return out;
}

} // namespace tolkoran::speech
