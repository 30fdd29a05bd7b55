// Documents of a pair that a remote Apertium APy server translates go to
// that server's own document endpoint, /translateDoc, after the same checks
// as a local one; APy's answer is the translated document.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A multipart/form-data body of the fields and a file; its Content-Type.
std::string MultipartBody(const std::string& boundary,
                          const std::vector<std::pair<std::string, std::string>>& fields,
                          std::string_view fileName, std::string_view bytes);

} // namespace tolkoran::service::documents
