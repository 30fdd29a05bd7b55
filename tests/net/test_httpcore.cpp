// Address splitting, request bytes and answer parsing, without sockets.
#include "answercases.h"
#include "net/answerparser.h"
#include "net/httprequest.h"
#include "net/spliturl.h"

#include <QtTest>

using tolkoran::HttpAnswerParser;

namespace {

// Feeds `pieces` to a fresh parser, then the close when `closes` is set, and
// logs what it reports.
struct ParserRun {
    QStringList log;
    QByteArray body;
    // Stays false when the parser rejects a piece, since run() then returns before it asks.
    bool keepAlive = false;

    // `head` announces that the first answer belongs to a HEAD request. The answers behind it are
    // parsed as usual.
    void run(const QList<QByteArray>& pieces, bool closes, bool head = false) {
        HttpAnswerParser parser(
            [this](const char* data, std::size_t size) {
                log << QStringLiteral("input(%1)").arg(size);
                body.append(data, static_cast<qsizetype>(size));
            },
            [this] { log << QStringLiteral("done"); });
        // Has to be said before the first Feed: the header alone does not show that no body
        // follows.
        parser.ExpectHeadAnswer(head);
        for (const QByteArray& piece : pieces) {
            // A rejected piece ends the run: no further piece and no close is fed, so a run logs
            // at most one error. Empty pieces are fed like others, because everySplit puts one at
            // each end.
            if (!parser.Feed(piece.constData(), static_cast<std::size_t>(piece.size()))) {
                QVERIFY(!parser.Error().empty());
                log << QStringLiteral("error");
                return;
            }
        }
        // The close is an error only when it cuts an answer short. After 5 of 10 announced bytes
        // it logs "error"; for a body that has no other end it brings the "done".
        if (closes && !parser.FeedEof())
            log << QStringLiteral("error");
        keepAlive = parser.KeepAlive();
    }
};

} // namespace

// The slots run one after the other, each with fresh parsers or plain function calls. Rejections
// are tested along with the successes, since callers rely on output arguments staying as they
// were.
class TestHttpCore : public QObject {
    Q_OBJECT

private slots:
    void splitUrl_data();
    void splitUrl();
    void splitUrlRejects_data();
    void splitUrlRejects();
    void buildRequest_data();
    void buildRequest();
    void buildRequestRejects_data();
    void buildRequestRejects();
    void buildRequestAuthorization_data();
    void buildRequestAuthorization();
    void answers_data();
    void answers();
    void answersInSequence();
    void headAnswerHasNoBody();
    void keepAlive_data();
    void keepAlive();
    void oversized_data();
    void oversized();
    void badHeaderSameWhenSplit_data();
    void badHeaderSameWhenSplit();
};

void TestHttpCore::splitUrl_data() {
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("uri");
    QTest::addColumn<int>("port");

    QTest::newRow("with port") << QByteArray("http://127.0.0.1:2737/translate_t?langpair=en|pt")
                               << QByteArray("127.0.0.1")
                               << QByteArray("/translate_t?langpair=en|pt") << 2737;
    // Without a port in the address the result is 80, the standard HTTP port.
    QTest::newRow("without port") << QByteArray("http://translate.example.org/translate_t?a=b&c")
                                  << QByteArray("translate.example.org")
                                  << QByteArray("/translate_t?a=b&c") << 80;
    // The escapes must come through as written. If %26 were decoded here, the query would gain a
    // separator.
    QTest::newRow("no decoding") << QByteArray("http://h/x?text=Hello%20world%0D%0A&q=%26")
                                 << QByteArray("h")
                                 << QByteArray("/x?text=Hello%20world%0D%0A&q=%26") << 80;
    // The first slash behind the host starts the uri. Later ones, and the "://" in the query,
    // belong to it.
    QTest::newRow("slashes in query") << QByteArray("http://h:8080/a/b?u=http://x/y")
                                      << QByteArray("h") << QByteArray("/a/b?u=http://x/y") << 8080;
    QTest::newRow("scheme not looked at")
        << QByteArray("xxxx://host:81/p") << QByteArray("host") << QByteArray("/p") << 81;
    // The uri is never empty: a missing path becomes "/", which BuildRequest can use.
    QTest::newRow("no path") << QByteArray("http://host:81") << QByteArray("host")
                             << QByteArray("/") << 81;
}

void TestHttpCore::splitUrl() {
    QFETCH(QByteArray, url);
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, uri);
    QFETCH(int, port);

    tolkoran::UrlParts parts;
    std::string error;
    // On a failure the test prints the message SplitUrl gave.
    QVERIFY2(tolkoran::SplitUrl(url.toStdString(), parts, &error), error.c_str());
    QCOMPARE(QByteArray::fromStdString(parts.host), host);
    QCOMPARE(QByteArray::fromStdString(parts.uri), uri);
    QCOMPARE(int(parts.port), port);
}

void TestHttpCore::splitUrlRejects_data() {
    QTest::addColumn<QByteArray>("url");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("scheme only") << QByteArray("http://");
    QTest::newRow("empty host") << QByteArray("http:///path");
    QTest::newRow("port only") << QByteArray("http://:80/path");
    QTest::newRow("empty port") << QByteArray("http://host:/path");
    // The character behind the 8 is a letter. The whole port text has to be a number; reading only
    // its start would give port 8.
    QTest::newRow("port not a number") << QByteArray("http://host:8o/path");
    QTest::newRow("port zero") << QByteArray("http://host:0/path");
    // One above 65535, the largest value a 16-bit port can hold, so it must be refused and not
    // wrap round to 0.
    QTest::newRow("port too large") << QByteArray("http://host:65536/path");
}

void TestHttpCore::splitUrlRejects() {
    QFETCH(QByteArray, url);
    // Filled with known values, so that the checks below can tell that a refused address changes
    // none of the three fields.
    tolkoran::UrlParts parts{"keep", "/keep", 1234};
    std::string error;
    QVERIFY(!tolkoran::SplitUrl(url.toStdString(), parts, &error));
    QVERIFY(!error.empty());
    QCOMPARE(parts.host, std::string("keep"));
    QCOMPARE(parts.uri, std::string("/keep"));
    QCOMPARE(int(parts.port), 1234);
}

void TestHttpCore::buildRequest_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("uri");
    QTest::addColumn<QByteArray>("expected");

    // The method travels through the table as an int, a type QtTest handles without a
    // registration, and is turned back in the test.
    const int post = int(tolkoran::RequestMethod::Post);
    // Port 80 is the default and is left out of the Host line. The other rows show that any
    // different port is added.
    QTest::newRow("post, port 80 not named")
        << post << QByteArray("translate.example.org") << 80
        << QByteArray("/translate_t?langpair=en|pt&text=Hello%20world%0D%0A")
        << QByteArray("POST /translate_t HTTP/1.1\r\nHost: translate.example.org\r\n"
                      "Content-Length: 39\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                      "\r\nlangpair=en|pt&text=Hello%20world%0D%0A");
    QTest::newRow("post, other port named")
        << post << QByteArray("127.0.0.1") << 2737 << QByteArray("/t?a=1")
        << QByteArray("POST /t HTTP/1.1\r\nHost: 127.0.0.1:2737\r\nContent-Length: 3\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\n\r\na=1");
    // The uri is cut at its first question mark, so the second one stays in the body "a=?&b=%3F",
    // which is 9 bytes long.
    QTest::newRow("post, only the first ? splits")
        << post << QByteArray("h") << 80 << QByteArray("/t?a=?&b=%3F")
        << QByteArray("POST /t HTTP/1.1\r\nHost: h\r\nContent-Length: 9\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\n\r\na=?&b=%3F");
    // A POST without a query still states a length of 0, so the server does not wait for a body.
    QTest::newRow("post without query")
        << post << QByteArray("h") << 80 << QByteArray("/t")
        << QByteArray("POST /t HTTP/1.1\r\nHost: h\r\nContent-Length: 0\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\n\r\n");
    // A GET has no body: the query stays in the request line, and the length and type lines are
    // left out.
    QTest::newRow("get keeps the query")
        << int(tolkoran::RequestMethod::Get) << QByteArray("h") << 8080 << QByteArray("/t?a=1")
        << QByteArray("GET /t?a=1 HTTP/1.1\r\nHost: h:8080\r\n\r\n");
    QTest::newRow("head") << int(tolkoran::RequestMethod::Head) << QByteArray("h") << 80
                          << QByteArray("/") << QByteArray("HEAD / HTTP/1.1\r\nHost: h\r\n\r\n");
}

void TestHttpCore::buildRequest() {
    QFETCH(int, method);
    QFETCH(QByteArray, host);
    QFETCH(int, port);
    QFETCH(QByteArray, uri);
    QFETCH(QByteArray, expected);

    std::string out;
    std::string error;
    QVERIFY2(tolkoran::BuildRequest(tolkoran::RequestMethod(method), host.toStdString(),
                                    quint16(port), uri.toStdString(), out, &error),
             error.c_str());
    QCOMPARE(QByteArray::fromStdString(out), expected);
}

void TestHttpCore::buildRequestRejects_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("uri");

    const int post = int(tolkoran::RequestMethod::Post);
    const int get = int(tolkoran::RequestMethod::Get);
    QTest::newRow("no host") << post << QByteArray() << QByteArray("/t?a=1");
    // The line break would let the rest of the host text become a header line of its own.
    QTest::newRow("line break in host") << post << QByteArray("h\r\nX: y") << QByteArray("/t");
    QTest::newRow("no path") << post << QByteArray("h") << QByteArray("?a=1");
    QTest::newRow("space in path") << post << QByteArray("h") << QByteArray("/a b?x=1");
    // In a GET the query is part of the request line, so a line break in it would split that line.
    QTest::newRow("line break in get query") << get << QByteArray("h") << QByteArray("/t?a=\n");
}

// The program's own service gets its secret behind the Host line; a value
// that would break the framing is refused.
void TestHttpCore::buildRequestAuthorization_data() {
    // Chooses between the two forms of BuildRequest, so that both are shown to place and check the
    // value alike.
    QTest::addColumn<bool>("multipart");
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<QByteArray>("expected"); // empty: refused
    QTest::newRow("form") << false << QByteArray("Bearer 0f")
                          << QByteArray("POST /t HTTP/1.1\r\nHost: 127.0.0.1:4000\r\n"
                                        "Authorization: Bearer 0f\r\nContent-Length: 3\r\n"
                                        "Content-Type: application/x-www-form-urlencoded\r\n\r\na=1");
    // This form takes the body as an argument of its own, so the query stays in the request line
    // even though it is a POST. The length 1 is that of "b".
    QTest::newRow("multipart") << true << QByteArray("Bearer 0f")
                               << QByteArray("POST /t?a=1 HTTP/1.1\r\nHost: 127.0.0.1:4000\r\n"
                                             "Authorization: Bearer 0f\r\nContent-Length: 1\r\n"
                                             "Content-Type: multipart/form-data\r\n\r\nb");
    QTest::newRow("line break") << false << QByteArray("Bearer 0f\r\nX-A: b") << QByteArray();
    // The size is given because the constructor would otherwise stop at the NUL. "Bearer 0f" has 9
    // characters and the NUL is the tenth; without it the value would be an acceptable one.
    QTest::newRow("NUL") << true << QByteArray("Bearer 0f\0", 10) << QByteArray();
}

void TestHttpCore::buildRequestAuthorization() {
    QFETCH(bool, multipart);
    QFETCH(QByteArray, authorization);
    QFETCH(QByteArray, expected);
    std::string out = "untouched";
    std::string error;
    // Built from pointer and size to keep an embedded NUL. It only refers to the bytes of
    // `authorization`, which lives until the test ends.
    const std::string_view value(authorization.constData(), std::size_t(authorization.size()));
    const bool built =
        multipart ? tolkoran::BuildRequest("127.0.0.1", 4000, "/t?a=1", "multipart/form-data", "b",
                                           out, &error, value)
                  : tolkoran::BuildRequest(tolkoran::RequestMethod::Post, "127.0.0.1", 4000,
                                           "/t?a=1", out, &error, value);
    QCOMPARE(built, !expected.isEmpty());
    // A refused request must leave `out` alone, so the text set above has to be still there.
    QCOMPARE(QByteArray::fromStdString(out), expected.isEmpty() ? QByteArray("untouched") : expected);
}

void TestHttpCore::buildRequestRejects() {
    QFETCH(int, method);
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, uri);

    std::string out = "untouched";
    std::string error;
    QVERIFY(!tolkoran::BuildRequest(tolkoran::RequestMethod(method), host.toStdString(), 80,
                                    uri.toStdString(), out, &error));
    // The caller gets a message with each refusal, and the output keeps its former text.
    QVERIFY(!error.empty());
    QCOMPARE(out, std::string("untouched"));
}

void TestHttpCore::answers_data() {
    addAnswerRows();
}

void TestHttpCore::answers() {
    QFETCH(AnswerCase, answer);

    // An answer of n bytes is run n + 2 times: n + 1 cuts in two, and once byte by byte. The 15
    // bytes of "not HTTP at all" make 17 runs.
    for (const auto& pieces : everySplit(answer.bytes)) {
        ParserRun run;
        run.run(pieces, answer.serverCloses);
        // Names the failing split. A size of 1 can also mean the byte-by-byte run.
        const QByteArray where = "first piece " + QByteArray::number(pieces.front().size());
        // Body pieces are reported as they come: "Hello" cut after two bytes logs input(2)
        // input(3). Joined, that is input(5), the same as for the whole answer.
        QVERIFY2(coalesce(run.log) == answer.events,
                 (where + ": " + coalesce(run.log).toUtf8() + " != " + answer.events.toUtf8())
                     .constData());
        QVERIFY2(run.body == answer.body, where.constData());
    }
}

void TestHttpCore::answersInSequence() {
    // Three answers back to back on one connection, the last one delimited
    // by the close.
    const QByteArray bytes =
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nab"
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\ncde\r\n0\r\n\r\n"
        "HTTP/1.1 500 Internal Server Error\r\n\r\nfghi";
    // The cut also falls inside headers, chunk lines and right between two answers. One Feed may
    // therefore end an answer and begin the next, and the parser has to go on with the remaining
    // bytes.
    for (qsizetype at = 0; at <= bytes.size(); ++at) {
        ParserRun run;
        // The close is needed: the third answer gives neither a length nor chunks, so only the
        // close can end it.
        run.run({bytes.left(at), bytes.mid(at)}, true);
        QCOMPARE(coalesce(run.log), QStringLiteral("input(2) done input(3) done input(4) done"));
        QCOMPARE(run.body, QByteArray("abcdefghi"));
    }
}

void TestHttpCore::headAnswerHasNoBody() {
    ParserRun run;
    // The first answer announces 5 bytes but none follow. A parser that waited for them would take
    // "HTTP/" from the second answer as a body.
    run.run({"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n"
             "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"},
            false, true);
    // The second answer is parsed as an ordinary one again.
    QCOMPARE(coalesce(run.log), QStringLiteral("input(0) done input(2) done"));
}

// HTTP/1.1 keeps the connection unless the answer says close, and HTTP/1.0 closes it unless the
// answer says keep-alive.
void TestHttpCore::keepAlive_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("keepAlive");
    QTest::newRow("1.1") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n") << true;
    QTest::newRow("1.1 close")
        << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 0\r\n\r\n") << false;
    QTest::newRow("1.0") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n") << false;
    QTest::newRow("1.0 keep-alive")
        << QByteArray("HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 0\r\n\r\n")
        << true;
}

void TestHttpCore::keepAlive() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, keepAlive);
    ParserRun run;
    // No close is fed, so the value read is the one that holds when a complete answer has been
    // parsed.
    run.run({bytes}, false);
    QCOMPARE(coalesce(run.log), QStringLiteral("input(0) done"));
    QCOMPARE(run.keepAlive, keepAlive);
}

void TestHttpCore::oversized_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Ten bytes above the limit on its own, so a single line made with it is already too long.
    const QByteArray filler = QByteArray(HttpAnswerParser::headerLimit + 10, 'x');
    QByteArray header = "HTTP/1.1 200 OK\r\n";
    // Adds lines of 112 bytes until the section is just above the limit. No line is long by
    // itself, so this row tests the sum where the next one tests a single line.
    while (header.size() <= qsizetype(HttpAnswerParser::headerLimit))
        header += "X-Filler: " + QByteArray(100, 'x') + "\r\n";
    QTest::newRow("header section") << header + "Content-Length: 2\r\n\r\nok";
    QTest::newRow("one header line")
        << "HTTP/1.1 200 OK\r\nX-Filler: " + filler + "\r\nContent-Length: 2\r\n\r\nok";
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // The limit also has to hold behind the header, or a chunk extension could grow without end.
    QTest::newRow("chunk size line") << chunked + "2;ext=" + filler + "\r\nok\r\n0\r\n\r\n";
    // Here the body is complete and already reported when the trailer grows too long.
    QTest::newRow("trailer") << chunked + "2\r\nok\r\n0\r\nX-Filler: " + filler + "\r\n\r\n";
}

void TestHttpCore::oversized() {
    QFETCH(QByteArray, bytes);

    ParserRun whole;
    whole.run({bytes}, false);
    // Only the end is compared, because the trailer row reports its two body bytes before the
    // error.
    QVERIFY(coalesce(whole.log).endsWith(QLatin1String("error")));

    QList<QByteArray> pieces;
    // Pieces of 1000 bytes, the last one shorter. The size has to be summed over several Feed
    // calls, where the run above sees everything in one.
    for (qsizetype at = 0; at < bytes.size(); at += 1000)
        pieces << bytes.mid(at, 1000);
    ParserRun split;
    split.run(pieces, false);
    QVERIFY(coalesce(split.log).endsWith(QLatin1String("error")));
}

void TestHttpCore::badHeaderSameWhenSplit_data() {
    // Events while the connection stays open, and after the close.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("closed");
    // The blank line that would end the header never comes, so nothing is reported while the
    // connection is open, even though the version is already wrong.
    QTest::newRow("bad version, no blank line")
        << QByteArray("H~TP/1.1 200Length: \r\ra\nb\n") << QString() << QStringLiteral("error");
    QTest::newRow("other protocol's banner")
        << QByteArray("SSH-2.0-OpenSSH_9.2\r\n") << QString() << QStringLiteral("error");
    // A correct beginning is no answer either: the close comes before the header is complete.
    QTest::newRow("good start line, header cut")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n") << QString()
        << QStringLiteral("error");
    // The blank line completes the header, so the error comes at once. The close adds no second
    // one, because the run has ended by then.
    QTest::newRow("header too short for a start line")
        << QByteArray(": 2\r\n\r\nok") << QStringLiteral("error") << QStringLiteral("error");
}

void TestHttpCore::badHeaderSameWhenSplit() {
    // A bad answer is rejected when its header is complete (or at the
    // close), however its bytes were split.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, open);
    QFETCH(QString, closed);
    // Each split is run twice with a parser of its own, once left open and once closed, since a
    // parser that has seen the close cannot show the open state.
    for (const auto& pieces : everySplit(bytes)) {
        const QByteArray where = "first piece " + QByteArray::number(pieces.front().size());
        ParserRun openRun;
        openRun.run(pieces, false);
        // An empty expectation means that nothing at all was logged, not even an input.
        QVERIFY2(coalesce(openRun.log) == open, where.constData());
        ParserRun closedRun;
        closedRun.run(pieces, true);
        QVERIFY2(coalesce(closedRun.log) == closed, where.constData());
    }
}

// Parser and request functions are called directly and need no event loop, so this main creates no
// application object.
QTEST_APPLESS_MAIN(TestHttpCore)
#include "test_httpcore.moc"
