#include "service/documents/documents.h"

#include "protocol/ascii.h"
#include "protocol/pairs.h"
#include "protocol/wire.h"
#include "service/documents/filter.h"
#include "service/documents/forward.h"
#include "service/documents/multipart.h"
#include "service/documents/rtf.h"
#include "service/documents/stream.h"
#include "service/documents/xmlcheck.h"
#include "service/http/page.h"
#include "service/local/engine.h"
#include "service/utf8.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <cctype>
#include <regex>

namespace tolkoran::service {

namespace documents {

namespace {

using Command = std::vector<std::string>;

// The smallest piece a document is cut into for its pipelines: smaller
// ones would cost more in hand-overs than they win in parallel.
constexpr std::size_t kMinPiece = 16384;

std::string BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

DocumentAnswer Refused(int status, std::string reason) {
    DocumentAnswer answer;
    answer.status = status;
    answer.error = std::move(reason);
    return answer;
}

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

DocumentAnswer CheckTextParts(Format format, ZipArchive& zip) {
    ZipError error;
    std::size_t parts = 0;
    for (const std::string& name : zip.Names()) {
        if (!IsTextPart(format, name))
            continue;
        // Each part costs a handler's run or two, whatever its size.
        if (++parts > kMaxTextParts)
            return Refused(422, "The document has more than " + std::to_string(kMaxTextParts) +
                                    " parts with text, more than the service translates at "
                                    "once; split it into smaller documents.");
        std::string part;
        if (!zip.Read(name, part, error))
            return Refused(error.status, error.message);
        if (const XmlCheck check = CheckXmlPart(part))
            return Refused(check.status, "The document's part " + name + " " + check.reason +
                                             "; it is not translated.");
    }
    return {};
}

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
    std::string extension = dot == std::string::npos || dot == 0
                                ? std::string(Info(format).extension)
                                : name.substr(dot + 1);
    if (stem.empty())
        stem = "document";
    const std::string translated = stem + "." + std::string(targetCode) + "." + extension;
    std::string ascii;
    for (const char c : translated)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) // one "_" per character
            ascii += static_cast<unsigned char>(c) < 0x80 ? c : '_';
    std::string header = "attachment; filename=\"" + ascii + "\"";
    // RFC 5987's value: the unreserved characters stay, the rest is
    // %-encoded, as in form data.
    if (ascii != translated)
        header += "; filename*=UTF-8''" + EncodeFormComponent(translated);
    return header;
}

struct DocumentService::Job {
    std::string body; // the request; `file` points into it
    std::string contentType;
    boost::asio::any_io_executor executor;
    CancelPtr cancel;
    Done done;

    std::string_view file;
    std::string fileName;
    std::string pair;
    EngineSetPtr engines;         // the set `engine` is in, alive to the job's end
    Translator* engine = nullptr;
    Format format = Format::Unknown;
    std::unique_ptr<ZipArchive> zip;
    bool textOnly = false;          // read for its text (doctext.cpp), not translated
    std::vector<std::string> parts; // an archive's parts with text, in order
    std::size_t part = 0;           // the next one
    DocumentAnswer answer;          // its headers, then its body

    bool Cancelled() const { return cancel && cancel->Cancelled(); }
};

// One deformatted stream on its way through an Apertium route: each hop's
// pieces go to the direction's pipelines, up to piecesAtOnce of them at a
// time, so that a document uses every pipeline the pool runs (and the pool
// may start another while they queue), and other requests get their turn
// between pieces. Touched only on the job's executor.
struct DocumentService::Hops {
    Engine* engine = nullptr;
    JobPtr job;
    Translator::Done done;
    std::vector<std::string> route;
    std::size_t hop = 0;
    std::string current; // the stream as the hop before left it
    // The hop under way.
    PipelinePool* pool = nullptr;
    std::vector<std::string_view> pieces; // of `current`
    std::vector<std::string> outputs;
    std::size_t next = 0; // the next piece to hand out
    int lanes = 0;        // pieces being translated
    bool failed = false;
    std::string failure;

    void Fail(std::string why) {
        if (!failed)
            failure = std::move(why);
        failed = true;
    }
};

namespace {

DocumentAnswer Thrown(const std::exception& e) {
    return Refused(500, std::string("The document could not be translated: ") + e.what() + ".");
}

DocumentAnswer FromOutcome(const Outcome& outcome, const std::string& pair,
                           const Dispatcher& dispatcher) {
    switch (outcome.kind) {
    case Outcome::Kind::NotInstalled:
        return Refused(kNotInstalledStatus,
                     NotInstalledMessage(pair, dispatcher.InstalledProgramPairs()));
    case Outcome::Kind::Unavailable:
        return Refused(502, outcome.text);
    case Outcome::Kind::Refused:
        return Refused(kNotInstalledStatus, outcome.text);
    default:
        return Refused(500, outcome.text);
    }
}

} // namespace

DocumentService::DocumentService(Dispatcher& dispatcher, WorkerPool& workers,
                                 const DocumentOptions& options)
    : m_dispatcher(dispatcher), m_workers(workers),
      m_options(options) {}

void DocumentService::Translate(std::string contentType, std::string body,
                                const boost::asio::any_io_executor& executor,
                                const CancelPtr& cancel, Done done) {
    auto job = MakeJob(std::move(contentType), std::move(body), executor, cancel, std::move(done));
    // Reading a body of many megabytes is work for a worker, not the loop.
    m_workers.Post([this, job] {
        try {
            Start(job);
        } catch (const std::exception& e) {
            job->done(Thrown(e));
        }
    });
}

void DocumentService::ReadText(std::string contentType, std::string body,
                               const boost::asio::any_io_executor& executor,
                               const CancelPtr& cancel, Done done) {
    // Admitted and cancelled as a document to translate is.
    auto job = MakeJob(std::move(contentType), std::move(body), executor, cancel, std::move(done));
    job->textOnly = true;
    m_workers.Post([this, job] { Admit(job); });
}

DocumentService::JobPtr DocumentService::MakeJob(std::string contentType, std::string body,
                                                 const boost::asio::any_io_executor& executor,
                                                 const CancelPtr& cancel, Done done) {
    auto job = std::make_shared<Job>();
    job->body = std::move(body);
    job->contentType = std::move(contentType);
    job->executor = executor;
    job->cancel = cancel;
    job->done = std::move(done);
    return job;
}

void DocumentService::Guarded(const JobPtr& job, const std::function<void()>& step) {
    if (job->Cancelled())
        return Finish(job, Refused(500, CancelledOutcome().text));
    try {
        step();
    } catch (const std::exception& e) {
        Finish(job, Thrown(e));
    }
}

void DocumentService::OnWorker(const JobPtr& job, std::function<void()> step) {
    m_workers.Post([this, job, step = std::move(step)] { Guarded(job, step); });
}

void DocumentService::Start(const JobPtr& job) {
    const std::string boundary = MultipartBoundary(job->contentType);
    if (boundary.empty())
        return job->done(Refused(415, "Documents are sent as multipart/form-data with the parts "
                                    "\"file\" and \"langpair\"."));
    const Multipart form = ParseMultipart(job->body, boundary);
    if (!form.error.empty())
        return job->done(Refused(400, "The request is malformed: " + form.error + "."));
    const FormPart* file = form.Find("file");
    const FormPart* langPair = form.Find("langpair");
    if (!file || !langPair)
        return job->done(Refused(400, std::string("The request lacks the \"") +
                                        (!file ? "file" : "langpair") +
                                        "\" part; it needs both \"file\" and \"langpair\"."));
    if (file->data.size() > kMaxDocument)
        return job->done(Refused(413, DocumentTooLargeMessage()));

    job->file = file->data;
    job->fileName = file->fileName;
    job->pair = std::string(langPair->data);
    while (!job->pair.empty() && std::isspace(static_cast<unsigned char>(job->pair.back())))
        job->pair.pop_back();
    const int index = FindLangPair(job->pair);
    job->engines = m_dispatcher.Engines();
    const auto routes = job->engines->Routes();
    if (index < 0 || (*routes)[static_cast<std::size_t>(index)].engine < 0)
        return job->done(
            Refused(kNotInstalledStatus,
                  NotInstalledMessage(job->pair, m_dispatcher.InstalledProgramPairs())));
    const PairRoute& route = (*routes)[static_cast<std::size_t>(index)];
    if (!route.available)
        return job->done(Refused(502, route.reason));
    job->engine = job->engines->Engines()[static_cast<std::size_t>(route.engine)];

    Admit(job);
}

void DocumentService::Admit(const JobPtr& job) {
    // A few documents at a time, translated or read for their text: each
    // may hold a large document unpacked. The others queue, holding no
    // thread, and go in the order they came.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_running >= m_options.concurrent) {
            m_waiting.push_back(job);
            return;
        }
        ++m_running;
    }
    Guarded(job, [this, job] { Begin(job); });
}

void DocumentService::Finish(const JobPtr& job, DocumentAnswer answer) {
    job->zip.reset();
    JobPtr next;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_waiting.empty()) {
            --m_running;
        } else {
            next = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
    }
    if (next)
        OnWorker(next, [this, next] { Begin(next); });
    job->done(std::move(answer));
}

void DocumentService::Begin(const JobPtr& job) {
    if (job->textOnly)
        return Finish(job, DocumentText(job->contentType, job->body, job->cancel));
    const std::string_view bytes = job->file;
    ZipError zipError;
    if (LooksLikeZip(bytes)) {
        job->zip = ZipArchive::Open(bytes, m_options.zip, zipError);
        if (!job->zip)
            return Finish(job, Refused(zipError.status, zipError.message));
    }
    const Detection detection = ResolveFormat(DetectContent(bytes, job->zip.get()), job->fileName);
    if (detection.error)
        return Finish(job, Refused(detection.error.status, detection.error.message));
    job->format = detection.format;
    if (job->zip) {
        DocumentAnswer checked = CheckTextParts(job->format, *job->zip);
        if (checked.status != 200)
            return Finish(job, std::move(checked));
    }

    const std::string_view target = std::string_view(job->pair).substr(job->pair.find('|') + 1);
    job->answer.contentType = AnswerType(detection);
    job->answer.disposition = TranslatedDisposition(job->fileName, target, job->format);

    if (job->format == Format::Text) {
        // Plain text takes the same road as the translate request, so a
        // text document gets what the form would give for its text.
        const bool bom = bytes.compare(0, 3, "\xef\xbb\xbf") == 0;
        // The engine's line breaks are LF; a file written with CR LF gets
        // them back.
        const bool crlf = bytes.find("\r\n") != std::string_view::npos;
        return m_dispatcher.Translate(
            job->pair, SanitizeText(bytes.substr(bom ? 3 : 0)), job->executor,
            [this, job, bom, crlf](const Outcome& outcome) {
                if (outcome.kind != Outcome::Kind::Ok)
                    return Finish(job, FromOutcome(outcome, job->pair, m_dispatcher));
                std::string& body = job->answer.body;
                body = bom ? "\xef\xbb\xbf" : "";
                for (const char c : outcome.text) {
                    if (c == '\n' && crlf)
                        body += '\r';
                    body += c;
                }
                Finish(job, std::move(job->answer));
            },
            job->cancel);
    }
    // Checked here like any document, then translated by a remote server.
    if (std::optional<Forwarded> forwarded =
            ForwardToRemote(*job->engine, job->pair, job->fileName, job->format, bytes,
                            m_options.remoteTimeout, m_options.zip)) {
        if (forwarded->status != 200)
            return Finish(job, Refused(forwarded->status, forwarded->error));
        job->answer.body = std::move(forwarded->body);
        return Finish(job, std::move(job->answer));
    }
    const std::string kind = job->engine->Kind();
    if (kind != "apertium" && kind != "opencc")
        return Finish(job,
                      Refused(501, "The pair " + job->pair + " is translated by a remote server (" +
                                     job->engine->Server() +
                                     "), to which the service does not pass documents; only "
                                     "plain text files (.txt) can be translated with it."));

    if (!job->zip) {
        const std::string input =
            job->format == Format::Rtf ? RtfToUtf8(bytes) : std::string(bytes);
        return TranslatePart(job, input, [this, job](std::string output) {
            job->answer.body = job->format == Format::Rtf ? RtfFromUtf8(output) : std::move(output);
            Finish(job, std::move(job->answer));
        });
    }
    for (const std::string& name : job->zip->Names())
        if (IsTextPart(job->format, name))
            job->parts.push_back(name);
    NextPart(job);
}

void DocumentService::NextPart(const JobPtr& job) {
    ZipError zipError;
    if (job->part == job->parts.size()) {
        if (!job->zip->Write(job->answer.body, zipError))
            return Finish(job, Refused(zipError.status, zipError.message));
        return Finish(job, std::move(job->answer));
    }
    const std::string& name = job->parts[job->part];
    std::string part;
    if (!job->zip->Read(name, part, zipError))
        return Finish(job, Refused(zipError.status, zipError.message));
    if (job->format == Format::Docx) {
        // Moves run boundaries out of words, as Apertium does for .docx.
        const FilterResult adapted = RunFilter({"apertium-adapt-docx", "-f", "/dev/stdin"}, part,
                                               m_options.timeLimit, kMaxHandlerOutput);
        if (!adapted.ok)
            return Finish(job, Refused(422, "The document's part " + name +
                                              " cannot be read: " + adapted.error + "."));
        part = adapted.output;
    }
    TranslatePart(job, part, [this, job](std::string translated) {
        // What the reformatter wrote must be as sound as what it was given.
        if (const XmlCheck check = CheckXmlPart(translated))
            return Finish(job, Refused(500, "The translated document's part " +
                                                job->parts[job->part] + " came out broken: it " +
                                                check.reason + "."));
        ZipError replaceError;
        if (!job->zip->Replace(job->parts[job->part], std::move(translated), replaceError))
            return Finish(job, Refused(replaceError.status, replaceError.message));
        ++job->part;
        NextPart(job);
    });
}

void DocumentService::TranslatePart(const JobPtr& job, std::string_view input, Then then) {
    const auto [deformat, reformat] = Handlers(job->format);
    // The stored blocks come into memory here, so the reformatter reads no file.
    FilterResult stream = RunDeformatter(deformat, input, m_options.timeLimit, kMaxHandlerOutput);
    if (!stream.ok)
        return Finish(job, Refused(422, "The document cannot be read: " + stream.error + "."));
    if (stream.output.empty() && !input.empty())
        return Finish(job, Refused(422, "The document cannot be read: the format handler " +
                                            deformat.front() + " wrote nothing."));
    // NUL is the engine's flush mark and a noncharacter fails its stages;
    // no document has either in its text.
    DropReserved(stream.output);
    // The markup waits here while its placeholders go through the engine.
    auto blanks = std::make_shared<std::vector<std::string>>();
    std::string held = HoldBlanks(stream.output, *blanks);
    stream.output = std::string();
    TranslateStream(
        job, std::move(held),
        [this, job, blanks, reformat = reformat, then = std::move(then)](Outcome outcome) {
            // The reformatter blocks: back to a worker.
            OnWorker(job, [this, job, blanks, reformat, then, outcome = std::move(outcome)] {
                if (outcome.kind != Outcome::Kind::Ok)
                    return Finish(job, FromOutcome(outcome, job->pair, m_dispatcher));
                FilterResult result = RunFilter(reformat, RestoreBlanks(outcome.text, *blanks),
                                                m_options.timeLimit, kMaxHandlerOutput);
                if (!result.ok)
                    return Finish(job, Refused(500, "The translated document cannot be written: " +
                                                      result.error + "."));
                if (result.output.empty() && !outcome.text.empty())
                    return Finish(job, Refused(500, "The translated document cannot be written: "
                                                    "the format handler " +
                                                        reformat.front() + " wrote nothing."));
                then(std::move(result.output));
            });
        });
}

void DocumentService::TranslateStream(const JobPtr& job, std::string stream,
                                      Translator::Done done) {
    auto* apertium = dynamic_cast<Engine*>(job->engine);
    if (!apertium)
        return ConvertRuns(job, std::move(stream), std::move(done));
    auto hops = std::make_shared<Hops>();
    hops->engine = apertium;
    hops->job = job;
    hops->done = std::move(done);
    hops->route = apertium->Route(job->pair);
    if (hops->route.empty())
        return hops->done({Outcome::Kind::NotInstalled, {}});
    hops->current = ProtectMarks(stream);
    // From here on the pipelines' answers come on the executor, and so
    // does everything that touches `hops`.
    boost::asio::post(job->executor, [this, hops] { NextHop(hops); });
}

// OpenCC converts the text between the blanks, run by run: the runs are
// gathered, converted one after another, and put back.
struct DocumentService::Runs {
    JobPtr job;
    Translator::Done done;
    std::string stream;
    std::vector<std::string> texts;
    std::size_t next = 0;
};

void DocumentService::ConvertRuns(const JobPtr& job, std::string stream, Translator::Done done) {
    auto runs = std::make_shared<Runs>();
    runs->job = job;
    runs->done = std::move(done);
    runs->stream = std::move(stream);
    std::string unchanged;
    MapText(
        runs->stream,
        [&runs](const std::string& text, std::string& out) {
            runs->texts.push_back(text);
            out = text;
            return true;
        },
        unchanged);
    ConvertNext(runs);
}

void DocumentService::ConvertNext(const RunsPtr& runs) {
    if (runs->next < runs->texts.size()) {
        const JobPtr& job = runs->job;
        return job->engine->Translate(
            job->pair, runs->texts[runs->next], job->executor,
            [this, runs](Outcome outcome) {
                if (outcome.kind != Outcome::Kind::Ok)
                    return runs->done(std::move(outcome));
                runs->texts[runs->next++] = std::move(outcome.text);
                ConvertNext(runs);
            },
            job->cancel);
    }
    std::size_t index = 0;
    std::string result;
    MapText(
        runs->stream,
        [&runs, &index](const std::string&, std::string& out) {
            out = std::move(runs->texts[index++]);
            return true;
        },
        result);
    runs->done({Outcome::Kind::Ok, std::move(result)});
}

void DocumentService::NextHop(const HopsPtr& hops) {
    if (hops->job->Cancelled())
        return hops->done(CancelledOutcome());
    if (hops->hop == hops->route.size())
        return hops->done({Outcome::Kind::Ok, std::move(hops->current)});
    const std::string& mode = hops->route[hops->hop];
    hops->pool = hops->engine->PoolFor(mode);
    if (!hops->pool)
        return hops->done(
            {Outcome::Kind::Failed, "The translation engine has no mode " + mode + "."});
    // A document of several pieces' worth is cut into as many pieces as it
    // may use pipelines at once, so that each gets one: the second piece's
    // wait also lets the pool start a further pipeline.
    const std::size_t ways = static_cast<std::size_t>(std::max(1, m_options.piecesAtOnce));
    const std::size_t limit =
        std::clamp<std::size_t>(hops->current.size() / ways + 1, kMinPiece, m_options.pieceLimit);
    hops->pieces = SplitStream(hops->current, limit);
    hops->outputs.assign(hops->pieces.size(), {});
    hops->next = 0;
    hops->lanes = static_cast<int>(std::min(hops->pieces.size(), ways));
    if (hops->lanes == 0) {
        ++hops->hop;
        return NextHop(hops);
    }
    for (int lane = hops->lanes; lane > 0; --lane)
        NextPiece(hops);
}

void DocumentService::NextPiece(const HopsPtr& hops) {
    if (hops->job->Cancelled())
        hops->Fail(CancelledOutcome().text);
    if (hops->failed || hops->next == hops->pieces.size())
        return LaneDone(hops);
    RunPiece(hops, hops->next++, false);
}

void DocumentService::RunPiece(const HopsPtr& hops, std::size_t index, bool retried) {
    const JobPtr& job = hops->job;
    hops->pool->AcquireAsync(
        job->executor, job->cancel,
        [this, hops, index, retried](PipelinePool::Lease lease, const std::string& error) {
            if (hops->job->Cancelled()) {
                lease.Done(true);
                hops->Fail(CancelledOutcome().text);
                return LaneDone(hops);
            }
            if (!lease) {
                hops->Fail("The translation engine could not be started: " + error);
                return LaneDone(hops);
            }
            // The lease lives until the pipeline's answer is in.
            auto held = std::make_shared<PipelinePool::Lease>(std::move(lease));
            (*held)->RunAsync(
                hops->job->executor, hops->pieces[index], m_options.timeLimit,
                [this, hops, index, retried, held](Pipeline::Status status, const std::string& output) {
                    held->Done(status == Pipeline::Status::Ok);
                    if (status == Pipeline::Status::Ok) {
                        // The marks go here, so that a further hop never sees them.
                        hops->outputs[index] = StripMarks(output);
                        return NextPiece(hops);
                    }
                    // A pipeline whose stage died under the piece is
                    // replaced, and the piece goes once more through
                    // another one.
                    if (status == Pipeline::Status::Died && !retried && !hops->failed)
                        return RunPiece(hops, index, true);
                    hops->Fail("The translation engine (" + hops->route[hops->hop] + ") " +
                               (status == Pipeline::Status::TimedOut ? "did not answer in time"
                                                                     : "stopped unexpectedly") +
                               "; it has been restarted, please try again.");
                    LaneDone(hops);
                });
        });
}

void DocumentService::LaneDone(const HopsPtr& hops) {
    if (--hops->lanes > 0)
        return;
    if (hops->failed)
        return hops->done({Outcome::Kind::Failed, std::move(hops->failure)});
    std::string next;
    for (const std::string& output : hops->outputs)
        next += output;
    hops->current = std::move(next);
    hops->pieces.clear();
    hops->outputs.clear();
    ++hops->hop;
    NextHop(hops);
}

} // namespace documents
} // namespace tolkoran::service
