/*
 * Reads byte ranges of a dictionary's uncompressed text from a plain or a dictzip file.
 * DataFile::Open() must succeed first: it sets the descriptor and the limit and, for a ".dz" path,
 * turns the parsed header into a table of chunk offsets. Read() checks a range against the limit,
 * then either reads it directly or joins the inflated chunks that cover it and cuts the range out.
 * Chunks come through a small cache, which is the one state that changes after Open() and has its
 * own mutex.
 */
#include "service/dict/dictdata.h"

#include <zlib.h>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolkoran::service::dict {

namespace {

// An entry longer than this is damage: the longest of Debian's
// dictionaries' entries are a few KiB.
constexpr std::uint64_t kMaxEntry = 1024 * 1024;

// The bytes go through unsigned char because a signed char of 0x80 or more would set the high bits
// of the result. The bytes 34 12 give 0x1234. The caller makes sure that at + 1 is inside.
std::uint32_t Little16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

} // namespace

std::optional<DictzipHeader> ParseDictzipHeader(std::string_view head, std::string& error) {
    // gzip: ID1 ID2 CM FLG MTIME(4) XFL OS, then the optional fields.
    constexpr unsigned kHcrc = 2, kExtra = 4, kName = 8, kComment = 16;
    if (head.size() < 10 || static_cast<unsigned char>(head[0]) != 0x1f ||
        static_cast<unsigned char>(head[1]) != 0x8b || head[2] != 8) {
        error = "not a gzip file";
        return std::nullopt;
    }
    const auto flags = static_cast<unsigned char>(head[3]);
    if (!(flags & kExtra) || head.size() < 12) {
        error = "a gzip file without dictzip's chunk table (made with gzip, not dictzip)";
        return std::nullopt;
    }
    const std::size_t extraLength = Little16(head, 10);
    std::size_t at = 12;
    if (head.size() < at + extraLength) {
        error = "the dictzip header is cut short";
        return std::nullopt;
    }
    std::optional<DictzipHeader> header;
    // Subfields: SI1 SI2 LEN(2) data; dictzip's is "RA": VER CHLEN CHCNT sizes.
    for (std::size_t sub = at; sub + 4 <= at + extraLength;) {
        const std::size_t length = Little16(head, sub + 2);
        if (sub + 4 + length > at + extraLength)
            break;
        if (head[sub] == 'R' && head[sub + 1] == 'A' && length >= 6) {
            const std::size_t version = Little16(head, sub + 4);
            const std::size_t chunkLength = Little16(head, sub + 6);
            const std::size_t count = Little16(head, sub + 8);
            // Six bytes of numbers and two per chunk must fit in the subfield, so 3 chunks need a
            // length of at least 12. This keeps the loop below inside `head`.
            if (version != 1 || chunkLength == 0 || count == 0 || 6 + 2 * count > length) {
                error = "dictzip's chunk table is damaged";
                return std::nullopt;
            }
            header = DictzipHeader{};
            header->chunkLength = chunkLength;
            for (std::size_t i = 0; i < count; ++i)
                header->chunkSizes.push_back(Little16(head, sub + 10 + 2 * i));
        }
        sub += 4 + length;
    }
    if (!header) {
        error = "a gzip file without dictzip's chunk table (made with gzip, not dictzip)";
        return std::nullopt;
    }
    at += extraLength;
    for (const unsigned field : {kName, kComment}) {
        if (!(flags & field))
            continue;
        const std::size_t end = head.find('\0', at);
        if (end == std::string_view::npos) {
            error = "the dictzip header is cut short";
            return std::nullopt;
        }
        at = end + 1;
    }
    if (flags & kHcrc)
        at += 2;
    if (at > head.size()) {
        error = "the dictzip header is cut short";
        return std::nullopt;
    }
    header->dataStart = at;
    return header;
}

std::optional<std::string> InflateChunk(std::string_view compressed, std::size_t limit,
                                        std::string& error) {
    z_stream stream{};
    // Negative window bits make zlib expect raw deflate data, without a zlib or gzip header around
    // each chunk.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        error = "zlib could not start";
        return std::nullopt;
    }
    std::string out(limit, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // dictzip ends each chunk with a full flush, so a chunk ends without a
    // stream end: inflating all of its input is success.
    const int status = inflate(&stream, Z_SYNC_FLUSH);
    // Input left over means that the chunk would give more than `limit` bytes or that its stream
    // ended early, so it counts as damage.
    const bool ok =
        (status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR) && stream.avail_in == 0;
    out.resize(out.size() - stream.avail_out);
    inflateEnd(&stream);
    if (!ok) {
        error = "a compressed chunk of the data is damaged";
        return std::nullopt;
    }
    return out;
}

DataFile::~DataFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// pread may return fewer bytes than asked, so the loop goes on until `size` bytes are there; an
// end of file before that is a failure. It leaves the file position alone, so concurrent reads do
// not disturb each other.
bool DataFile::ReadAt(std::uint64_t offset, std::size_t size, std::string& out) const {
    out.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(m_fd, out.data() + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// `fd` may be open even when a message comes back, as for a directory, so the caller closes it in
// both cases. The type is checked on the open descriptor, so it is the type of the very file that
// will be read.
std::string OpenRegularFile(const std::string& path, int& fd, struct stat& info) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    if (::fstat(fd, &info) != 0)
        return std::strerror(errno);
    if (!S_ISREG(info.st_mode))
        return "not a regular file";
    return {};
}

std::string DataFile::Open(const std::string& path) {
    struct stat info {};
    if (std::string error = OpenRegularFile(path, m_fd, info); !error.empty())
        return error;
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);
    m_compressed = path.size() > 3 && path.compare(path.size() - 3, 3, ".dz") == 0;
    if (!m_compressed) {
        m_limit = fileSize;
        return {};
    }
    // The header: 12 fixed bytes, the extra field (at most 64 KiB), a name
    // and a comment.
    std::string head;
    const std::size_t headSize =
        static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, 12 + 65535 + 8192));
    if (!ReadAt(0, headSize, head))
        return "cannot read the header";
    std::string error;
    auto header = ParseDictzipHeader(head, error);
    if (!header)
        return error;
    m_header = std::move(*header);
    std::uint64_t start = m_header.dataStart;
    // Chunks lie back to back: with data starting at 100 and sizes 30 and 50, the starts are 100
    // and 130 and the end is 180.
    for (const std::uint32_t size : m_header.chunkSizes) {
        m_chunkStarts.push_back(start);
        start += size;
    }
    if (start > fileSize)
        return "the compressed data is cut short (the file is " + std::to_string(fileSize) +
               " bytes, its chunk table says at least " + std::to_string(start) + ")";
    // The last chunk may hold less than a full chunk's bytes, so this can be too high; Read()
    // checks again after inflating.
    m_limit = static_cast<std::uint64_t>(m_header.chunkLength) * m_header.chunkSizes.size();
    return {};
}

// `chunk` must be an index into m_chunkStarts. The lock is not held while reading and inflating,
// so a slow chunk does not hold up cache hits of other threads.
std::optional<std::string> DataFile::Chunk(std::uint64_t chunk, std::string& error) const {
    constexpr std::size_t kCachedChunks = 8;
    {
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
            if (it->first == chunk) {
                m_cache.splice(m_cache.begin(), m_cache, it);
                return m_cache.front().second;
            }
    }
    std::string compressed;
    if (!ReadAt(m_chunkStarts[chunk], m_header.chunkSizes[chunk], compressed)) {
        error = "the compressed data is shorter than its chunk table says";
        return std::nullopt;
    }
    auto plain = InflateChunk(compressed, m_header.chunkLength, error);
    if (!plain)
        return std::nullopt;
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_cache.emplace_front(chunk, *plain);
    if (m_cache.size() > kCachedChunks)
        m_cache.pop_back();
    return plain;
}

std::optional<std::string> DataFile::Read(std::uint64_t offset, std::uint64_t size,
                                          std::string& error) const {
    // Subtracting from the limit, instead of adding offset and size, cannot overflow on huge
    // numbers from a damaged index.
    if (offset > m_limit || size > m_limit - offset) {
        error = "an entry past the end of the data";
        return std::nullopt;
    }
    if (size > kMaxEntry) {
        error = "an entry longer than " + std::to_string(kMaxEntry / 1024) + " KiB";
        return std::nullopt;
    }
    std::string out;
    if (!m_compressed) {
        if (!ReadAt(offset, static_cast<std::size_t>(size), out)) {
            error = "the data file is shorter than its index says";
            return std::nullopt;
        }
        return out;
    }
    const std::uint64_t chunkLength = m_header.chunkLength;
    const std::uint64_t first = offset / chunkLength;
    // With chunks of 1000 bytes, offset 2500 and size 700 need chunks 2 and 3, and `skip` is 500.
    // An empty range is set apart because offset + size - 1 would fall before it, or wrap at
    // offset 0.
    const std::uint64_t last = size == 0 ? first : (offset + size - 1) / chunkLength;
    std::string joined;
    for (std::uint64_t chunk = first; chunk <= last && chunk < m_chunkStarts.size(); ++chunk) {
        auto plain = Chunk(chunk, error);
        if (!plain)
            return std::nullopt;
        joined += *plain;
    }
    const std::uint64_t skip = offset - first * chunkLength;
    if (skip + size > joined.size()) {
        error = "an entry past the end of the data";
        return std::nullopt;
    }
    return joined.substr(static_cast<std::size_t>(skip), static_cast<std::size_t>(size));
}

} // namespace tolkoran::service::dict
