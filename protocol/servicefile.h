// The file through which a user's own service is found again: the service
// started by the program with a secret writes its address and the browser
// form's address (with the secret) to $XDG_RUNTIME_DIR/tolkoran/service, a
// file of the user's alone in a folder of the user's alone; a second
// program of the same user reads it to use that service. Plain C++ (POSIX).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolkoran {

// The environment variable through which the program hands the service its
// secret (never the command line, which every local user can read).
constexpr std::string_view kServiceSecretVariable = "TOLKORAN_SERVICE_SECRET";
// The request field that carries a challenge, and the answer's proof of
// the secret for it (hex HMAC-SHA256 of the challenge, keyed with the secret).
constexpr std::string_view kChallengeField = "X-Tolkoran-Challenge";
constexpr std::string_view kProofField = "X-Tolkoran-Proof";

// Whether a secret is usable: 32 to 256 hexadecimal digits.
bool IsUsableSecret(std::string_view secret);

// $XDG_RUNTIME_DIR/tolkoran: made (mode 0700) when `create` and missing.
// Nothing, with the reason in *why, when XDG_RUNTIME_DIR is unset or not an
// absolute path, or the folder is not a folder, belongs to another user or
// is open to others (any mode bit for group or others).
std::optional<std::string> RuntimeFolder(bool create, std::string* why);

struct ServiceFile {
    std::string host; // "127.0.0.1"
    std::uint16_t port = 0;
    std::string secret;
    std::string url; // the browser form's address, with the secret
};

// The file's text for a service at host:port with `secret`.
std::string ServiceFileText(const std::string& host, std::uint16_t port,
                            const std::string& secret);

// Writes the file (mode 0600, whole or not at all) into the runtime folder;
// its path, or nothing with the reason in *why.
std::optional<std::string> WriteServiceFile(const std::string& text, std::string* why);

// Removes the file at `path` when it still holds `text` (a later service
// of the same user may have written its own since).
void RemoveServiceFile(const std::string& path, const std::string& text);

// The file as a service wrote it, read only when the folder and the file
// are the user's alone and a regular file; nothing (with *why) otherwise.
std::optional<ServiceFile> ReadServiceFile(std::string* why);

// The file's text read back; nothing when it is not what ServiceFileText writes.
std::optional<ServiceFile> ParseServiceFile(std::string_view text);

} // namespace tolkoran
