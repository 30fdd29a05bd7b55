/*
 * Translates text and documents through a LibreTranslate server. FetchPairs reads the server's
 * languages, works out which of the program's pairs they cover and keeps the list in m_languages
 * under m_mutex; Send and TranslateFile look up the server's codes there, so the list has to be
 * read before them. Text takes one exchange, a document up to three under one deadline: the
 * server's settings, the upload, and the fetch of the translated file from the address the
 * upload's answer names. Answers are turned into values or into error phrases without a subject,
 * which TranslateFile completes with the server's description.
 */
#include "service/remote/libretranslate.h"

#include "protocol/ascii.h"
#include "protocol/pairs.h"
#include "protocol/wire.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>

namespace tolkoran::service {

using json = nlohmann::json;

namespace {

// The server's message in an error answer, if it gave one.
std::string ErrorMessage(const json& root) {
    // A body that is not JSON arrives here as a discarded value, which is no object, and so gives
    // no message.
    if (root.is_object()) {
        const auto it = root.find("error");
        if (it != root.end() && it->is_string())
            return it->get<std::string>();
    }
    return {};
}

// A 403 whose JSON has "error": "x" gives "answered 403: x"; without a message it is "answered
// 403".
std::string Answered(int status, const json& root) {
    const std::string why = ErrorMessage(root);
    return "answered " + std::to_string(status) + (why.empty() ? "" : ": " + why);
}

bool Lists(const LibreLanguages& languages, const std::string& code) {
    return languages.count(code) > 0;
}

// A string member of a 200 answer's JSON object (the translation, the
// translated file's URL), or the reason there is none.
LibreReply ReadMember(int status, std::string_view body, const char* key, const char* missing) {
    // A failed parse gives a discarded value and no exception. The status is looked at first, so
    // an error page in HTML is still reported by its number.
    const json root = json::parse(body, nullptr, false);
    if (status != 200)
        return {false, Answered(status, root)};
    if (root.is_discarded())
        return {false, "sent an answer that cannot be read"};
    // JSON of another type than an object counts as lacking the member. So does a member that is
    // no string, such as null: both give the caller's missing text.
    const auto member = root.is_object() ? root.find(key) : root.end();
    if (member == root.end() || !member->is_string())
        return {false, missing};
    return {true, member->get<std::string>()};
}

// The file types LibreTranslate documents for its file translation.
const char* const kDocumentedFileFormats[] = {".txt",  ".odt",  ".odp", ".docx", ".pptx",
                                              ".epub", ".html", ".srt", ".pdf"};

// "a, b and c"
std::string Listed(const std::vector<std::string>& items) {
    std::string out;
    // The test for the first item comes before the one for the last, so a list of one does not
    // begin with " and ".
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return out;
}

} // namespace

// Collects, under each source code, the targets it can be translated to: an entry with code "en"
// and targets "es" and "fr" gives "en" with those two. Entries without a usable code are skipped
// and do not fail the list; on failure languages is left empty.
bool ReadLanguages(int status, std::string_view body, LibreLanguages& languages,
                   std::string& error) {
    languages.clear();
    const json root = json::parse(body, nullptr, false);
    if (status != 200) {
        error = Answered(status, root) + " to the language list request";
        return false;
    }
    // A discarded parse is no array, so an unreadable body ends here too.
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
        // Creates the entry even if no targets follow. LibreCode then finds the code, so it can
        // still serve as the target of another language. A code listed twice has its targets
        // joined.
        std::vector<std::string>& targets = languages[code->get<std::string>()];
        const auto list = item.find("targets");
        if (list != item.end() && list->is_array())
            for (const json& target : *list)
                if (target.is_string())
                    targets.push_back(target.get<std::string>());
    }
    return true;
}

// Gives the server's spelling of a program code, or an empty string if the server lists none. When
// "zh" is listed without "zh-Hans", "zh-Hant" and "zt", "zh-CN" becomes "zh" and "zh-TW" gives an
// empty string.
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
    return ReadMember(status, body, "translatedText", "sent an answer without a translation");
}

LibreReply ReadTranslateFileAnswer(int status, std::string_view body) {
    return ReadMember(status, body, "translatedFileUrl",
                      "sent an answer without the translated file's address");
}

LibreFileFormats ReadFileFormats(int status, std::string_view body) {
    LibreFileFormats formats;
    const json root = json::parse(body, nullptr, false);
    // Another status or an unreadable body is no error here: formats keeps its initial values, and
    // the documented types below fill in for the list.
    if (status == 200 && root.is_object()) {
        const auto enabled = root.find("filesTranslation");
        // Only an explicit false switches file translation off at this point; a missing member or
        // one of another type changes nothing.
        if (enabled != root.end() && enabled->is_boolean() && !enabled->get<bool>())
            formats.enabled = false;
        // An empty list and a missing one differ: [] switches file translation off, while no list
        // at all leads to the documented types. A list without a single string counts as empty.
        const auto list = root.find("supportedFilesFormat");
        if (list != root.end() && list->is_array()) {
            for (const json& item : *list)
                if (item.is_string())
                    formats.extensions.push_back(item.get<std::string>());
            // A server with file translation switched off lists none.
            formats.enabled = formats.enabled && !formats.extensions.empty();
        }
    }
    // An older server's settings, or none: what LibreTranslate documents.
    if (formats.enabled && formats.extensions.empty())
        formats.extensions.assign(std::begin(kDocumentedFileFormats),
                                  std::end(kDocumentedFileFormats));
    return formats;
}

bool SameServer(const RemoteUrl& server, const RemoteUrl& url) {
    return server.tls == url.tls && AsciiLower(server.host) == AsciiLower(url.host) &&
           server.port == url.port;
}

std::string LibreRequest(std::string_view text, std::string_view source, std::string_view target,
                         std::string_view apiKey) {
    // Each inner pair begins with a string, which is what makes nlohmann build an object from this
    // list and not an array.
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

// Walks through the program's own pairs and not the server's list, so codes come out in the
// program's spelling and order. A pair is kept when the server knows both languages and names the
// second among the targets of the first.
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
        // Two program codes can fall on the same server code: where "zh" is the one Chinese code
        // listed, "zh" and "zh-CN" both become "zh", and there is nothing to translate between
        // them.
        if (source.empty() || target.empty() || source == target)
            continue;
        // at() finds its entry, because a code that LibreCode returns non-empty is a key of
        // languages.
        const auto& targets = languages.at(source);
        if (std::find(targets.begin(), targets.end(), target) != targets.end())
            codes.emplace_back(pair.code);
    }
    // The lock is taken after the exchange, for the store alone, so translations do not wait on
    // the network. A failure returns earlier and leaves the previous list in place.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_languages = std::move(languages);
    return true;
}

Outcome LibreClient::Send(std::string_view pairCode, std::string_view text, bool& down) {
    std::string source, target;
    {
        // The codes are copied out and the lock is released before the exchange, which may last
        // the whole answerTimeout and would otherwise block other translations and FetchPairs.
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

// Stops at the first step that fails and reports it as an HTTP status: 501 when the server has
// file translation switched off, 415 for a file type it does not take, 504 when time ran out, and
// 502 for other trouble with the server or its answers.
LibreDocument LibreClient::TranslateFile(std::string_view pairCode, std::string_view fileName,
                                         std::string_view description, std::string_view bytes,
                                         std::chrono::milliseconds timeout,
                                         std::size_t maxFile) const {
    using Clock = std::chrono::steady_clock;
    // Fixed once, on the steady clock, so that a change of the system time neither shortens nor
    // extends it.
    const Clock::time_point deadline = Clock::now() + timeout;
    const std::string server = Describe();
    // Each exchange gets the time that is left, so that the whole document
    // takes `timeout` at most.
    const auto client = [&](const RemoteUrl& url, std::size_t maxAnswer) {
        RemoteOptions options = Http().Options();
        options.url = url;
        options.maxAnswer = maxAnswer;
        // With 60 seconds given and 45 used, the next exchange gets 15. Past the deadline the
        // difference is zero or negative; raised to 1 ms, it stays a valid limit, and the exchange
        // reports its own timeout when that runs out.
        options.answerTimeout = std::max(std::chrono::milliseconds(1),
                                         std::chrono::duration_cast<std::chrono::milliseconds>(
                                             deadline - Clock::now()));
        return RemoteHttp(options);
    };
    const RemoteUrl& home = Http().Options().url;
    // Bounds the two answers that are plain JSON, the settings and the upload's reply. The
    // translated file has maxFile instead.
    constexpr std::size_t kMaxJson = 1024 * 1024;
    const auto unanswered = [&](const HttpResult& result) {
        return result.timedOut
                   ? LibreDocument{504,
                                   server + " did not translate the document in time (" +
                                       result.error + ").",
                                   {}}
                   : LibreDocument{502, server + " " + result.error + ".", {}};
    };

    // The file types it takes, so that a document it would refuse is not sent.
    const HttpResult settings =
        client(home, kMaxJson).Exchange(boost::beast::http::verb::get, "/frontend/settings", {});
    // Stops only when no answer came. An error status goes on to ReadFileFormats, which falls back
    // to the documented types, so a server without this path can still be used.
    if (settings.status == 0)
        return unanswered(settings);
    const LibreFileFormats formats = ReadFileFormats(settings.status, settings.body);
    if (!formats.enabled)
        return {501,
                server + " has its file translation switched off; only plain text files (.txt) "
                         "can be translated with it.",
                {}};
    // Taken from the last dot and put in lower case: "Report.DOCX" gives ".docx", a name without a
    // dot an empty string. The server's entries are compared as it spells them, dot included.
    const std::size_t dot = fileName.rfind('.');
    const std::string extension = AsciiLower(dot == std::string_view::npos ? "" : fileName.substr(dot));
    if (std::find(formats.extensions.begin(), formats.extensions.end(), extension) ==
        formats.extensions.end())
        return {415,
                server + " does not translate " + std::string(description) + "; it takes " +
                    Listed(formats.extensions) + ".",
                {}};

    std::vector<std::pair<std::string, std::string>> fields;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto bar = pairCode.find('|');
        fields = {{"source", LibreCode(pairCode.substr(0, bar), m_languages)},
                  {"target", LibreCode(pairCode.substr(bar + 1), m_languages)}};
    }
    // The codes are looked up at this point, and FetchPairs may have stored a newer list since the
    // caller chose the pair. An empty code means that a language is gone from it.
    if (fields[0].second.empty() || fields[1].second.empty())
        return {502, server + " does not list the pair " + std::string(pairCode) + " any more.", {}};
    if (!m_apiKey.empty())
        fields.emplace_back("api_key", m_apiKey);
    std::vector<tolkoran::MultipartPart> parts;
    parts.reserve(fields.size() + 1);
    for (const auto& [name, value] : fields)
        parts.push_back({name, value, std::nullopt});
    // The third member is the file name, which the plain fields above leave out.
    parts.push_back({"file", bytes, fileName});
    tolkoran::MultipartBody form = tolkoran::MultipartForm(parts);
    const HttpResult answer = client(home, kMaxJson).Exchange(
        boost::beast::http::verb::post, "/translate_file",
        {std::move(form.contentType), std::move(form.body)});
    if (answer.status == 0)
        return unanswered(answer);
    const LibreReply reply = ReadTranslateFileAnswer(answer.status, answer.body);
    if (!reply.ok)
        return {502, server + " " + reply.text + ".", {}};

    // The answer names where to fetch the file. Only the configured server
    // itself is asked for it (same scheme, host and port): a URL elsewhere
    // would make the service fetch from wherever the server points it. The
    // file is bounded like a document sent to the service, and the fetch
    // by what is left of the time.
    std::string why;
    // A relative address or one with a query is refused here as well, since ParseRemoteUrl accepts
    // neither.
    const std::optional<RemoteUrl> url = ParseRemoteUrl(reply.text, why);
    if (!url)
        return {502, server + " named its translated file at an address that cannot be used: " +
                         why + ".",
                {}};
    if (!SameServer(home, *url))
        return {502,
                server + " named its translated file at " + reply.text +
                    ", which is not on that server; the service fetches files only from the "
                    "server itself.",
                {}};
    const HttpResult file = client(*url, maxFile).Exchange(boost::beast::http::verb::get,
                                                           url->basePath.empty() ? "/" : "", {});
    if (file.status == 0)
        return {file.timedOut ? 504 : 502,
                server + " did not hand over the translated file: it " + file.error + ".",
                {}};
    // The body is parsed just for the server's message; if it is not JSON, the status stands
    // alone.
    if (file.status != 200)
        return {502,
                server + " did not hand over the translated file: it " +
                    Answered(file.status, json::parse(file.body, nullptr, false)) + ".",
                {}};
    return {200, {}, file.body};
}

// Renames the document so that its ending matches the given extension, because TranslateFile
// judges the type by the name. The new name is also the one returned with the result.
ForwardedDocument LibreClient::ForwardDocument(const DocumentToForward& document) {
    // Keeps what follows the last slash or backslash. With neither, npos + 1 wraps to 0 and the
    // whole name stays.
    std::string name(document.fileName.substr(document.fileName.find_last_of("/\\") + 1));
    // With the extension "odt", "Letter.backup.doc" loses its last ending and becomes
    // "Letter.backup.odt". An empty name, or one such as ".doc" whose last dot comes first, has no
    // stem to keep and becomes "document.odt".
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    if (name.empty() || dot == 0)
        name = "document";
    name += "." + std::string(document.extension);
    LibreDocument translated = TranslateFile(document.pairCode, name, document.format,
                                             document.bytes, document.timeout, document.maxAnswer);
    return {translated.status, std::move(translated.error), std::move(translated.body),
            std::move(name), Describe()};
}

} // namespace tolkoran::service
