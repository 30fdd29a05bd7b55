/*
 * Sends a whole document to a remote translation server and checks what comes back.
 * ForwardToRemote picks the way by the engine: ForwardToApy for an Apertium server, LibreClient's
 * own call for LibreTranslate, and nullopt for other engines. Both ways end in a status, an error
 * text and a body, and a 200 stands only if SameFormat finds the body to be of the format sent.
 */
#include "service/documents/forward.h"

#include "protocol/wire.h"
#include "service/documents/handler.h"
#include "service/remote/apy.h"
#include "service/remote/client.h"
#include "service/remote/libretranslate.h"
#include "service/routes/modes.h"

#include <boost/beast/http/verb.hpp>

#include <memory>
#include <optional>
#include <utility>

namespace tolkoran::service::documents {

namespace {

// The name a document goes to LibreTranslate under: it tells the format
// by the extension alone, so the one of the format found in the content.
std::string NameForLibre(std::string_view fileName, Format format) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    std::string name(fileName.substr(fileName.find_last_of("/\\") + 1));
    const std::size_t dot = name.rfind('.');
    // Only the last extension is replaced: "report.final.ott" sent as Odt becomes
    // "report.final.odt". An empty name, or one whose last dot comes first, such as ".txt",
    // becomes "document" with the extension.
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    if (name.empty() || dot == 0)
        name = "document";
    return name + "." + std::string(Info(format).extension);
}

// Whether a server's translation is a document of the format sent: an
// error page answered as a success is no translation.
bool SameFormat(std::string_view bytes, std::string_view sentName, Format format,
                const ZipLimits& limits) {
    ZipError error;
    std::unique_ptr<ZipArchive> zip;
    // Bytes that look like a zip archive but do not open are no document. Other bytes leave `zip`
    // null, as DetectContent expects.
    if (LooksLikeZip(bytes) && !(zip = ZipArchive::Open(bytes, limits, error)))
        return false;
    // Judged with the name it was sent under, so that text and HTML are told apart as on the way
    // in: a fragment without an html element still counts as HTML if sent as "page.html".
    const Detection detection = ResolveFormat(DetectContent(bytes, zip.get()), sentName);
    return !detection.error && detection.format == format;
}

} // namespace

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
    options.maxAnswer = kMaxDocument; // a translated document, as one sent
    const RemoteHttp http(options);

    // The server's own codes of the pair, from its list of direct pairs.
    const HttpResult list = http.Exchange(boost::beast::http::verb::post, "/listPairs",
                                          {"application/x-www-form-urlencoded", "q=pairs"});
    std::vector<std::string> names;
    // Status 0 means that no HTTP answer came at all; a server that did answer is judged by
    // ReadPairList.
    if (list.status == 0)
        return {502, server + " cannot be reached (" + list.error + ").", {}};
    if (!ReadPairList(list.status, list.body, names, error))
        return {502, server + " " + error + ".", {}};
    // Without a bar the source is the whole code and the target is empty.
    const std::size_t bar = pairCode.find('|');
    const std::string_view source = pairCode.substr(0, bar);
    const std::string_view target = bar == std::string_view::npos ? "" : pairCode.substr(bar + 1);
    std::string langPair;
    // Each name is split at its first dash and both halves are compared through
    // ProgramLanguageCode, but the request keeps the server's spelling: from "eng-spa" it sends
    // "eng|spa". The first match wins.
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

    tolkoran::MultipartBody form =
        MultipartForm({{"langpair", langPair, std::nullopt}, {"file", bytes, fileName}});
    const HttpResult answer =
        http.Exchange(boost::beast::http::verb::post, "/translateDoc",
                      {std::move(form.contentType), std::move(form.body)});
    // A timeout becomes 504 and other failures to get an answer 502, so the caller can tell a slow
    // server from an unreachable one.
    if (answer.status == 0)
        return {answer.timedOut ? 504 : 502,
                server + (answer.timedOut ? " did not translate the document in time ("
                                          : " cannot be reached (") +
                    answer.error + ").",
                {}};
    // The body is then an error message and not a document. The server's own status is not passed
    // on; the caller sees 502 with the text read from the answer.
    if (answer.status != 200) {
        const ApyReply reply = ReadTranslateAnswer(answer.status, answer.body);
        return {502, server + " " + reply.text + ".", {}};
    }
    // Not yet checked to be a document; ForwardToRemote does that.
    return {200, {}, answer.body};
}

std::optional<Forwarded> ForwardToRemote(Translator& engine, std::string_view pairCode,
                                         std::string_view fileName, Format format,
                                         std::string_view bytes,
                                         std::chrono::milliseconds timeout,
                                         const ZipLimits& limits) {
    Forwarded forwarded;
    std::string sentName(fileName);
    if (engine.Kind() == "apy") {
        forwarded = ForwardToApy(engine.Server(), pairCode, fileName, bytes, timeout);
    } else if (const auto* libre = dynamic_cast<const LibreClient*>(&engine)) {
        // Kept in sentName, as the check below must use the name the server saw.
        sentName = NameForLibre(fileName, format);
        LibreDocument document = libre->TranslateFile(pairCode, sentName, Info(format).description,
                                                      bytes, timeout, kMaxDocument);
        forwarded = {document.status, std::move(document.error), std::move(document.body)};
    } else {
        // Differs from a failed Forwarded: nothing was sent, because this engine takes no
        // documents here.
        return std::nullopt;
    }
    // Failures pass through with their own status and message; just a success has its body
    // examined.
    if (forwarded.status == 200 && !SameFormat(forwarded.body, sentName, format, limits))
        return Forwarded{502,
                         "The " + std::string(engine.Kind() == "apy" ? "Apertium" : "LibreTranslate") +
                             " server at " + engine.Server() + " sent back a file that is not " +
                             std::string(Info(format).description) + ".",
                         {}};
    return forwarded;
}

} // namespace tolkoran::service::documents
