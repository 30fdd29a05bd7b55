// Builds the bytes of one HTTP/1.1 request as the client sends them.
// Plain C++ so it can be tested and fuzzed alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolkoran {

enum class RequestMethod { Head, Get, Post };

// POST moves the query out of the request line into a form-encoded body:
//   POST <uri up to its first '?'> HTTP/1.1
//   Host: <host>[:<port> when the port is not 80]
//   Content-Length: <body length>
//   Content-Type: application/x-www-form-urlencoded
//   <empty line>
//   <uri behind its first '?', byte for byte, no line end>
// GET and HEAD send the whole URI in the request line, the Host line and an
// empty line. All lines end in CR LF. A non-empty `authorization` adds the
// line "Authorization: <authorization>" behind the Host line.
//
// Returns false with a message in *error (when given) when the host or the
// request target is empty or holds bytes that would break the request
// framing (space, CR, LF, NUL; for the host also '/'), or an authorization
// with CR, LF or NUL; `out` is untouched.
bool BuildRequest(RequestMethod method, std::string_view host, std::uint16_t port,
                  std::string_view uri, std::string& out, std::string* error = nullptr,
                  std::string_view authorization = {});

// A POST whose body is given whole, with its Content-Type (a multipart
// form): the request line carries `uri` as it is. Checked as above; a
// content type with CR, LF or NUL is refused as well.
bool BuildRequest(std::string_view host, std::uint16_t port, std::string_view uri,
                  std::string_view contentType, std::string_view body, std::string& out,
                  std::string* error = nullptr, std::string_view authorization = {});

} // namespace tolkoran
