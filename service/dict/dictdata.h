// The data file of a dictd-format dictionary: plain (".dict") or
// compressed with dictzip (".dict.dz"), a gzip file whose extra field
// holds a table of independently compressed chunks, so that an entry is
// read by inflating only the chunks it lies in. Read with pread, so that a
// file truncated meanwhile gives an error, never a fault.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service::dict {

// Opens a regular file for reading into `fd` (closed by the caller) and
// gives its status; empty when opened, else why not.
std::string OpenRegularFile(const std::string& path, int& fd, struct stat& info);

// The chunk table of a dictzip header.
struct DictzipHeader {
    std::size_t chunkLength = 0;           // uncompressed bytes per chunk
    std::vector<std::uint32_t> chunkSizes; // compressed bytes of each chunk
    std::uint64_t dataStart = 0;           // where the first chunk starts
};

// Reads a dictzip header from the start of a file (`head`, at least the
// header itself); nothing with `error` set when it is not one, or is
// damaged.
std::optional<DictzipHeader> ParseDictzipHeader(std::string_view head, std::string& error);

// Inflates one chunk's raw deflate data; at most `limit` bytes come out.
std::optional<std::string> InflateChunk(std::string_view compressed, std::size_t limit,
                                        std::string& error);

class DataFile {
public:
    DataFile() = default;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile();

    // Empty when usable, else why not.
    std::string Open(const std::string& path);

    // The bytes [offset, offset + size) of the uncompressed data; nothing
    // with `error` set when they cannot be read.
    std::optional<std::string> Read(std::uint64_t offset, std::uint64_t size,
                                    std::string& error) const;

    // The uncompressed size's upper bound: no index entry may point past it.
    std::uint64_t Limit() const { return m_limit; }

private:
    bool ReadAt(std::uint64_t offset, std::size_t size, std::string& out) const;
    // One chunk inflated, from the cache or the file.
    std::optional<std::string> Chunk(std::uint64_t chunk, std::string& error) const;

    int m_fd = -1;
    bool m_compressed = false;
    DictzipHeader m_header;
    std::vector<std::uint64_t> m_chunkStarts; // compressed offset of each chunk
    std::uint64_t m_limit = 0;
    // The chunks inflated last, newest first: a word's entries and the next
    // word's often share them (dictd keeps a few, too).
    mutable std::mutex m_cacheMutex;
    mutable std::list<std::pair<std::uint64_t, std::string>> m_cache; // under m_cacheMutex
};

} // namespace tolkoran::service::dict
