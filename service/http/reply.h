// What the HTTP front hands between its parts: the request as read, and an
// answer before it is written.
#pragma once

#include "service/http/page.h"

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolkoran::service {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;

// An answer: its status, body and fields besides the Server field.
struct Reply {
    int status = 200;
    std::string body;
    // Kept alive for a next request, unless the client half-closed or the
    // service is stopping.
    bool keepAlive = true;
    std::string contentType = "text/html; charset=utf-8";
    std::string disposition; // Content-Disposition, when not empty
    std::vector<std::pair<std::string, std::string>> fields;
};

// An error page with `reason` in its error box.
inline Reply ErrorReply(int status, std::string_view reason, bool keepAlive) {
    Reply reply;
    reply.status = status;
    reply.body = RenderErrorPage(status, reason);
    reply.keepAlive = keepAlive;
    return reply;
}

// A field's value, or nothing when the request lacks it.
inline std::optional<std::string_view> FieldValue(const HttpRequest& request,
                                                  const HttpRequest::const_iterator& it) {
    if (it == request.end())
        return std::nullopt;
    return std::string_view(it->value().data(), it->value().size());
}
inline std::optional<std::string_view> FieldOf(const HttpRequest& request,
                                               boost::beast::http::field name) {
    return FieldValue(request, request.find(name));
}
inline std::optional<std::string_view> FieldOf(const HttpRequest& request, std::string_view name) {
    return FieldValue(request, request.find(boost::beast::string_view(name.data(), name.size())));
}

} // namespace tolkoran::service
