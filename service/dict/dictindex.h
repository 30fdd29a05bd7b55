// The index of a dictd-format dictionary: one line per headword,
// "headword TAB offset TAB size" (some tools add a fourth column, the
// headword as written), sorted so that dictd can binary-search it. Offset
// and size are numbers in dictd's base 64 and point into the data file.
// The index is never read whole: lookups binary-search it where it lies.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service::dict {

// dictd's base 64 number ("A".."Z" "a".."z" "0".."9" "+" "/", most
// significant digit first); nothing for an empty, overlong or bad one.
std::optional<std::uint64_t> DecodeNumber(std::string_view digits);

// A headword folded the way dictfmt folds it for a UTF-8 dictionary that
// does not keep all characters: lower case, and only letters, digits and
// spaces kept. Bytes that are not UTF-8 are dropped.
std::string FoldHeadword(std::string_view word);

// `word` in lower case (UTF-8; bytes that are not UTF-8 are dropped).
std::string LowerCase(std::string_view word);

struct IndexEntry {
    std::string headword;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// How the headwords are written, from the index's "00-database-..." lines.
struct IndexFlags {
    bool utf8 = false;     // UTF-8 headwords, folded by dictfmt unless allChars
    bool allChars = false; // headwords kept as written
};

// A lookup over an index's bytes (the file mapped, or a test's string).
// Every line is checked when it is read; a damaged index gives an error,
// never a read outside the bytes. Thread-safe: it only reads.
class IndexView {
public:
    explicit IndexView(std::string_view bytes);

    // Checks what a lookup relies on: the flags, and lines spread over the
    // whole index well-formed and in order. Empty when usable, else why not.
    std::string Check(std::uint64_t dataLimit) const;

    IndexFlags Flags() const { return m_flags; }

    // The query as this index writes its headwords (folded or as it is).
    std::string Key(std::string_view word) const;

    // The entries whose headword equals `key` (from Key()), in index order.
    // On damage found on the way (a bad line, lines out of order, an
    // offset past `dataLimit`), `error` says what and nothing is found.
    std::vector<IndexEntry> Find(std::string_view key, std::uint64_t dataLimit,
                                 std::string& error) const;

    // Calls `visit` with each well-formed line's entry, in index order;
    // stops at the first damaged line, with `error` saying what.
    void ForEach(std::uint64_t dataLimit, const std::function<void(const IndexEntry&)>& visit,
                 std::string& error) const;

    // The number of bytes of the index.
    std::size_t Size() const { return m_bytes.size(); }

private:
    std::string_view LineAt(std::size_t start) const;
    std::size_t LineStartBefore(std::size_t pos) const;
    std::optional<IndexEntry> Parse(std::string_view line, std::uint64_t dataLimit,
                                    std::string& error) const;

    std::string_view m_bytes;
    IndexFlags m_flags;
};

// An index file mapped into memory. A file that shrinks while mapped would
// fault on access, so Stale() is asked before each lookup.
class IndexFile {
public:
    IndexFile() = default;
    IndexFile(const IndexFile&) = delete;
    IndexFile& operator=(const IndexFile&) = delete;
    ~IndexFile();

    // Empty when mapped, else why not.
    std::string Open(const std::string& path);
    const IndexView& View() const { return m_view; }
    // True when the file on disk is no longer the one mapped, or it changed
    // size: a dictionary updated or removed meanwhile.
    bool Stale() const;
    // Lets go of the pages read so far (they stay in the page cache): a
    // check or a scan touches many more than lookups do.
    void Release() const;

private:
    std::string m_path;
    int m_fd = -1;
    void* m_map = nullptr;
    std::size_t m_size = 0;
    std::uint64_t m_inode = 0;
    std::uint64_t m_device = 0;
    IndexView m_view{{}};
};

} // namespace tolkoran::service::dict
