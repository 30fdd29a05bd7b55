// Translation by a LibreTranslate server: POST /translate with a JSON
// request, its languages from GET /languages. Chinese is "zh-Hans" and
// "zh-Hant" on newer servers and "zh" and "zt" on older ones; the program's
// codes are mapped by what the server lists. Documents go to POST
// /translate_file, whose answer names the URL of the translated file.
#pragma once

#include "service/remote/remoteengine.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

// A /languages answer: each source code with the codes it translates to.
using LibreLanguages = std::map<std::string, std::vector<std::string>>;
bool ReadLanguages(int status, std::string_view body, LibreLanguages& languages,
                   std::string& error);

// The server's code for one of the program's language codes ("zh-CN"),
// or empty when the server lists none that fits.
std::string LibreCode(std::string_view programCode, const LibreLanguages& languages);

// The translation from a /translate answer, or (false) the server's own
// error message behind the status.
struct LibreReply {
    bool ok = false;
    std::string text;
};
LibreReply ReadLibreAnswer(int status, std::string_view body);

// The JSON body of a /translate request; the key only when there is one.
std::string LibreRequest(std::string_view text, std::string_view source, std::string_view target,
                         std::string_view apiKey);

// The file types a server translates, from its GET /frontend/settings
// answer: its "supportedFilesFormat" (".docx", ...) when it lists them, else
// the ones LibreTranslate documents. `enabled` is false when the server
// has file translation switched off.
struct LibreFileFormats {
    bool enabled = true;
    std::vector<std::string> extensions;
};
LibreFileFormats ReadFileFormats(int status, std::string_view body);

// The translated file's URL from a /translate_file answer, or (false) the
// reason behind the server's name.
LibreReply ReadTranslateFileAnswer(int status, std::string_view body);

// Whether `url` has the scheme, host and port of `server`.
bool SameServer(const RemoteUrl& server, const RemoteUrl& url);

// A document translated by the server, or the status and whole message to
// answer with.
struct LibreDocument {
    int status = 200;
    std::string error;
    std::string body;
};

class LibreClient : public RemoteEngine {
public:
    LibreClient(RemoteOptions options, std::string apiKey, WorkerPool& workers);

    // Sends a document (`fileName` ends in its type's extension, which
    // `description` names for messages) for a pair the server has, and
    // downloads the translation, all within `timeout`; a translation over
    // `maxFile` bytes is an error.
    LibreDocument TranslateFile(std::string_view pairCode, std::string_view fileName,
                                std::string_view description, std::string_view bytes,
                                std::chrono::milliseconds timeout, std::size_t maxFile) const;

    // Sends the document through TranslateFile, named with the extension
    // of the format its content has: the server tells the format by the
    // extension alone.
    ForwardedDocument ForwardDocument(const DocumentToForward& document) override;

protected:
    bool FetchPairs(std::vector<std::string>& codes, std::string& error) override;
    Outcome Send(std::string_view pairCode, std::string_view text, bool& down) override;
    std::string Describe() const override;

private:
    std::string m_apiKey;
    mutable std::mutex m_mutex;
    LibreLanguages m_languages; // under m_mutex
};

} // namespace tolkoran::service
