// POST /translateDoc: a document in, the same document translated out, in
// its own format. Apertium's format handlers turn the document's text into
// Apertium's stream format and back; between them the stream goes through
// the pair's warm pipelines (pivots included), or through OpenCC for the
// Chinese scripts. Zip-based documents are unpacked and packed in memory;
// nothing is written to disk.
#pragma once

#include "service/documents/format.h"
#include "service/documents/handler.h"
#include "service/documents/ziparchive.h"
#include "service/routes.h"
#include "service/translator.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

class Engine;

namespace documents {

struct DocumentOptions {
    ZipLimits zip;
    std::chrono::milliseconds timeLimit{60000}; // per format handler run and piece of text
    std::size_t pieceLimit = 262144;             // bytes of stream per flush block
    int piecesAtOnce = 2;                        // pieces of one document in translation at once
    std::chrono::milliseconds remoteTimeout{300000}; // for a remote server's whole answer
    int concurrent = 2;                          // documents translated at once; more wait
};

class DocumentService {
public:
    // `engines` are the dispatcher's, in its order.
    DocumentService(Dispatcher& dispatcher, std::vector<Translator*> engines,
                    const DocumentOptions& options = {});

    // Reads a multipart/form-data body with the parts "file" and
    // "langpair" and translates the file. Safe to call from several threads.
    DocumentAnswer Translate(std::string_view contentType, std::string_view body);

    DocumentHandler Handler() {
        return [this](std::string_view contentType, std::string_view body) {
            return Translate(contentType, body);
        };
    }

private:
    struct Job;
    DocumentAnswer TranslateFile(Job& job, std::string_view bytes, std::string_view fileName);
    // Runs a deformatted stream through the pair's engine.
    Outcome TranslateStream(Job& job, std::string_view stream);
    Outcome TranslateApertium(Engine& engine, const std::string& pair, std::string_view stream);
    // The text of a part through a handler, the engine and its reformatter.
    bool TranslatePart(Job& job, const std::vector<std::string>& deformat,
                       const std::vector<std::string>& reformat, std::string_view input,
                       std::string& output, DocumentAnswer& failure);

    Dispatcher& m_dispatcher;
    std::vector<Translator*> m_engines;
    DocumentOptions m_options;
    std::mutex m_mutex;
    std::condition_variable m_free;
    int m_running = 0;
};

// The Content-Disposition of a translated document: "report.docx"
// translated to Portuguese is offered as "report.pt.docx".
std::string TranslatedDisposition(std::string_view fileName, std::string_view targetCode,
                                  Format format);

} // namespace documents
} // namespace tolkoran::service
