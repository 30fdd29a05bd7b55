// Raw HTTP answers and the events they must produce, shared by the parser
// test and the client test.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtTest>

struct AnswerCase {
    const char* name;
    QByteArray bytes;
    bool serverCloses; // the server closes the connection behind the bytes
    QString events;    // expected events, without the final disconnect
    QByteArray body;   // all OnInput bytes together
};

Q_DECLARE_METATYPE(AnswerCase)

template <std::size_t N> QByteArray raw(const char (&text)[N]) {
    return QByteArray(text, static_cast<qsizetype>(N - 1)); // keeps NUL bytes
}

inline QList<AnswerCase> answerCases() {
    return {
        {"content-length",
         raw("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Type: text/plain\r\n\r\nHello"),
         false, "input(5) done", "Hello"},
        {"zero length", raw("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"), false, "input(0) done",
         ""},
        {"no content", raw("HTTP/1.1 204 No Content\r\n\r\n"), false, "input(0) done", ""},
        {"chunked with extensions and trailer",
         raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
             "5;name=value\r\nHello\r\n7;x\r\n, world\r\n0;last=\"yes\"\r\nX-Trailer: 1\r\n\r\n"),
         false, "input(12) done", "Hello, world"},
        {"close-delimited", raw("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nuntil close"),
         true, "input(11) done", "until close"},
        {"404 page", raw("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"), false,
         "input(9) done", "not found"},
        {"redirect not followed",
         raw("HTTP/1.1 302 Found\r\nLocation: http://elsewhere/\r\nContent-Length: 5\r\n\r\nmoved"),
         false, "input(5) done", "moved"},
        {"interim answer skipped",
         raw("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"), false,
         "input(2) done", "ok"},
        {"NUL bytes in body", raw("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\na\0b\0c"), false,
         "input(5) done", raw("a\0b\0c")},
        {"HTTP/2.0", raw("HTTP/2.0 200 OK\r\nContent-Length: 2\r\n\r\nhi"), false, "error", ""},
        {"unknown status", raw("HTTP/1.1 299 Odd\r\nContent-Length: 2\r\n\r\nhi"), false, "error",
         ""},
        {"malformed status line", raw("HTTP/1.1 2x0 OK\r\nContent-Length: 2\r\n\r\nhi"), false,
         "error", ""},
        {"not HTTP at all", raw("hello there\r\n\r\n"), false, "error", ""},
        {"bad chunk size",
         raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: "
             "chunked\r\n\r\n5\r\nHello\r\nzz\r\nmore\r\n0\r\n\r\n"),
         false, "input(5) error", "Hello"},
        {"gzip coding", raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n\x1f\x8b\x08\0\0\0"),
         true, "error", ""},
        {"gzip then chunked",
         raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n2\r\nxx\r\n0\r\n\r\n"),
         false, "error", ""},
        {"length and chunked",
         raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nTransfer-Encoding: "
             "chunked\r\n\r\n2\r\nxx\r\n0\r\n\r\n"),
         false, "error", ""},
        {"truncated body", raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nHello"), true,
         "input(5) error", "Hello"},
        {"truncated header", raw("HTTP/1.1 200 OK\r\nContent-Len"), true, "error", ""},
        {"truncated chunked", raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nHel"),
         true, "input(3) error", "Hel"},
    };
}

// The cases as the rows of a QtTest data function, one column "answer";
// the test reads each with QFETCH(AnswerCase, answer).
inline void addAnswerRows() {
    QTest::addColumn<AnswerCase>("answer");
    for (const AnswerCase& c : answerCases())
        QTest::newRow(c.name) << c;
}

// Joins neighbouring input(n) entries, so that logs compare however the
// bytes were split.
// The ways the bytes may arrive: split in two at every position (whole
// included, with an empty piece on one side), and byte by byte.
inline QList<QList<QByteArray>> everySplit(const QByteArray& bytes) {
    QList<QList<QByteArray>> splits;
    for (qsizetype at = 0; at <= bytes.size(); ++at)
        splits << QList<QByteArray>{bytes.left(at), bytes.mid(at)};
    QList<QByteArray> single;
    for (char c : bytes)
        single << QByteArray(1, c);
    splits << single;
    return splits;
}

inline QString coalesce(const QStringList& log) {
    static const QRegularExpression input(QStringLiteral("^input\\((\\d+)\\)$"));
    QStringList out;
    qint64 pending = -1;
    for (const QString& entry : log) {
        const auto match = input.match(entry);
        if (match.hasMatch()) {
            pending = (pending < 0 ? 0 : pending) + match.captured(1).toLongLong();
            continue;
        }
        if (pending >= 0)
            out << QStringLiteral("input(%1)").arg(pending);
        pending = -1;
        out << entry;
    }
    if (pending >= 0)
        out << QStringLiteral("input(%1)").arg(pending);
    return out.join(QLatin1Char(' '));
}
