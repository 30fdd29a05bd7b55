/*
 * Carries a document's markup around the engine by rewriting the blanks of its stream. One walker
 * splits the stream into blanks and text, and each rewriting step supplies what to do with either.
 * Stored blocks must be inlined before blanks are held, since a held reference is no longer
 * visible in the stream. Holding and restoring share the `held` vector: a placeholder's number is
 * its blank's index there, so the vector must reach the restoring step unchanged.
 */
#include "service/documents/stream.h"

#include <algorithm>
#include <cstring>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolkoran::service::documents {

namespace {

// Calls `blank` with each blank of a stream (brackets included) and `text`
// with each run between them (escapes included), in order.
template <typename Blank, typename Text>
void Walk(std::string_view stream, Blank blank, Text text) {
    std::size_t run = 0, i = 0;
    while (i < stream.size()) {
        if (stream[i] == '\\') {
            // Skips the escaped character, so that "\[" opens no blank. A trailing backslash takes
            // `i` one past the end, which the loop condition and the final run both allow for.
            i += 2;
        } else if (stream[i] == '[') {
            if (i > run)
                text(stream.substr(run, i - run));
            const std::size_t end = BlankEnd(stream, i);
            blank(stream.substr(i, end - i));
            i = run = end;
        } else {
            ++i;
        }
    }
    if (run < stream.size())
        text(stream.substr(run));
}

// What the reformatters read back from an escape inside a blank (each of
// them undoes at least these, and leaves other backslashes as written).
constexpr std::string_view kBlankEscaped = "\\/[]^$@";

// The number of a placeholder blank ("[12]") below `count`, if it is one.
std::optional<std::size_t> PlaceholderIndex(std::string_view blank, std::size_t count) {
    // A leading zero is refused, so each index has one spelling: "[0]" and "[10]" can match,
    // "[01]" and "[]" cannot.
    if (blank.size() < 3 || blank.back() != ']' || (blank[1] == '0' && blank.size() > 3))
        return std::nullopt;
    std::size_t index = 0;
    const char* last = blank.data() + blank.size() - 1;
    const auto [end, error] = std::from_chars(blank.data() + 1, last, index);
    // The number must reach exactly to the bracket, which rules out "[12x]"; one too large for
    // size_t comes back as an error.
    if (error != std::errc() || end != last || index >= count)
        return std::nullopt;
    return index;
}

} // namespace

std::string Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

std::optional<std::string> TakeStoredBlock(std::string_view reference, std::string_view folder) {
    // tmpnam's names: the folder, "file" and six letters or digits.
    const std::string prefix = std::string(P_tmpdir) + "/file";
    if (reference.empty() || reference[0] != '@')
        return std::nullopt;
    const std::string named(reference.substr(1));
    // With the exact length and only letters and digits, the name can hold no slash or dot and so
    // stays directly in the folder.
    if (named.size() != prefix.size() + 6 || named.compare(0, prefix.size(), prefix) != 0 ||
        !std::all_of(named.begin() + static_cast<std::ptrdiff_t>(prefix.size()), named.end(),
                     [](unsigned char c) { return std::isalnum(c); }))
        return std::nullopt;
    // The same name in the folder that was the deformatter's /tmp.
    const std::string path = std::string(folder) + named.substr(std::strlen(P_tmpdir));
    // O_NONBLOCK keeps the open from waiting for a writer if the name is a FIFO; the check on the
    // open descriptor then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Only the service's own regular files: the deformatter runs as its user.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    ::unlink(path.c_str());
    // `n` still holds the last read's result: 0 at the end of the file, negative on an error. By
    // then the file is gone, so the block cannot be asked for again.
    if (n < 0)
        return std::nullopt;
    return content;
}

bool InlineStoredBlocks(std::string& stream, std::string_view folder) {
    if (stream.find("[@") == std::string::npos)
        return true;
    bool ok = true;
    std::string out;
    out.reserve(stream.size());
    Walk(
        stream,
        [&](std::string_view blank) {
            if (blank.size() < 2 || blank[1] != '@') {
                out.append(blank);
                return;
            }
            // A blank that the stream's end cuts off has no "]" to strip, so only its "[" is
            // removed.
            const std::string_view inner =
                blank.substr(1, blank.size() - (blank.back() == ']' ? 2 : 1));
            const std::optional<std::string> block = TakeStoredBlock(Unescaped(inner), folder);
            if (!block) {
                // The walk goes on so that the remaining files are removed as well. The failed
                // blank is left out of the result, so a stream that comes with false is
                // incomplete.
                ok = false;
                return;
            }
            out += '[';
            for (const char c : *block) {
                // A block </p> therefore enters the stream as [<\/p>], and a "]" in it cannot end
                // the blank early.
                if (kBlankEscaped.find(c) != std::string_view::npos)
                    out += '\\';
                out += c;
            }
            out += ']';
        },
        [&](std::string_view text) { out.append(text); });
    stream = std::move(out);
    return ok;
}

std::string HoldBlanks(std::string_view stream, std::vector<std::string>& held) {
    std::string out;
    out.reserve(stream.size() / 2);
    Walk(
        stream,
        [&](std::string_view blank) {
            if (blank == "[]") {
                out.append(blank);
                return;
            }
            // The number is taken before the blank is added, so it equals its index. A document
            // blank that itself reads "[3]" is held like the others and cannot be mistaken for a
            // placeholder.
            out.append("[").append(std::to_string(held.size())).append("]");
            held.emplace_back(blank);
        },
        [&](std::string_view text) { out.append(text); });
    return out;
}

std::string RestoreBlanks(std::string_view stream, const std::vector<std::string>& held) {
    enum : unsigned char { kMissing, kPresent, kWritten };
    std::vector<unsigned char> state(held.size(), kMissing);
    std::size_t size = stream.size();
    for (const std::string& blank : held)
        size += blank.size();
    // This first pass only notes which placeholders survived; without it the second could not tell
    // a dropped one from one that comes later.
    Walk(
        stream,
        [&](std::string_view blank) {
            if (const auto index = PlaceholderIndex(blank, held.size()))
                state[*index] = kPresent;
        },
        [](std::string_view) {});
    std::string out;
    out.reserve(size);
    std::size_t checked = 0; // the blanks before it that went missing are written
    const auto writeMissing = [&](std::size_t upTo) {
        for (; checked < upTo; ++checked)
            if (state[checked] == kMissing) {
                out += held[checked];
                state[checked] = kWritten;
            }
    };
    Walk(
        stream,
        [&](std::string_view blank) {
            const auto index = PlaceholderIndex(blank, held.size());
            if (!index) {
                out.append(blank);
            } else if (state[*index] != kWritten) {
                // Dropped blanks with lower numbers go first. With three held and "[2] x [0]"
                // left, 1 is missing, so the result is blank 1, blank 2, " x " and blank 0.
                writeMissing(*index);
                out += held[*index];
                state[*index] = kWritten;
            }
        },
        [&](std::string_view text) { out.append(text); });
    // Writes the dropped blanks that no later placeholder has brought out, which is all of them if
    // the engine kept none.
    writeMissing(held.size());
    return out;
}

} // namespace tolkoran::service::documents
