// Decoding of application/x-www-form-urlencoded data (request bodies and
// query strings), and the encoding of form data the service sends itself.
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

    bool Ok() const { return error.empty(); }
    // Value of the first field with this name.
    std::optional<std::string> Get(std::string_view name) const;
};

// "+" is a space and "%XX" a byte; a "%" without two hex digits behind it
// is an error naming its position. Empty fields ("a=1&&b=2") are skipped and
// a field without "=" has an empty value.
Form ParseForm(std::string_view data);

// Encodes a name or value for form data: letters, digits and "-._~" stay,
// every other byte becomes "%XX". ParseForm gives the input back.
std::string EncodeFormComponent(std::string_view text);

} // namespace tolkoran::service
