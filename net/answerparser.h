// Incremental parser for the HTTP answers arriving on one client connection.
// Plain C++ (Boost.Beast inside) so it can be tested and fuzzed alone.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace tolkoran {

// Takes the received bytes in pieces of any size and reports, per answer,
// the body bytes in order (chunk data only for chunked answers; one empty
// piece for an answer without body bytes) and then its end. Several answers
// may follow each other on one kept-alive connection. Interim 1xx answers
// are skipped.
//
// Rejected: malformed start line or header, a version other than HTTP/1.0
// and 1.1, a status code outside the known set, any transfer coding except
// exactly "chunked", malformed chunks, a header section, chunk size line
// or trailer over 64 KiB and a switch to another protocol. After a
// rejection the parser stays failed.
//
// The callbacks run inside Feed()/FeedEof() and must not call back into the
// parser.
class HttpAnswerParser {
public:
    using BodyCallback = std::function<void(const char* data, std::size_t size)>;
    using DoneCallback = std::function<void()>;

    static constexpr std::size_t headerLimit = 64 * 1024;

    HttpAnswerParser(BodyCallback onBody, DoneCallback onDone);
    ~HttpAnswerParser();
    HttpAnswerParser(const HttpAnswerParser&) = delete;
    HttpAnswerParser& operator=(const HttpAnswerParser&) = delete;

    // Tells whether the next answer that starts replies to a HEAD request
    // (it then carries no body whatever its header says).
    void ExpectHeadAnswer(bool head);

    // Parses received bytes. Returns false when the answer is rejected;
    // Error() tells why.
    bool Feed(const char* data, std::size_t size);

    // The peer closed the connection: ends an answer delimited by the close.
    // Returns false when an answer had started and is incomplete.
    bool FeedEof();

    // Some bytes of an answer arrived and that answer is not complete yet.
    bool InAnswer() const;
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // Status code of the answer whose header was read last (interim answers
    // aside), or 0 before any.
    unsigned Status() const { return m_status; }
    // Whether the last complete answer lets the connection carry another
    // request (HTTP/1.1 without "Connection: close", or 1.0 with keep-alive).
    bool KeepAlive() const { return m_keepAlive; }

private:
    class Impl;
    bool Fail(std::string message);
    bool CheckHeader();
    void FinishAnswer();

    BodyCallback m_onBody;
    DoneCallback m_onDone;
    std::unique_ptr<Impl> m_impl;
    std::string m_pending; // received bytes the parser has not consumed yet
    std::string m_error;
    bool m_head = false;
    bool m_keepAlive = false;
    unsigned m_status = 0;
};

// The standard reason phrase of an HTTP status code ("Bad Gateway" for
// 502), or empty for a code without one.
std::string StatusPhrase(unsigned status);

} // namespace tolkoran
