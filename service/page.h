// The pages the service answers with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

// A page holding the translation in the result box, escaped the way the
// program decodes it.
std::string RenderResultPage(std::string_view translation);

// A page for a request that could not be answered with a translation; it has
// no result box, so the program cannot take the message for a translation.
std::string RenderErrorPage(int status, std::string_view reason, std::string_view message);

// The one-sentence answer for a pair without a route.
std::string NotInstalledMessage(std::string_view pairCode,
                                const std::vector<std::string>& installedCodes);

} // namespace tolkoran::service
