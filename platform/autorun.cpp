/*
 * Holds the registry-style key and value name of the autorun list, and strips a key's outer
 * backslashes; a key of nothing else becomes empty.
 */
#include "platform/autorun.h"

namespace tolkoran {

const char* const kAutorunKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\";
const char* const kAutorunValueName = "Tolkoran";

std::string StripKeySeparators(const std::string& key) {
    const size_t first = key.find_first_not_of('\\');
    if (first == std::string::npos) {
        return std::string();
    }
    return key.substr(first, key.find_last_not_of('\\') - first + 1);
}

} // namespace tolkoran
