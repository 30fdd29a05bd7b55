#include "service/remote/libretranslate.h"

#include "protocol/pairs.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tolkoran::service {

using json = nlohmann::json;

namespace {

// The server's message in an error answer, if it gave one.
std::string ErrorMessage(const json& root) {
    if (root.is_object()) {
        const auto it = root.find("error");
        if (it != root.end() && it->is_string())
            return it->get<std::string>();
    }
    return {};
}

std::string Answered(int status, const json& root) {
    const std::string why = ErrorMessage(root);
    return "answered " + std::to_string(status) + (why.empty() ? "" : ": " + why);
}

bool Lists(const LibreLanguages& languages, const std::string& code) {
    return languages.count(code) > 0;
}

} // namespace

bool ReadLanguages(int status, std::string_view body, LibreLanguages& languages,
                   std::string& error) {
    languages.clear();
    const json root = json::parse(body, nullptr, false);
    if (status != 200) {
        error = Answered(status, root) + " to the language list request";
        return false;
    }
    if (!root.is_array()) {
        error = "sent no language list";
        return false;
    }
    for (const json& item : root) {
        if (!item.is_object())
            continue;
        const auto code = item.find("code");
        if (code == item.end() || !code->is_string())
            continue;
        std::vector<std::string>& targets = languages[code->get<std::string>()];
        const auto list = item.find("targets");
        if (list != item.end() && list->is_array())
            for (const json& target : *list)
                if (target.is_string())
                    targets.push_back(target.get<std::string>());
    }
    return true;
}

std::string LibreCode(std::string_view programCode, const LibreLanguages& languages) {
    // Newer servers' name first, then the older one.
    const auto first = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (Lists(languages, name))
                return std::string(name);
        return std::string();
    };
    if (programCode == "zh" || programCode == "zh-CN")
        return first({"zh-Hans", "zh"});
    if (programCode == "zh-TW")
        return first({"zh-Hant", "zt"});
    const std::string code(programCode);
    return Lists(languages, code) ? code : std::string();
}

LibreReply ReadLibreAnswer(int status, std::string_view body) {
    const json root = json::parse(body, nullptr, false);
    if (status != 200)
        return {false, Answered(status, root)};
    if (root.is_discarded())
        return {false, "sent an answer that cannot be read"};
    const auto text = root.is_object() ? root.find("translatedText") : root.end();
    if (text == root.end() || !text->is_string())
        return {false, "sent an answer without a translation"};
    return {true, text->get<std::string>()};
}

std::string LibreRequest(std::string_view text, std::string_view source, std::string_view target,
                         std::string_view apiKey) {
    json request = {{"q", text}, {"source", source}, {"target", target}, {"format", "text"}};
    if (!apiKey.empty())
        request["api_key"] = apiKey;
    // Invalid UTF-8 cannot reach here (the text is sanitised); replace anyway
    // rather than throw.
    return request.dump(-1, ' ', false, json::error_handler_t::replace);
}

LibreClient::LibreClient(RemoteOptions options, std::string apiKey, WorkerPool& workers)
    : RemoteEngine(std::move(options), "libretranslate", workers), m_apiKey(std::move(apiKey)) {}

std::string LibreClient::Describe() const {
    return "The LibreTranslate server at " + Http().Options().url.text;
}

bool LibreClient::FetchPairs(std::vector<std::string>& codes, std::string& error) {
    const HttpResult result = Http().Exchange(boost::beast::http::verb::get, "/languages", {});
    if (result.status == 0) {
        error = result.error;
        return false;
    }
    LibreLanguages languages;
    if (!ReadLanguages(result.status, result.body, languages, error))
        return false;
    codes.clear();
    for (const LangPair& pair : kLangPairs) {
        const auto bar = pair.code.find('|');
        const std::string source = LibreCode(pair.code.substr(0, bar), languages);
        const std::string target = LibreCode(pair.code.substr(bar + 1), languages);
        if (source.empty() || target.empty() || source == target)
            continue;
        const auto& targets = languages.at(source);
        if (std::find(targets.begin(), targets.end(), target) != targets.end())
            codes.emplace_back(pair.code);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_languages = std::move(languages);
    return true;
}

Outcome LibreClient::Send(std::string_view pairCode, std::string_view text, bool& down) {
    std::string source, target;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto bar = pairCode.find('|');
        source = LibreCode(pairCode.substr(0, bar), m_languages);
        target = LibreCode(pairCode.substr(bar + 1), m_languages);
    }
    const HttpResult result =
        Http().Exchange(boost::beast::http::verb::post, "/translate",
                        {"application/json", LibreRequest(text, source, target, m_apiKey)});
    if (result.status == 0) {
        down = true;
        return {Outcome::Kind::Unavailable, result.error};
    }
    // A gateway in front of a server that is gone; the server's own errors
    // (a 500 included) concern the request.
    down = result.status == 502 || result.status == 503 || result.status == 504;
    const LibreReply reply = ReadLibreAnswer(result.status, result.body);
    if (!reply.ok)
        return {Outcome::Kind::Unavailable, reply.text};
    return {Outcome::Kind::Ok, reply.text};
}

} // namespace tolkoran::service
