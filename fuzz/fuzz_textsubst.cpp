// Text substitution against a plain reference, and the round trips of a text
// between program and service: what the program encodes the service decodes
// to the same bytes, and what the service escapes the program decodes back to
// the same text (line breaks as CR LF).
//
// Input: pattern and replacement for ReplaceAll (each a short string), then
// the text.
#include "fuzz/check.h"
#include "protocol/wire.h"
#include "service/http/page.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace tolkoran;

namespace {

// Walks the text once: a match is replaced and skipped, any other byte copied.
std::string ModelReplaceAll(std::string_view text, std::string_view pattern,
                            std::string_view replacement) {
    if (pattern.empty())
        return std::string(text);
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, pattern.size()) == pattern) {
            out += replacement;
            i += pattern.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The query encoding byte by byte.
std::string ModelEncode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "%0D%0A";
            ++i;
        } else if (c == '%') {
            out += "%25";
        } else if (c == ' ') {
            out += "%20";
        } else if (c == '&') {
            out += "%26";
        } else if (c == '+') {
            out += "%2B";
        } else {
            out += c;
        }
    }
    return out;
}

// The result decoding: the table's rows one after the other.
std::string ModelDecode(std::string_view text) {
    std::string current(text);
    for (const auto& row : kDecodeRows)
        current = ModelReplaceAll(current, row.from, row.to);
    return current;
}

std::string CrLfBreaks(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            out += "\r\n";
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string pattern = input.ConsumeRandomLengthString(8);
    const std::string replacement = input.ConsumeRandomLengthString(8);
    const std::string text = input.ConsumeRemainingBytesAsString();

    Check(ReplaceAll(text, pattern, replacement) == ModelReplaceAll(text, pattern, replacement),
          "ReplaceAll differs from the reference");
    Check(EncodeText(text) == ModelEncode(text), "EncodeText differs from the reference");
    Check(DecodeText(text) == ModelDecode(text), "DecodeText differs from the reference");

    // Program to service: the form value decodes to the typed bytes.
    const Form form = ParseForm(TranslateForm("en|es", EncodeText(text)));
    Check(form.Ok(), "encoded text is malformed form data");
    Check(form.Get(kKeyText) == text, "encoded text does not decode to itself");

    // Service to program: the result box decodes to the text.
    const std::string escaped =
        std::string(kResultBoxStart) + EscapeForResultBox(text) + std::string(kResultBoxEnd);
    const auto box = CutResultBox(escaped);
    Check(box && DecodeText(*box) == CrLfBreaks(text), "escaped text does not decode back");
    const auto page = service::RenderResultPage(text, {text, "en|es"});
    const auto pageBox = CutResultBox(page);
    Check(pageBox && DecodeText(*pageBox) == CrLfBreaks(text), "result page does not decode back");
    return 0;
}
