// Splits an absolute address "http://host[:port]/path?query" into the parts
// the HTTP client needs. Plain C++ so it can be tested and fuzzed alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolkoran {

struct UrlParts {
    std::string host;
    std::string uri; // path with query, as written
    std::uint16_t port = 80;
};

// The host starts at the 8th character (behind "http://"; the scheme itself
// is not looked at) and runs up to the first '/' behind it; the URI is
// everything from that '/' on, query included. "host:port" gives the port,
// otherwise it is 80. Nothing is encoded or decoded. An address without a
// path gets the URI "/".
// Returns false with a message in *error (when given) for an address too
// short to hold a host, an empty host or a port that is not 1..65535; `out`
// is left untouched then.
bool SplitUrl(std::string_view url, UrlParts& out, std::string* error = nullptr);

} // namespace tolkoran
