// Decoding of application/x-www-form-urlencoded data (request bodies and
// query strings), clean-up of the decoded text, and the encoding of form
// data the service sends itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolkoran::service {

struct Form {
    std::vector<std::pair<std::string, std::string>> fields; // in order of appearance
    std::string error;                                       // empty when the data was well-formed

    bool ok() const { return error.empty(); }
    // Value of the first field with this name.
    std::optional<std::string> Get(std::string_view name) const;
};

// "+" is a space and "%XX" a byte; a "%" without two hex digits behind it
// is an error naming its position. Empty fields ("a=1&&b=2") are skipped and
// a field without "=" has an empty value.
Form ParseForm(std::string_view data);

// The value of one hexadecimal digit, or -1.
int HexValue(char c);

// Encodes a name or value for form data: letters, digits and "-._~" stay,
// every other byte becomes "%XX". ParseForm gives the input back.
std::string EncodeFormComponent(std::string_view text);

// Returns `text` as valid UTF-8: every byte that does not start a valid,
// shortest-form sequence becomes U+FFFD, and so does NUL, which the engine
// uses as its flush mark. Nothing else is changed.
std::string SanitizeText(std::string_view text);

} // namespace tolkoran::service
