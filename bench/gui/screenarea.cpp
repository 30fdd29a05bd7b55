// Translate a Screen Area's road from the mouse release on, against the
// `tesseract` command line on the same area: a paragraph of known text drawn
// into a frozen screen (offscreen platform), the area dragged with QTest's
// mouse, the area cut and sent to the warm tolkoran-ocr as the program does.
// For each round: release -> request sent, and release -> text answered (the
// text is what the translation request carries);
// then `tesseract` on the same PNG with the same language and layout.
//
//   bench_gui_screenarea path/to/tolkoran-ocr [rounds]
#include "platform/desktop/ocrclient.h"
#include "ui/screenarea.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const char* const kText[] = {
    "Much of what users want translated cannot be selected:",
    "a picture, a frame of a video, a dialog of another program",
    "or a scanned page. The area is read on this computer.",
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QWidget* AreaWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("ScreenAreaWindow") && widget->isVisible())
            return widget;
    return nullptr;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_gui_screenarea path/to/tolkoran-ocr [rounds]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    QScreen* screen = QGuiApplication::primaryScreen();
    QImage image(screen->geometry().size(), QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF4, 0xF4));
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < 3; ++i)
        painter.drawText(100, 120 + i * 24, QString::fromUtf8(kText[i]));
    painter.end();
    const QPixmap shot = QPixmap::fromImage(image);
    const QPoint from(90, 95);
    const QPoint to(600, 190);

    tolkoran::OcrClient client(QString::fromLocal8Bit(argv[1]));
    tolkoran::ui::ScreenAreaPicker picker;
    QElapsedTimer clock;
    std::vector<double> sent;
    std::vector<double> answered;
    QByteArray lastPng;
    QString lastText;
    QObject::connect(&picker, &tolkoran::ui::ScreenAreaPicker::Picked, &app, [&](const QImage& area) {
        lastPng = tolkoran::ui::ScreenAreaPicker::Png(area);
        client.Read("eng", lastPng);
    });
    QObject::connect(&client, &tolkoran::OcrClient::Sent, &app,
                     [&] { sent.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6); });
    QEventLoop loop;
    QObject::connect(&client, &tolkoran::OcrClient::Answered, &app,
                     [&](tolkoran::OcrClient::Outcome, const QString& text) {
                         answered.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
                         lastText = text;
                         loop.quit();
                     });
    // Round 0 warms the helper (it is kept running after first use).
    for (int round = 0; round <= rounds; ++round) {
        picker.Show({{screen, shot}});
        QWidget* window = AreaWindow();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), window->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        clock.start();
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        loop.exec();
        if (round == 0) {
            sent.clear();
            answered.clear();
        }
    }
    std::printf("text read: %s\n", lastText.simplified().toUtf8().constData());

    // The command line on the same picture, same language and layout (the
    // area is not a strip: automatic layout, Tesseract's default).
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("area.png"));
    QFile file(png);
    file.open(QIODevice::WriteOnly);
    file.write(lastPng);
    file.close();
    // As users run it (Tesseract's OpenMP threads as it sets them), and with
    // one thread, as the helper reads: the faster of the two is the anchor.
    const auto commandLine = [&](bool oneThread) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (oneThread)
            environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
        std::vector<double> times;
        for (int round = 0; round <= std::min(rounds, 10); ++round) {
            QProcess tesseract;
            tesseract.setProcessEnvironment(environment);
            QElapsedTimer timer;
            timer.start();
            tesseract.start(QStringLiteral("tesseract"),
                            {png, QStringLiteral("-"), QStringLiteral("-l"), QStringLiteral("eng"),
                             QStringLiteral("--psm"), QStringLiteral("3")});
            tesseract.waitForFinished(60000);
            if (round > 0) // the first warms the page cache
                times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            if (round == 1 && !oneThread)
                std::printf("tesseract read: %s\n", QString::fromUtf8(tesseract.readAllStandardOutput())
                                                         .simplified()
                                                         .toUtf8()
                                                         .constData());
        }
        return Median(times);
    };
    const double cliAsIs = commandLine(false);
    const double cliOneThread = commandLine(true);
    const double cli = std::min(cliAsIs, cliOneThread);
    const double release = Median(sent);
    const double text = Median(answered);
    std::printf("area %dx%d, %lld bytes of PNG, %d rounds\n", to.x() - from.x(), to.y() - from.y(),
                static_cast<long long>(lastPng.size()), rounds);
    std::printf("median release -> request sent:  %8.2f ms  (%.3fx tesseract)\n", release,
                release / cli);
    std::printf("median release -> text answered: %8.2f ms  (%.3fx tesseract; target <= 0.8x)\n",
                text, text / cli);
    std::printf("median tesseract command line:   %8.2f ms  (OMP_THREAD_LIMIT=1: %.2f ms)\n",
                cliAsIs, cliOneThread);
    return text <= 0.8 * cli ? 0 : 1;
}
