// Query encoding, result decoding and the result box, as tables.
#include "protocol/wire.h"
#include "translate/request.h"

#include <QtTest>

using namespace tolkoran;

namespace {
// Checks the text substitutions on both sides of the wire: encoding a query, escaping into the
// result box, cutting the box out and decoding it. Qt Test runs each private slot as a test and
// calls the slot of the same name with _data first, so the test runs once per row. Columns hold
// QByteArray, which Qt Test can store and print, while the functions under test take and return
// standard strings. B and S convert between the two by pointer and length, so NUL bytes survive.
QByteArray B(const std::string& s) {
    return QByteArray(s.data(), static_cast<int>(s.size()));
}
std::string S(const QByteArray& b) {
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}
} // namespace

class TestTextSubst : public QObject {
    Q_OBJECT
private slots:
    // The column names and types here have to match the QFETCH lines in replaceAll, which look
    // them up by name while the test runs.
    void replaceAll_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<QByteArray>("expected");
        // A null QByteArray compares equal to an empty one, so QByteArray() can stand for an empty
        // result.
        QTest::newRow("empty text")
            << QByteArray() << QByteArray("a") << QByteArray("b") << QByteArray();
        // An empty pattern matches nowhere and leaves the text alone.
        QTest::newRow("empty pattern")
            << QByteArray("abc") << QByteArray() << QByteArray("x") << QByteArray("abc");
        QTest::newRow("pattern equals replacement")
            << QByteArray("abab") << QByteArray("ab") << QByteArray("ab") << QByteArray("abab");
        // The search goes on behind each match: "aa" is taken at 0, and the single "a" left at 2
        // no longer matches.
        QTest::newRow("leftmost, no overlap")
            << QByteArray("aaa") << QByteArray("aa") << QByteArray("b") << QByteArray("ba");
        QTest::newRow("case-sensitive")
            << QByteArray("xAx") << QByteArray("a") << QByteArray("b") << QByteArray("xAx");
        // Inserted text is not searched again. Each of the two "a" becomes "aa", giving four;
        // rescanning the replacement would never come to an end.
        QTest::newRow("replacement holds pattern")
            << QByteArray("aa") << QByteArray("a") << QByteArray("aa") << QByteArray("aaaa");
        QTest::newRow("replacement forms pattern with tail")
            << QByteArray("xab") << QByteArray("ab") << QByteArray("a") << QByteArray("xa");
        QTest::newRow("adjacent matches")
            << QByteArray("ababab") << QByteArray("ab") << QByteArray("-") << QByteArray("---");
        QTest::newRow("at both ends")
            << QByteArray("abxab") << QByteArray("ab") << QByteArray("") << QByteArray("x");
        QTest::newRow("no match") << QByteArray("hello") << QByteArray("z") << QByteArray("y")
                                  << QByteArray("hello");
        // The lengths are spelled out because the NULs belong to the data; without them the
        // pattern would be empty.
        QTest::newRow("NUL bytes") << QByteArray("a\0b\0", 4) << QByteArray("\0", 1)
                                   << QByteArray("0") << QByteArray("a0b0");
        QTest::newRow("pattern longer than text")
            << QByteArray("ab") << QByteArray("abc") << QByteArray("x") << QByteArray("ab");
    }
    void replaceAll() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, pattern);
        QFETCH(QByteArray, replacement);
        QFETCH(QByteArray, expected);
        QCOMPARE(B(ReplaceAll(S(text), S(pattern), S(replacement))), expected);
    }

    void encodeText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // The `%` of an escape must not be escaped in turn: handling `%` after the space would
        // turn "%20" into "%2520".
        QTest::newRow("space, amp, line break")
            << QByteArray("a b&c\r\n") << QByteArray("a%20b%26c%0D%0A");
        QTest::newRow("percent kept as typed") << QByteArray("50%") << QByteArray("50%25");
        QTest::newRow("plus is no space") << QByteArray("1+1") << QByteArray("1%2B1");
        QTest::newRow("percent-looking text") << QByteArray("%41") << QByteArray("%2541");
        QTest::newRow("two lines") << QByteArray("a\r\nb\r\n") << QByteArray("a%0D%0Ab%0D%0A");
        // Only the pair CR LF is escaped; either byte alone goes through unchanged.
        QTest::newRow("lone CR and LF pass") << QByteArray("a\rb\nc") << QByteArray("a\rb\nc");
        // A raw `=` in the text does no harm in the form data, since the decoder splits a field at
        // its first `=`.
        QTest::newRow("other bytes pass")
            << QByteArray("#?=|\xc3\xa9") << QByteArray("#?=|\xc3\xa9");
    }
    void encodeText() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(B(EncodeText(S(text))), expected);
    }

    void decodeText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("five references")
            << QByteArray("&lt;&gt;&quot;&#39;&amp;") << QByteArray("<>\"'&");
        // Decoding `&amp;` before `&lt;` would produce a fresh "&lt;" and then "<", one step too
        // many.
        QTest::newRow("escaped reference decoded once")
            << QByteArray("&amp;lt;") << QByteArray("&lt;");
        QTest::newRow("escaped tag text")
            << QByteArray("&amp;lt;b&amp;gt;") << QByteArray("&lt;b&gt;");
        QTest::newRow("double escaped amp") << QByteArray("&amp;amp;") << QByteArray("&amp;");
        // Line breaks have to be recognised before references are decoded, or this typed "<br>"
        // would turn into CR LF.
        QTest::newRow("escaped br stays text") << QByteArray("&lt;br&gt;") << QByteArray("<br>");
        // A break takes one neighbouring space with it, and the one behind goes first: here the
        // space before it stays, while in the next row, with none behind, the one before goes.
        QTest::newRow("br with spaces around") << QByteArray("x <br> y") << QByteArray("x \r\ny");
        QTest::newRow("space before br") << QByteArray("x <br>y") << QByteArray("x\r\ny");
        QTest::newRow("bare br") << QByteArray("x<br>y") << QByteArray("x\r\ny");
        QTest::newRow("br space br") << QByteArray("<br> <br>") << QByteArray("\r\n\r\n");
        // Matching is exact, so an upper-case or self-closed tag and references outside the five
        // above stay as text.
        QTest::newRow("unknown forms stay")
            << QByteArray("&nbsp;&#34;<BR><br/>") << QByteArray("&nbsp;&#34;<BR><br/>");
        QTest::newRow("result example")
            << QByteArray("Ol&#39;a &amp; b<br>c") << QByteArray("Ol'a & b\r\nc");
    }
    void decodeText() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(B(DecodeText(S(text))), expected);
    }

    // What the service writes into the result box, the program decodes back
    // to the same text (line breaks as CR LF).
    void escapeRoundTrip_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << QByteArray("Hello") << QByteArray("Hello");
        QTest::newRow("specials") << QByteArray("[ ] ^ $ / \\ @ * # < > { } & \" '")
                                  << QByteArray("[ ] ^ $ / \\ @ * # < > { } & \" '");
        QTest::newRow("references as text")
            << QByteArray("&lt; &amp;amp; <br> &#39;") << QByteArray("&lt; &amp;amp; <br> &#39;");
        QTest::newRow("LF lines") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
        // CR LF counts as one break, so it must not come back doubled.
        QTest::newRow("CR LF lines") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
        // Plain "a <br> b" would lose the space before b when decoded, so the escaping has to make
        // up for the space that a break swallows.
        QTest::newRow("spaces at line ends")
            << QByteArray("a \n b \r\n") << QByteArray("a \r\n b \r\n");
        QTest::newRow("empty lines") << QByteArray("\n\n x") << QByteArray("\r\n\r\n x");
        QTest::newRow("utf-8") << QByteArray("Ol\xc3\xa1 mundo") << QByteArray("Ol\xc3\xa1 mundo");
    }
    void escapeRoundTrip() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        const std::string escaped = EscapeForResultBox(S(text));
        // The escaped text sits between the real markers, so a "<" left raw could also upset the
        // cut, not just the decoding.
        const std::string page = std::string("<html>") + std::string(kResultBoxStart) + escaped +
                                 std::string(kResultBoxEnd) + "</html>";
        const auto box = CutResultBox(page);
        // QVERIFY leaves the slot when it fails, so the box is not dereferenced when empty.
        QVERIFY(box.has_value());
        QCOMPARE(B(DecodeText(*box)), expected);
    }

    void cutResultBox_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("found");
        // Compared only when `found` is true; the rows without a box leave it empty.
        QTest::addColumn<QByteArray>("box");
        QTest::newRow("box") << QByteArray("a<div id=result_box dir=ltr>x</div>b") << true
                             << QByteArray("x");
        QTest::newRow("empty box")
            << QByteArray("<div id=result_box dir=ltr></div>") << true << QByteArray();
        // The box runs from the first start marker to the first end marker behind it, even when
        // that one closes a nested div.
        QTest::newRow("first box wins over nested div")
            << QByteArray("<div id=result_box dir=ltr>a<div>b</div>c</div><div id=result_box "
                          "dir=ltr>z</div>")
            << true << QByteArray("a<div>b");
        QTest::newRow("quoted marker")
            << QByteArray("<div id=\"result_box\" dir=\"ltr\">x</div>") << false << QByteArray();
        QTest::newRow("upper-case marker")
            << QByteArray("<DIV id=result_box dir=ltr>x</DIV>") << false << QByteArray();
        QTest::newRow("no end") << QByteArray("<div id=result_box dir=ltr>x") << false
                                << QByteArray();
        // The end marker has to be looked for behind the start marker; one that comes earlier does
        // not count.
        QTest::newRow("end only before start")
            << QByteArray("</div><div id=result_box dir=ltr>x") << false << QByteArray();
    }
    void cutResultBox() {
        QFETCH(QByteArray, page);
        QFETCH(bool, found);
        QFETCH(QByteArray, box);
        const std::string text = S(page); // the cut points into it
        const auto cut = CutResultBox(text);
        // A mismatch returns here, so `cut` holds a value whenever the line below reads it.
        QCOMPARE(cut.has_value(), found);
        if (found)
            QCOMPARE(B(std::string(*cut)), box);
    }

    // The text goes in already encoded and must not be encoded again, while the bar in the pair
    // code stays raw.
    void requestAddress() {
        QCOMPARE(B(BuildRequestAddress("127.0.0.1:47080", "en|pt", EncodeText("Hello world\r\n"))),
                 QByteArray(
                     "http://127.0.0.1:47080/translate_t?langpair=en|pt&text=Hello%20world%0D%0A"));
    }
};

// This main creates no application object; the slots call plain string functions and need no event
// loop. The moc output is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestTextSubst)
#include "test_textsubst.moc"
