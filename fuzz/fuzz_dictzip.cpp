// A dictzip file of any bytes: the header is read or refused without
// reading outside it, its chunk table is sane, and each chunk inflates to
// at most the chunk length or is refused.
//
// Input: the file's bytes.
#include "fuzz/check.h"
#include "service/dict/dictdata.h"

#include <cstdint>
#include <string>

using namespace tolkoran::service::dict;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto header = ParseDictzipHeader(file, error);
    if (!header) {
        Check(!error.empty(), "a refused header without a reason");
        return 0;
    }
    Check(header->chunkLength > 0 && !header->chunkSizes.empty(), "an empty chunk table");
    Check(header->dataStart <= file.size(), "the data starts past the header read");
    std::uint64_t at = header->dataStart;
    for (const std::uint32_t chunkSize : header->chunkSizes) {
        if (at + chunkSize > file.size())
            break;
        const auto plain =
            InflateChunk(std::string_view(file).substr(at, chunkSize), header->chunkLength, error);
        Check(!plain || plain->size() <= header->chunkLength, "a chunk inflated past its length");
        at += chunkSize;
    }
    return 0;
}
