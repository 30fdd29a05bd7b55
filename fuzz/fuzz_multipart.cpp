// The multipart/form-data reader of the document routes with its real
// limits, and the check of the XML parts a document's file holds: any body
// is read into parts or refused; the parts lie inside the
// body, in order, without overlap, with a file name of at most 1 KiB; the
// parts written out again with the same boundary read back the same; an
// XML part the check lets through declares nothing ("<!" opens only
// comments and CDATA sections).
// Input: a byte with the boundary's length, the boundary, the body.
#include "fuzz/check.h"
#include "service/documents/multipart.h"
#include "service/documents/xmlcheck.h"

#include <cstdint>
#include <string>

using namespace tolkoran::service::documents;

namespace {

void CheckXml(std::string_view data) {
    if (CheckXmlPart(data))
        return;
    for (std::size_t at = data.find("<!"); at != std::string_view::npos;
         at = data.find("<!", at + 1))
        Check(data.compare(at, 4, "<!--") == 0 || data.compare(at, 9, "<![CDATA[") == 0,
              "an XML part let through declares nothing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::size_t length = std::min<std::size_t>(data[0] % 72, size - 1);
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string boundary =
        MultipartBoundary("multipart/form-data; boundary=\"" + std::string(input.substr(0, length)) + "\"");
    const std::string_view body = input.substr(length);
    const Multipart form = ParseMultipart(body, boundary);
    if (!form.error.empty())
        return 0;
    Check(!boundary.empty(), "a body is read only with its boundary");
    const char* previousEnd = body.data();
    std::string rebuilt;
    for (const FormPart& part : form.parts) {
        Check(part.data.data() >= previousEnd &&
                  part.data.data() + part.data.size() <= body.data() + body.size(),
              "the parts lie inside the body, in order");
        previousEnd = part.data.data() + part.data.size();
        Check(part.fileName.size() <= kMaxFileName, "a file name is at most 1 KiB");
        Check(part.data.find("\r\n--" + boundary) == std::string_view::npos,
              "a part holds no delimiter");
        CheckXml(part.data);
        rebuilt += "--" + boundary + "\r\nX: 1\r\n\r\n" + std::string(part.data) + "\r\n";
    }
    rebuilt += "--" + boundary + "--\r\n";
    const Multipart again = ParseMultipart(rebuilt, boundary);
    Check(again.error.empty() && again.parts.size() == form.parts.size(),
          "the parts written out again read back");
    for (std::size_t i = 0; i < again.parts.size(); ++i)
        Check(again.parts[i].data == form.parts[i].data, "each part reads back the same");
    return 0;
}
