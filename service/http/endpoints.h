// The service's endpoints: one table of paths, the methods each takes and
// its handler, and what the handlers share. A handler answers at once, or
// hands back the work whose answer comes later; the server carries the
// bytes either way.
#pragma once

#include "service/documents/handler.h"
#include "service/http/policy.h"
#include "service/http/reply.h"
#include "service/routes/routes.h"
#include "service/translator.h"

#include <boost/asio/any_io_executor.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace tolkoran::service {

// The browser form's address; the form's key is given there.
constexpr std::string_view kFormPath = "/";
// The pairs and the engines of each, as JSON.
constexpr std::string_view kPairsPath = "/pairs";

// The field of a GET /pairs answer that says why the configuration file
// could not be used (the servers it named before stay in use); absent when
// it could.
constexpr const char* kConfigErrorField = "X-Tolkoran-Config-Error";
// A text as a header field's value: bytes other than printable ASCII, and
// "%", percent-encoded as in a URL, so that any path or message fits.
std::string FieldText(std::string_view text);

// What the form data of a request asks for, or why it cannot be served.
struct TranslateRequest {
    int status = 200; // 200, or the 4xx to answer with
    std::string error;
    std::string langPair;
    std::string text; // sanitised
};
TranslateRequest ReadTranslateRequest(std::string_view formData);

// A request as its handler sees it.
struct Exchange {
    HttpRequest& request;
    std::string_view path;
    std::string_view query;
    bool keepAlive;
    Dispatcher& dispatcher;
    DocumentHandler* documents; // null: no documents are translated
    const Place& place;
};

// The answer of work that went on after its handler returned, made on the
// connection's strand once nobody else answered (the client is still
// there, the service is not stopping).
using MakeReply = std::function<Reply()>;
// Called once, from any thread, when the work is done.
using Finish = std::function<void(MakeReply)>;
// Work started on the connection's executor, cancelled with `cancel` when
// the client goes away or the service stops.
using Work = std::function<void(const boost::asio::any_io_executor& executor,
                                const CancelPtr& cancel, Finish finish)>;
// What a handler gives: an answer now, or the work whose answer comes later.
using Handled = std::variant<Reply, Work>;

struct Endpoint {
    std::string_view path;
    bool get;
    bool post;
    std::string_view wrongMethod; // the 405's reason
    // Translates: refused (403) to a page of another site.
    bool crossSiteChecked;
    // Takes documents: a body up to kMaxDocumentRequest.
    bool document;
    Handled (*handle)(Exchange& exchange);
};

// The endpoint at the exchange's path answers, or starts its work: 404 for
// a path without one, 405 for a method it does not take, 403 for a page of
// another site where it translates.
Handled Route(Exchange& exchange);

// The most a body at `path` may hold, and the answer to one that holds more.
std::size_t BodyLimit(std::string_view path, std::size_t maxBody);
std::string TooLargeText(std::string_view path, std::size_t maxBody);

} // namespace tolkoran::service
