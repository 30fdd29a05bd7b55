/*
 * Sends each request to the handler for its path and builds the answers. Route looks the path up
 * in one constant table, checks the method and, where the table asks for it, the origin, then
 * calls the handler. The form and the pair list are answered at once; a translation or document
 * that passes its first checks comes back as Work, which the server starts later and which hands
 * `finish` a function that builds the reply. BodyLimit and TooLargeText read the same table, so a
 * path's size limit and its error text agree.
 */
#include "service/http/endpoints.h"

#include "protocol/ascii.h"
#include "protocol/wire.h"
#include "service/http/page.h"
#include "service/utf8.h"

#include <array>
#include <memory>
#include <utility>

namespace tolkoran::service {

namespace http = boost::beast::http;

// Works byte by byte, not by character: "é" in UTF-8 is C3 A9 and becomes "%C3%A9", and "%" itself
// becomes "%25", so the text can be decoded without doubt.
std::string FieldText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string field;
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and the shift below would
        // index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e || byte == '%') {
            field += '%';
            field += kHex[byte >> 4];
            field += kHex[byte & 15];
        } else {
            field += c;
        }
    }
    return field;
}

// A status of 200 means that both strings are filled in; otherwise `error` holds the reason and
// they stay empty. When a key is repeated, its first value counts.
TranslateRequest ReadTranslateRequest(std::string_view formData) {
    TranslateRequest request;
    const Form form = ParseForm(formData);
    if (!form.Ok()) {
        request.status = 400;
        request.error = "The request is malformed: " + form.error + ".";
        return request;
    }
    const auto langPair = form.Get(kKeyLangPair);
    const auto text = form.Get(kKeyText);
    // Only an absent key is an error; "text=" is present with an empty value and passes. When both
    // are absent, the message names "langpair".
    if (!langPair || !text) {
        request.status = 400;
        request.error = "The request lacks the \"" +
                        std::string(!langPair ? kKeyLangPair : kKeyText) +
                        "\" key; it needs both \"langpair\" and \"text\".";
        return request;
    }
    request.langPair = *langPair;
    request.text = SanitizeText(*text);
    return request;
}

namespace {

// The translate form, empty.
Handled FormPage(Exchange& exchange) {
    // Held in a local for as long as the page is rendered, since the form gets only a raw pointer
    // to the list.
    const auto routes = exchange.dispatcher.Routes();
    Reply reply;
    reply.body = RenderFormPage({{}, {}, routes.get()});
    reply.keepAlive = exchange.keepAlive;
    return reply;
}

Handled Pairs(Exchange& exchange) {
    Reply reply;
    reply.body = exchange.dispatcher.RoutesJson();
    reply.keepAlive = exchange.keepAlive;
    reply.contentType = "application/json; charset=utf-8";
    // Why the configuration file could not be used goes in a field of its
    // own: the body stays the array clients read.
    const std::string configError = exchange.dispatcher.Engines()->ConfigError();
    // The message can hold a path with unusual bytes; encoded, a line break becomes "%0A" and
    // cannot end the header field.
    if (!configError.empty())
        reply.fields.emplace_back(kConfigErrorField, FieldText(configError));
    return reply;
}

// A translation's outcome as the answer page, with the form behind it.
Reply OutcomeReply(const Outcome& outcome, const TranslateRequest& request,
                   const std::vector<PairRoute>* routes, const Dispatcher& dispatcher,
                   bool keepAlive) {
    const FormState form{request.text, request.langPair, routes};
    Reply reply;
    reply.keepAlive = keepAlive;
    // Refused and NotInstalled share a status but not a text: the first brings its own, the second
    // has it put together here from the pair asked for and those installed. A failure on our side
    // is 500, an unavailable engine 502.
    switch (outcome.kind) {
    case Outcome::Kind::Ok:
        reply.body = RenderResultPage(outcome.text, form, outcome.entry, outcome.dictionary);
        break;
    case Outcome::Kind::Refused:
        reply.status = kNotInstalledStatus;
        reply.body = RenderErrorPage(kNotInstalledStatus, outcome.text, &form);
        break;
    case Outcome::Kind::NotInstalled:
        // No translation, so no result box: the reason goes in the error box.
        reply.status = kNotInstalledStatus;
        reply.body = RenderErrorPage(
            kNotInstalledStatus,
            NotInstalledMessage(request.langPair, dispatcher.InstalledProgramPairs()), &form);
        break;
    case Outcome::Kind::Failed:
        reply.status = 500;
        reply.body = RenderErrorPage(500, outcome.text, &form);
        break;
    case Outcome::Kind::Unavailable:
        reply.status = 502;
        reply.body = RenderErrorPage(502, outcome.text, &form);
        break;
    }
    return reply;
}

Handled Translate(Exchange& exchange) {
    const HttpRequest& req = exchange.request;
    if (req.method() == http::verb::get) {
        // A link (or an <img>) must not translate, nor spend a remote
        // server's key: a GET shows the form, with the pair and text it
        // names filled in, for the user to send.
        const Form fields = ParseForm(exchange.query);
        if (!fields.Ok())
            return ErrorReply(400, "The request is malformed: " + fields.error + ".",
                              exchange.keepAlive);
        // Unlike in a POST, a missing key is no error here: that part of the form is left blank.
        const std::string text = SanitizeText(fields.Get(kKeyText).value_or(std::string()));
        const auto routes = exchange.dispatcher.Routes();
        Reply reply;
        reply.body = RenderFormPage(
            {text, fields.Get(kKeyLangPair).value_or(std::string()), routes.get()});
        reply.keepAlive = exchange.keepAlive;
        return reply;
    }
    const std::string_view type = FieldOf(req, http::field::content_type).value_or("");
    // Parameters and case are ignored, so "Multipart/Form-Data; boundary=x" is refused too.
    // Without a ";", find gives npos and substr keeps the whole value. Any other type, or none, is
    // read as form data.
    if (AsciiLower(TrimAscii(type.substr(0, type.find(';')))) == "multipart/form-data")
        return ErrorReply(415,
                          "The translate request's form is read as "
                          "application/x-www-form-urlencoded, not as multipart/form-data.",
                          exchange.keepAlive);
    // Shared because Work and Finish are std::function, whose targets must be copyable: copies of
    // the closures then share one request instead of duplicating its text.
    auto request = std::make_shared<TranslateRequest>(ReadTranslateRequest(req.body()));
    if (request->status != 200)
        return ErrorReply(request->status, request->error, exchange.keepAlive);
    // The list of the form behind the answer is the one of the request's time.
    auto routes = exchange.dispatcher.Routes();
    // The work runs after this handler has returned, so it captures what it needs and not the
    // exchange. The dispatcher is held by reference and must outlive the work.
    return Work([&dispatcher = exchange.dispatcher, request = std::move(request),
                 routes = std::move(routes), keepAlive = exchange.keepAlive](
                    const boost::asio::any_io_executor& executor, const CancelPtr& cancel,
                    const Finish& finish) {
        // The request and the routes live in the callback until it is done.
        dispatcher.Translate(
            request->langPair, request->text, executor,
            [&dispatcher, request, routes, keepAlive, finish](Outcome outcome) {
                // The outcome may arrive on any thread, so the page is not rendered here: `finish`
                // gets a function that does it on the connection's strand, and only if an answer
                // is still wanted.
                finish([&dispatcher, request, routes, keepAlive,
                        outcome = std::move(outcome)] {
                    return OutcomeReply(outcome, *request, routes.get(), dispatcher, keepAlive);
                });
            },
            cancel);
    });
}

// A document goes to the document handler, which answers on the
// connection's strand; like a text, its work is cancelled when the client
// goes away. With `textOnly`, the document's plain text is answered
// instead.
template <bool textOnly>
Handled Document(Exchange& exchange) {
    if (!exchange.documents)
        return ErrorReply(404, "This service translates no documents.", exchange.keepAlive);
    HttpRequest& req = exchange.request;
    // Copied into a string, as the work outlives this call and must not depend on the request's
    // header fields.
    std::string contentType(FieldOf(req, http::field::content_type).value_or(""));
    // The body is moved out to spare a copy of a large document, so the request has none left once
    // this handler returns.
    return Work([documents = exchange.documents, contentType = std::move(contentType),
                 body = std::move(req.body()), keepAlive = exchange.keepAlive](
                    const boost::asio::any_io_executor& executor, const CancelPtr& cancel,
                    const Finish& finish) mutable {
        auto done = [finish, keepAlive](DocumentAnswer answer) {
            // Mutable, so that the answer's body can be moved into the reply; the function
            // therefore gives its full reply only once.
            finish([answer = std::move(answer), keepAlive]() mutable {
                if (answer.status != 200)
                    return ErrorReply(answer.status, answer.error, keepAlive);
                Reply reply;
                reply.body = std::move(answer.body);
                reply.keepAlive = keepAlive;
                reply.contentType = std::move(answer.contentType);
                reply.disposition = std::move(answer.disposition);
                return reply;
            });
        };
        // Both branches move the type and body out of the closure, so this work can be started
        // only once.
        if (textOnly)
            return documents->ReadText(std::move(contentType), std::move(body), executor, cancel,
                                       std::move(done));
        documents->Translate(std::move(contentType), std::move(body), executor, cancel,
                             std::move(done));
    });
}

// After the path come GET, POST, the 405 text, the cross-site check and the document limit.
// Translate's row, for example, takes both methods and is checked, but keeps the ordinary body
// limit.
constexpr std::array<Endpoint, 5> kEndpoints{{
    {kFormPath, true, false, "The form is fetched with GET.", false, false, FormPage},
    {kPairsPath, true, false, "The pair list is fetched with GET.", false, false, Pairs},
    {kDocumentPath, false, true, "Documents are sent with POST.", true, true, Document<false>},
    {kDocumentTextPath, false, true, "Documents are sent with POST.", true, true, Document<true>},
    {kTranslatePath, true, true, "Translations are requested with POST.", true, false, Translate},
}};

// The match is exact, so a trailing slash or different case finds nothing, and the path must come
// without its query. The pointer goes into a constant table and stays valid.
const Endpoint* Find(std::string_view path) {
    for (const Endpoint& endpoint : kEndpoints)
        if (endpoint.path == path)
            return &endpoint;
    return nullptr;
}

} // namespace

Handled Route(Exchange& exchange) {
    const Endpoint* endpoint = Find(exchange.path);
    if (!endpoint)
        return ErrorReply(404,
                          "There is nothing at \"" + std::string(exchange.path) +
                              "\"; translations are requested at " + std::string(kTranslatePath) +
                              ".",
                          exchange.keepAlive);
    const http::verb method = exchange.request.method();
    // Every method but GET and POST ends here, HEAD included, since the table has no flag for it.
    if (!(endpoint->get && method == http::verb::get) &&
        !(endpoint->post && method == http::verb::post))
        return ErrorReply(405, endpoint->wrongMethod, exchange.keepAlive);
    // Done before the handler is called, so a refused request starts no work. It covers each
    // method the path takes, a GET of the translate form too, and the refusal does not keep the
    // connection alive.
    if (endpoint->crossSiteChecked)
        if (const auto reason = CrossSite(exchange.request, exchange.place))
            return ErrorReply(403, *reason, false);
    return endpoint->handle(exchange);
}

std::size_t BodyLimit(std::string_view path, std::size_t maxBody) {
    const Endpoint* endpoint = Find(path);
    // A path with no endpoint gets the ordinary limit; its 404 comes from Route.
    return endpoint && endpoint->document ? kMaxDocumentRequest : maxBody;
}

std::string TooLargeText(std::string_view path, std::size_t maxBody) {
    const Endpoint* endpoint = Find(path);
    // The same test as in BodyLimit; change both together, or the message would name a limit that
    // was not applied.
    return endpoint && endpoint->document ? DocumentTooLargeMessage() : TooLargeMessage(maxBody);
}

} // namespace tolkoran::service
