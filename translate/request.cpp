#include "translate/request.h"

namespace tolkoran {

std::string BuildRequestAddress(std::string_view host, std::string_view pairCode,
                                std::string_view encodedText) {
    std::string address;
    address.reserve(40 + host.size() + pairCode.size() + encodedText.size());
    address += "http://";
    address += host;
    address += "/translate_t?langpair=";
    address += pairCode;
    address += "&text=";
    address += encodedText;
    return address;
}

} // namespace tolkoran
