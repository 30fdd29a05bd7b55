// Boost.Beast reads the HTTP message but has no multipart reader, and Debian
// packages none for plain C++; this one keeps to what form posts use.
#include "service/documents/multipart.h"

#include "protocol/ascii.h"

#include <algorithm>

namespace tolkoran::service::documents {

namespace {

// The value of `key` among a header's ";"-separated parameters, unquoted
// (a quoted value may hold ";" and backslash-escaped characters).
std::string Parameter(std::string_view header, std::string_view key) {
    // The search starts at the first ";", so the value in front of the parameters is passed over:
    // in form-data; name="file" only name="file" is looked at. Names are lowered before the
    // comparison, so `key` must be given in lower case.
    std::size_t pos = header.find(';');
    while (pos != std::string_view::npos && pos < header.size()) {
        ++pos;
        while (pos < header.size() && (header[pos] == ' ' || header[pos] == '\t'))
            ++pos;
        const std::size_t eq = header.find('=', pos);
        if (eq == std::string_view::npos)
            return {};
        const std::string name = AsciiLower(TrimAscii(header.substr(pos, eq - pos)));
        std::string value;
        std::size_t i = eq + 1;
        if (i < header.size() && header[i] == '"') {
            // Reads up to the closing quote and drops the backslash of an escaped pair, so
            // "a\"b;c" gives a"b;c. The next separator is looked for only behind that quote, so
            // that a ";" inside the value does not cut it short.
            for (++i; i < header.size() && header[i] != '"'; ++i) {
                if (header[i] == '\\' && i + 1 < header.size())
                    ++i;
                value += header[i];
            }
            ++i;
            pos = header.find(';', i);
        } else {
            const std::size_t end = header.find(';', i);
            // At the last parameter `end` is npos: substr clamps the length to what is left, and
            // the npos handed to `pos` ends the loop.
            value = std::string(TrimAscii(header.substr(i, end - i)));
            pos = end;
        }
        if (name == key)
            return value;
    }
    return {};
}

} // namespace

// Duplicate names are no error here; the part sent first wins. The pointer reaches into `parts`,
// so it holds only while that vector is neither changed nor destroyed.
const FormPart* Multipart::Find(std::string_view name) const {
    for (const FormPart& part : parts)
        if (part.name == name)
            return &part;
    return nullptr;
}

std::string MultipartBoundary(std::string_view contentType) {
    const std::string type = AsciiLower(TrimAscii(contentType.substr(0, contentType.find(';'))));
    if (type != "multipart/form-data")
        return {};
    // Read from the header as sent, not from the lowered `type`, because the boundary is compared
    // byte for byte with the body.
    std::string boundary = Parameter(contentType, "boundary");
    if (boundary.size() > 70) // the longest RFC 2046 allows
        return {};
    return boundary;
}

Multipart ParseMultipart(std::string_view body, std::string_view boundary) {
    // On an error the parts read before it stay in `result`, so `error` has to be looked at before
    // they are used.
    Multipart result;
    if (boundary.empty()) {
        result.error = "the body has no multipart boundary";
        return result;
    }
    const std::string dash = "--" + std::string(boundary);
    // The line break before a delimiter belongs to the delimiter, not to the data: with the
    // boundary b, "x\r\n--b" yields the data "x".
    const std::string delimiter = "\r\n" + dash;
    // The first delimiter may follow a preamble.
    std::size_t pos = body.compare(0, dash.size(), dash) == 0 ? 0 : body.find(delimiter);
    if (pos == std::string_view::npos) {
        result.error = "the body does not hold the multipart boundary";
        return result;
    }
    pos += pos == 0 ? dash.size() : delimiter.size();
    for (;;) {
        // What follows the closing delimiter is ignored. If the body stops right here, the
        // comparison fails on the shorter string and the line-break check below reports the error.
        if (body.compare(pos, 2, "--") == 0)
            return result; // the closing delimiter
        // Transport padding, then the line break that ends the delimiter line.
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t'))
            ++pos;
        if (body.compare(pos, 2, "\r\n") != 0) {
            result.error = "a multipart delimiter is not followed by a line break";
            return result;
        }
        pos += 2;
        const std::size_t headersEnd = body.find("\r\n\r\n", pos);
        if (headersEnd == std::string_view::npos) {
            result.error = "a multipart part's headers do not end";
            return result;
        }
        if (headersEnd - pos > kMaxPartHeaders) {
            result.error = "a multipart part's headers are longer than " +
                           std::to_string(kMaxPartHeaders / 1024) + " KiB";
            return result;
        }
        FormPart part;
        // The two extra bytes keep the last header's own line break, so the loop finds one behind
        // that line as well.
        std::string_view headers = body.substr(pos, headersEnd - pos + 2);
        while (!headers.empty()) {
            const std::size_t eol = headers.find("\r\n");
            const std::string_view line = headers.substr(0, eol);
            headers.remove_prefix(eol == std::string_view::npos ? headers.size() : eol + 2);
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                continue;
            const std::string name = AsciiLower(TrimAscii(line.substr(0, colon)));
            const std::string_view value = TrimAscii(line.substr(colon + 1));
            if (name == "content-disposition") {
                part.name = Parameter(value, "name");
                part.fileName = Parameter(value, "filename");
                if (part.fileName.size() > kMaxFileName) {
                    result.error = "the file name is longer than " +
                                   std::to_string(kMaxFileName / 1024) + " KiB";
                    return result;
                }
            } else if (name == "content-type") {
                part.contentType = std::string(value);
            }
        }
        const std::size_t dataStart = headersEnd + 4;
        // The search begins right behind the blank line, so an empty part matches at once:
        // `dataEnd` equals `dataStart` and the data are empty.
        const std::size_t dataEnd = body.find(delimiter, dataStart);
        if (dataEnd == std::string_view::npos) {
            result.error = "the multipart body ends inside a part";
            return result;
        }
        part.data = body.substr(dataStart, dataEnd - dataStart);
        result.parts.push_back(std::move(part));
        pos = dataEnd + delimiter.size();
    }
}

} // namespace tolkoran::service::documents
