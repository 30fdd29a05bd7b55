// The Translation Servers dialog driven through its widgets: the servers of
// the settings file listed, added, removed and checked against a loopback
// stand-in; the file read back after OK, whole and private, with the
// sections the dialog does not show kept; a file it cannot read left alone.
#include "protocol/serviceconf.h"
#include "scriptedserver.h"
#include "ui/messagebox.h"
#include "ui/serversdialog.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <sstream>

using tolkoran::ConfSection;
using tolkoran::ui::MessageBoxSeam;
using tolkoran::ui::ServersDialog;

namespace {
// One section the dialog lists as a server and one, [notes], that it does not. A save has to carry
// the second through untouched.
const QByteArray kFile = "[engine libre]\n"
                         "kind = libretranslate\n"
                         "url = https://translate.example.net\n"
                         "key = secret\n"
                         "\n"
                         "[notes]\n"
                         "written = by hand\n";

// Finds a widget by object name and type, so the names used here must match those the dialog sets.
// A missing one ends the whole run through qFatal, as callers use the result without a null check.
template <class T> T* Child(const QDialog& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("The dialog has no %s", name);
    return found;
}

QStringList Listed(const QDialog& dialog) {
    QStringList rows;
    const auto* list = Child<QListWidget>(dialog, "lstServers");
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Reads the saved file with the program's own parser. A file that cannot be opened gives no
// sections, and a parse error only warns, so callers must check the count before they index.
std::vector<ConfSection> ReadBack(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::istringstream in(file.readAll().toStdString());
    std::vector<ConfSection> sections;
    std::string error;
    if (!tolkoran::ReadServiceConf(in, sections, error))
        qWarning("%s", error.c_str());
    return sections;
}

// A failed QVERIFY here records the failure but returns from this helper only. The file is closed,
// and so flushed, on return, before the caller opens a dialog on it.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Content-Length counts the body's bytes: 18 for "<html>hello</html>". The type says JSON whatever
// the body is, which lets a row send something that is not JSON.
QByteArray Json(const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}
} // namespace

class TestServers : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString Path() const { return m_dir.filePath(QStringLiteral("tolkoran/service.conf")); }

private slots:
    // Qt Test runs this before each test function and each data row. The folder is shared by all
    // of them, so the file left by the previous one has to go, and the boxes counted so far too.
    void init() {
        MessageBoxSeam::Clear();
        QDir(m_dir.path()).mkpath(QStringLiteral("tolkoran"));
        QFile::remove(Path());
    }

    // Add, remove and OK: the file holds what the list shows, in its order,
    // with the hand-written section kept, readable by the user alone.
    void addRemoveAndSave() {
        Write(Path(), kFile);
        // Starts readable by others, so that the permission check at the end proves that saving
        // narrowed the access.
        QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        ServersDialog dialog(Path());
        QCOMPARE(Listed(dialog),
                 QStringList{QStringLiteral("https://translate.example.net (libretranslate)")});
        auto* kind = Child<QComboBox>(dialog, "cbServerKind");
        // Chosen by the item's data, so the test does not depend on the labels or their order.
        kind->setCurrentIndex(kind->findData(QStringLiteral("apy")));
        QTest::keyClicks(Child<QLineEdit>(dialog, "edServerUrl"), "http://127.0.0.1:2737");
        Child<QPushButton>(dialog, "btServerAdd")->click();
        // The field is not cleared here: Add must have emptied it, or this address would be joined
        // to the previous one and the url compared below would differ.
        QTest::keyClicks(Child<QLineEdit>(dialog, "edServerUrl"), "https://lt.example.org/");
        // Holds characters that INI readers may take for a separator or a comment; the key must
        // come back whole.
        QTest::keyClicks(Child<QLineEdit>(dialog, "edServerKey"), "k=1;#x");
        kind->setCurrentIndex(kind->findData(QStringLiteral("libretranslate")));
        Child<QPushButton>(dialog, "btServerAdd")->click();
        QCOMPARE(Listed(dialog).size(), 3);
        // Row 0 is the server that came from the file; the two added ones stay.
        Child<QListWidget>(dialog, "lstServers")->setCurrentRow(0);
        Child<QPushButton>(dialog, "btServerRemove")->click();
        QCOMPARE(Listed(dialog),
                 (QStringList{QStringLiteral("http://127.0.0.1:2737 (apy)"),
                              QStringLiteral("https://lt.example.org/ (libretranslate)")}));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        // One kept section and two servers make three, with the kept one first and the servers in
        // list order.
        const std::vector<ConfSection> sections = ReadBack(Path());
        QCOMPARE(sections.size(), std::size_t(3));
        QCOMPARE(sections[0].section, std::string("notes")); // not a server: kept as it was
        QCOMPARE(sections[1].kind, std::string("apy"));
        QCOMPARE(sections[1].url, std::string("http://127.0.0.1:2737"));
        // Added without a key, so it must not pick up one from another server.
        QCOMPARE(sections[1].key, std::string());
        QCOMPARE(sections[2].kind, std::string("libretranslate"));
        QCOMPARE(sections[2].url, std::string("https://lt.example.org/"));
        QCOMPARE(sections[2].key, std::string("k=1;#x"));
        // Qt reports the current user's rights as ReadUser and WriteUser beside the owner's, so
        // both pairs are expected.
        QCOMPARE(QFile::permissions(Path()),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    // Only http:// and https:// addresses, without blanks, are added.
    void badAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("another scheme") << "ftp://127.0.0.1/";
        QTest::newRow("no scheme") << "translate.example.org";
        QTest::newRow("a blank inside") << "http://127.0.0.1:5000/a b";
        QTest::newRow("empty") << "";
    }
    void badAddresses() {
        QFETCH(QString, address);
        ServersDialog dialog(Path());
        QTest::keyClicks(Child<QLineEdit>(dialog, "edServerUrl"), address);
        Child<QPushButton>(dialog, "btServerAdd")->click();
        // init() left no settings file, so a row here could only come from the refused address.
        QVERIFY(Listed(dialog).isEmpty());
        QVERIFY2(Child<QLabel>(dialog, "lbServerState")->text().contains("is not an http://"),
                 qPrintable(Child<QLabel>(dialog, "lbServerState")->text()));
    }

    // Check asks the server for its pairs and shows them, or the error.
    void check_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("answer"); // empty: nobody listens
        QTest::addColumn<QString>("shown");
        QTest::newRow("APy") << "apy"
                             << Json("{\"responseData\":[{\"sourceLanguage\":\"eng\","
                                     "\"targetLanguage\":\"spa\"}],\"responseStatus\":200}")
                             << "offers 1 pairs: eng \u2192 spa";
        // Three targets give two pairs: en to en is left out.
        QTest::newRow("LibreTranslate")
            << "libretranslate" << Json("[{\"code\":\"en\",\"targets\":[\"en\",\"de\",\"fr\"]}]")
            << "offers 2 pairs: en \u2192 de, en \u2192 fr";
        QTest::newRow("not a list") << "apy" << Json("<html>hello</html>") << "lists no pairs";
        QTest::newRow("nobody listens") << "apy" << QByteArray() << "cannot be used: ";
    }
    void check() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        ScriptedServer server;
        server.answer = answer;
        QString address = QStringLiteral("http://%1").arg(server.HostSetting());
        if (answer.isEmpty()) {
            // A port where connections are refused; 0 means none was found.
            const quint16 port = RefusingPort();
            QVERIFY(port);
            address = QStringLiteral("http://127.0.0.1:%1").arg(port);
        }
        ServersDialog dialog(Path());
        auto* kinds = Child<QComboBox>(dialog, "cbServerKind");
        kinds->setCurrentIndex(kinds->findData(kind));
        QTest::keyClicks(Child<QLineEdit>(dialog, "edServerUrl"), address);
        Child<QPushButton>(dialog, "btServerAdd")->click();
        // No row is selected between the two clicks, so Check must pick the added server by
        // itself.
        Child<QPushButton>(dialog, "btServerCheck")->click();
        // The answer arrives through the event loop, so the label is polled until it changes or
        // the time runs out.
        QTRY_VERIFY2(Child<QLabel>(dialog, "lbServerState")->text().contains(shown),
                     qPrintable(Child<QLabel>(dialog, "lbServerState")->text()));
        // Each kind has its own path; the blank after it makes the match cover the whole path.
        // With nobody listening there is no request to look at.
        if (!answer.isEmpty())
            QVERIFY(server.requests.first().startsWith(kind == "apy" ? "GET /listPairs "
                                                                     : "GET /languages "));
    }

    // A file that is not INI is shown as such and never written over.
    void unreadableFileKept() {
        // The section's bracket is never closed, which makes the file unreadable as INI.
        const QByteArray broken = "[engine libre\nkind = apy\n";
        Write(Path(), broken);
        ServersDialog dialog(Path());
        QVERIFY(!Child<QPushButton>(dialog, "btServerAdd")->isEnabled());
        QVERIFY(Child<QLabel>(dialog, "lbServerState")->text().contains("is not a settings file"));
        dialog.accept();
        // OK must not go through: one box is shown, and the file keeps its bytes.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(MessageBoxSeam::Shown().size(), std::size_t(1));
        QFile file(Path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), broken);
    }
};

int main(int argc, char** argv) {
    // Set before QApplication is built, which reads it; a platform already chosen in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Nobody is there to close a box during the run.
    MessageBoxSeam::SetAutoAnswer(true);
    TestServers test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_servers.moc"
