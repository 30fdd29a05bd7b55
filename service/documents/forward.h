// Documents of a pair that a remote server translates go to that server
// after the same checks as a local one: to an Apertium APy server's own
// document endpoint, /translateDoc, whose answer is the translated
// document, or to a LibreTranslate server's /translate_file.
#pragma once

#include "service/documents/format.h"
#include "service/translator.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tolkoran::service::documents {

struct Forwarded {
    int status = 200; // or the 4xx/5xx to answer with
    std::string error;
    std::string body; // the translated document
};

// Sends the document to the APy server at `serverUrl` for a "source|target"
// code of the program, which the server must have as a direct pair (its
// /translateDoc does not chain pairs).
Forwarded ForwardToApy(const std::string& serverUrl, std::string_view pairCode,
                       std::string_view fileName, std::string_view bytes,
                       std::chrono::milliseconds timeout);

// Sends a document of `format` to the remote server `engine` is, within
// `timeout`; nothing for a local engine. A translation the server hands
// back must be a document of the same format.
std::optional<Forwarded> ForwardToRemote(Translator& engine, std::string_view pairCode,
                                         std::string_view fileName, Format format,
                                         std::string_view bytes,
                                         std::chrono::milliseconds timeout,
                                         const ZipLimits& limits);

} // namespace tolkoran::service::documents
