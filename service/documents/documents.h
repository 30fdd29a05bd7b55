// POST /translateDoc: a document in, the same document translated out, in
// its own format. Apertium's format handlers turn the document's text into
// Apertium's stream format and back; between them the stream goes through
// the pair's engine (Translator::TranslateStream: the warm pipelines, pivots
// included, or OpenCC for the Chinese scripts), or the whole document goes
// to the pair's remote server (Translator::ForwardDocument). Zip-based documents are unpacked and packed in memory;
// the blocks a deformatter stores in files are taken back into memory at
// once, and the markup waits there while placeholders take its place in
// the pipelines.
#pragma once

#include "service/documents/format.h"
#include "service/documents/handler.h"
#include "service/documents/ziparchive.h"
#include "service/routes/routes.h"
#include "service/translator.h"
#include "service/workers.h"

#include <boost/asio/any_io_executor.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

namespace documents {

struct DocumentOptions {
    ZipLimits zip;
    std::chrono::milliseconds timeLimit{60000}; // per format handler run and piece of text
    std::size_t pieceLimit = 262144;            // bytes of stream per flush block
    int piecesAtOnce = 2;                       // pieces of one document in translation at once
    std::chrono::milliseconds remoteTimeout{300000}; // for a remote server's whole answer
    int concurrent = 2;                              // documents translated at once; more queue
};

// A document request as its form is read, for a translation and for its
// text alike: the file and, for a translation, the pair.
struct DocumentRequest {
    int status = 200; // or the 4xx to answer with
    std::string error;
    std::string_view file; // into the body
    std::string fileName;
    std::string pair;
};
// Reads a multipart/form-data body with the part "file" and, `withPair`,
// the part "langpair".
DocumentRequest ReadDocumentRequest(std::string_view contentType, std::string_view body,
                                    bool withPair);

class DocumentService : public DocumentHandler {
public:
    // A document goes to its pair's engine in the dispatcher's set current
    // when it came; the format handlers, archives and remote servers run on
    // `workers`, which must have been joined before the service goes.
    DocumentService(Dispatcher& dispatcher, WorkerPool& workers,
                    const DocumentOptions& options = {});

    // Reads a multipart/form-data body with the parts "file" and
    // "langpair" and translates the file. Safe to call from several threads.
    void Translate(std::string contentType, std::string body,
                   const boost::asio::any_io_executor& executor, const CancelPtr& cancel,
                   Done done) override;
    // The document's plain text (doctext.cpp).
    void ReadText(std::string contentType, std::string body,
                  const boost::asio::any_io_executor& executor, const CancelPtr& cancel,
                  Done done) override;

private:
    struct Job;
    using JobPtr = std::shared_ptr<Job>;
    using Then = std::function<void(std::string output)>;

    static JobPtr MakeJob(std::string contentType, std::string body,
                          const boost::asio::any_io_executor& executor, const CancelPtr& cancel,
                          Done done, bool textOnly);
    // On a worker: the request read and checked, then admitted.
    void Post(const JobPtr& job);
    void Start(const JobPtr& job);
    // Starts a job now if fewer than `concurrent` run, or queues it; both
    // kinds of job share the queue.
    void Admit(const JobPtr& job);
    // On a worker, each: the document unpacked, told apart and checked,
    // then read for its text or translated; the next part of an archive.
    void Begin(const JobPtr& job);
    void NextPart(const JobPtr& job);
    // The plain text of an admitted document, told apart and checked
    // (doctext.cpp).
    DocumentAnswer DocumentText(Format format, std::string_view bytes, ZipArchive* zip,
                                const CancelPtr& cancel) const;
    // Runs a step of an admitted job, now or on a worker; a cancelled job
    // ends instead, and what a step throws ends it with a 500.
    void Guarded(const JobPtr& job, const std::function<void()>& step);
    void OnWorker(const JobPtr& job, std::function<void()> step);
    // The answer, and the job's place to the next document waiting.
    void Finish(const JobPtr& job, DocumentAnswer answer);
    // The whole document to the pair's remote server.
    void Forward(const JobPtr& job);
    // The text of a part through a handler, the pair's engine and its
    // reformatter; `then` gets the result on a worker.
    void TranslatePart(const JobPtr& job, std::string_view input, Then then);

    Dispatcher& m_dispatcher;
    WorkerPool& m_workers;
    DocumentOptions m_options;
    std::mutex m_mutex;
    int m_running = 0;            // documents in translation
    std::deque<JobPtr> m_waiting; // documents waiting for their turn, oldest first
};

// A stream's pieces of text go on through the engine, so an output far
// larger than the input is a handler gone wrong; this caps what one format
// handler run may write.
constexpr std::size_t kMaxHandlerOutput = 512ull * 1024 * 1024;

// An answer that refuses a document with `status` and the reason.
DocumentAnswer Refused(int status, std::string reason);

// The parts of a zip-based document that hold its text, as Apertium's own
// "apertium -f <format>" picks them.
bool IsTextPart(Format format, const std::string& name);
// The most parts with text a document may have.
constexpr std::size_t kMaxTextParts = 1000;

// Refuses an archive whose text parts may not reach a format handler
// (CheckXmlPart), or that has more than kMaxTextParts; status 200 when all
// may.
DocumentAnswer CheckTextParts(Format format, ZipArchive& zip);
// The format handlers' programs for a format: the deformatter's command,
// then the reformatter's; empty for a format without them.
std::pair<std::vector<std::string>, std::vector<std::string>> Handlers(Format format);

// The Content-Disposition of a translated document: "report.docx"
// translated to Portuguese is offered as "report.pt.docx".
std::string TranslatedDisposition(std::string_view fileName, std::string_view targetCode,
                                  Format format);

} // namespace documents
} // namespace tolkoran::service
