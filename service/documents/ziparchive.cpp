/*
 * Reads and rewrites zip archives wholly in memory through libzip, refusing unsuitable ones before
 * an entry is unpacked. Open copies the input into a libzip source, checks what the archive
 * records about its entries and fills m_names and m_sizes, whose positions are libzip's entry
 * indexes; Read and Replace look entries up through them. Replace just registers new content:
 * packing happens in Write, which closes the archive back into the same source and reads the
 * result from there. Write uses the archive up: m_zip is null afterwards, and a later Read,
 * Replace or Write fails.
 */
#include "service/documents/ziparchive.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tolkoran::service::documents {

namespace {

ZipError Damaged(const std::string& detail) {
    return {422, "The document is a damaged zip archive (" + detail + ")."};
}

// The text belongs to the error object, so it is copied into a string here; call this before
// zip_error_fini, which releases it.
std::string LibzipMessage(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    return text;
}

// Whole MiB, rounded down: 268435456 bytes give "256 MiB", and 1.5 MiB would show as "1 MiB".
std::string MiB(std::uint64_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

} // namespace

// Looks at the first four bytes alone; whether the rest is a usable archive is decided by
// ZipArchive::Open.
bool LooksLikeZip(std::string_view bytes) {
    // A local file header, or the end record of an empty archive.
    return bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' &&
           ((bytes[2] == 3 && bytes[3] == 4) || (bytes[2] == 5 && bytes[3] == 6));
}

bool SafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' ||
        name.find('\0') != std::string_view::npos)
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;
    std::size_t start = 0;
    // Both slashes separate components: "a\..\b" is split into "a" and then "..", which is
    // refused, while "a..b" is a single component and passes. A trailing slash, as in "a/", leaves
    // an empty last component, which is allowed.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::unique_ptr<ZipArchive> ZipArchive::Open(std::string_view bytes, const ZipLimits& limits,
                                             ZipError& error) {
    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    zip_error_t zerror;
    zip_error_init(&zerror);
    // libzip (1.7) frees the buffer a source was made from once the archive
    // is written back into it, so the source gets a copy of its own.
    void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
    // An empty input still gets a one-byte buffer, because malloc(0) may return null and a null
    // copy counts as a failure below.
    if (copy && !bytes.empty())
        std::memcpy(copy, bytes.data(), bytes.size());
    archive->m_source =
        copy ? zip_source_buffer_create(copy, bytes.size(), 1, &zerror) : nullptr;
    if (!archive->m_source) {
        std::free(copy);
        error = Damaged(LibzipMessage(&zerror));
        zip_error_fini(&zerror);
        return nullptr;
    }
    // The source owns the copy now (and frees it with itself).
    // NOLINTNEXTLINE(clang-analyzer-unix.Malloc)
    archive->m_zip = zip_open_from_source(archive->m_source, ZIP_CHECKCONS, &zerror);
    if (!archive->m_zip) {
        error = Damaged(LibzipMessage(&zerror));
        zip_error_fini(&zerror);
        return nullptr; // the source is still ours alone
    }
    // Kept past zip_close, so that the written archive can be read from it.
    zip_source_keep(archive->m_source);
    zip_error_fini(&zerror);
    const zip_int64_t count = zip_get_num_entries(archive->m_zip, 0);
    // The limit itself is allowed: with the default of 10000 entries, the 10001st causes the
    // refusal.
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
        error = {422, "The document holds more than " + std::to_string(limits.maxEntries) +
                          " files; it is refused as a possible zip bomb."};
        return nullptr;
    }
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive->m_zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
            error = Damaged("an entry cannot be read");
            return nullptr;
        }
        const std::string name = stat.name;
        if (!SafeEntryName(name)) {
            error = {422, "The document holds a file named \"" + name +
                              "\", which points outside the document; it is refused."};
            return nullptr;
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            error = {422, "The document is encrypted (protected by a password); remove the "
                          "password and send it again."};
            return nullptr;
        }
        total += stat.size;
        // The single size is tested as well as the sum because the sum could wrap around: a
        // recorded size near 2^64 added to a small total may come out small again. These are the
        // sizes the archive claims; Read holds the real data to them.
        if (stat.size > limits.maxUnpacked || total > limits.maxUnpacked) {
            error = {422, "The document unpacks to more than " + MiB(limits.maxUnpacked) +
                              "; it is refused as a possible zip bomb."};
            return nullptr;
        }
        // Both lists grow together and no entry is skipped, so position i here is libzip's index
        // i. Read and Replace depend on that.
        archive->m_names.push_back(name);
        archive->m_sizes.push_back(stat.size);
    }
    return archive;
}

// Gives up whatever is still held. After Open, zip_discard drops the archive with its unwritten
// changes and zip_source_free drops the reference taken by zip_source_keep; after Write or a
// failed opening, m_zip is null and the source alone is left. m_replacements is destroyed after
// this body, so its buffers outlast the archive that refers to them.
ZipArchive::~ZipArchive() {
    if (m_zip)
        zip_discard(m_zip);
    if (m_source)
        zip_source_free(m_source);
}

// A linear search by exact, case-sensitive name; when two entries share a name, the first one is
// found.
long long ZipArchive::Index(std::string_view name) const {
    const auto it = std::find(m_names.begin(), m_names.end(), name);
    return it == m_names.end() ? -1 : static_cast<long long>(it - m_names.begin());
}

bool ZipArchive::Has(std::string_view name) const {
    return Index(name) >= 0;
}

bool ZipArchive::Read(std::string_view name, std::string& content, ZipError& error) {
    const long long index = Index(name);
    if (index < 0 || !m_zip) {
        error = Damaged("no entry " + std::string(name));
        return false;
    }
    const std::uint64_t size = m_sizes[static_cast<std::size_t>(index)];
    zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        error = Damaged(std::string(name) + ": " + zip_strerror(m_zip));
        return false;
    }
    // Open has already held this size to maxUnpacked, so the allocation is bounded. On failure the
    // buffer may be left partly filled, so callers must go by the return value.
    content.assign(static_cast<std::size_t>(size), '\0');
    std::uint64_t got = 0;
    bool ok = true;
    // One byte more than recorded must not come: the recorded size is what
    // the limits were checked against.
    char extra;
    while (got < size) {
        const zip_int64_t n = zip_fread(file, content.data() + got, size - got);
        if (n <= 0) {
            ok = false;
            break;
        }
        got += static_cast<std::uint64_t>(n);
    }
    // At the end of the data the result must be exactly 0. Both a surplus byte (1) and a read
    // error (-1) make the entry fail.
    if (ok && zip_fread(file, &extra, 1) != 0)
        ok = false;
    if (!ok)
        error = Damaged(std::string(name) + ": " + zip_file_strerror(file));
    zip_fclose(file);
    return ok;
}

bool ZipArchive::Replace(std::string_view name, std::string content, ZipError& error) {
    const long long index = Index(name);
    if (index < 0 || !m_zip) {
        error = Damaged("no entry " + std::string(name));
        return false;
    }
    // libzip is told not to free or copy this data (last argument 0) and reads it in zip_close.
    // Each string sits in its own heap object so that its address stays put when the vector grows;
    // a short string held directly in the vector would move its characters.
    m_replacements.push_back(std::make_unique<std::string>(std::move(content)));
    const std::string& data = *m_replacements.back();
    zip_source_t* source = zip_source_buffer(m_zip, data.data(), data.size(), 0);
    // libzip takes over the source when the replacement succeeds; after a failure it is still ours
    // and must be freed here.
    if (!source || zip_file_replace(m_zip, static_cast<zip_uint64_t>(index), source, 0) != 0) {
        if (source)
            zip_source_free(source);
        error = {500, "The translated document cannot be packed: " +
                          std::string(zip_strerror(m_zip)) + "."};
        return false;
    }
    return true;
}

bool ZipArchive::Write(std::string& out, ZipError& error) {
    if (!m_zip) {
        error = {500, "The translated document cannot be packed twice."};
        return false;
    }
    // Written back into the buffer source, which then holds the new archive.
    if (zip_close(m_zip) != 0) {
        error = {500, "The translated document cannot be packed: " +
                          std::string(zip_strerror(m_zip)) + "."};
        // A failed zip_close leaves the archive open, so it is discarded here, and m_zip is
        // cleared to keep the destructor from discarding it again.
        zip_discard(m_zip);
        m_zip = nullptr;
        return false;
    }
    m_zip = nullptr;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(m_source, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        zip_source_open(m_source) != 0) {
        error = {500, "The translated document cannot be read back after packing."};
        return false;
    }
    out.assign(static_cast<std::size_t>(stat.size), '\0');
    std::uint64_t got = 0;
    while (got < stat.size) {
        const zip_int64_t n = zip_source_read(m_source, out.data() + got, stat.size - got);
        if (n <= 0)
            break;
        got += static_cast<std::uint64_t>(n);
    }
    zip_source_close(m_source);
    // The loop above also ends on a read error or an early end, so a short count is what tells a
    // failure from a complete copy.
    if (got != stat.size) {
        error = {500, "The translated document cannot be read back after packing."};
        return false;
    }
    return true;
}

} // namespace tolkoran::service::documents
