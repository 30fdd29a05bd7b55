/*
 * Takes an uploaded document and answers with its translation in the same format or, for a text
 * request, with its plain text. One Job carries the request: Start reads it on a worker, Admit
 * takes a place for it or queues it, and Begin detects and checks the format before choosing the
 * dispatcher, a remote server, a single handler run or a loop over an archive's parts. Later steps
 * run in callbacks that hold the job by shared pointer. Jobs share the running count and the
 * queue, both under m_mutex. Before admission a failure goes straight to `done`; after it the job
 * must end through Finish, which passes its place on.
 */
#include "service/documents/documents.h"

#include "protocol/ascii.h"
#include "protocol/pairs.h"
#include "protocol/wire.h"
#include "service/documents/filter.h"
#include "service/documents/multipart.h"
#include "service/documents/rtf.h"
#include "service/documents/stream.h"
#include "service/documents/xmlcheck.h"
#include "service/http/page.h"
#include "service/utf8.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace tolkoran::service {

namespace documents {

namespace {

using Command = std::vector<std::string>;

// Cuts at the last slash of either kind, so both "word/document.xml" and a Windows path work. A
// name without a slash comes back whole, and one that ends in a slash gives an empty string.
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

// The name is lowered first, so the patterns below are written in lower case. CheckTextParts and
// Begin both pick parts with this test, which keeps the checked parts and the translated parts the
// same set; a second rule in either place would let an unchecked part reach a handler.
bool IsTextPart(Format format, const std::string& name) {
    const std::string lower = AsciiLower(name);
    const std::string base = BaseName(lower);
    switch (format) {
    case Format::Odt:
    case Format::Ods:
    case Format::Odp:
        return base == "content.xml" || base == "styles.xml";
    case Format::Docx: {
        // Searched in the whole path, not just the file name: "word/theme/theme1.xml" and
        // "word/fontTable.xml" are skipped, while "word/document.xml" and "word/footnotes.xml"
        // stay.
        static const std::regex kSkipped("settings|theme|styles|font|rels|docprops|content_types");
        // The size test comes first because size() - 4 would wrap around for a shorter name and
        // make compare throw.
        return lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".xml") == 0 &&
               !std::regex_search(lower, kSkipped);
    }
    case Format::Pptx: {
        // Takes "ppt/slides/slide1.xml" but not "ppt/slideLayouts/slideLayout1.xml", whose folder
        // is not "slides", nor "ppt/slides/_rels/slide1.xml.rels", where "_rels" stands between
        // the folder and the slide.
        static const std::regex kSlide("(^|/)slides/slide[^/]*\\.xml");
        return std::regex_search(lower, kSlide);
    }
    case Format::Xlsx:
        return base == "sharedstrings.xml";
    default:
        return false;
    }
}

// Goes through the text parts before the first one is translated, so a bad part near the end
// refuses the document at once instead of after the work on the others. Names that are not text
// parts are neither read nor counted; 1000 text parts pass and the 1001st refuses.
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
        // An XmlCheck tests true when it holds a refusal, so a sound part falls through to the
        // next name.
        if (const XmlCheck check = CheckXmlPart(part))
            return Refused(check.status, "The document's part " + name + " " + check.reason +
                                             "; it is not translated.");
    }
    return {};
}

// Each command is a program with its arguments. Plain text gets two empty commands, which
// TranslatePart could not use, since its messages call front() on them; Begin sends plain text to
// the dispatcher before it gets that far.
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

// For "docs/résumé.docx" and "pt" the name becomes "résumé.docx", the stem "résumé" and the
// offered name "résumé.pt.docx". The plain file name is then "r_sum_.pt.docx", and because it
// differs from the real one, the UTF-8 form is added after it. A name that is ASCII throughout
// gets the plain form alone.
std::string TranslatedDisposition(std::string_view fileName, std::string_view targetCode,
                                  Format format) {
    std::string name = BaseName(fileName);
    // Control characters and quotes cannot go into the header.
    name.erase(std::remove_if(name.begin(), name.end(),
                              [](char c) {
                                  // Without the cast, the bytes of a UTF-8 character would be
                                  // negative where char is signed, count as less than 0x20 and be
                                  // removed.
                                  return static_cast<unsigned char>(c) < 0x20 || c == '"' ||
                                         c == '\x7f';
                              }),
               name.end());
    // A dot at the very start does not begin an extension: ".notes" is all stem and gets the
    // format's own extension, just like a name without a dot.
    const std::size_t dot = name.rfind('.');
    std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    std::string extension = dot == std::string::npos || dot == 0
                                ? std::string(Info(format).extension)
                                : name.substr(dot + 1);
    // The stem is empty when nothing is left of the name, for instance when none was sent or it
    // ended in a slash.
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

// The checks run from the outside in and the first failure decides the status: 415 without a
// boundary, 400 for a malformed form or a missing part, 413 for a file over the limit. The
// returned `file` is a view into `body`, so the caller must keep those bytes alive and in place
// for as long as it uses the request.
DocumentRequest ReadDocumentRequest(std::string_view contentType, std::string_view body,
                                    bool withPair) {
    DocumentRequest request;
    const auto refuse = [&request](int status, std::string error) {
        request.status = status;
        request.error = std::move(error);
        return request;
    };
    const std::string boundary = MultipartBoundary(contentType);
    if (boundary.empty())
        return refuse(415, withPair ? "Documents are sent as multipart/form-data with the parts "
                                      "\"file\" and \"langpair\"."
                                    : "Documents are sent as multipart/form-data with the part "
                                      "\"file\".");
    const Multipart form = ParseMultipart(body, boundary);
    if (!form.error.empty())
        return refuse(400, "The request is malformed: " + form.error + ".");
    const FormPart* file = form.Find("file");
    // For a text request a "langpair" part is not looked up, so sending one anyway does no harm.
    const FormPart* langPair = withPair ? form.Find("langpair") : nullptr;
    if (!withPair && !file)
        return refuse(400, "The request lacks the \"file\" part.");
    // When both parts are missing, the message names "file" as the one lacking.
    if (withPair && (!file || !langPair))
        return refuse(400, std::string("The request lacks the \"") +
                               (!file ? "file" : "langpair") +
                               "\" part; it needs both \"file\" and \"langpair\".");
    // The limit applies to the file's own bytes, not to the form around them; a file of exactly
    // kMaxDocument bytes passes.
    if (file->data.size() > kMaxDocument)
        return refuse(413, DocumentTooLargeMessage());
    request.file = file->data;
    request.fileName = file->fileName;
    if (langPair) {
        std::string_view pair = langPair->data;
        // A pair sent as "eng|spa\r\n" becomes "eng|spa", which the lookup can match. Leading
        // white space stays. The cast is needed because isspace is undefined for negative values.
        while (!pair.empty() && std::isspace(static_cast<unsigned char>(pair.back())))
            pair.remove_suffix(1);
        request.pair = std::string(pair);
    }
    return request;
}

// Holds what one request needs until its answer. Its steps follow one another, even when they
// change threads, so the fields have no lock; running two steps of a job at once would break that.
// It must stay where it was made, because `request.file` points into `body`.
struct DocumentService::Job {
    std::string body; // the request; `request.file` points into it
    std::string contentType;
    boost::asio::any_io_executor executor;
    CancelPtr cancel;
    Done done;
    bool textOnly = false; // read for its text (doctext.cpp), not translated

    DocumentRequest request;
    EngineSetPtr engines;         // the set `engine` is in, alive to the job's end
    // Borrowed from `engines`, and null for a text request.
    Translator* engine = nullptr;
    Format format = Format::Unknown;
    // Null for a document that is not zip-based; Finish releases it.
    std::unique_ptr<ZipArchive> zip;
    std::vector<std::string> parts; // an archive's parts with text, in order
    // Moves on after the translated part has been put back, so until then it names the part in
    // work.
    std::size_t part = 0;           // the next one
    DocumentAnswer answer;          // its headers, then its body

    // A job without a cancel object counts as not cancelled.
    bool Cancelled() const { return cancel && cancel->Cancelled(); }
};

namespace {

DocumentAnswer Thrown(const std::exception& e) {
    return Refused(500, std::string("The document could not be translated: ") + e.what() + ".");
}

// Callers deal with Kind::Ok first: here it would land in the default case and turn the
// translation into the text of a 500.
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

// Whether a server's translation is a document of the format sent: an
// error page answered as a success is no translation.
bool SameFormat(std::string_view bytes, std::string_view sentName, Format format,
                const ZipLimits& limits) {
    ZipError error;
    std::unique_ptr<ZipArchive> zip;
    // For bytes that do not look like a zip, `zip` stays null and detection works from the bytes
    // alone. Bytes that look like one but do not open are no document at all.
    if (LooksLikeZip(bytes) && !(zip = ZipArchive::Open(bytes, limits, error)))
        return false;
    const Detection detection = ResolveFormat(DetectContent(bytes, zip.get()), sentName);
    return !detection.error && detection.format == format;
}

} // namespace

DocumentService::DocumentService(Dispatcher& dispatcher, WorkerPool& workers,
                                 const DocumentOptions& options)
    : m_dispatcher(dispatcher), m_workers(workers),
      m_options(options) {}

void DocumentService::Translate(std::string contentType, std::string body,
                                const boost::asio::any_io_executor& executor,
                                const CancelPtr& cancel, Done done) {
    Post(MakeJob(std::move(contentType), std::move(body), executor, cancel, std::move(done), false));
}

void DocumentService::ReadText(std::string contentType, std::string body,
                               const boost::asio::any_io_executor& executor,
                               const CancelPtr& cancel, Done done) {
    Post(MakeJob(std::move(contentType), std::move(body), executor, cancel, std::move(done), true));
}

DocumentService::JobPtr DocumentService::MakeJob(std::string contentType, std::string body,
                                                 const boost::asio::any_io_executor& executor,
                                                 const CancelPtr& cancel, Done done,
                                                 bool textOnly) {
    auto job = std::make_shared<Job>();
    job->body = std::move(body);
    job->contentType = std::move(contentType);
    job->executor = executor;
    job->cancel = cancel;
    job->done = std::move(done);
    job->textOnly = textOnly;
    return job;
}

void DocumentService::Post(const JobPtr& job) {
    // Reading a body of many megabytes is work for a worker, not the loop.
    m_workers.Post([this, job] {
        try {
            Start(job);
        } catch (const std::exception& e) {
            // Calls `done` and not Finish, because a job that fails while being read holds no
            // place yet. With two others running and an empty queue, Finish would lower m_running
            // from 2 to 1 and let a third start.
            job->done(Thrown(e));
        }
    });
}

// For admitted jobs, since both early ends go through Finish. Cancellation is looked at before the
// step begins; a step already under way is not stopped from here.
void DocumentService::Guarded(const JobPtr& job, const std::function<void()>& step) {
    if (job->Cancelled())
        return Finish(job, Refused(500, CancelledOutcome().text));
    try {
        step();
    } catch (const std::exception& e) {
        Finish(job, Thrown(e));
    }
}

// The cancel check happens when a worker takes the step up, so a job cancelled while it sat in the
// pool's queue ends without doing the step.
void DocumentService::OnWorker(const JobPtr& job, std::function<void()> step) {
    m_workers.Post([this, job, step = std::move(step)] { Guarded(job, step); });
}

// Refuses what can be refused from the form and the routes alone, before the job takes a place or
// waits for one. These refusals use `done` directly for that reason.
void DocumentService::Start(const JobPtr& job) {
    job->request = ReadDocumentRequest(job->contentType, job->body, !job->textOnly);
    if (job->request.status != 200)
        return job->done(Refused(job->request.status, std::move(job->request.error)));
    if (!job->textOnly) {
        const std::string& pair = job->request.pair;
        const int index = FindLangPair(pair);
        // Taken once and kept in the job: the routes and the engine number must come from the same
        // set, and holding the set keeps the engine alive through the callbacks.
        job->engines = m_dispatcher.Engines();
        const auto routes = job->engines->Routes();
        // The index is tested first because a negative one must not reach the routes. An unknown
        // pair and a known pair without an engine get the same answer.
        if (index < 0 || (*routes)[static_cast<std::size_t>(index)].engine < 0)
            return job->done(Refused(kNotInstalledStatus,
                                     NotInstalledMessage(pair, m_dispatcher.InstalledProgramPairs())));
        const PairRoute& route = (*routes)[static_cast<std::size_t>(index)];
        if (!route.available)
            return job->done(Refused(502, route.reason));
        job->engine = job->engines->Engines()[static_cast<std::size_t>(route.engine)];
    }
    Admit(job);
}

void DocumentService::Admit(const JobPtr& job) {
    // A few documents at a time, translated or read for their text: each
    // may hold a large document unpacked. The others queue, holding no
    // thread, and go in the order they came.
    {
        // The lock must be gone before Begin runs: Begin can reach Finish on this same thread, and
        // Finish locks m_mutex again, which would deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_running >= m_options.concurrent) {
            m_waiting.push_back(job);
            return;
        }
        ++m_running;
    }
    Guarded(job, [this, job] { Begin(job); });
}

// Ends an admitted job and must run once for it. With a job waiting, m_running stays as it is,
// because the place goes straight to that job: at 2 running and 1 waiting it stays 2. With an
// empty queue it drops to 1. Lowering it in both cases would let more than `concurrent` documents
// run.
void DocumentService::Finish(const JobPtr& job, DocumentAnswer answer) {
    // Frees the unpacked archive before the next document starts, as callbacks may keep the job
    // itself alive a little longer.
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
    // Handed to a worker before this job's answer goes out, so the next document does not wait for
    // `done`. If that one was cancelled while queued, Guarded finishes it, which in turn wakes the
    // one behind it.
    if (next)
        OnWorker(next, [this, next] { Begin(next); });
    job->done(std::move(answer));
}

// The steps stand in a fixed order: open the archive, detect the format, check the parts, and then
// branch. Text requests and translations share everything up to the check, so neither runs a
// handler on an archive that was not checked.
void DocumentService::Begin(const JobPtr& job) {
    const std::string_view bytes = job->request.file;
    ZipError zipError;
    if (LooksLikeZip(bytes)) {
        job->zip = ZipArchive::Open(bytes, m_options.zip, zipError);
        if (!job->zip)
            return Finish(job, Refused(zipError.status, zipError.message));
    }
    const Detection detection =
        ResolveFormat(DetectContent(bytes, job->zip.get()), job->request.fileName);
    if (detection.error)
        return Finish(job, Refused(detection.error.status, detection.error.message));
    job->format = detection.format;
    if (job->zip) {
        DocumentAnswer checked = CheckTextParts(job->format, *job->zip);
        if (checked.status != 200)
            return Finish(job, std::move(checked));
    }
    // Must stay above the code that uses the engine, which is null for a text request.
    if (job->textOnly)
        return Finish(job, DocumentText(job->format, bytes, job->zip.get(), job->cancel));

    const std::string& pair = job->request.pair;
    // "eng|spa" gives "spa". Without a bar, find returns npos, and adding 1 wraps to 0, so the
    // whole string would be taken.
    const std::string_view target = std::string_view(pair).substr(pair.find('|') + 1);
    job->answer.contentType = AnswerType(detection);
    job->answer.disposition = TranslatedDisposition(job->request.fileName, target, job->format);

    // Comes before the question of what the engine does with documents, so plain text also works
    // in pairs whose engine takes none.
    if (job->format == Format::Text) {
        // Plain text takes the same road as the translate request, so a
        // text document gets what the form would give for its text.
        const bool bom = bytes.compare(0, 3, "\xef\xbb\xbf") == 0;
        // The engine's line breaks are LF; a file written with CR LF gets
        // them back.
        const bool crlf = bytes.find("\r\n") != std::string_view::npos;
        // The byte order mark is cut off here and put back in front of the result. The job keeps
        // its place until the callback calls Finish.
        return m_dispatcher.Translate(
            pair, SanitizeText(bytes.substr(bom ? 3 : 0)), job->executor,
            [this, job, bom, crlf](const Outcome& outcome) {
                if (outcome.kind != Outcome::Kind::Ok)
                    return Finish(job, FromOutcome(outcome, job->request.pair, m_dispatcher));
                std::string& body = job->answer.body;
                body = bom ? "\xef\xbb\xbf" : "";
                // With `crlf` set, "a\nb" becomes "a\r\nb". A single CR LF in the file is enough
                // to set it, so a file with mixed line breaks comes back with CR LF throughout.
                for (const char c : outcome.text) {
                    if (c == '\n' && crlf)
                        body += '\r';
                    body += c;
                }
                Finish(job, std::move(job->answer));
            },
            job->cancel);
    }
    // Forward and None end or hand over the job here; Stream goes on below to the format handlers.
    switch (job->engine->DocumentWay()) {
    case Translator::Documents::Forward:
        return Forward(job);
    case Translator::Documents::None:
        // A remote server that takes no documents, or a dictionary, which
        // looks up words only.
        if (job->engine->Server().empty())
            return Finish(job, Refused(501, "Documents are not translated offline in the pair " +
                                                pair +
                                                ": only single words are looked up in it, in a "
                                                "dictionary; documents need a translation server "
                                                "(see \"Remote translation servers\" in the "
                                                "README)."));
        return Finish(job,
                      Refused(501, "The pair " + pair + " is translated by a remote server (" +
                                       job->engine->Server() +
                                       "), to which the service does not pass documents; only "
                                       "plain text files (.txt) can be translated with it."));
    case Translator::Documents::Stream:
        break;
    }
    if (!job->zip) {
        const std::string input =
            job->format == Format::Rtf ? RtfToUtf8(bytes) : std::string(bytes);
        // `input` is a local passed as a view, which works because TranslatePart has finished
        // reading it by the time it returns.
        return TranslatePart(job, input, [this, job](std::string output) {
            job->answer.body = job->format == Format::Rtf ? RtfFromUtf8(output) : std::move(output);
            Finish(job, std::move(job->answer));
        });
    }
    // The same test as in CheckTextParts, on the same names. If none matches, NextPart goes
    // straight to writing the archive.
    for (const std::string& name : job->zip->Names())
        if (IsTextPart(job->format, name))
            job->parts.push_back(name);
    NextPart(job);
}

// ForwardDocument returns the finished answer, so this worker is taken up for as long as the
// server needs. The answer's headers were set in Begin; the name the server sends serves just to
// detect the format of its file.
void DocumentService::Forward(const JobPtr& job) {
    // Checked here like any document, then translated by the server.
    const FormatInfo& info = Info(job->format);
    ForwardedDocument forwarded = job->engine->ForwardDocument(
        {job->request.pair, job->request.fileName, info.extension, info.description,
         job->request.file, m_options.remoteTimeout, kMaxDocument});
    if (forwarded.status != 200)
        return Finish(job, Refused(forwarded.status, std::move(forwarded.error)));
    // A translation the server hands back must be a document of the same format.
    if (!SameFormat(forwarded.body, forwarded.sentName, job->format, m_options.zip))
        return Finish(job, Refused(502, forwarded.server + " sent back a file that is not " +
                                            std::string(info.description) + "."));
    job->answer.body = std::move(forwarded.body);
    Finish(job, std::move(job->answer));
}

// Translates one part, then comes back through the callback for the next. With "content.xml" and
// "styles.xml", `part` goes 0, 1, 2, and at 2 it equals the size and the archive is written. Any
// failure ends the whole job, so a half-translated archive is not sent.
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
    // The program is told to read /dev/stdin as its file, which lets the part go in without being
    // written to disk first.
    if (job->format == Format::Docx) {
        // Moves run boundaries out of words, as Apertium does for .docx.
        const FilterResult adapted = RunFilter({"apertium-adapt-docx", "-f", "/dev/stdin"}, part,
                                               m_options.timeLimit, kMaxHandlerOutput);
        if (!adapted.ok)
            return Finish(job, Refused(422, "The document's part " + name +
                                              " cannot be read: " + adapted.error + "."));
        part = adapted.output;
    }
    // Runs after this function has returned, so it finds the part's name through the job and not
    // through the locals above.
    TranslatePart(job, part, [this, job](std::string translated) {
        // What the reformatter wrote must be as sound as what it was given.
        if (const XmlCheck check = CheckXmlPart(translated))
            return Finish(job, Refused(500, "The translated document's part " +
                                                job->parts[job->part] + " came out broken: it " +
                                                check.reason + "."));
        ZipError replaceError;
        if (!job->zip->Replace(job->parts[job->part], std::move(translated), replaceError))
            return Finish(job, Refused(replaceError.status, replaceError.message));
        // After Replace, as the check and the replacement both look the part up by this index.
        ++job->part;
        NextPart(job);
    });
}

// Deformats the input, swaps the markup for placeholders, has the engine translate the rest, and
// then restores the markup and reformats on a worker. `input` is not used after the return. On
// failure this ends the job itself; on success it leaves that to `then`, which must go on or call
// Finish. Trouble with the input is answered with 422, trouble in writing the result with 500.
void DocumentService::TranslatePart(const JobPtr& job, std::string_view input, Then then) {
    const auto [deformat, reformat] = Handlers(job->format);
    // The stored blocks come into memory here, so the reformatter reads no file.
    FilterResult stream = RunDeformatter(deformat, input, m_options.timeLimit, kMaxHandlerOutput);
    if (!stream.ok)
        return Finish(job, Refused(422, "The document cannot be read: " + stream.error + "."));
    // A handler can report success and still write nothing. Going on would turn a document with
    // content into an empty one; an empty input may give an empty stream.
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
    StreamOptions options;
    options.pieceLimit = m_options.pieceLimit;
    options.lanes = m_options.piecesAtOnce;
    options.timeLimit = m_options.timeLimit;
    // `blanks` is shared because it has to outlive this function and match this very stream.
    // `reformat` is captured by name and value because C++17 does not let a lambda capture a
    // structured binding directly.
    job->engine->TranslateStream(
        job->request.pair, std::move(held), options, job->executor,
        [this, job, blanks, reformat = reformat, then = std::move(then)](Outcome outcome) {
            // The reformatter blocks: back to a worker.
            OnWorker(job, [this, job, blanks, reformat, then, outcome = std::move(outcome)] {
                if (outcome.kind != Outcome::Kind::Ok)
                    return Finish(job, FromOutcome(outcome, job->request.pair, m_dispatcher));
                FilterResult result = RunFilter(reformat, RestoreBlanks(outcome.text, *blanks),
                                                m_options.timeLimit, kMaxHandlerOutput);
                if (!result.ok)
                    return Finish(job, Refused(500, "The translated document cannot be written: " +
                                                      result.error + "."));
                if (result.output.empty() && !outcome.text.empty())
                    return Finish(job, Refused(500, "The translated document cannot be written: "
                                                    "the format handler " +
                                                        reformat.front() + " wrote nothing."));
                // Still inside the guarded step, so an exception thrown by `then` ends the job
                // with a 500 and frees its place.
                then(std::move(result.output));
            });
        },
        job->cancel);
}

} // namespace documents
} // namespace tolkoran::service
