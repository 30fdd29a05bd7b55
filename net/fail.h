// How the plain parts of the HTTP client report a failure: a message for
// the caller when it asked for one, and false.
#pragma once

#include <string>
#include <utility>

namespace tolkoran {

inline bool Fail(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
    return false;
}

} // namespace tolkoran
