#include "net/answerparser.h"

#include "protocol/ascii.h"

#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/optional.hpp>
#include <limits>
#include <optional>

namespace tolkoran {

namespace beast = boost::beast;
namespace http = boost::beast::http;

namespace {

// Body type whose reader hands every body piece to a callback instead of
// storing it.
struct ForwardingBody {
    struct value_type {
        const std::function<void(const char*, std::size_t)>* sink = nullptr;
        bool gotBytes = false;
    };

    class reader {
    public:
        template <bool isRequest, class Fields>
        reader(http::header<isRequest, Fields>&, value_type& body) : m_body(body) {}

        // The names Beast's body reader requires.
        // NOLINTBEGIN(readability-identifier-naming)
        void init(const boost::optional<std::uint64_t>&, beast::error_code& ec) { ec = {}; }

        template <class ConstBufferSequence>
        std::size_t put(const ConstBufferSequence& buffers, beast::error_code& ec) {
            ec = {};
            std::size_t total = 0;
            for (const auto buffer : beast::buffers_range_ref(buffers)) {
                if (buffer.size() == 0)
                    continue;
                m_body.gotBytes = true;
                (*m_body.sink)(static_cast<const char*>(buffer.data()), buffer.size());
                total += buffer.size();
            }
            return total;
        }

        void finish(beast::error_code& ec) { ec = {}; }
        // NOLINTEND(readability-identifier-naming)

    private:
        value_type& m_body;
    };
};

using Parser = http::response_parser<ForwardingBody>;

bool IsExactlyChunked(beast::string_view value) {
    const std::string_view trimmed = TrimAscii(std::string_view(value.data(), value.size()));
    return beast::iequals(beast::string_view(trimmed.data(), trimmed.size()), "chunked");
}

} // namespace

class HttpAnswerParser::Impl {
public:
    // Chunk extensions are not used; a huge one is refused like a huge
    // header, whether it arrives in one piece or in many.
    std::function<void(std::uint64_t, beast::string_view, beast::error_code&)> onChunkHeader =
        [](std::uint64_t, beast::string_view extensions, beast::error_code& ec) {
            if (extensions.size() > headerLimit)
                ec = http::error::bad_chunk_extension;
        };
    std::optional<Parser> parser;
    bool headerChecked = false;
    std::size_t headerBytes = 0;
    std::size_t headerScanned = 0; // bytes of the header searched for its end so far
};

HttpAnswerParser::HttpAnswerParser(BodyCallback onBody, DoneCallback onDone)
    : m_onBody(std::move(onBody)), m_onDone(std::move(onDone)), m_impl(std::make_unique<Impl>()) {}

HttpAnswerParser::~HttpAnswerParser() = default;

void HttpAnswerParser::ExpectHeadAnswer(bool head) {
    m_head = head;
}

bool HttpAnswerParser::InAnswer() const {
    return !m_pending.empty() || (m_impl->parser && m_impl->parser->got_some());
}

bool HttpAnswerParser::Fail(std::string message) {
    m_error = std::move(message);
    m_impl->parser.reset();
    m_pending.clear();
    return false;
}

bool HttpAnswerParser::CheckHeader() {
    const auto& answer = m_impl->parser->get();
    const unsigned version = answer.version();
    if (version != 10 && version != 11)
        return Fail("the server answered with the unsupported version HTTP/" +
                    std::to_string(version / 10) + "." + std::to_string(version % 10));
    const unsigned code = answer.result_int();
    if (http::int_to_status(code) == http::status::unknown)
        return Fail("the server answered with the unknown status code " + std::to_string(code));
    if (code == 101)
        return Fail("the server switched to another protocol");

    int codings = 0;
    bool chunked = true;
    for (const auto& field : answer) {
        if (field.name() != http::field::transfer_encoding)
            continue;
        ++codings;
        chunked = chunked && IsExactlyChunked(field.value());
    }
    if (codings > 1 || !chunked)
        return Fail("the server used a transfer coding other than chunked");
    if (code >= 200)
        m_status = code;
    return true;
}

void HttpAnswerParser::FinishAnswer() {
    Parser& parser = *m_impl->parser;
    const unsigned code = parser.get().result_int();
    const bool interim = code >= 100 && code < 200;
    if (!interim) {
        m_keepAlive = parser.keep_alive();
        if (!parser.get().body().gotBytes)
            m_onBody("", 0);
        m_head = false;
    }
    m_impl->parser.reset();
    if (!interim)
        m_onDone();
}

bool HttpAnswerParser::Feed(const char* data, std::size_t size) {
    if (Failed())
        return false;
    m_pending.append(data, size);
    std::size_t used = 0;
    while (used < m_pending.size()) {
        if (!m_impl->parser) {
            auto& parser = m_impl->parser.emplace();
            parser.header_limit(static_cast<std::uint32_t>(headerLimit));
            // No body limit. Beast 1.74 compares the Content-Length with the
            // optional limit itself, so an empty limit would reject every
            // length; the largest value means the same and works.
            parser.body_limit(std::numeric_limits<std::uint64_t>::max());
            parser.skip(m_head);
            // Stop behind the header so it can be checked before any body
            // byte is handed on.
            parser.eager(false);
            parser.get().body().sink = &m_onBody;
            parser.on_chunk_header(m_impl->onChunkHeader);
            m_impl->headerChecked = false;
            m_impl->headerBytes = 0;
            m_impl->headerScanned = 0;
        }
        Parser& parser = *m_impl->parser;
        const bool inHeader = !parser.is_header_done();
        if (inHeader) {
            // Beast checks the start line in the first bytes it is given at
            // once, but in later ones only when the header is complete. It
            // gets the header whole, so that a bad answer is rejected the
            // same way however its bytes were split.
            const std::size_t scanned = m_impl->headerScanned;
            const std::size_t end =
                m_pending.find("\r\n\r\n", used + (scanned > 3 ? scanned - 3 : 0));
            m_impl->headerScanned = (end == std::string::npos ? m_pending.size() : end + 4) - used;
            if (m_impl->headerScanned > headerLimit)
                return Fail("the server's answer has a header section over " +
                            std::to_string(headerLimit / 1024) + " KiB");
            if (end == std::string::npos)
                break;
        }
        beast::error_code ec;
        std::size_t n = 0;
        try {
            n = parser.put(
                boost::asio::const_buffer(m_pending.data() + used, m_pending.size() - used), ec);
        } catch (const std::exception& e) {
            // Beast throws when a field does not fit its storage.
            return Fail(std::string("the server's answer cannot be stored (") + e.what() + ")");
        }
        used += n;
        if (ec && ec != http::error::need_more)
            return Fail("the server's answer is not valid HTTP (" + ec.message() + ")");
        // With the header's end in view, Beast asks for more only when the
        // start line is too short to read, as in "XYZ\r\n\r\n".
        if (inHeader && ec == http::error::need_more)
            return Fail("the server's answer is not valid HTTP (the header is too short)");
        // Beast takes complete header lines as they come and applies its
        // limit to each buffer only, so the header size is counted here.
        if (inHeader) {
            m_impl->headerBytes += n;
            const std::size_t waiting = parser.is_header_done() ? 0 : m_pending.size() - used;
            if (m_impl->headerBytes + waiting > headerLimit)
                return Fail("the server's answer has a header section over " +
                            std::to_string(headerLimit / 1024) + " KiB");
        }
        if (ec == http::error::need_more) {
            // Unconsumed bytes are a line still incomplete (a chunk size
            // line or the trailer); they may not grow without bound.
            if (m_pending.size() - used > headerLimit)
                return Fail("the server's answer has a line or trailer over " +
                            std::to_string(headerLimit / 1024) + " KiB");
            break;
        }
        if (!m_impl->headerChecked && parser.is_header_done()) {
            if (!CheckHeader())
                return false;
            m_impl->headerChecked = true;
            parser.eager(true);
        }
        if (parser.is_done()) {
            FinishAnswer();
            continue;
        }
        if (n == 0)
            break;
    }
    m_pending.erase(0, used);
    return true;
}

bool HttpAnswerParser::FeedEof() {
    if (Failed())
        return false;
    if (!InAnswer())
        return true;
    if (!m_impl->parser || !m_impl->parser->got_some())
        return Fail("the connection closed before the answer was complete");
    beast::error_code ec;
    try {
        m_impl->parser->put_eof(ec);
    } catch (const std::exception& e) {
        return Fail(std::string("the server's answer cannot be stored (") + e.what() + ")");
    }
    if (ec || !m_impl->parser->is_done())
        return Fail("the connection closed before the answer was complete");
    m_pending.clear();
    FinishAnswer();
    return true;
}

std::string StatusPhrase(unsigned status) {
    const http::status known = http::int_to_status(status);
    if (known == http::status::unknown)
        return {};
    const beast::string_view phrase = http::obsolete_reason(known);
    return std::string(phrase.data(), phrase.size());
}

} // namespace tolkoran
