// Zip archives made in memory with libzip for the document tests: chosen
// names, contents, encryption, and entries of zeros produced while packing
// (a zip bomb without holding its unpacked size).
#pragma once

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zipfixture {

// The order of the members matters: the package helpers at the end fill them by position.
struct Entry {
    std::string name;
    std::string content;
    // Any value but 0 makes Make ignore `content`.
    std::uint64_t zeros = 0;   // instead of `content`: this many zero bytes
    bool encrypted = false;    // AES-256 with the password "secret"
    bool stored = false;       // not compressed (the OpenDocument "mimetype")
};

namespace detail {

// Reading position of one entry of zeros. Make allocates it and ZeroSource deletes it when libzip
// frees the source.
struct Zeros {
    std::uint64_t size, done = 0;
};

// The callback libzip drives with one command at a time; what `data` points to and what the result
// means depend on `cmd`.
inline zip_int64_t ZeroSource(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* zeros = static_cast<Zeros*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        // Starting over on each open lets the source be read more than once.
        zeros->done = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // With size 10 and a `len` of 4 the reads return 4, 4, 2 and then 0, which tells libzip
        // the data has ended.
        const zip_uint64_t n = std::min<zip_uint64_t>(len, zeros->size - zeros->done);
        std::memset(data, 0, n);
        zeros->done += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = zeros->size;
        // libzip takes the size into account only when its bit is set in `valid`.
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return 2 * sizeof(int);
    case ZIP_SOURCE_FREE:
        delete zeros;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list of commands is variadic and ends at the -1.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        return -1;
    }
}

} // namespace detail

// The archive's bytes; empty when libzip refused something.
inline std::string Make(const std::vector<Entry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive)
        return {};
    // zip_close and zip_discard drop the archive's own reference to the buffer; this extra one
    // keeps the finished bytes readable afterwards.
    zip_source_keep(buffer);
    bool ok = true;
    for (const Entry& entry : entries) {
        // The content is not copied, so `entries` must stay alive until zip_close has read it.
        zip_source_t* source =
            entry.zeros ? zip_source_function(archive, detail::ZeroSource,
                                               new detail::Zeros{entry.zeros})
                        : zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        // A name already in the archive is refused with -1, and Make then returns an empty string.
        const zip_int64_t index =
            source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            ok = false;
            break;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        if (entry.stored)
            zip_set_file_compression(archive, i, ZIP_CM_STORE, 0);
        // Fails when libzip was built without AES; the whole archive is then given up.
        if (entry.encrypted && zip_file_set_encryption(archive, i, ZIP_EM_AES_256, "secret") != 0)
            ok = false;
    }
    std::string out;
    // The sources are read, packed and encrypted only in zip_close. If it fails or is skipped, the
    // archive is still open and has to be discarded.
    if (!ok || zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        return {};
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        out.resize(stat.size);
        const zip_int64_t n = zip_source_read(buffer, out.data(), stat.size);
        // Cuts the string to what was really read; a read error, which is negative, leaves it
        // empty.
        out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

// Minimal packages with the parts that name their format.
inline std::vector<Entry> Odt(const std::string& content) {
    // OpenDocument wants "mimetype" as the first entry and uncompressed, hence its place and the
    // final true.
    return {{"mimetype", "application/vnd.oasis.opendocument.text", 0, false, true},
            {"content.xml", content},
            {"META-INF/manifest.xml", "<manifest:manifest/>"}};
}
// `document` goes in as the raw XML of the part; the fields left out keep their defaults, so both
// parts are compressed and unencrypted.
inline std::vector<Entry> Docx(const std::string& document) {
    return {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", document}};
}

} // namespace zipfixture
