// Zip handling and format detection of the document code: any bytes, as a
// document with any of the names, are told apart or refused with a 4xx and
// a reason; an archive that opens can be read whole within its recorded
// sizes, rewritten in memory, and opened again with the same entries.
// Input: a flag byte (bits 0-1: the file name; bit 2: small limits), then
// the document's bytes.
#include "fuzz/check.h"
#include "service/documents/format.h"
#include "service/documents/stream.h"
#include "service/documents/ziparchive.h"

#include <cstdint>
#include <string>

using namespace tolkoran::service::documents;

namespace {

void CheckError(const ZipError& error) {
    Check(error.status >= 400 && error.status < 600 && !error.message.empty(),
          "a refusal is a 4xx or 5xx with a reason");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t flags = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    static const char* const kNames[] = {"a.docx", "a.odt", "a.txt", ""};
    const std::string name = kNames[flags & 3];
    ZipLimits limits;
    if (flags & 4)
        limits = {4, 4096};

    ZipError error;
    std::unique_ptr<ZipArchive> zip;
    if (LooksLikeZip(bytes)) {
        zip = ZipArchive::Open(bytes, limits, error);
        if (!zip) {
            CheckError(error);
            return 0;
        }
    }
    const Detection detection = ResolveFormat(DetectContent(bytes, zip.get()), name);
    if (detection.error)
        CheckError(detection.error);
    else
        Check(detection.format != Format::Unknown &&
                  (zip != nullptr) == IsZipFormat(detection.format),
              "a told format is known and is a zip format exactly when the bytes are an archive");

    // Text-like content: the stream cutting keeps every byte in order.
    if (!zip) {
        std::string joined;
        for (const auto piece : SplitStream(bytes, 16))
            joined += piece;
        Check(joined == bytes, "the stream's pieces join to the stream");
        return 0;
    }
    const std::vector<std::string> names = zip->Names();
    std::uint64_t total = 0;
    std::string first;
    for (std::size_t i = 0; i < names.size(); ++i) {
        Check(SafeEntryName(names[i]), "an opened archive has only safe names");
        std::string content;
        if (!zip->Read(names[i], content, error)) {
            CheckError(error);
            return 0; // a damaged entry: the document is refused
        }
        total += content.size();
        if (i == 0)
            first = content;
    }
    Check(names.size() <= limits.maxEntries && total <= limits.maxUnpacked,
          "an opened archive is within the entry and size limits");
    if (names.empty())
        return 0;
    const std::string replaced = first + "<translated/>";
    Check(zip->Replace(names[0], replaced, error), "an entry can be replaced");
    std::string written;
    if (!zip->Write(written, error)) {
        CheckError(error);
        return 0;
    }
    auto again = ZipArchive::Open(written, limits.maxUnpacked < 8192 ? ZipLimits{} : limits, error);
    Check(again && again->Names() == names, "the rewritten archive opens with the same entries");
    std::string content;
    Check(again->Read(names[0], content, error) && content == replaced,
          "the replaced entry reads back as written");
    return 0;
}
