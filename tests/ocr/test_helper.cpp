// tolkoran-ocr with the real Tesseract data: pictures of known text drawn
// here read back in their languages, an empty picture gives no text,
// damaged and oversized pictures give an error and the helper goes on, a
// language without its data names the package that brings it, also when
// the helper was started to load it beforehand.
#include "ocr/ocrwire.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using tolkoran::ocr::Answer;
using tolkoran::ocr::Status;

namespace {
QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// `text` drawn as a screen shows it: a sans-serif font of 16 pixels,
// dark on light or light on dark, with a margin; lines split at '\n'.
QImage Drawn(const QString& text, const QString& family, bool dark) {
    QFont font(family);
    font.setPixelSize(16);
    const QFontMetrics metrics(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    QImage image(width + 24, metrics.lineSpacing() * static_cast<int>(lines.size()) + 16,
                 QImage::Format_RGB32);
    image.fill(dark ? QColor(0x20, 0x22, 0x28) : QColor(Qt::white));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::black));
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(12, 8 + metrics.ascent() + i * metrics.lineSpacing(), lines[i]);
    return image;
}

class Helper {
public:
    // `arguments` as the program gives them: "--load" and a language.
    explicit Helper(const QString& tessdata = {}, const QStringList& arguments = {}) {
        // One OpenMP thread, as the program starts the helper.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
        if (!tessdata.isEmpty())
            environment.insert(QStringLiteral("TESSDATA_PREFIX"), tessdata);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(qEnvironmentVariable("TOLKORAN_TEST_OCR"), arguments);
        m_process.waitForStarted(10000);
    }
    ~Helper() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    bool Started() const { return m_process.state() == QProcess::Running; }
    void Write(const std::string& bytes) { m_process.write(bytes.data(), static_cast<qint64>(bytes.size())); }
    // The next answer, or an Error one saying the helper gave none.
    Answer Next() {
        for (;;) {
            bool broken = false;
            if (auto answer = tolkoran::ocr::TakeAnswer(m_buffer, &broken))
                return *answer;
            if (m_process.state() != QProcess::Running || !m_process.waitForReadyRead(60000))
                return {Status::Error, "no answer"};
            m_buffer += m_process.readAllStandardOutput().toStdString();
        }
    }
    Answer Ask(const std::string& language, const QByteArray& png) {
        Write(tolkoran::ocr::EncodeRequest(language, std::string_view(png.constData(), static_cast<std::size_t>(png.size()))));
        return Next();
    }
    bool Running() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
    std::string m_buffer;
};

// Blanks and line breaks count as one blank.
QString Simplified(const std::string& text) {
    return QString::fromStdString(text).simplified();
}
} // namespace

class HelperTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("TOLKORAN_TEST_OCR"), "TOLKORAN_TEST_OCR names the helper");
    }

    void knownText_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("loadedAtStart"); // started with --load language
        const QString sans = QStringLiteral("DejaVu Sans");
        const QString cjk = QStringLiteral("Noto Sans CJK JP");
        QTest::newRow("English line") << "eng" << "The quick brown fox jumps over the lazy dog." << sans << false << false;
        QTest::newRow("English paragraph, dark")
            << "eng" << "Open the file you want to read.\nThen press the button below\nto translate it at once." << sans << true << true;
        QTest::newRow("German") << "deu" << "Grüße aus München über die Straße" << sans << false << true;
        QTest::newRow("French") << "fra" << "Où est la bibliothèque, s'il vous plaît ?" << sans << false << false;
        QTest::newRow("Russian") << "rus" << "Привет, как у тебя дела сегодня?" << sans << false << false;
        QTest::newRow("Greek") << "ell" << "Καλημέρα, πώς είσαι; Η θάλασσα είναι ήρεμη." << sans << false << false;
        QTest::newRow("Japanese") << "jpn" << "日本語の文章を読みます" << cjk << false << false;
        QTest::newRow("Chinese") << "chi_sim+chi_tra" << "我们今天去图书馆" << cjk << false << true;
    }
    void knownText() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(bool, dark);
        QFETCH(bool, loadedAtStart);
        Helper helper({}, loadedAtStart ? QStringList{QStringLiteral("--load"), language} : QStringList());
        QVERIFY(helper.Started());
        const Answer answer = helper.Ask(language.toStdString(), Png(Drawn(text, family, dark)));
        QCOMPARE(answer.status, Status::Text);
        QCOMPARE(Simplified(answer.text), text.simplified());
    }

    void emptyPicture_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("a strip") << QSize(600, 30);
        QTest::newRow("an area") << QSize(800, 600);
        QTest::newRow("one pixel") << QSize(1, 1);
    }
    void emptyPicture() {
        QFETCH(QSize, size);
        Helper helper;
        QImage blank(size, QImage::Format_RGB32);
        blank.fill(Qt::white);
        const Answer answer = helper.Ask("eng", Png(blank));
        QCOMPARE(answer.status, Status::Text);
        QCOMPARE(QString::fromStdString(answer.text), QString());
    }

    // Each bad request gets an error, and the same helper then still reads
    // a good picture.
    void badPictures_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = Png(Drawn(QStringLiteral("Hello"), QStringLiteral("DejaVu Sans"), false));
        QByteArray cut = good.left(good.size() / 2);
        QByteArray scrambled = good;
        for (qsizetype i = 40; i < scrambled.size(); i += 3)
            scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
        // A real header claiming 20000 x 20000 pixels before a small body.
        QByteArray huge = good;
        const std::string side = tolkoran::ocr::LengthPrefix(20000);
        huge.replace(16, 4, side.data(), 4);
        huge.replace(20, 4, side.data(), 4);
        QTest::newRow("cut in half") << cut << "damaged";
        QTest::newRow("scrambled body") << scrambled << "damaged";
        QTest::newRow("oversized header") << huge << "too large (20000 x 20000 pixels)";
        QTest::newRow("a JPEG's start") << QByteArray("\xFF\xD8\xFF\xE0 not a png at all, really") << "not a PNG";
        QTest::newRow("text") << QByteArray("Hello, this is not a picture") << "not a PNG";
        QTest::newRow("nothing") << QByteArray() << "not a PNG";
    }
    void badPictures() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        Helper helper;
        const Answer answer = helper.Ask("eng", bytes);
        QCOMPARE(answer.status, Status::Error);
        QVERIFY2(QString::fromStdString(answer.text).contains(reason), answer.text.c_str());
        const Answer next = helper.Ask("eng", Png(Drawn(QStringLiteral("Hello world"), QStringLiteral("DejaVu Sans"), false)));
        QCOMPARE(Simplified(next.text), QStringLiteral("Hello world"));
    }

    // Parts longer than the bounds are read past, so the stream stays in
    // step; bad language names are refused before any file is looked for.
    void badRequests() {
        // A language to load that is no language name is not looked for.
        Helper helper({}, {QStringLiteral("--load"), QStringLiteral("../../etc/passwd")});
        QVERIFY(helper.Started());
        const QByteArray png = Png(Drawn(QStringLiteral("Hello world"), QStringLiteral("DejaVu Sans"), false));
        const std::string longName(tolkoran::ocr::kMaxLanguageBytes + 10, 'a');
        for (const std::string& name : {longName, std::string("../../etc/passwd"), std::string("eng/"), std::string()}) {
            const Answer answer = helper.Ask(name, png);
            QCOMPARE(answer.status, Status::Error);
            QVERIFY2(answer.text.find("language") != std::string::npos, answer.text.c_str());
        }
        // A picture above the byte bound, sent whole.
        const std::string big(tolkoran::ocr::kMaxPictureBytes + 1, 'x');
        helper.Write(tolkoran::ocr::LengthPrefix(3) + "eng" + tolkoran::ocr::LengthPrefix(static_cast<std::uint32_t>(big.size())));
        helper.Write(big);
        const Answer tooBig = helper.Next();
        QCOMPARE(tooBig.status, Status::Error);
        QVERIFY2(tooBig.text.find("too large") != std::string::npos, tooBig.text.c_str());
        QCOMPARE(Simplified(helper.Ask("eng", png).text), QStringLiteral("Hello world"));
    }

    void missingLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("package");
        QTest::addColumn<bool>("loadedAtStart");
        QTest::newRow("Japanese") << "jpn" << "tesseract-ocr-jpn" << false;
        QTest::newRow("Japanese, loaded at start") << "jpn" << "tesseract-ocr-jpn" << true;
        QTest::newRow("Chinese, both missing") << "chi_sim+chi_tra" << "tesseract-ocr-chi-sim" << false;
        QTest::newRow("English with Greek missing") << "eng+ell" << "tesseract-ocr-ell" << true;
    }
    // A data folder with English alone.
    void missingLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, package);
        QFETCH(bool, loadedAtStart);
        QTemporaryDir data;
        QVERIFY(QFile::link(QStringLiteral(TOLKORAN_SYSTEM_TESSDATA "/eng.traineddata"),
                            data.filePath(QStringLiteral("eng.traineddata"))));
        Helper helper(data.path(),
                      loadedAtStart ? QStringList{QStringLiteral("--load"), language} : QStringList());
        const Answer answer = helper.Ask(language.toStdString(), Png(Drawn(QStringLiteral("Hello"), QStringLiteral("DejaVu Sans"), false)));
        QCOMPARE(answer.status, Status::MissingLanguage);
        QCOMPARE(QString::fromStdString(answer.text), package);
        // English is there.
        const Answer english = helper.Ask("eng", Png(Drawn(QStringLiteral("Hello world"), QStringLiteral("DejaVu Sans"), false)));
        QCOMPARE(Simplified(english.text), QStringLiteral("Hello world"));
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    HelperTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_helper.moc"
