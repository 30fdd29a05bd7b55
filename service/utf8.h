// Repair of decoded text before it reaches an engine.
#pragma once

#include <string>
#include <string_view>

namespace tolkoran::service {

// Returns `text` as valid UTF-8: every byte that does not start a valid,
// shortest-form sequence becomes U+FFFD, and so does NUL, which the engine
// uses as its flush mark. Nothing else is changed.
std::string SanitizeText(std::string_view text);

} // namespace tolkoran::service
