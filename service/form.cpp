/*
 * Parses URL-encoded form data into name and value pairs, and encodes single components the same
 * way. ParseForm cuts the data at "&" and at the first "=" of each part, then decodes both sides
 * with DecodeComponent; one malformed escape rejects the whole form. Decoded values are plain
 * bytes, not checked to be UTF-8.
 */
#include "service/form.h"

namespace tolkoran::service {

namespace {

// The value of one hexadecimal digit, or -1.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes one name or value; `offset` is its position in the whole data,
// for the error message.
bool DecodeComponent(std::string_view in, std::size_t offset, std::string& out,
                     std::string& error) {
    out.clear();
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // A digit past the end counts as invalid, so a trailing "%4" is an error rather than a
            // read out of bounds.
            const int hi = i + 1 < in.size() ? HexValue(in[i + 1]) : -1;
            const int lo = i + 2 < in.size() ? HexValue(in[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                error = "malformed percent escape at byte " + std::to_string(offset + i) +
                        " of the form data (\"%\" must be followed by two hex digits)";
                return false;
            }
            // "%C3" gives 12 * 16 + 3 = 195, one byte.
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return true;
}

} // namespace

// The first of several fields with the same name wins. A field with an empty value gives an empty
// string, an absent one nullopt.
std::optional<std::string> Form::Get(std::string_view name) const {
    for (const auto& field : fields)
        if (field.first == name)
            return field.second;
    return std::nullopt;
}

Form ParseForm(std::string_view data) {
    Form form;
    std::size_t pos = 0;
    // For "a=1&&b" the parts are "a=1", an empty one that is skipped, and "b", a name with an
    // empty value; pos then becomes 7, past the size of 6, and the loop ends.
    while (pos <= data.size()) {
        std::size_t end = data.find('&', pos);
        if (end == std::string_view::npos)
            end = data.size();
        const std::string_view part = data.substr(pos, end - pos);
        if (!part.empty()) {
            const std::size_t eq = part.find('=');
            const std::string_view rawName = part.substr(0, eq);
            const std::string_view rawValue =
                eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
            std::string name, value;
            if (!DecodeComponent(rawName, pos, name, form.error) ||
                !DecodeComponent(rawValue, pos + eq + 1, value, form.error)) {
                // A form with an error carries no fields, so a caller cannot act on half of the
                // data.
                form.fields.clear();
                return form;
            }
            form.fields.emplace_back(std::move(name), std::move(value));
        }
        pos = end + 1;
    }
    return form;
}

// A space becomes "%20", not "+"; ParseForm decodes either.
std::string EncodeFormComponent(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Where char is signed, bytes from 128 up would be negative, and the shift below would
        // index outside kHex.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

} // namespace tolkoran::service
