#include "service/documents/forward.h"

#include "service/remote/apy.h"
#include "service/routes/modes.h"
#include "service/remote/client.h"

#include <boost/beast/http/verb.hpp>

namespace tolkoran::service::documents {

std::string MultipartBody(const std::string& boundary,
                          const std::vector<std::pair<std::string, std::string>>& fields,
                          std::string_view fileName, std::string_view bytes) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name +
                "\"\r\n\r\n" + value + "\r\n";
    std::string safeName;
    for (const char c : fileName)
        if (c != '"' && c != '\r' && c != '\n')
            safeName += c;
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
            safeName + "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    body.append(bytes);
    body += "\r\n--" + boundary + "--\r\n";
    return body;
}

Forwarded ForwardToApy(const std::string& serverUrl, std::string_view pairCode,
                       std::string_view fileName, std::string_view bytes,
                       std::chrono::milliseconds timeout) {
    const std::string server = "The Apertium server at " + serverUrl;
    std::string error;
    const auto url = ParseRemoteUrl(serverUrl, error);
    if (!url)
        return {502, server + " cannot be used: " + error + ".", {}};
    RemoteOptions options;
    options.url = *url;
    options.answerTimeout = timeout;
    options.maxAnswer = 512ull * 1024 * 1024;
    const RemoteHttp http(options);

    // The server's own codes of the pair, from its list of direct pairs.
    const HttpResult list = http.Exchange(boost::beast::http::verb::post, "/listPairs",
                                          {"application/x-www-form-urlencoded", "q=pairs"});
    std::vector<std::string> names;
    if (list.status == 0)
        return {502, server + " cannot be reached (" + list.error + ").", {}};
    if (!ReadPairList(list.status, list.body, names, error))
        return {502, server + " " + error + ".", {}};
    const std::size_t bar = pairCode.find('|');
    const std::string_view source = pairCode.substr(0, bar);
    const std::string_view target = bar == std::string_view::npos ? "" : pairCode.substr(bar + 1);
    std::string langPair;
    for (const std::string& name : names) {
        const std::size_t dash = name.find('-');
        if (ProgramLanguageCode(name.substr(0, dash)) == source &&
            ProgramLanguageCode(name.substr(dash + 1)) == target) {
            langPair = name.substr(0, dash) + "|" + name.substr(dash + 1);
            break;
        }
    }
    if (langPair.empty())
        return {501,
                server + " translates " + std::string(pairCode) +
                    " only through another language, and its document translation does not; "
                    "only plain text files (.txt) can be translated with it.",
                {}};

    const std::string boundary = "tolkoran-document-7d1f3a9c";
    const HttpResult answer =
        http.Exchange(boost::beast::http::verb::post, "/translateDoc",
                      {"multipart/form-data; boundary=" + boundary,
                       MultipartBody(boundary, {{"langpair", langPair}}, fileName, bytes)});
    if (answer.status == 0)
        return {502,
                server + (answer.timedOut ? " did not translate the document in time ("
                                          : " cannot be reached (") +
                    answer.error + ").",
                {}};
    if (answer.status != 200) {
        const ApyReply reply = ReadTranslateAnswer(answer.status, answer.body);
        return {502, server + " " + reply.text + ".", {}};
    }
    return {200, {}, answer.body};
}

} // namespace tolkoran::service::documents
