// What the HTTP front needs of document translation, with nothing of the
// engines: the path, the size limit, and the interface it hands a request to.
#pragma once

#include "protocol/wire.h"
#include "service/translator.h"

#include <boost/asio/any_io_executor.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tolkoran::service {

constexpr std::string_view kDocumentPath = kTranslateDocPath;
// POST /documentText: a document's plain text, for showing it.
constexpr std::string_view kDocumentTextPath = tolkoran::kDocumentTextPath;
// The largest document taken, and the request that carries it (the
// multipart framing and the "langpair" field besides).
constexpr std::size_t kMaxDocument = kMaxDocumentBytes;
constexpr std::size_t kMaxDocumentRequest = kMaxDocument + 64 * 1024;

struct DocumentAnswer {
    int status = 200;
    std::string error;       // the reason, for the error page, when status is not 200
    std::string contentType; // of the translated document
    std::string disposition; // its Content-Disposition header
    std::string body;
};

// What serves POST /translateDoc. Translate gets one request's body, sent
// with the given Content-Type, and hands the answer to `done` once, on any
// thread. No thread is held while the text goes through an engine: local
// pipelines are driven from `executor`'s event loop, and only what blocks
// (format handlers, zip archives, a remote server) runs on the service's
// workers. Once `cancel` is set, no further part of the work starts.
class DocumentHandler {
public:
    using Done = std::function<void(DocumentAnswer)>;
    virtual ~DocumentHandler() = default;
    virtual void Translate(std::string contentType, std::string body,
                           const boost::asio::any_io_executor& executor, const CancelPtr& cancel,
                           Done done) = 0;
    // Reads a multipart/form-data body with the part "file" and answers the
    // document's plain text (UTF-8, text/plain), checked as Translate checks
    // a document; the same threads and cancelling.
    virtual void ReadText(std::string contentType, std::string body,
                          const boost::asio::any_io_executor& executor, const CancelPtr& cancel,
                          Done done) = 0;
};

// The answer for a document over kMaxDocument.
inline std::string DocumentTooLargeMessage() {
    return "The document is larger than " + std::to_string(kMaxDocument / (1024 * 1024)) +
           " MiB, more than the service translates at once; split it into smaller documents.";
}

} // namespace tolkoran::service
