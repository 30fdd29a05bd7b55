#include "service/documents/documents.h"

#include "protocol/pairs.h"
#include "service/documents/filter.h"
#include "service/documents/forward.h"
#include "service/documents/multipart.h"
#include "service/documents/rtf.h"
#include "service/documents/stream.h"
#include "service/documents/text.h"
#include "service/engine.h"
#include "service/page.h"
#include "service/utf8.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <regex>
#include <thread>

namespace tolkoran::service {

namespace documents {

namespace {

using Command = std::vector<std::string>;

// The smallest piece a document is cut into for its pipelines: smaller
// ones would cost more in hand-overs than they win in parallel.
constexpr std::size_t kMinPiece = 16384;

// A stream's pieces of text go through the engine, so an output far larger
// than the input is a handler gone wrong; this caps what one may write.
constexpr std::size_t kMaxFilterOutput = 512ull * 1024 * 1024;

DocumentAnswer Error(int status, std::string reason) {
    DocumentAnswer answer;
    answer.status = status;
    answer.error = std::move(reason);
    return answer;
}

std::string BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The parts of a zip-based document that hold its text, as Apertium's own
// "apertium -f <format>" picks them.
bool IsTextPart(Format format, const std::string& name) {
    const std::string lower = AsciiLower(name);
    const std::string base = BaseName(lower);
    switch (format) {
    case Format::Odt:
    case Format::Ods:
    case Format::Odp:
        return base == "content.xml" || base == "styles.xml";
    case Format::Docx: {
        static const std::regex kSkipped("settings|theme|styles|font|rels|docprops|content_types");
        return lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".xml") == 0 &&
               !std::regex_search(lower, kSkipped);
    }
    case Format::Pptx: {
        static const std::regex kSlide("(^|/)slides/slide[^/]*\\.xml");
        return std::regex_search(lower, kSlide);
    }
    case Format::Xlsx:
        return base == "sharedstrings.xml";
    default:
        return false;
    }
}

// The format handlers' programs for a format: the deformatter's command,
// then the reformatter's.
std::pair<Command, Command> Handlers(Format format) {
    switch (format) {
    case Format::Html:
        return {{"apertium-deshtml"}, {"apertium-rehtml-noent"}};
    case Format::Rtf:
        return {{"apertium-desrtf"}, {"apertium-rertf"}};
    case Format::Odt:
    case Format::Ods:
    case Format::Odp:
        return {{"apertium-desodt"}, {"apertium-reodt"}};
    case Format::Docx:
        return {{"apertium-deswxml"}, {"apertium-rewxml"}};
    case Format::Pptx:
        return {{"apertium-despptx"}, {"apertium-repptx"}};
    case Format::Xlsx:
        return {{"apertium-desxlsx"}, {"apertium-rexlsx"}};
    default:
        return {};
    }
}

std::string PercentEncode(std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace

std::string TranslatedDisposition(std::string_view fileName, std::string_view targetCode,
                                  Format format) {
    std::string name = BaseName(fileName);
    // Control characters and quotes cannot go into the header.
    name.erase(std::remove_if(name.begin(), name.end(),
                              [](char c) {
                                  return static_cast<unsigned char>(c) < 0x20 || c == '"' ||
                                         c == '\x7f';
                              }),
               name.end());
    const std::size_t dot = name.rfind('.');
    std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    std::string extension =
        dot == std::string::npos || dot == 0 ? std::string(Info(format).extension) : name.substr(dot + 1);
    if (stem.empty())
        stem = "document";
    const std::string translated = stem + "." + std::string(targetCode) + "." + extension;
    std::string ascii;
    for (const char c : translated)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) // one "_" per character
            ascii += static_cast<unsigned char>(c) < 0x80 ? c : '_';
    std::string header = "attachment; filename=\"" + ascii + "\"";
    if (ascii != translated)
        header += "; filename*=UTF-8''" + PercentEncode(translated);
    return header;
}

struct DocumentService::Job {
    std::string pair;
    Translator* engine = nullptr;
    Format format = Format::Unknown;
};

DocumentService::DocumentService(Dispatcher& dispatcher, std::vector<Translator*> engines,
                                 const DocumentOptions& options)
    : m_dispatcher(dispatcher), m_engines(std::move(engines)), m_options(options) {}

DocumentAnswer DocumentService::Translate(std::string_view contentType, std::string_view body) {
    const std::string boundary = MultipartBoundary(contentType);
    if (boundary.empty())
        return Error(415, "Documents are sent as multipart/form-data with the parts \"file\" "
                          "and \"langpair\".");
    const Multipart form = ParseMultipart(body, boundary);
    if (!form.error.empty())
        return Error(400, "The request is malformed: " + form.error + ".");
    const FormPart* file = form.Find("file");
    const FormPart* langPair = form.Find("langpair");
    if (!file || !langPair)
        return Error(400, std::string("The request lacks the \"") + (!file ? "file" : "langpair") +
                              "\" part; it needs both \"file\" and \"langpair\".");
    if (file->data.size() > kMaxDocument)
        return Error(413, DocumentTooLargeMessage());

    Job job;
    job.pair = std::string(langPair->data);
    while (!job.pair.empty() && std::isspace(static_cast<unsigned char>(job.pair.back())))
        job.pair.pop_back();
    const int index = FindLangPair(job.pair);
    const auto routes = m_dispatcher.Routes();
    if (index < 0 || (*routes)[static_cast<std::size_t>(index)].engine < 0)
        return Error(kNotInstalledStatus,
                     NotInstalledMessage(job.pair, m_dispatcher.InstalledProgramPairs()));
    const PairRoute& route = (*routes)[static_cast<std::size_t>(index)];
    if (!route.available)
        return Error(502, route.reason);
    job.engine = m_engines[static_cast<std::size_t>(route.engine)];

    // A few documents at a time: each may hold a large document unpacked.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_free.wait(lock, [this] { return m_running < m_options.concurrent; });
    ++m_running;
    lock.unlock();
    DocumentAnswer answer = TranslateFile(job, file->data, file->fileName);
    lock.lock();
    --m_running;
    lock.unlock();
    m_free.notify_one();
    return answer;
}

DocumentAnswer DocumentService::TranslateFile(Job& job, std::string_view bytes,
                                              std::string_view fileName) {
    ZipError zipError;
    std::unique_ptr<ZipArchive> zip;
    if (LooksLikeZip(bytes)) {
        zip = ZipArchive::Open(bytes, m_options.zip, zipError);
        if (!zip)
            return Error(zipError.status, zipError.message);
    }
    const Detection detection = ResolveFormat(DetectContent(bytes, zip.get()), fileName);
    if (detection.error)
        return Error(detection.error.status, detection.error.message);
    job.format = detection.format;

    const std::string_view target = std::string_view(job.pair).substr(job.pair.find('|') + 1);
    DocumentAnswer answer;
    answer.contentType = std::string(Info(job.format).contentType);
    answer.disposition = TranslatedDisposition(fileName, target, job.format);

    if (job.format == Format::Text) {
        // Plain text takes the same road as the translate request, so a
        // text document gets what the form would give for its text.
        const bool bom = bytes.compare(0, 3, "\xef\xbb\xbf") == 0;
        const Outcome outcome =
            m_dispatcher.Translate(job.pair, SanitizeText(bytes.substr(bom ? 3 : 0)));
        if (outcome.kind != Outcome::Kind::Ok)
            return Error(outcome.kind == Outcome::Kind::Unavailable ? 502 : 500, outcome.text);
        answer.body = bom ? "\xef\xbb\xbf" : "";
        // The engine's line breaks are LF; a file written with CR LF gets
        // them back.
        const bool crlf = bytes.find("\r\n") != std::string_view::npos;
        for (const char c : outcome.text) {
            if (c == '\n' && crlf)
                answer.body += '\r';
            answer.body += c;
        }
        return answer;
    }
    const std::string kind = job.engine->Kind();
    if (kind == "apy") {
        // Checked here like any document, then translated by the server.
        Forwarded forwarded = ForwardToApy(job.engine->Server(), job.pair, fileName, bytes,
                                           m_options.remoteTimeout);
        if (forwarded.status != 200)
            return Error(forwarded.status, forwarded.error);
        answer.body = std::move(forwarded.body);
        return answer;
    }
    if (kind != "apertium" && kind != "opencc")
        return Error(501, "The pair " + job.pair + " is translated by a remote server (" +
                              job.engine->Server() +
                              "), to which the service does not pass documents; only plain "
                              "text files (.txt) can be translated with it.");

    const auto [deformat, reformat] = Handlers(job.format);
    if (!zip) {
        std::string input = job.format == Format::Rtf ? RtfToUtf8(bytes) : std::string(bytes);
        if (!TranslatePart(job, deformat, reformat, input, answer.body, answer))
            return answer;
        if (job.format == Format::Rtf)
            answer.body = RtfFromUtf8(answer.body);
        return answer;
    }
    for (const std::string& name : zip->Names()) {
        if (!IsTextPart(job.format, name))
            continue;
        std::string part, translated;
        if (!zip->Read(name, part, zipError))
            return Error(zipError.status, zipError.message);
        if (job.format == Format::Docx) {
            // Moves run boundaries out of words, as Apertium does for .docx.
            const FilterResult adapted = RunFilter({"apertium-adapt-docx", "-f", "/dev/stdin"},
                                                   part, m_options.timeLimit, kMaxFilterOutput);
            if (!adapted.ok)
                return Error(422, "The document's part " + name + " cannot be read: " +
                                      adapted.error + ".");
            part = adapted.output;
        }
        if (!TranslatePart(job, deformat, reformat, part, translated, answer))
            return answer;
        if (!zip->Replace(name, std::move(translated), zipError))
            return Error(zipError.status, zipError.message);
    }
    if (!zip->Write(answer.body, zipError))
        return Error(zipError.status, zipError.message);
    return answer;
}

bool DocumentService::TranslatePart(Job& job, const std::vector<std::string>& deformat,
                                    const std::vector<std::string>& reformat,
                                    std::string_view input, std::string& output,
                                    DocumentAnswer& failure) {
    FilterResult stream = RunFilter(deformat, input, m_options.timeLimit, kMaxFilterOutput);
    if (!stream.ok) {
        failure = Error(422, "The document cannot be read: " + stream.error + ".");
        return false;
    }
    // NUL is the engine's flush mark; no document format has it in its text.
    stream.output.erase(std::remove(stream.output.begin(), stream.output.end(), '\0'),
                        stream.output.end());
    Outcome outcome = TranslateStream(job, stream.output);
    if (outcome.kind != Outcome::Kind::Ok) {
        failure = Error(outcome.kind == Outcome::Kind::Unavailable ? 502 : 500, outcome.text);
        return false;
    }
    FilterResult result = RunFilter(reformat, outcome.text, m_options.timeLimit, kMaxFilterOutput);
    if (!result.ok) {
        failure = Error(500, "The translated document cannot be written: " + result.error + ".");
        return false;
    }
    output = std::move(result.output);
    return true;
}

Outcome DocumentService::TranslateStream(Job& job, std::string_view stream) {
    if (auto* apertium = dynamic_cast<Engine*>(job.engine))
        return TranslateApertium(*apertium, job.pair, stream);
    // OpenCC converts the text between the blanks, run by run.
    std::string result;
    std::string failure;
    const bool ok = MapText(
        stream,
        [&](const std::string& text, std::string& out) {
            Outcome outcome = job.engine->Translate(job.pair, text);
            if (outcome.kind != Outcome::Kind::Ok) {
                failure = outcome.text;
                return false;
            }
            out = std::move(outcome.text);
            return true;
        },
        result);
    if (!ok)
        return {Outcome::Kind::Failed, failure};
    return {Outcome::Kind::Ok, std::move(result)};
}

Outcome DocumentService::TranslateApertium(Engine& engine, const std::string& pair,
                                           std::string_view stream) {
    const std::vector<std::string> route = engine.Route(pair);
    if (route.empty())
        return {Outcome::Kind::NotInstalled, {}};
    std::string current = ProtectMarks(stream);
    for (const std::string& mode : route) {
        PipelinePool* pool = engine.PoolFor(mode);
        if (!pool)
            return {Outcome::Kind::Failed, "The translation engine has no mode " + mode + "."};
        // The pieces go to the direction's pipelines one at a time each, so
        // that a document uses every pipeline the pool runs (and the pool
        // may start another while they queue), and other requests get their
        // turn between pieces.
        // A document of several pieces' worth is cut into as many pieces as
        // it may use pipelines at once, so that each gets one: the second
        // piece's wait also lets the pool start a further pipeline.
        const std::size_t ways = static_cast<std::size_t>(std::max(1, m_options.piecesAtOnce));
        const std::size_t limit = std::clamp<std::size_t>(current.size() / ways + 1,
                                                          kMinPiece, m_options.pieceLimit);
        const std::vector<std::string_view> pieces = SplitStream(current, limit);
        std::vector<std::string> outputs(pieces.size());
        std::atomic<std::size_t> next{0};
        std::mutex failureMutex;
        std::string failure;
        std::atomic<bool> failed{false};
        const auto fail = [&](std::string why) {
            std::lock_guard<std::mutex> lock(failureMutex);
            if (!failed.exchange(true))
                failure = std::move(why);
        };
        const auto work = [&] {
            for (std::size_t i = next++; i < pieces.size() && !failed; i = next++) {
                Pipeline::Status status = Pipeline::Status::Died;
                std::string output;
                // A pipeline whose stage died under the piece is replaced,
                // and the piece goes once more through another one.
                for (int attempt = 0; attempt < 2 && status == Pipeline::Status::Died; ++attempt) {
                    std::string error;
                    PipelinePool::Lease pipeline = pool->Acquire(error);
                    if (!pipeline)
                        return fail("The translation engine could not be started: " + error);
                    status = pipeline->Run(pieces[i], m_options.timeLimit, output);
                    pipeline.Done(status == Pipeline::Status::Ok);
                }
                if (status != Pipeline::Status::Ok)
                    return fail("The translation engine (" + mode + ") " +
                                (status == Pipeline::Status::TimedOut ? "did not answer in time"
                                                                      : "stopped unexpectedly") +
                                "; it has been restarted, please try again.");
                // The marks go here, so that a further hop never sees them.
                outputs[i] = StripMarks(output);
            }
        };
        std::vector<std::thread> helpers;
        const std::size_t parallel =
            std::min<std::size_t>(pieces.size(), static_cast<std::size_t>(m_options.piecesAtOnce));
        for (std::size_t k = 1; k < parallel; ++k)
            helpers.emplace_back(work);
        work();
        for (std::thread& helper : helpers)
            helper.join();
        if (failed)
            return {Outcome::Kind::Failed, failure};
        current.clear();
        for (const std::string& output : outputs)
            current += output;
    }
    return {Outcome::Kind::Ok, std::move(current)};
}

} // namespace documents
} // namespace tolkoran::service
