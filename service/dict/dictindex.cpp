/*
 * Looks up headwords in a sorted, tab-separated index by binary search on its raw bytes, without
 * parsing it as a whole. IndexFile maps the file and hands the bytes to an IndexView, whose
 * constructor first finds out from the index itself how headwords are compared. Key() brings a
 * word into that form for Find(), which returns entries whose offsets and sizes refer to the data
 * file. Check() samples the order that the search relies on. The view points into the mapping, so
 * it is usable only as long as the IndexFile lives.
 */
#include "service/dict/dictindex.h"

#include "service/dict/dictdata.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwctype>
#include <fcntl.h>
#include <locale.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolkoran::service::dict {

namespace {

// No index line of a real dictionary comes near this; a longer one (or a
// file without line breaks) is damage, and bounds each step of a search.
constexpr std::size_t kMaxLine = 128 * 1024;
// How many entries one headword may have before the rest are left out.
constexpr std::size_t kMaxEntries = 64;
// Lines checked by Check(), spread evenly over the index.
constexpr std::size_t kSamples = 512;

int DigitValue(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// The UTF-8 locale for folding: towlower and iswalnum on code points,
// without touching the process's own locale.
locale_t Utf8Locale() {
    // Made once, on the first call, and kept for the life of the process. It is null where the
    // system has no C.UTF-8 locale, so callers test it before use.
    static const locale_t locale = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return made;
    }();
    return locale;
}

// One code point from `text` at `i` (advanced past it); -1 for a byte that
// does not start a well-formed sequence (skipped on its own).
long NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    int length = 0;
    long code = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        ++i;
        return -1;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return -1;
    }
    // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC. A broken sequence costs
    // only its first byte, so a good character right after it is still read.
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += static_cast<std::size_t>(length);
    return code;
}

void AppendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool AsciiSpaceAlnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '\f' || c == '\v' || c == '\r';
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// An old 8-bit index (neither flag): dictd compares only letters, digits
// and spaces, ASCII case folded.
std::string FoldAscii(std::string_view word) {
    std::string out;
    for (const char c : word)
        if (AsciiSpaceAlnum(static_cast<unsigned char>(c)))
            out += AsciiLower(c);
    return out;
}

std::string_view Headword(std::string_view line) {
    return line.substr(0, line.find('\t'));
}

} // namespace

std::optional<std::uint64_t> DecodeNumber(std::string_view digits) {
    // 10 digits hold 60 bits, more than any file has.
    if (digits.empty() || digits.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c);
        if (digit < 0)
            return std::nullopt;
        // The most significant digit comes first: "BA" is 1 * 64 + 0 = 64.
        value = value * 64 + static_cast<std::uint64_t>(digit);
    }
    return value;
}

// Drops punctuation and malformed bytes and lowers the rest, so "Don't" becomes "dont". Without
// the locale, characters beyond ASCII stay as they are, capitals and punctuation included.
std::string FoldHeadword(std::string_view word) {
    const locale_t locale = Utf8Locale();
    std::string out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < word.size();) {
        const long code = NextCodePoint(word, i);
        if (code < 0)
            continue;
        if (code < 0x80) {
            if (AsciiSpaceAlnum(static_cast<unsigned char>(code)) || code == '\t' || code == '\n')
                out += AsciiLower(static_cast<char>(code));
            continue;
        }
        if (!locale) {
            AppendUtf8(out, static_cast<unsigned long>(code));
            continue;
        }
        const auto wide = static_cast<wint_t>(code);
        if (iswalnum_l(wide, locale) || iswspace_l(wide, locale))
            AppendUtf8(out, static_cast<unsigned long>(towlower_l(wide, locale)));
    }
    return out;
}

// Unlike FoldHeadword() this keeps punctuation, so "Don't" becomes "don't"; malformed bytes are
// dropped here too. Without the locale only ASCII letters are lowered.
std::string LowerCase(std::string_view word) {
    const locale_t locale = Utf8Locale();
    std::string out;
    for (std::size_t i = 0; i < word.size();) {
        const long code = NextCodePoint(word, i);
        if (code < 0)
            continue;
        const auto wide = static_cast<wint_t>(code);
        AppendUtf8(out, locale ? static_cast<unsigned long>(towlower_l(wide, locale))
                               : static_cast<unsigned long>(
                                     code < 0x80 ? AsciiLower(static_cast<char>(code)) : code));
    }
    return out;
}

// The flags are headwords of the index itself; both dictfmt's spelling and
// its folded form are asked for. Before they are known the index is
// searched byte by byte, which is how an index with them is sorted.
IndexView::IndexView(std::string_view bytes) : m_bytes(bytes), m_flags{true, true} {
    std::string ignored;
    const auto has = [&](std::string_view written, std::string_view folded) {
        // With UINT64_MAX as the limit no decoded number is out of range, so a flag line is found
        // whatever it points at; an error counts as not found.
        return !Find(written, UINT64_MAX, ignored).empty() ||
               !Find(folded, UINT64_MAX, ignored).empty();
    };
    const bool utf8 = has("00-database-utf8", "00databaseutf8");
    const bool allChars = has("00-database-allchars", "00databaseallchars");
    m_flags = {utf8, allChars};
}

std::string IndexView::Key(std::string_view word) const {
    if (m_flags.allChars)
        return std::string(word);
    if (m_flags.utf8)
        return FoldHeadword(word);
    return FoldAscii(word);
}

std::string_view IndexView::LineAt(std::size_t start) const {
    // The line comes without its newline, so callers add size() + 1 to reach the next one. After a
    // last line without a newline that is one past the end, which their loops take as the end.
    const std::size_t end = m_bytes.find('\n', start);
    return m_bytes.substr(start,
                          end == std::string_view::npos ? m_bytes.size() - start : end - start);
}

std::size_t IndexView::LineStartBefore(std::size_t pos) const {
    // Going back stops after kMaxLine bytes, so the result may lie inside a line. Callers check
    // that the byte before it is a newline.
    const std::size_t floor = pos > kMaxLine ? pos - kMaxLine : 0;
    while (pos > floor && m_bytes[pos - 1] != '\n')
        --pos;
    return pos;
}

std::optional<IndexEntry> IndexView::Parse(std::string_view line, std::uint64_t dataLimit,
                                           std::string& error) const {
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) {
        error = "an index line without its offset and size";
        return std::nullopt;
    }
    std::size_t tab3 = line.find('\t', tab2 + 1);
    if (tab3 == std::string_view::npos)
        tab3 = line.size();
    // A line with the columns "cat", "BA" and "U" gives offset 64 and size 20.
    const auto offset = DecodeNumber(line.substr(tab1 + 1, tab2 - tab1 - 1));
    const auto size = DecodeNumber(line.substr(tab2 + 1, tab3 - tab2 - 1));
    if (!offset || !size) {
        error = "an index line whose offset or size is not a base 64 number";
        return std::nullopt;
    }
    if (*offset > dataLimit || *size > dataLimit - *offset) {
        error = "an index line pointing past the end of the data";
        return std::nullopt;
    }
    // The fourth column, where there is one, is the headword as written.
    const std::string_view written =
        tab3 < line.size() ? line.substr(tab3 + 1) : line.substr(0, tab1);
    return IndexEntry{std::string(written), *offset, *size};
}

// `key` must already be in the form Key() gives; only the headwords are folded here, and only in
// an old 8-bit index. No match gives an empty result and leaves `error` alone, so a caller that
// starts with it empty can tell that from damage.
std::vector<IndexEntry> IndexView::Find(std::string_view key, std::uint64_t dataLimit,
                                        std::string& error) const {
    std::vector<IndexEntry> found;
    const bool folding = !m_flags.utf8 && !m_flags.allChars;
    const auto compare = [&](std::string_view headword) {
        if (!folding)
            return headword.compare(key);
        return std::string_view(FoldAscii(headword)).compare(key);
    };
    // The first line whose headword is not below the key.
    std::size_t low = 0;
    std::size_t high = m_bytes.size();
    // `low` is a line start or past the end, and the lines before it are below the key; `high` is
    // the end or a line not below it. Take three lines of 6 bytes for a, b and c and the key b:
    // position 9 goes back to 6, so high = 6; position 3 goes back to 0, so low = 6, the line of
    // b.
    while (low < high) {
        const std::size_t mid = std::max(low, LineStartBefore(low + (high - low) / 2));
        const std::size_t midEnd = mid + LineAt(mid).size();
        if (midEnd - mid > kMaxLine) {
            error = "an index line longer than " + std::to_string(kMaxLine / 1024) + " KiB";
            return {};
        }
        // The step back was cut off at kMaxLine, so `mid` lies inside a line and what stands there
        // is no headword to compare.
        if (mid > 0 && m_bytes[mid - 1] != '\n') {
            error = "an index line longer than " + std::to_string(kMaxLine / 1024) + " KiB";
            return {};
        }
        if (compare(Headword(LineAt(mid))) < 0)
            low = midEnd + 1;
        else
            high = mid;
    }
    // Equal headwords stand together in a sorted index, and the search stops at the first of them.
    // One bad line discards those already found.
    for (std::size_t at = low; at < m_bytes.size() && found.size() < kMaxEntries;) {
        const std::string_view line = LineAt(at);
        if (line.size() > kMaxLine || compare(Headword(line)) != 0)
            break;
        auto entry = Parse(line, dataLimit, error);
        if (!entry)
            return {};
        found.push_back(std::move(*entry));
        at += line.size() + 1;
    }
    return found;
}

// Goes on in file order until the first bad line, so `visit` may have been called for earlier
// entries when `error` is set. Blank lines are passed over, where Check() refuses them.
void IndexView::ForEach(std::uint64_t dataLimit,
                        const std::function<void(const IndexEntry&)>& visit,
                        std::string& error) const {
    for (std::size_t at = 0; at < m_bytes.size();) {
        const std::string_view line = LineAt(at);
        if (line.size() > kMaxLine) {
            error = "an index line longer than " + std::to_string(kMaxLine / 1024) + " KiB";
            return;
        }
        if (!line.empty()) {
            auto entry = Parse(line, dataLimit, error);
            if (!entry)
                return;
            visit(*entry);
        }
        at += line.size() + 1;
    }
}

// An empty result means that the sampled lines are sound and in order among themselves, not that
// every line is.
std::string IndexView::Check(std::uint64_t dataLimit) const {
    if (m_bytes.empty())
        return "the index is empty";
    const bool folding = !m_flags.utf8 && !m_flags.allChars;
    std::string previous;
    bool first = true;
    std::size_t lastStart = SIZE_MAX;
    for (std::size_t i = 0; i < kSamples; ++i) {
        // The product is taken in at least 64 bits. In an index of 1024 bytes the positions are 2
        // apart, so many fall in one line, and lastStart skips the repeats.
        std::size_t start = LineStartBefore(static_cast<std::size_t>(
            static_cast<unsigned long long>(m_bytes.size()) * i / kSamples));
        if (start > 0 && m_bytes[start - 1] != '\n')
            return "an index line longer than " + std::to_string(kMaxLine / 1024) + " KiB";
        if (start == lastStart)
            continue;
        lastStart = start;
        const std::string_view line = LineAt(start);
        if (line.size() > kMaxLine)
            return "an index line longer than " + std::to_string(kMaxLine / 1024) + " KiB";
        if (line.empty())
            return "an empty index line";
        std::string error;
        if (!Parse(line, dataLimit, error))
            return error;
        std::string headword(Headword(line));
        // The order must hold in the form Find() compares; an old 8-bit index need not be sorted
        // by its raw bytes. Equal headwords are in order.
        if (folding)
            headword = FoldAscii(headword);
        if (!first && headword < previous)
            return "the index is not sorted";
        first = false;
        previous = std::move(headword);
    }
    return {};
}

IndexFile::~IndexFile() {
    if (m_map)
        ::munmap(m_map, m_size);
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string IndexFile::Open(const std::string& path) {
    m_path = path;
    struct stat info {};
    if (std::string error = OpenRegularFile(path, m_fd, info); !error.empty())
        return error;
    if (info.st_size <= 0)
        return "the index is empty";
    m_size = static_cast<std::size_t>(info.st_size);
    m_inode = info.st_ino;
    m_device = info.st_dev;
    void* map = ::mmap(nullptr, m_size, PROT_READ, MAP_SHARED, m_fd, 0);
    if (map == MAP_FAILED)
        return std::strerror(errno);
    m_map = map;
    // Lookups touch a few pages here and there.
    ::madvise(m_map, m_size, MADV_RANDOM);
    m_view = IndexView(std::string_view(static_cast<const char*>(m_map), m_size));
    return {};
}

// Lets the kernel take back the pages; the mapping and m_view stay valid, and the next access
// reads from the file again.
void IndexFile::Release() const {
    if (m_map)
        ::madvise(m_map, m_size, MADV_DONTNEED);
}

// True also for a file never opened. The size is taken from the open descriptor, which notices a
// file cut or extended in place; inode and device are compared by path, which notices a file put
// in its place.
bool IndexFile::Stale() const {
    struct stat open {};
    struct stat onDisk {};
    if (m_fd < 0 || ::fstat(m_fd, &open) != 0 || static_cast<std::size_t>(open.st_size) != m_size)
        return true;
    if (::stat(m_path.c_str(), &onDisk) != 0)
        return true;
    return onDisk.st_ino != m_inode || onDisk.st_dev != m_device;
}

} // namespace tolkoran::service::dict
