// Open file storage... and Save file storage... through the file chooser
// seam with real files, and long texts translated piece by piece against a
// loopback peer that plays the service's documented answer page.
#include "protocol/pairs.h"
#include "protocol/wire.h"
#include "scriptedserver.h"
#include "windowfixture.h"

#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <unistd.h>

using namespace tolkoran::ui;

namespace {
// The error box's first sentence for a failure on this computer.
const QString kThisComputer = QStringLiteral("This computer could not translate the text.");

QByteArray Http(const QByteArray& status, const QByteArray& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}
// The service's answer page for a translation.
QByteArray ResultPage(const QByteArray& translation) {
    const std::string box = tolkoran::EscapeForResultBox(translation.toStdString());
    return Http("200 OK", QByteArray(tolkoran::kResultBoxStart.data()) +
                              QByteArray::fromStdString(box) + "</div>");
}
// The text a request carries, as the service reads the form.
QByteArray RequestText(const QByteArray& request) {
    const QByteArray body = request.mid(request.indexOf("\r\n\r\n") + 4);
    const auto form = tolkoran::ParseForm(std::string_view(body.constData(), body.size()));
    return QByteArray::fromStdString(form.Get("text").value_or("<no text>"));
}
// About 2 MiB of paragraphs, lines and sentences with accented letters.
QString LongText() {
    QString text;
    for (int i = 0; text.size() < 2 * 1024 * 1024; ++i)
        text += QStringLiteral("Par\u00e1grafo n\u00famero %1 com 50%% & mais + menos. Frase "
                               "dois!\nLinha tr\u00eas do mesmo par\u00e1grafo.\n\n")
                    .arg(i);
    return text;
}
// Makes a folder unwritable, also for root (immutable), while it lives.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : m_path(path) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        if (::geteuid() == 0)
            m_immutable = QProcess::execute("chattr", {"+i", path}) == 0;
    }
    ~ReadOnlyFolder() {
        if (m_immutable)
            QProcess::execute("chattr", {"-i", m_path});
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool Unwritable() const {
        QFile probe(m_path + "/probe");
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

private:
    QString m_path;
    bool m_immutable = false;
};
} // namespace

class TestFiles : public WindowTest {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_baseTitle;

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    void Open(const QString& path) {
        FileDialogSeam::SetNextAnswer(path);
        c->btOpenFile->click();
    }
    void Save(const QString& path) {
        FileDialogSeam::SetNextAnswer(path);
        c->btSaveFile->click();
    }
    void SelectPair(const char* code) {
        c->cbLangPair->setCurrentIndex(tolkoran::FindLangPair(code));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        CreateWindow();
        m_baseTitle = w->windowTitle();
    }
    void cleanupTestCase() { DestroyWindow(); }
    void init() {
        ResetMessageBoxes();
        FileDialogSeam::Clear();
    }

    // The file's text replaces the input as one step that undo takes back;
    // the title names the file and the encoding it was read in.
    void openDecodes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoding");
        const QString accented = QString::fromUtf8(
            "Ol\xc3\xa1, \xc3\xa7" "a va tr\xc3\xa8s bien ! D\xc3\xa9j\xc3\xa0 l'\xc3\xa9t\xc3\xa9 "
            "fran\xc3\xa7" "ais, na\xc3\xaf" "f et c\xc3\xa9l\xc3\xa8" "bre.\n");
        QByteArray utf16("\xff\xfe", 2);
        for (const QChar ch : accented) {
            utf16.append(char(ch.unicode() & 0xff));
            utf16.append(char(ch.unicode() >> 8));
        }
        QTest::newRow("UTF-16 with byte-order mark") << utf16 << accented << "UTF-16LE";
        QTest::newRow("UTF-8 without mark") << accented.toUtf8() << accented << "UTF-8";
        QString latin;
        for (int i = 0; i < 8; ++i)
            latin += accented;
        QTest::newRow("Latin-1") << latin.toLatin1() << latin << "";
    }
    void openDecodes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QString, encoding);
        const QString path = Path(QStringLiteral("notes.txt"));
        WriteTestFile(path, bytes);
        SetText(c->SynInput, "before");
        Open(path);
        QVERIFY(MessageBoxSeam::Shown().empty());
        QCOMPARE(Text(c->SynInput), TTextEditor::AsRead(text));
        QVERIFY(w->windowTitle().startsWith("notes.txt ("));
        QVERIFY(w->windowTitle().endsWith(") - " + m_baseTitle));
        if (!encoding.isEmpty())
            QCOMPARE(w->windowTitle(), "notes.txt (" + encoding + ") - " + m_baseTitle);
        c->SynInput->undo();
        QCOMPARE(Text(c->SynInput), QStringLiteral("before\r\n"));
    }

    // A file that cannot be opened leaves both editors and the title as
    // they were; the box names the file and the reason.
    void refusedFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("binary") << "binary.bin" << "The file is not text: it holds NUL bytes.";
        QTest::newRow("vanished") << "gone.txt" << "No such file or directory";
        QTest::newRow("over 64 MiB") << "huge.txt"
                                     << "The file is larger than 64 MiB, more than the program "
                                        "opens.";
        QTest::newRow("folder") << "folder.txt" << "";
        if (::geteuid() != 0) // root reads every file
            QTest::newRow("unreadable") << "secret.txt" << "Permission denied";
    }
    void refusedFiles() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString path = Path(name);
        if (name == "binary.bin")
            WriteTestFile(path, QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0abc", 14));
        if (name == "huge.txt") {
            QFile huge(path); // sparse: no 64 MiB written
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(64 * 1024 * 1024 + 1));
        }
        if (name == "folder.txt")
            QVERIFY(QDir(m_dir.path()).mkpath(name));
        if (name == "secret.txt") {
            WriteTestFile(path, "secret");
            QFile::setPermissions(path, QFileDevice::WriteOwner);
        }
        SetText(c->SynInput, "input stays");
        SetText(c->SynOutput, "output stays");
        const QString title = w->windowTitle();
        Open(path);
        QCOMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        const QString box = MessageBoxSeam::Shown().back().text;
        QVERIFY2(box.startsWith("The file \"" + path + "\" cannot be opened.\n\n"), qPrintable(box));
        QVERIFY2(box.endsWith(reason), qPrintable(box));
        QCOMPARE(Text(c->SynInput), QStringLiteral("input stays\r\n"));
        QCOMPARE(Text(c->SynOutput), QStringLiteral("output stays\r\n"));
        QCOMPARE(w->windowTitle(), title);
    }

    // The suggested name puts the target language before the extension;
    // the file is UTF-8 with the platform's line breaks.
    void saveSuggestsAndWrites() {
        const QString opened = Path(QStringLiteral("report.v2.txt"));
        WriteTestFile(opened, "text\n");
        Open(opened);
        SelectPair("en|pt");
        SetText(c->SynOutput, QString::fromUtf8("Ol\xc3\xa1\r\nmundo"));
        const QString target = Path(QStringLiteral("saved.txt"));
        Save(target);
        QVERIFY(MessageBoxSeam::Shown().empty());
        QCOMPARE(FileDialogSeam::Asked().back().start, Path(QStringLiteral("report.v2.pt.txt")));
        QCOMPARE(ReadTestFile(target), QByteArray("Ol\xc3\xa1\nmundo\n"));
        // Saving again replaces the file.
        SetText(c->SynOutput, "second");
        Save(target);
        QCOMPARE(ReadTestFile(target), QByteArray("second\n"));
    }

    // A save that cannot be done shows why and leaves the old file whole.
    void failedSaveKeepsOldFile() {
        const QString folder = Path(QStringLiteral("locked"));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("locked")));
        const QString target = folder + "/translation.pt.txt";
        WriteTestFile(target, "old content\n");
        SetText(c->SynOutput, "new content");
        {
            ReadOnlyFolder locked(folder);
            if (!locked.Unwritable())
                QSKIP("The folder cannot be made read-only here.");
            Save(target);
        }
        QCOMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        const QString box = MessageBoxSeam::Shown().back().text;
        QVERIFY2(box.startsWith("The file \"" + target + "\" cannot be saved.\n\n"), qPrintable(box));
        QVERIFY2(box.size() > QString("The file \"" + target + "\" cannot be saved.\n\n").size(),
                 "no reason given");
        QCOMPARE(ReadTestFile(target), QByteArray("old content\n"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"translation.pt.txt"});
    }

    // A text larger than one request goes in pieces, in order, one request
    // at a time; the label counts them, the tray is busy until the end, and
    // the output grows by each piece as it comes.
    void longTextInPieces() {
        ScriptedServer server;
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        const QString text = LongText();
        SetText(c->SynInput, text);
        const QByteArray sent = TTextEditor::AsRead(text).toUtf8();
        c->btTranslate->click();
        QByteArray request;
        QTcpSocket* peer = server.NextRequest(&request);
        QVERIFY(peer);
        QByteArray joined;
        QStringList labels;
        int pieces = 0;
        for (;;) {
            ++pieces;
            QVERIFY(request.size() - request.indexOf("\r\n\r\n") - 4 <= 1024 * 1024);
            labels << c->lbDescription->text();
            QVERIFY(TrayShows(*c, IconBusy));
            const QByteArray piece = RequestText(request);
            joined += piece;
            peer->write(ResultPage(QString::fromUtf8(piece).toUpper().toUtf8()));
            if (joined.size() >= sent.size())
                break;
            QVERIFY(server.NextRequestOn(peer, &request));
            // The output shows the pieces translated so far, nothing older.
            QCOMPARE(Text(c->SynOutput),
                     TTextEditor::AsRead(QString::fromUtf8(joined).toUpper()));
        }
        QVERIFY(pieces > 2);
        QCOMPARE(joined, sent);
        for (int i = 0; i < pieces; ++i)
            QCOMPARE(labels[i], QStringLiteral("Translating: piece %1 of %2 (Translate again stops)")
                                    .arg(i + 1)
                                    .arg(pieces));
        QTRY_VERIFY(TrayShows(*c, IconIdle));
        QCOMPARE(Text(c->SynOutput), TTextEditor::AsRead(text.toUpper()));
        QTest::qWait(100);
        QCOMPARE(server.requests.size(), pieces);
        QVERIFY(!server.HasUnclaimedConnection());
        QVERIFY(MessageBoxSeam::Shown().empty());
        // The Portuguese text, translated with English to Portuguese chosen:
        // the label offers the pair for its language once the run is over.
        QCOMPARE(c->lbDescription->text(),
                 QStringLiteral("This looks like Portuguese: Ctrl+L for Portuguese to English"));
    }

    // A failed piece ends the run: its box shows, what was translated stays,
    // marked as partial, and nothing more is sent.
    void failedPieceKeepsPartial() {
        ScriptedServer server;
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        SetText(c->SynInput, LongText());
        SetText(c->SynOutput, "old output");
        c->btTranslate->click();
        QByteArray request;
        QTcpSocket* peer = server.NextRequest(&request);
        QVERIFY(peer);
        const QByteArray first = RequestText(request);
        peer->write(ResultPage("first piece translated " + first.left(10)));
        QVERIFY(server.NextRequestOn(peer, &request));
        const QString pieces = c->lbDescription->text().section(' ', 4, 4);
        peer->write(Http("500 Internal Server Error",
                         QByteArray(tolkoran::kErrorBoxStart.data()) + "Engine failed.</div>"));
        QTRY_COMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        QCOMPARE(MessageBoxSeam::Shown().back().text, kThisComputer + "\n\nEngine failed.");
        QCOMPARE(Text(c->SynOutput),
                 TTextEditor::AsRead("first piece translated " + QString::fromUtf8(first.left(10))));
        QCOMPARE(c->lbDescription->text(),
                 QStringLiteral("Partial translation: 1 of %1 pieces").arg(pieces));
        QVERIFY(TrayShows(*c, IconIdle));
        QTest::qWait(100);
        QCOMPARE(server.requests.size(), 2);
        // The run is over: Translate starts a new one.
        c->btTranslate->click();
        QVERIFY(server.WaitForRequests(3));
        QCOMPARE(c->lbDescription->text(),
                 QStringLiteral("Translating: piece 1 of %1 (Translate again stops)").arg(pieces));
    }

    // Translate pressed during a run stops it after the piece in flight:
    // that piece still comes into the output, nothing more is sent, and
    // what came stays, marked as partial.
    void translateAgainStops() {
        // The run the case before left goes first (its peer is gone).
        QTRY_VERIFY(TrayShows(*c, IconIdle));
        ResetMessageBoxes();
        ScriptedServer server;
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        SetText(c->SynInput, LongText());
        SetText(c->SynOutput, "an older translation");
        c->btTranslate->click();
        QByteArray request;
        QTcpSocket* peer = server.NextRequest(&request);
        QVERIFY(peer);
        const QString pieces = c->lbDescription->text().section(' ', 4, 4);
        const auto upper = [](const QByteArray& utf8) {
            return QString::fromUtf8(utf8).toUpper().toUtf8();
        };
        QByteArray joined = RequestText(request);
        peer->write(ResultPage(upper(joined)));
        QVERIFY(server.NextRequestOn(peer, &request));
        c->btTranslate->click();
        QCOMPARE(c->lbDescription->text(), QStringLiteral("Stopping after piece 2 of %1").arg(pieces));
        QVERIFY(TrayShows(*c, IconBusy));
        joined += RequestText(request);
        peer->write(ResultPage(upper(RequestText(request))));
        QTRY_COMPARE(c->lbDescription->text(),
                     QStringLiteral("Partial translation: 2 of %1 pieces").arg(pieces));
        QCOMPARE(Text(c->SynOutput), TTextEditor::AsRead(QString::fromUtf8(joined).toUpper()));
        QVERIFY(TrayShows(*c, IconIdle));
        QVERIFY(MessageBoxSeam::Shown().empty());
        QTest::qWait(100);
        QCOMPARE(server.requests.size(), 2);
    }

    // Opening a text file empties the output as one Undo step, so that Save
    // never writes the translation of something else under the new file's
    // name; Save with no translation says so and writes nothing.
    void openClearsTheTranslation() {
        SetText(c->SynOutput, "translation of something else");
        const QString opened = Path(QStringLiteral("report.txt"));
        WriteTestFile(opened, "a new report\n");
        Open(opened);
        QVERIFY(MessageBoxSeam::Shown().empty());
        QCOMPARE(Text(c->SynOutput), QString());
        const int asked = int(FileDialogSeam::Asked().size());
        Save(Path(QStringLiteral("report.pt.txt")));
        QCOMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        QCOMPARE(MessageBoxSeam::Shown().back().text,
                 QStringLiteral("There is no translation to save yet: press Translate first."));
        QCOMPARE(int(FileDialogSeam::Asked().size()), asked);
        QVERIFY(!QFile::exists(Path(QStringLiteral("report.pt.txt"))));
        c->SynOutput->undo();
        QCOMPARE(Text(c->SynOutput), QStringLiteral("translation of something else\r\n"));
    }
};

TOLKORAN_WINDOW_TEST_MAIN(TestFiles)
#include "test_files.moc"
