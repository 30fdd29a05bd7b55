// The answer side of the HTTP client: the same bytes given whole and split at
// random positions must give the same events and the same body bytes.
//
// Input: one flag byte (bit 0: the answer replies to HEAD; bit 1: the server
// closes the connection behind the bytes), one byte that seeds the split
// positions, then the received bytes.
#include "fuzz/check.h"
#include "net/answerparser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct Log {
    std::vector<std::string> bodies; // one per complete answer
    std::vector<bool> keepAlive;     // after each complete answer
    std::string current;
    bool emptyPiece = false;
    bool failed = false;
    bool eofResult = true;
    bool inAnswer = false;

    bool operator==(const Log& o) const {
        return bodies == o.bodies && keepAlive == o.keepAlive && current == o.current &&
               failed == o.failed && eofResult == o.eofResult && inAnswer == o.inAnswer;
    }
};

Log Run(const std::string& bytes, bool head, bool close, const std::vector<std::size_t>& cuts) {
    Log log;
    const tolkoran::HttpAnswerParser* self = nullptr;
    tolkoran::HttpAnswerParser parser(
        [&log](const char* data, std::size_t size) {
            if (size == 0) {
                // Only as the one and only piece of an answer without body bytes.
                Check(log.current.empty() && !log.emptyPiece, "empty piece after body bytes");
                log.emptyPiece = true;
                return;
            }
            Check(!log.emptyPiece, "body bytes after the empty piece");
            log.current.append(data, size);
        },
        [&log, &self] {
            log.bodies.push_back(log.current);
            // A plain getter, set before the callback runs.
            log.keepAlive.push_back(self->KeepAlive());
            log.current.clear();
            log.emptyPiece = false;
        });
    self = &parser;
    parser.ExpectHeadAnswer(head);
    std::size_t pos = 0;
    for (std::size_t cut : cuts) {
        const bool ok = parser.Feed(bytes.data() + pos, cut - pos);
        Check(ok == !parser.Failed(), "Feed() result and Failed() disagree");
        pos = cut;
        if (!ok)
            break;
    }
    if (parser.Failed()) {
        // A failed parser stays failed and reports nothing more.
        const std::size_t answers = log.bodies.size();
        Check(!parser.Feed("HTTP/1.1 200 OK\r\n\r\n", 19), "Feed() after a failure");
        Check(log.bodies.size() == answers, "answer after a failure");
        Check(!parser.Error().empty(), "failure without a message");
    }
    if (close)
        log.eofResult = parser.FeedEof();
    log.failed = parser.Failed();
    log.inAnswer = parser.InAnswer();
    return log;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const bool head = data[0] & 1;
    const bool close = data[0] & 2;
    const unsigned seed = data[1];
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    const Log whole = Run(bytes, head, close, {bytes.size()});

    // Byte by byte, or pieces of random length up to 8, 64 or 512 bytes.
    std::minstd_rand random(seed + 1);
    const std::size_t maxPiece = seed % 4 == 0 ? 1 : std::size_t(1) << (3 * (seed % 4));
    std::vector<std::size_t> cuts;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        pos += 1 + random() % maxPiece;
        if (pos > bytes.size())
            pos = bytes.size();
        cuts.push_back(pos);
    }
    const Log split = Run(bytes, head, close, cuts);

    if (!(whole == split)) {
        std::fprintf(stderr,
                     "whole: %zu answers, failed %d, eof %d; split: %zu answers, "
                     "failed %d, eof %d\n",
                     whole.bodies.size(), whole.failed, whole.eofResult, split.bodies.size(),
                     split.failed, split.eofResult);
        Check(false, "split bytes give other events than the same bytes whole");
    }
    return 0;
}
