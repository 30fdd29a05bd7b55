/*
 * Puts text and documents through an Apertium APy server and turns its JSON answers into a result
 * or an error phrase. FetchPairs reads the server's pair list into a Router, which Has, Send and
 * ForwardDocument consult to see how a pair is reached. That router is the state they share: it is
 * replaced whole under m_mutex and handed out as a shared_ptr, so a translation under way keeps
 * the router it began with. The error phrases have no subject ("answered 400: ...");
 * ForwardDocument puts the server's description in front of them.
 */
#include "service/remote/apy.h"

#include "protocol/wire.h"

#include <nlohmann/json.hpp>

namespace tolkoran::service {

using json = nlohmann::json;

namespace {

// APy's message in an error answer, if it gave one.
std::string Explanation(const json& root) {
    // A discarded parse is no object either, so a body that is not JSON, such as a gateway's HTML
    // page, ends here and the caller reports the bare status.
    if (!root.is_object())
        return {};
    // The first non-empty string in this order wins: an empty "explanation" beside a "message" of
    // "Bad Request" gives "Bad Request".
    for (const char* key : {"explanation", "message", "responseDetails"}) {
        const auto it = root.find(key);
        if (it != root.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            return it->get<std::string>();
    }
    return {};
}

json Parse(std::string_view body) {
    return json::parse(body, nullptr, false); // discarded on error, no exception
}

// The part of nlohmann's message behind its "[json.exception...] " tag.
std::string ParseError(std::string_view body) {
    try {
        // Parses the body a second time, because the parse without exceptions keeps no reason for
        // its failure. The extra work falls on unreadable answers only.
        [[maybe_unused]] const json parsed = json::parse(body); // throws with the reason
    } catch (const json::exception& e) {
        const std::string what = e.what();
        const auto tag = what.find("] ");
        return tag == std::string::npos ? what : what.substr(tag + 2);
    }
    return {};
}

} // namespace

ApyReply ReadTranslateAnswer(int status, std::string_view body) {
    const json root = Parse(body);
    // The status is judged before readability, so a 502 with an HTML body is reported as "answered
    // 502" and not as an answer that cannot be read.
    if (status != 200) {
        const std::string why = Explanation(root);
        return {false, "answered " + std::to_string(status) + (why.empty() ? "" : ": " + why)};
    }
    if (root.is_discarded())
        return {false, "sent an answer that cannot be read (" + ParseError(body) + ")"};
    if (!root.is_object())
        return {false, "sent an answer without a translation"};
    const auto responseStatus = root.find("responseStatus");
    // An HTTP 200 can still carry a failure in its JSON: a responseStatus of 400 with
    // responseDetails "x" gives "answered 400: x". If the member is missing or no number, the
    // checks for translatedText below decide.
    if (responseStatus != root.end() && responseStatus->is_number() && *responseStatus != 200) {
        const std::string why = Explanation(root);
        return {false, "answered " + std::to_string(responseStatus->get<long>()) +
                           (why.empty() ? "" : ": " + why)};
    }
    const auto data = root.find("responseData");
    if (data == root.end() || !data->is_object())
        return {false, "sent an answer without a translation"};
    const auto text = data->find("translatedText");
    if (text == data->end() || !text->is_string())
        return {false, "sent an answer without a translation"};
    return {true, text->get<std::string>()};
}

// Unusable entries are dropped one by one and do not fail the list, so an empty responseData array
// gives true and no names. On failure names is empty, whatever the caller passed in.
bool ReadPairList(int status, std::string_view body, std::vector<std::string>& names,
                  std::string& error) {
    names.clear();
    const json root = Parse(body);
    if (status != 200) {
        const std::string why = Explanation(root);
        error = "answered " + std::to_string(status) + " to the pair list request" +
                (why.empty() ? "" : ": " + why);
        return false;
    }
    if (root.is_discarded()) {
        error = "sent a pair list that cannot be read (" + ParseError(body) + ")";
        return false;
    }
    const auto data = root.is_object() ? root.find("responseData") : root.end();
    if (data == root.end() || !data->is_array()) {
        error = "sent no pair list";
        return false;
    }
    // Returns an empty string for a code that is missing, is no string or holds a dash. The dash
    // separates source and target in a name: "zh-Hans" to "eng" would become "zh-Hans-eng", which
    // a cut at the first dash, as Send makes it, splits into "zh" and "Hans-eng".
    const auto plain = [](const json& item, const char* key) {
        const auto it = item.find(key);
        if (it == item.end() || !it->is_string())
            return std::string();
        const auto& code = it->get_ref<const std::string&>();
        // A code that is not plain is no direction the router can use.
        return code.find('-') == std::string::npos ? code : std::string();
    };
    for (const json& item : *data) {
        if (!item.is_object())
            continue;
        const std::string from = plain(item, "sourceLanguage"), to = plain(item, "targetLanguage");
        if (!from.empty() && !to.empty())
            names.push_back(from + "-" + to);
    }
    return true;
}

ApyClient::ApyClient(RemoteOptions options, WorkerPool& workers)
    : RemoteEngine(std::move(options), "apy", workers) {}

std::string ApyClient::Describe() const {
    return "The Apertium server at " + Http().Options().url.text;
}

// Copies the pointer under the lock and lets the caller use the router without it. The copy keeps
// that router alive if FetchPairs stores a new one meanwhile.
std::shared_ptr<const Router> ApyClient::CurrentRouter() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_router;
}

// The exchange and the parsing run without the lock, which covers just the swap of the pointer at
// the end. A failure returns before the swap, so the last router read stays in use.
bool ApyClient::FetchPairs(std::vector<std::string>& codes, std::string& error) {
    const HttpResult result = Http().Exchange(boost::beast::http::verb::post, "/listPairs",
                                              {"application/x-www-form-urlencoded", "q=pairs"});
    if (result.status == 0) {
        error = result.error;
        return false;
    }
    std::vector<std::string> names;
    if (!ReadPairList(result.status, result.body, names, error))
        return false;
    auto router = std::make_shared<const Router>(names);
    // Must come before the move below, which leaves router null.
    codes = router->InstalledProgramPairs();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_router = std::move(router);
    return true;
}

// Also false before the first pair list, when there is no router to ask.
bool ApyClient::Has(std::string_view pairCode) const {
    const std::shared_ptr<const Router> router = CurrentRouter();
    return router && !router->Route(pairCode).empty();
}

// A server that did not answer or answered 5xx sets down; a refusal such as a 400 clears it,
// though both come back as Unavailable. With no route, nothing is sent and down keeps the caller's
// value.
Outcome ApyClient::Send(std::string_view pairCode, std::string_view text, bool& down) {
    const std::shared_ptr<const Router> router = CurrentRouter();
    const std::vector<std::string> route = router ? router->Route(pairCode) : std::vector<std::string>();
    if (route.empty())
        return {Outcome::Kind::NotInstalled, {}};

    // The route's languages as APy writes them, e.g. "eng", "spa", "por".
    std::string languages;
    // The first mode gives its source, then every mode adds its target: "eng-spa" and "spa-por"
    // become "eng|spa|por", and "eng-spa" alone becomes "eng|spa". The intermediate sources are
    // dropped, so each mode has to begin where the one before it ended.
    for (const auto& mode : route) {
        const auto dash = mode.find('-');
        if (languages.empty())
            languages = mode.substr(0, dash);
        languages += "|" + mode.substr(dash + 1);
    }
    // The field name and the path further down depend on the same flag and have to change
    // together.
    const bool direct = route.size() == 1;
    std::string form = direct ? "langpair=" : "langpairs=";
    form += EncodeFormComponent(languages);
    form += "&format=txt&markUnknown=no&q=";
    // Without the encoding, an "&" in the text would end the q field early.
    form += EncodeFormComponent(text);
    const HttpResult result =
        Http().Exchange(boost::beast::http::verb::post, direct ? "/translate" : "/translateChain",
                        {"application/x-www-form-urlencoded", std::move(form)});
    if (result.status == 0) {
        down = true;
        return {Outcome::Kind::Unavailable, result.error};
    }
    down = result.status >= 500;
    const ApyReply reply = ReadTranslateAnswer(result.status, result.body);
    if (!reply.ok)
        return {Outcome::Kind::Unavailable, reply.text};
    return {Outcome::Kind::Ok, reply.text};
}

ForwardedDocument ApyClient::ForwardDocument(const DocumentToForward& document) {
    const std::string server = Describe();
    // Starts as a success with the file name and server filled in. refuse overwrites the status
    // and error and returns a copy, so refusals carry those two as well.
    ForwardedDocument forwarded{200, {}, {}, std::string(document.fileName), server};
    const auto refuse = [&forwarded](int status, std::string error) {
        forwarded.status = status;
        forwarded.error = std::move(error);
        return forwarded;
    };
    // The server's own codes of the pair, from the pair list it gave.
    std::string error;
    if (!LoadPairs(error))
        return refuse(502, error);
    const std::shared_ptr<const Router> router = CurrentRouter();
    const std::vector<std::string> route =
        router ? router->Route(document.pairCode) : std::vector<std::string>();
    if (route.size() != 1)
        return refuse(501, server + " translates " + std::string(document.pairCode) +
                               " only through another language, and its document translation "
                               "does not; only plain text files (.txt) can be translated with it.");
    const std::size_t dash = route.front().find('-');
    // The same form Send uses for a direct pair: "eng-spa" becomes "eng|spa".
    const std::string langPair = route.front().substr(0, dash) + "|" + route.front().substr(dash + 1);

    // Works on a copy, so the limits for a document do not touch those for text. The connection
    // limit stays as configured.
    RemoteOptions options = Http().Options();
    options.answerTimeout = document.timeout;
    options.maxAnswer = document.maxAnswer; // a translated document, as one sent
    MultipartBody form = MultipartForm(
        {{"langpair", langPair, std::nullopt}, {"file", document.bytes, document.fileName}});
    HttpResult answer =
        RemoteHttp(options).Exchange(boost::beast::http::verb::post, "/translateDoc",
                                     {std::move(form.contentType), std::move(form.body)});
    // A time limit that ran out becomes 504, any other exchange without an answer 502. The
    // client's own reason follows in brackets.
    if (answer.status == 0)
        return refuse(answer.timedOut ? 504 : 502,
                      server +
                          (answer.timedOut ? " did not translate the document in time ("
                                           : " cannot be reached (") +
                          answer.error + ").");
    // Used here for its error text alone: with a status other than 200 it returns before it looks
    // for a translation. The server's 415, say, reaches the caller as a 502 whose text says
    // "answered 415".
    if (answer.status != 200)
        return refuse(502, server + " " + ReadTranslateAnswer(answer.status, answer.body).text + ".");
    forwarded.body = std::move(answer.body);
    return forwarded;
}

} // namespace tolkoran::service
