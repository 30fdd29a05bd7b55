// The pages the service answers with. The translate form is plain HTML
// without scripts or external resources, so a browser can use the service
// as well as the program.
#pragma once

#include "service/routes/routes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

// What the translate form shows: the text and the chosen "source|target"
// code; a code outside the program's list selects its default pair. With
// `routes`, the pairs that cannot be translated now are marked in the list.
struct FormState {
    std::string_view text;
    std::string_view langPair;
    const std::vector<PairRoute>* routes = nullptr;
};

// The translate form on its own, for a browser's first visit.
std::string RenderFormPage(const FormState& form);

// A page holding the translation in the result box, escaped the way the
// program decodes it, and the form behind it with the request's text and
// pair. The result box comes first, so it is the one the program cuts out.
// With a dictionary's `entry`, the dictionary box follows the result box.
std::string RenderResultPage(std::string_view translation, const FormState& form,
                             std::string_view entry = {}, std::string_view dictionary = {});

// A page for a request that could not be answered with a translation: the
// status as its heading, then `reason` (a plain sentence for the user) in
// the error box, which the program shows. It has no result box, so the
// program cannot take it for a translation. With `form`, the form follows,
// so a browser user keeps the text.
std::string RenderErrorPage(int status, std::string_view reason, const FormState* form = nullptr);

// The status code the service answers a pair without a route with.
constexpr int kNotInstalledStatus = 422;

// The answer for a pair without a route: which pairs there are, by their
// captions, and where this one comes from (Debian's packages where there
// are any, a server named in the service's settings file at its real path).
std::string NotInstalledMessage(std::string_view pairCode,
                                const std::vector<std::string>& installedCodes);

// The answer for a request over the size limit (in bytes).
std::string TooLargeMessage(std::size_t limit);

} // namespace tolkoran::service
