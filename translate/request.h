// The request address of one translation.
#pragma once

#include <string>
#include <string_view>

namespace tolkoran {

// "http://" host "/translate_t?langpair=" code "&text=" encodedText.
std::string BuildRequestAddress(std::string_view host, std::string_view pairCode,
                                std::string_view encodedText);

} // namespace tolkoran
