// The service's request handling: the HTTP request read with the service's
// limits, the path and form of the translate request, form decoding, text
// clean-up, the pages written back and the text prepared for the engine.
//
// Input: one byte that sets the body limit and the piece limit, one byte that
// sets the header limit, then the request bytes. The same bytes are also
// decoded as form data on their own, without HTTP around them.
#include "fuzz/check.h"
#include "protocol/pairs.h"
#include "protocol/wire.h"
#include "service/http/page.h"
#include "service/local/plaintext.h"
#include "service/http/server.h"
#include "service/utf8.h"

#include <boost/beast/http.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace http = boost::beast::http;
using namespace tolkoran;
using namespace tolkoran::service;

namespace {

// Straightforward UTF-8 check by code point: shortest form, no surrogates,
// nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len;
        std::uint32_t cp;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > s.size())
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            const unsigned char b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        static const std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// Every line break (CR LF, lone LF, lone CR) written as `lineBreak`.
std::string NormaliseBreaks(std::string_view s, std::string_view lineBreak) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            out += lineBreak;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string PercentEncodeAll(std::string_view s) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

void CheckForm(std::string_view data) {
    const Form form = ParseForm(data);
    if (!form.Ok()) {
        Check(form.fields.empty(), "fields kept from malformed form data");
        // The message names the byte of the bad escape.
        const auto at = form.error.find("at byte ");
        Check(at != std::string::npos, "error without a position");
        const std::size_t pos = std::strtoul(form.error.c_str() + at + 8, nullptr, 10);
        Check(pos < data.size() && data[pos] == '%', "error position is not a \"%\"");
        return;
    }
    // Encoded again, the fields read back the same.
    std::string again;
    for (const auto& [name, value] : form.fields) {
        if (!again.empty())
            again += '&';
        again += PercentEncodeAll(name) + "=" + EncodeFormComponent(value);
    }
    const Form reread = ParseForm(again);
    Check(reread.Ok(), "re-encoded form rejected");
    Check(reread.fields == form.fields, "re-encoded form reads back other fields");
}

// `text` stands for the translation and for what the user typed, which the
// pages show again in their form.
void CheckPages(std::string_view text, std::string_view langPair) {
    const FormState form{text, langPair};
    const std::string page = RenderResultPage(text, form);
    const auto box = CutResultBox(page);
    Check(box.has_value(), "result page without result box");
    Check(DecodeText(*box) == NormaliseBreaks(text, "\r\n"), "result box does not decode back");
    // An error page must never be taken for a translation.
    const std::string error = RenderErrorPage(400, text);
    Check(!CutResultBox(error).has_value(), "error page with result box");
    const std::string errorWithForm = RenderErrorPage(400, text, &form);
    Check(!CutResultBox(errorWithForm).has_value(), "error page with form has a result box");
    // The error box gives the reason back as the program decodes it.
    const auto reason = CutErrorBox(errorWithForm);
    Check(reason.has_value(), "error page without error box");
    Check(DecodeText(*reason) == NormaliseBreaks(text, "\r\n"), "error box does not decode back");
    const std::string formPage = RenderFormPage(form);
    Check(!CutResultBox(formPage).has_value(), "form page with result box");
}

void CheckEngineText(std::string_view text, std::size_t limit) {
    const auto pieces = SplitForTranslation(text, limit);
    std::string joined;
    for (std::string_view piece : pieces) {
        Check(!piece.empty(), "empty piece");
        // Longer only when the piece is one UTF-8 character.
        Check(piece.size() <= limit || piece.size() <= 4, "piece over the limit");
        if (!joined.empty() && joined.back() == '\r')
            Check(piece.front() != '\n', "cut inside CR LF");
        joined += piece;
        Check(UnformatFromApertium(FormatForApertium(piece)) == NormaliseBreaks(piece, "\n"),
              "engine text does not come back");
    }
    Check(joined == text, "pieces do not make up the text");
}

void CheckRequest(std::string_view formData, std::size_t limit) {
    const TranslateRequest request = ReadTranslateRequest(formData);
    if (request.status != 200) {
        Check(request.status == 400 && !request.error.empty(), "refusal without status or reason");
        CheckPages(request.error, formData);
        return;
    }
    Check(IsValidUtf8(request.text), "sanitised text is not UTF-8");
    Check(request.text.find('\0') == std::string::npos, "sanitised text holds NUL");
    Check(SanitizeText(request.text) == request.text, "sanitising changes a clean text");
    CheckPages(request.text, request.langPair);
    CheckPages(NotInstalledMessage(request.langPair, {"en|es", "es|pt"}), request.langPair);
    CheckEngineText(request.text, limit);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t maxBody = std::size_t(data[0]) * 4;
    // The service cuts at 16 KiB; a limit of one byte could not keep a CR LF.
    const std::size_t pieceLimit = 2 + data[0] % 64;
    const std::size_t headerLimit = 32 + std::size_t(data[1]) * 8;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    CheckForm(bytes);
    CheckRequest(bytes, pieceLimit);
    Check(IsValidUtf8(SanitizeText(bytes)), "SanitizeText gives invalid UTF-8");
    (void)UnformatFromApertium(bytes); // engine output of any shape

    // The request as the service reads it off the connection.
    http::request_parser<http::string_body> parser;
    parser.header_limit(static_cast<std::uint32_t>(headerLimit));
    parser.body_limit(maxBody);
    boost::beast::error_code ec;
    std::size_t used = 0;
    try {
        while (used < bytes.size() && !parser.is_done()) {
            const std::size_t n =
                parser.put(boost::asio::const_buffer(bytes.data() + used, bytes.size() - used), ec);
            used += n;
            if (ec || n == 0)
                break;
        }
    } catch (const std::exception&) {
        return 0;
    }
    if (!parser.is_done())
        return 0;
    const auto& req = parser.get();
    Check(req.body().size() <= maxBody, "body over the limit accepted");
    const std::string_view target(req.target().data(), req.target().size());
    const auto [path, query] = SplitTarget(target);
    if (path != kTranslatePath) {
        CheckPages(path, target);
        return 0;
    }
    const std::string_view form = req.method() == http::verb::get ? query : req.body();
    CheckForm(form);
    CheckRequest(form, pieceLimit);
    return 0;
}
