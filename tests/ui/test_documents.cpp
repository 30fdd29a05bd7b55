// Documents in the window against the real service and its Apertium pairs:
// a document made by LibreOffice opened, shown read-only with its name,
// translated, and saved in its own format, read back by LibreOffice; the
// ways out of document mode; failures that leave everything as it was.
#include "protocol/pairs.h"
#include "windowfixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

using namespace tolkoran::ui;

namespace {
// The error box's first sentence for a failure on this computer.
const QString kThisComputer = QStringLiteral("This computer could not translate the text.");

// The paragraphs of the document made for the tests, and their
// translation to Portuguese as the service gives it.
const QString kEnglish = QStringLiteral("The house\nThe house is big.\nThe dog is black.");
const QString kPortuguese = QString::fromUtf8("A casa\nA casa \xc3\xa9 grande.\nO c\xc3\xa3o \xc3\xa9 negro.");

// An editor's text with LF line breaks and without the last one.
QString Paragraphs(const TTextEditor* editor) {
    return Text(editor).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
}
int Boxes() {
    return int(MessageBoxSeam::Shown().size());
}
QString LastBox() {
    return MessageBoxSeam::Shown().empty() ? QString() : MessageBoxSeam::Shown().back().text;
}

// LibreOffice headless with a profile and home of its own, so that runs
// never meet another LibreOffice or each other.
bool Convert(const QString& profile, const QString& file, const QString& format,
             const QString& outDir) {
    QProcess office;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), profile);
    office.setProcessEnvironment(env);
    office.start(QStringLiteral("soffice"),
                 {"--headless", "--norestore", "-env:UserInstallation=file://" + profile + "/lo",
                  "--convert-to", format, "--outdir", outDir, file});
    return office.waitForFinished(180000) && office.exitStatus() == QProcess::NormalExit &&
           office.exitCode() == 0;
}
} // namespace

class TestDocuments : public WindowTest {
    Q_OBJECT

    QTemporaryDir m_dir;
    QTemporaryDir m_office;
    QProcess m_service;
    QByteArray m_serviceHost;
    QString m_baseTitle;

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    void Open(const QString& path) {
        FileDialogSeam::SetNextAnswer(path);
        c->btOpenFile->click();
    }
    void SelectPair(const char* code) {
        c->cbLangPair->setCurrentIndex(tolkoran::FindLangPair(code));
    }
    QAction* CloseItem() const { return Controls::Find<QAction>(w, "mnuCloseDocument"); }
    // Opens a document and waits for its text.
    void OpenDocument(const QString& name) {
        Open(Path(name));
        QTRY_VERIFY_WITH_TIMEOUT(c->SynInput->isReadOnly(), 30000);
        QCOMPARE(Paragraphs(c->SynInput), kEnglish);
    }
    void TranslateDocument() {
        c->btTranslate->click();
        QTRY_COMPARE_WITH_TIMEOUT(Paragraphs(c->SynOutput), kPortuguese, 120000);
        QCOMPARE(Boxes(), 0);
    }

private slots:
    void initTestCase() {
#ifndef TOLKORAN_SERVICE_BINARY
        QSKIP("the service is not built");
#else
        QVERIFY(m_dir.isValid() && m_office.isValid());
        m_service.start(QStringLiteral(TOLKORAN_SERVICE_BINARY), {"--port", "0"});
        QVERIFY(m_service.waitForStarted());
        QByteArray said;
        QTRY_VERIFY((said += m_service.readAllStandardOutput()).contains('\n'));
        const QByteArray listening = said.left(said.indexOf('\n')).trimmed();
        QVERIFY2(listening.startsWith("listening on "), listening.constData());
        m_serviceHost = listening.mid(13);
        qputenv("TOLKORAN_SERVICE_HOST", m_serviceHost);

        // The documents: a heading and two paragraphs, one word bold.
        WriteTestFile(Path("report.html"),
                  "<html><body><h1>The house</h1><p>The house is <b>big</b>.</p>"
                  "<p>The dog is black.</p></body></html>");
        QVERIFY(Convert(m_office.path(), Path("report.html"), "docx:MS Word 2007 XML", m_dir.path()));
        // From the Word document: from HTML LibreOffice would make a web
        // document, which is no OpenDocument text.
        QVERIFY(Convert(m_office.path(), Path("report.docx"), "odt", m_dir.path()));
        QVERIFY(QFile::exists(Path("report.docx")) && QFile::exists(Path("report.odt")));
        CreateWindow();
        m_baseTitle = w->windowTitle();
#endif
    }
    void cleanupTestCase() {
        DestroyWindow();
        m_service.terminate();
        m_service.waitForFinished();
    }
    void init() {
        ResetMessageBoxes();
        FileDialogSeam::Clear();
        qputenv("TOLKORAN_SERVICE_HOST", m_serviceHost);
        CloseItem()->trigger();
        SelectPair("en|pt");
    }

    // Opened, the document's text shows read-only under its name;
    // Translate sends the document and shows the translated document's
    // text; Save file storage... writes the translated document in its own
    // format, which LibreOffice reads back.
    void openTranslateSave_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("filter"); // LibreOffice's, to read it back as text
        QTest::newRow("Word") << "report.docx" << "Word document" << "txt:Text (encoded):UTF8";
        QTest::newRow("OpenDocument") << "report.odt" << "OpenDocument text"
                                      << "txt:Text (encoded):UTF8";
    }
    void openTranslateSave() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, filter);
        SetText(c->SynInput, "before");
        SetText(c->SynOutput, "old output");
        Open(Path(name));
        QVERIFY(TrayShows(*c, IconBusy));
        QTRY_COMPARE_WITH_TIMEOUT(Paragraphs(c->SynInput), kEnglish, 30000);
        QVERIFY(c->SynInput->isReadOnly());
        QVERIFY(CloseItem()->isEnabled());
        QCOMPARE(w->windowTitle(), QStringLiteral("%1 (%2) - %3").arg(name, kind, m_baseTitle));
        QVERIFY(TrayShows(*c, IconIdle));
        // The old output is gone (Undo brings it back): Save before
        // Translate says there is nothing to save and asks for no name.
        QCOMPARE(Paragraphs(c->SynOutput), QString());
        const std::size_t asked = FileDialogSeam::Asked().size();
        c->btSaveFile->click();
        QCOMPARE(FileDialogSeam::Asked().size(), asked);
        QCOMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        QCOMPARE(MessageBoxSeam::Shown().back().text,
                 QStringLiteral("There is no translation to save yet: press Translate first."));
        ResetMessageBoxes();
        c->SynOutput->undo();
        QCOMPARE(Paragraphs(c->SynOutput), QStringLiteral("old output"));

        c->btTranslate->click();
        QCOMPARE(c->lbDescription->text(), QStringLiteral("Translating the document: step 1 of 2"));
        QVERIFY(TrayShows(*c, IconBusy));
        c->btTranslate->click(); // while one runs, a second Translate does nothing
        QTRY_COMPARE_WITH_TIMEOUT(Paragraphs(c->SynOutput), kPortuguese, 120000);
        QCOMPARE(Boxes(), 0);
        QVERIFY(TrayShows(*c, IconIdle));
        QVERIFY(!c->lbDescription->text().startsWith(QStringLiteral("Translating")));
        QCOMPARE(Paragraphs(c->SynInput), kEnglish);

        const QString saved = Path("saved/" + QFileInfo(name).completeBaseName() + ".pt." +
                                   QFileInfo(name).suffix());
        QVERIFY(QDir().mkpath(Path("saved")));
        FileDialogSeam::SetNextAnswer(saved);
        c->btSaveFile->click();
        QCOMPARE(FileDialogSeam::Asked().back().start,
                 Path(QFileInfo(name).completeBaseName() + ".pt." + QFileInfo(name).suffix()));
        QCOMPARE(Boxes(), 0);
        QVERIFY(ReadTestFile(saved).startsWith("PK\x03\x04"));
        QVERIFY(Convert(m_office.path(), saved, filter, Path("saved")));
        const QString back = QString::fromUtf8(ReadTestFile(Path("saved/" + QFileInfo(saved).completeBaseName() + ".txt")));
        QVERIFY2(back.simplified().contains(QString(kPortuguese).replace('\n', ' ')), qPrintable(back));
    }

    // Document mode ends by the Options item (the text stays, now
    // editable), by opening a text file, or by the clipboard and selection
    // actions (the offscreen platform has no selection: its action takes
    // the clipboard's text); Translate then sends text again.
    void leaveDocumentMode_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("input"); // the input editor's text afterwards
        const QString dog = QStringLiteral("The dog is black.");
        QTest::newRow("Close the Document") << "close" << kEnglish;
        QTest::newRow("a text file opened") << "text file" << dog;
        QTest::newRow("the clipboard action") << "clipboard" << dog;
        QTest::newRow("the selection action") << "selection" << dog;
    }
    void leaveDocumentMode() {
        QFETCH(QString, way);
        QFETCH(QString, input);
        OpenDocument("report.docx");
        if (way == QLatin1String("text file")) {
            WriteTestFile(Path("dog.txt"), "The dog is black.\n");
            Open(Path("dog.txt"));
        } else if (way == QLatin1String("close")) {
            CloseItem()->trigger();
        } else {
            QGuiApplication::clipboard()->setText(QStringLiteral("The dog is black."));
            if (way == QLatin1String("clipboard"))
                w->TranslateClipboard();
            else
                w->TranslateSelection();
        }
        QCOMPARE(Paragraphs(c->SynInput), input);
        QVERIFY(!c->SynInput->isReadOnly());
        QVERIFY(!CloseItem()->isEnabled());
        QVERIFY(!w->windowTitle().contains(QStringLiteral("report.docx")));
        SetText(c->SynInput, "The dog is black.");
        c->btTranslate->click();
        QTRY_COMPARE_WITH_TIMEOUT(Paragraphs(c->SynOutput), QString::fromUtf8("O c\xc3\xa3o \xc3\xa9 negro."), 60000);
        QCOMPARE(Boxes(), 0);
    }

    // A document that cannot be opened or translated gets the box with the
    // reason; the editors, the title and the document open stay as they were.
    void failures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: the document made for the tests
        QTest::addColumn<QByteArray>("host");  // empty: the running service
        QTest::addColumn<QString>("pair");     // empty: fails while opening
        QTest::addColumn<QString>("box");      // how the box starts
        QTest::addColumn<QString>("reason");   // a part of the service's reason
        const QString cannotOpen = QStringLiteral("The file \"%1\" cannot be opened.\n\n");
        QTest::newRow("damaged zip") << "damaged.docx" << QByteArray("PK\x03\x04 damaged", 12)
                                     << QByteArray() << QString() << cannotOpen << "zip";
        QTest::newRow("named as another format") << "notes.odt" << QByteArray("just text\n")
                                                 << QByteArray() << QString() << cannotOpen
                                                 << "text file";
        QTest::newRow("service down") << "report.docx" << QByteArray() << QByteArray("127.0.0.1:9")
                                      << QString() << cannotOpen << "refused";
        QTest::newRow("pair not installed") << "report.docx" << QByteArray() << QByteArray()
                                            << "en|ko" << kThisComputer + "\n\n"
                                            << "English to Korean cannot be translated on this "
                                               "computer. Debian has no package for it";
    }
    void failures() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, host);
        QFETCH(QString, pair);
        QFETCH(QString, box);
        QFETCH(QString, reason);
        if (!bytes.isEmpty())
            WriteTestFile(Path(name), bytes);
        SetText(c->SynInput, "before");
        if (!pair.isEmpty())
            OpenDocument(name);
        SetText(c->SynOutput, "old output");
        const QString input = Paragraphs(c->SynInput);
        const QString title = w->windowTitle();
        if (!host.isEmpty())
            qputenv("TOLKORAN_SERVICE_HOST", host);
        if (pair.isEmpty()) {
            Open(Path(name));
        } else {
            SelectPair(pair.toLatin1().constData());
            c->btTranslate->click();
        }
        QTRY_COMPARE_WITH_TIMEOUT(Boxes(), 1, 60000);
        const QString start = box.contains(QStringLiteral("%1")) ? box.arg(Path(name)) : box;
        QVERIFY2(LastBox().startsWith(start), qPrintable(LastBox()));
        QVERIFY2(LastBox().mid(start.size()).contains(reason), qPrintable(LastBox()));
        QCOMPARE(Paragraphs(c->SynInput), input);
        QCOMPARE(Paragraphs(c->SynOutput), QStringLiteral("old output"));
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(c->SynInput->isReadOnly(), !pair.isEmpty());
        QVERIFY(TrayShows(*c, IconIdle));
        QVERIFY(!c->lbDescription->text().startsWith(QStringLiteral("Translating")));
    }

    // After a translation the pair list shows another pair: saving says so
    // first and keeps the translated document's own target in the name.
    void pairChangedBeforeSave() {
        OpenDocument("report.docx");
        TranslateDocument();
        SelectPair("en|es");
        MessageBoxSeam::SetNextAnswer(QMessageBox::No);
        c->btSaveFile->click();
        QCOMPARE(Boxes(), 1);
        QVERIFY2(LastBox().contains(QStringLiteral("English to Portuguese")) &&
                     LastBox().contains(QStringLiteral("English to Spanish")),
                 qPrintable(LastBox()));
        QVERIFY(FileDialogSeam::Asked().empty() ||
                !FileDialogSeam::Asked().back().save);
        MessageBoxSeam::SetNextAnswer(QMessageBox::Yes);
        const QString saved = Path("changed.docx");
        FileDialogSeam::SetNextAnswer(saved);
        c->btSaveFile->click();
        QCOMPARE(FileDialogSeam::Asked().back().start, Path("report.pt.docx"));
        QCOMPARE(ReadTestFile(saved).left(4), QByteArray("PK\x03\x04"));
    }
};

TOLKORAN_WINDOW_TEST_MAIN(TestDocuments)
#include "test_documents.moc"
