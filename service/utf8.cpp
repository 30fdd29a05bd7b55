/*
 * Checks and cleans UTF-8 text. A single strict decoder steps through the bytes for the validity
 * test and for both cleaners, so all three agree on what is well formed. The cleaners differ: one
 * builds a new string with U+FFFD in place of what it rejects, the other deletes in place and
 * leaves malformed bytes alone.
 */
#include "service/utf8.h"

namespace tolkoran::service {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// The length of the valid, shortest-form UTF-8 sequence at `i` (its code
// point in `cp`), or 0 when the byte there starts none.
std::size_t SequenceAt(std::string_view text, std::size_t i, char32_t& cp) {
    // Plain char may be signed, so without the cast bytes from 0x80 up could compare as negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
        if (c == 0xE0)
            lo = 0xA0; // no overlong forms
        if (c == 0xED)
            hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    }
    // Covers stray continuation bytes, leads that are never valid and sequences cut off by the
    // end. `cp` may already be overwritten, so callers test the length first.
    if (len == 0 || i + len > text.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char b = byte(i + k);
        if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF))
            return 0;
        // E2 82 AC: 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    return len;
}

} // namespace

bool IsNoncharacter(char32_t cp) {
    // The mask ignores the plane and the lowest bit, so U+FFFE and U+1FFFF both match.
    return (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

bool IsUtf8(std::string_view text) {
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = SequenceAt(text, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

std::string SanitizeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char32_t cp = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t len = SequenceAt(text, i, cp);
        if (len == 0 || cp == 0 || IsNoncharacter(cp)) {
            out += kReplacement;
            // Skipping one byte keeps valid text after a broken sequence: E2 82 41 gives two
            // replacements, then "A".
            i += len == 0 ? 1 : len;
            continue;
        }
        out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

void DropReserved(std::string& text) {
    std::size_t kept = 0;
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = SequenceAt(text, i, cp);
        const std::size_t step = len == 0 ? 1 : len;
        // `kept` never passes `i`, so the copy overwrites only bytes already read.
        if (len == 0 || (cp != 0 && !IsNoncharacter(cp)))
            for (std::size_t k = 0; k < step; ++k)
                text[kept++] = text[i + k];
        i += step;
    }
    text.resize(kept);
}

} // namespace tolkoran::service
