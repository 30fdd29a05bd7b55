/*
 * Talks to an Apertium APy server over plain HTTP and turns its JSON answers into translations or
 * into error text a user can read. Translate first has LoadPairs fetch the server's pair list,
 * which becomes a Router shared by the requests; the route found there picks the request that
 * PostForm sends, and ReadTranslateAnswer takes the text out of the answer. Error texts are
 * written as predicates ("cannot be reached"), because the client puts "The Apertium server at
 * ..." before them and a full stop behind. Until a list has been read successfully, Translate
 * answers Unavailable.
 */
#include "service/apy.h"

#include "protocol/pairs.h"
#include "service/form.h"
#include "service/json.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <iostream>

namespace tolkoran::service {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// Bytes that count as blank both for Translate's "nothing to translate" test and for
// KeepOuterBlanks. The comparison is by single bytes, so a multi-byte UTF-8 space counts as text.
constexpr std::string_view kBlanks = " \t\r\n";

std::string Milliseconds(std::chrono::milliseconds ms) {
    return std::to_string(ms.count()) + " ms";
}

// APy's message in an error answer, if it gave one.
std::string Explanation(const JsonValue& root) {
    // The keys are tried in this order and the first non-empty string wins; a key with another
    // type or an empty string is passed over. Callers leave out the ": reason" part when nothing
    // is found.
    for (const char* key : {"explanation", "message", "responseDetails"})
        if (const JsonValue* value = root.Member(key);
            value && value->type == JsonValue::Type::String && !value->string.empty())
            return value->string;
    return {};
}

} // namespace

// Splits the address by hand into host, port and base path. On failure it returns nothing and sets
// the error; on success the error is left as it was.
std::optional<ApyUrl> ParseApyUrl(std::string_view url, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = "the APy address \"" + std::string(url) + "\" " + why;
        return std::nullopt;
    };
    constexpr std::string_view kScheme = "http://";
    std::string lower(url.substr(0, kScheme.size() + 1));
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("https://", 0) == 0)
        return fail("uses https, which is not supported; give its plain http:// address");
    if (lower.rfind(kScheme, 0) != 0)
        return fail("does not start with http:// (for example http://127.0.0.1:2737)");
    if (url.find_first_of("?#@ ") != std::string_view::npos)
        return fail("may hold no query, fragment, user name or space");
    const std::string_view rest = url.substr(kScheme.size());
    const std::string_view authority = rest.substr(0, rest.find('/'));
    std::string_view path = rest.substr(authority.size());
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);

    ApyUrl parsed;
    std::string_view port;
    bool hasPort = false;
    // An IPv6 address holds colons itself, so it needs brackets to set it apart from the port:
    // "[::1]:2737" gives the host "::1" and the port "2737". The resolver gets the host without
    // brackets, while the Host header keeps the authority as written.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos)
            return fail("has a \"[\" without \"]\"");
        parsed.host = std::string(authority.substr(1, close - 1));
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':')
            return fail("has characters behind \"]\" that are no port");
        hasPort = !after.empty();
        port = hasPort ? after.substr(1) : after;
    } else {
        const auto colon = authority.find(':');
        parsed.host = std::string(authority.substr(0, colon));
        hasPort = colon != std::string_view::npos;
        port = hasPort ? authority.substr(colon + 1) : std::string_view();
    }
    if (parsed.host.empty())
        return fail("names no host");
    // "host:" is refused, whereas "host" without a colon falls back to port 80 below; that is why
    // hasPort is tracked apart from the port's text.
    if (hasPort && port.empty())
        return fail("has an empty port");
    if (!port.empty()) {
        long value = 0;
        for (const char c : port) {
            // Testing the value before the next digit is added keeps it below 655360 however long
            // the port is, so it cannot overflow. "70000" passes through the loop and is caught by
            // the range check behind it; "700000" already stops here at its sixth digit.
            if (c < '0' || c > '9' || value > 65535)
                return fail("has a port that is no number from 1 to 65535");
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535)
            return fail("has a port that is no number from 1 to 65535");
    }
    parsed.port = port.empty() ? "80" : std::string(port);
    parsed.hostHeader = std::string(authority);
    parsed.basePath = std::string(path);
    parsed.text = std::string(url);
    return parsed;
}

// Sends one POST and blocks until it has succeeded or failed. The io_context belongs to this call
// and runs on the calling thread, so the handlers may capture the locals by reference and need no
// lock. On failure the error is set and the status is not; callers take status 0 to mean that no
// complete answer came.
HttpResult PostForm(const ApyOptions& options, std::string_view path, std::string formData) {
    net::io_context io;
    tcp::resolver resolver(io);
    net::steady_timer resolveTimer(io);
    beast::tcp_stream stream(io);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(options.maxAnswer);

    http::request<http::string_body> request{http::verb::post,
                                             options.url.basePath + std::string(path), 11};
    request.set(http::field::host, options.url.hostHeader);
    request.set(http::field::user_agent, "tolkoran-service");
    request.set(http::field::accept, "application/json");
    request.set(http::field::content_type, "application/x-www-form-urlencoded");
    request.keep_alive(false);
    request.body() = std::move(formData);
    // Sets Content-Length from the body, so it has to come after the body is in place.
    request.prepare_payload();

    HttpResult result;
    const auto fail = [&](beast::error_code ec, const std::string& what) {
        // The texts passed in for a time-out already name the limit that ran out, so the system's
        // message is added just for other errors.
        result.timedOut = ec == beast::error::timeout;
        result.error = what + (result.timedOut ? "" : " (" + ec.message() + ")");
    };
    // The stream's own time-out does not cover name resolution, hence this separate timer.
    // Cancelling the resolver makes its handler report an aborted operation, and this flag lets
    // that handler tell a time-out from a real lookup failure.
    bool resolveExpired = false;
    resolveTimer.expires_after(options.connectTimeout);
    resolveTimer.async_wait([&](beast::error_code ec) {
        if (!ec) {
            resolveExpired = true;
            resolver.cancel();
        }
    });
    resolver.async_resolve(
        options.url.host, options.url.port,
        [&](beast::error_code ec, const tcp::resolver::results_type& endpoints) {
            // Without this, io.run() would go on waiting for the timer after the exchange is over.
            // The cancelled wait completes with an error, which its handler ignores.
            resolveTimer.cancel();
            if (ec) {
                if (resolveExpired) {
                    result.timedOut = true;
                    result.error = "cannot be found within " + Milliseconds(options.connectTimeout);
                } else {
                    fail(ec, "cannot be found");
                }
                return;
            }
            stream.expires_after(options.connectTimeout);
            stream.async_connect(endpoints, [&](beast::error_code ec, const tcp::endpoint&) {
                if (ec)
                    return fail(ec, ec == beast::error::timeout
                                        ? "did not accept a connection within " +
                                              Milliseconds(options.connectTimeout)
                                        : "cannot be reached");
                // One limit for sending the request and reading the whole answer.
                stream.expires_after(options.answerTimeout);
                http::async_write(stream, request, [&](beast::error_code ec, std::size_t) {
                    if (ec)
                        return fail(ec, ec == beast::error::timeout
                                            ? "did not take the request within " +
                                                  Milliseconds(options.answerTimeout)
                                            : "did not take the request");
                    http::async_read(
                        stream, buffer, parser, [&](beast::error_code ec, std::size_t) {
                            if (ec == http::error::body_limit)
                                return fail(ec,
                                            "sent an answer larger than " +
                                                std::to_string(options.maxAnswer / 1024 / 1024) +
                                                " MiB");
                            if (ec)
                                return fail(ec, ec == beast::error::timeout
                                                    ? "did not answer within " +
                                                          Milliseconds(options.answerTimeout)
                                                    : "did not send a complete answer");
                            // Reached once the whole answer has been read, whatever its HTTP
                            // status; judging the status is left to the ReadTranslateAnswer and
                            // ReadPairList functions.
                            result.status = static_cast<int>(parser.get().result_int());
                            result.body = std::move(parser.get().body());
                        });
                });
            });
        });
    io.run();
    beast::error_code ignored;
    // The result is settled by now, and after a failed connection there may be nothing to shut
    // down, so an error here is dropped.
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    return result;
}

// Checks the HTTP status, then the JSON, then the status inside the JSON, and finally the
// translation itself. The body is parsed before the first check because an error answer may carry
// an explanation. In the reply, text is the translation when ok is true and the reason otherwise.
ApyReply ReadTranslateAnswer(int status, std::string_view body) {
    std::string error;
    const std::optional<JsonValue> root = ParseJson(body, error);
    if (status != 200) {
        const std::string why = root ? Explanation(*root) : std::string();
        return {false, "answered " + std::to_string(status) + (why.empty() ? "" : ": " + why)};
    }
    if (!root)
        return {false, "sent an answer that cannot be read (" + error + ")"};
    const JsonValue* responseStatus = root->Member("responseStatus");
    // The JSON can report a failure under HTTP 200: a responseStatus of 400 with the explanation
    // "x" gives "answered 400: x". A missing or non-numeric responseStatus is no failure.
    if (responseStatus && responseStatus->type == JsonValue::Type::Number &&
        responseStatus->number != 200) {
        const std::string why = Explanation(*root);
        return {false, "answered " + std::to_string(static_cast<long>(responseStatus->number)) +
                           (why.empty() ? "" : ": " + why)};
    }
    const JsonValue* data = root->Member("responseData");
    const JsonValue* text = data ? data->Member("translatedText") : nullptr;
    if (!text || text->type != JsonValue::Type::String)
        return {false, "sent an answer without a translation"};
    return {true, text->string};
}

// Fills names with modes such as "eng-spa". Unusable entries are skipped without failing the list,
// so true with no names is possible; on failure names is left empty.
bool ReadPairList(int status, std::string_view body, std::vector<std::string>& names,
                  std::string& error) {
    names.clear();
    if (status != 200) {
        std::string ignored;
        const std::optional<JsonValue> root = ParseJson(body, ignored);
        const std::string why = root ? Explanation(*root) : std::string();
        error = "answered " + std::to_string(status) + " to the pair list request" +
                (why.empty() ? "" : ": " + why);
        return false;
    }
    const std::optional<JsonValue> root = ParseJson(body, error);
    if (!root) {
        error = "sent a pair list that cannot be read (" + error + ")";
        return false;
    }
    const JsonValue* data = root->Member("responseData");
    if (!data || data->type != JsonValue::Type::Array) {
        error = "sent no pair list";
        return false;
    }
    for (const JsonValue& item : data->items) {
        const JsonValue* from = item.Member("sourceLanguage");
        const JsonValue* to = item.Member("targetLanguage");
        // An entry that is not two plain codes is no direction the router can use.
        if (from && to && from->type == JsonValue::Type::String &&
            to->type == JsonValue::Type::String && !from->string.empty() && !to->string.empty() &&
            from->string.find('-') == std::string::npos &&
            to->string.find('-') == std::string::npos)
            names.push_back(from->string + "-" + to->string);
    }
    return true;
}

// Puts the source's leading and trailing blanks around the trimmed translation: "  hello\n"
// translated as "hola\n\n" gives "  hola\n". A source of blanks alone comes back unchanged, and a
// blank translation leaves just the source's outer blanks.
std::string KeepOuterBlanks(std::string_view source, std::string_view translated) {
    const auto first = source.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return std::string(source);
    const auto last = source.find_last_not_of(kBlanks);
    const auto from = translated.find_first_not_of(kBlanks);
    std::string out(source.substr(0, first));
    if (from != std::string_view::npos)
        out.append(translated.substr(from, translated.find_last_not_of(kBlanks) + 1 - from));
    out.append(source.substr(last + 1));
    return out;
}

ApyClient::ApyClient(ApyOptions options) : options_(std::move(options)) {}

// A load posted by WarmAsync uses this object, so it must have finished before the members go
// away. The wait can last as long as a request's time-outs.
ApyClient::~ApyClient() {
    background_.join();
}

// Null until LoadPairs has succeeded. The returned pointer keeps the router alive for the caller
// after the lock is released.
std::shared_ptr<const Router> ApyClient::CurrentRouter() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return router_;
}

std::string ApyClient::FailureMessage(const HttpResult& result) const {
    return "The Apertium server at " + options_.url.text + " " + result.error + ".";
}

// Two locks, taken in the order loading_, then mutex_. The first is held through the network
// request and also guards lastLoadError_; the second covers just the router pointer, so
// CurrentRouter never waits for the network.
bool ApyClient::LoadPairs(std::string& error) {
    std::unique_lock<std::mutex> loading(loading_, std::try_to_lock);
    if (!loading.owns_lock()) {
        // Another thread is reading the list: its outcome is this one's too,
        // so that requests do not queue up behind one time-out after another.
        loading.lock();
        if (CurrentRouter())
            return true;
        error = lastLoadError_;
        return false;
    }
    // Another thread may have finished loading before this one got the lock. Once a router is set,
    // the list is not requested again.
    if (CurrentRouter())
        return true;
    const HttpResult result = PostForm(options_, "/listPairs", "q=pairs");
    std::vector<std::string> names;
    std::string why;
    if (result.status == 0) {
        error = lastLoadError_ = FailureMessage(result);
        return false;
    }
    if (!ReadPairList(result.status, result.body, names, why)) {
        error = lastLoadError_ = "The Apertium server at " + options_.url.text + " " + why + ".";
        return false;
    }
    // Built before mutex_ is taken, so that readers are held up for the pointer's assignment
    // alone.
    auto router = std::make_shared<const Router>(names);
    std::lock_guard<std::mutex> lock(mutex_);
    router_ = std::move(router);
    return true;
}

std::vector<std::string> ApyClient::InstalledProgramPairs() const {
    const auto router = CurrentRouter();
    return router ? router->InstalledProgramPairs() : std::vector<std::string>();
}

void ApyClient::WarmAsync(std::string_view pairCode) {
    (void)pairCode; // APy starts its pipelines itself on the first request
    // A failure here is logged and nothing more; the next Translate call tries the load again.
    net::post(background_, [this] {
        std::string error;
        if (!LoadPairs(error))
            std::cerr << "tolkoran-service: warning: " << error << " Requests will try again.\n";
    });
}

Outcome ApyClient::Translate(std::string_view pairCode, std::string_view text) {
    // Until the list has been read once, every request tries to read it.
    std::string error;
    if (!LoadPairs(error))
        return {Outcome::Kind::Unavailable, error};
    // Not null here, since LoadPairs returns true only when a router is set. Holding the pointer
    // keeps this request on one router throughout.
    const std::shared_ptr<const Router> router = CurrentRouter();
    const std::vector<std::string> route = router->Route(pairCode);
    if (route.empty())
        return {Outcome::Kind::NotInstalled, {}};
    if (text.find_first_not_of(kBlanks) == std::string_view::npos)
        return {Outcome::Kind::Ok, std::string(text)}; // nothing to translate

    // The route's languages as APy writes them, e.g. "eng", "spa", "por".
    std::string languages;
    // The first mode gives both its languages and later ones add their target: "eng-spa" and
    // "spa-por" become "eng|spa|por". Cutting at the first "-" is sound because ReadPairList
    // refuses codes that contain one.
    for (const auto& mode : route) {
        const auto dash = mode.find('-');
        if (languages.empty())
            languages = mode.substr(0, dash);
        languages += "|" + mode.substr(dash + 1);
    }
    const bool direct = route.size() == 1;
    std::string form = direct ? "langpair=" : "langpairs=";
    form += EncodeFormComponent(languages);
    form += "&format=txt&markUnknown=no&q=";
    // Unlike the wire's EncodeText, this escapes each byte outside letters, digits and "-._~", so
    // "=", line breaks and UTF-8 bytes in the text cannot disturb the form.
    form += EncodeFormComponent(text);
    const HttpResult result =
        PostForm(options_, direct ? "/translate" : "/translateChain", std::move(form));
    if (result.status == 0)
        return {Outcome::Kind::Unavailable, FailureMessage(result)};
    const ApyReply reply = ReadTranslateAnswer(result.status, result.body);
    if (!reply.ok)
        return {Outcome::Kind::Unavailable,
                "The Apertium server at " + options_.url.text + " " + reply.text + "."};
    // The outer blanks are restored last, so they come from the source and not from what the
    // server made of them.
    return {Outcome::Kind::Ok, KeepOuterBlanks(text, SanitizeText(reply.text))};
}

} // namespace tolkoran::service
