// Zip-based documents (OpenDocument, Office Open XML) unpacked and packed in
// memory with libzip. Opening checks the whole archive before anything is
// read from it: its structure, the number of entries and their unpacked
// size (against zip bombs), names that could leave a folder, encryption.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using zip_t = struct zip;
using zip_source_t = struct zip_source;

namespace tolkoran::service::documents {

struct ZipLimits {
    std::size_t maxEntries = 10000;
    std::uint64_t maxUnpacked = 256ull * 1024 * 1024; // all entries together, in bytes
};

// Why an archive cannot be used; the message is a sentence for the user.
struct ZipError {
    int status = 0; // 0: none; otherwise the 4xx to answer with
    std::string message;
    explicit operator bool() const { return status != 0; }
};

bool LooksLikeZip(std::string_view bytes);

class ZipArchive {
public:
    // Opens the archive in `bytes` (copied). Null, with
    // `error` set, when the archive is damaged, over the limits, holds an
    // unsafe name or an encrypted entry.
    static std::unique_ptr<ZipArchive> Open(std::string_view bytes, const ZipLimits& limits,
                                            ZipError& error);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The entries' names in the archive's order.
    const std::vector<std::string>& Names() const { return m_names; }
    bool Has(std::string_view name) const;

    // An entry's content, at most its recorded size (a longer or corrupt
    // entry is an error).
    bool Read(std::string_view name, std::string& content, ZipError& error);
    // Gives an entry new content; its name and place stay.
    bool Replace(std::string_view name, std::string content, ZipError& error);
    // The archive with its replaced entries; the others are copied as they
    // were, without unpacking them. The archive cannot be used afterwards.
    bool Write(std::string& out, ZipError& error);

private:
    ZipArchive() = default;
    long long Index(std::string_view name) const;

    zip_source_t* m_source = nullptr;
    zip_t* m_zip = nullptr;
    std::vector<std::string> m_names;
    std::vector<std::uint64_t> m_sizes;
    std::vector<std::unique_ptr<std::string>> m_replacements; // kept until written
};

// Whether an entry name stays inside the folder it is unpacked into: not
// absolute ("/x", "\x", "C:x"), no ".." component, no NUL.
bool SafeEntryName(std::string_view name);

} // namespace tolkoran::service::documents
