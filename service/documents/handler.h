// What the HTTP front needs of document translation, with nothing of the
// engines: the path, the size limit, and the call it hands a request to.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tolkoran::service {

constexpr std::string_view kDocumentPath = "/translateDoc";
// The largest document taken, and the request that carries it (the
// multipart framing and the "langpair" field besides).
constexpr std::size_t kMaxDocument = 32 * 1024 * 1024;
constexpr std::size_t kMaxDocumentRequest = kMaxDocument + 64 * 1024;

struct DocumentAnswer {
    int status = 200;
    std::string error;       // the reason, for the error page, when status is not 200
    std::string contentType; // of the translated document
    std::string disposition; // its Content-Disposition header
    std::string body;
};

// Translates one request's body, sent with the given Content-Type; blocks.
using DocumentHandler =
    std::function<DocumentAnswer(std::string_view contentType, std::string_view body)>;

// The answer for a document over kMaxDocument.
inline std::string DocumentTooLargeMessage() {
    return "The document is larger than " + std::to_string(kMaxDocument / (1024 * 1024)) +
           " MiB, more than the service translates at once; split it into smaller documents.";
}

} // namespace tolkoran::service
