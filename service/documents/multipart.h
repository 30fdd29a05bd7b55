// Reading a multipart/form-data body (RFC 7578), the shape of the document
// request: a "file" part with its file name and a "langpair" field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service::documents {

struct FormPart {
    std::string name;        // the form field's name
    std::string fileName;    // empty for a plain field
    std::string contentType; // as sent, may be empty
    std::string_view data;   // into the body
};

struct Multipart {
    std::vector<FormPart> parts;
    std::string error; // empty when the body was read whole

    // The first part of that name, or null.
    const FormPart* Find(std::string_view name) const;
};

// The boundary named by a Content-Type header of "multipart/form-data";
// empty when the header is of another type or names none.
std::string MultipartBoundary(std::string_view contentType);

// The longest file name a part may give, and the most a part's headers may
// hold: a name is shown and goes into the answer's header.
constexpr std::size_t kMaxFileName = 1024;
constexpr std::size_t kMaxPartHeaders = 16 * 1024;

// Splits a body into its parts; the parts' data point into `body`.
Multipart ParseMultipart(std::string_view body, std::string_view boundary);

} // namespace tolkoran::service::documents
