// Apertium's format handlers run as filters: the document's bytes in on
// standard input, the result out on standard output, all in memory.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service::documents {

struct FilterResult {
    bool ok = false;
    std::string output; // on a failure, what the filter wrote before it: no result

    std::string error; // why it failed, for the user
};

// Runs `command` (program, found on PATH, and arguments) in a UTF-8
// locale and without network (NoNetworkPrefix), writing `input` and
// reading the output at once; killed when it
// takes longer than `limit` or writes more than `maxOutput` bytes. A filter
// that exits with a failure status has failed.
FilterResult RunFilter(const std::vector<std::string>& command, std::string_view input,
                       std::chrono::milliseconds limit, std::size_t maxOutput);

// Runs a deformatter as RunFilter does, then takes the blocks it stored in
// files into its stream (InlineStoredBlocks), also when it failed, so that
// no file of it stays behind. A reference to a missing block fails it.
FilterResult RunDeformatter(const std::vector<std::string>& command, std::string_view input,
                            std::chrono::milliseconds limit, std::size_t maxOutput);

// For the service's end: the filters running are killed (their runs fail,
// their private /tmp goes), and those that start fail at once.
void StopFilters();

// Whether a program is found on PATH (and may be run).
bool OnPath(const std::string& program);

} // namespace tolkoran::service::documents
