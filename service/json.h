// A small JSON reader for the answers of an Apertium APy server.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolkoran::service {

struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string string; // UTF-8
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members; // in order of appearance

    // The value of the first member with this name; null when this is no
    // object or has no such member.
    const JsonValue* Member(std::string_view name) const;
};

// Parses one whole JSON text (RFC 8259; nothing but blanks around it).
// Nothing, with `error` naming the byte offset, when it is malformed or
// nested deeper than 64 levels.
std::optional<JsonValue> ParseJson(std::string_view text, std::string& error);

// Decodes the characters between the quotes of a JSON string into UTF-8:
// the two-character escapes, "\uXXXX" and surrogate pairs written as two
// "\uXXXX". A surrogate without its other half becomes U+FFFD. False, with
// `error` naming the offset in `body`, for an unknown escape, a short or
// non-hex "\u", a raw control character, a lone backslash or a quote.
// Other bytes are copied as they are.
bool UnescapeJsonString(std::string_view body, std::string& out, std::string& error);

} // namespace tolkoran::service
