// The request address of one translation, and how long its answer may take.
#pragma once

#include <string>
#include <string_view>

namespace tolkoran {

// "http://" host, then the request target of the translation (TranslateTarget).
std::string BuildRequestAddress(std::string_view host, std::string_view pairCode,
                                std::string_view encodedText);

// Time a request may go without a complete answer before it ends as an
// error, unless the setting TOLKORAN_TIMEOUT_S says otherwise.
constexpr int kDefaultTimeLimitSeconds = 60;

// A document gets longer: its translation goes through the format handlers
// and takes minutes for a long one.
constexpr int kDefaultDocumentTimeLimitSeconds = 5 * 60;

// The time limit in milliseconds for a value of that setting: a positive
// number of seconds (fractions allowed, spaces around ignored); defaultMs
// for anything else, an unset or blank setting included.
int TimeLimitMs(std::string_view setting, int defaultMs = kDefaultTimeLimitSeconds * 1000);

} // namespace tolkoran
