// The system-wide shortcut's road, timed inside the program's own window:
// from the key press reaching the program (a passive grab of Ctrl+Alt+E; the
// press is sent by xdotool) to the translation of the primary selection set
// in SynOutput with the window shown, against the two parts it cannot avoid,
// measured side by side in the same run: the program's own request round
// trip for the same sentence (Translate with the window shown) and showing
// its hidden window (to its first expose). Each ends once what it changed
// is painted. Prints the medians in ms and the
// ratio of the road to the sum of the parts.
//
//   bench_gui_action ROUNDS EXPECTED-START   (TOLKORAN_SERVICE_HOST: a warm service)
#include "ui/application.h"
#include "ui/messagebox.h"
#include "ui/texteditor.h"
#include "ui/umain.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace {
QElapsedTimer clock_;

// The moment the key press reaches the program, before the grab sees it.
class PressClock : public QAbstractNativeEventFilter {
public:
    qint64 pressedNs = -1;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t" &&
            (static_cast<xcb_generic_event_t*>(message)->response_type & ~0x80) == XCB_KEY_PRESS)
            pressedNs = clock_.nsecsElapsed();
        return false;
    }
};

// Waits (bounded) until `done` holds; false at the bound.
template <typename Done> bool WaitFor(Done done, int ms = 10000) {
    QElapsedTimer bound;
    bound.start();
    while (!done()) {
        if (bound.elapsed() > ms)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// When the output editor has its new text, and when the window is exposed,
// each taken once what the event brought is painted: a call queued behind
// the repaint the change posted.
struct Marks : QObject {
    qint64 outputNs = -1;
    qint64 exposedNs = -1;
    static void AfterPaint(qint64* mark) {
        QMetaObject::invokeMethod(
            qApp, [mark] { *mark = clock_.nsecsElapsed(); }, Qt::QueuedConnection);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && exposedNs < 0)
            AfterPaint(&exposedNs);
        return false;
    }
};
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_gui_action ROUNDS EXPECTED-START\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const QString expected = QString::fromUtf8(argv[2]);
    tolkoran::ui::Application app(argc, argv);
    tolkoran::ui::Application::SetTitle(QStringLiteral("Tolkoran"));
    tolkoran::ui::MessageBoxSeam::SetAutoAnswer(true);
    clock_.start();
    TfrMain form;
    auto* output = form.findChild<tolkoran::ui::TTextEditor*>(QStringLiteral("SynOutput"));
    PressClock press;
    app.installNativeEventFilter(&press);
    Marks marks;
    QObject::connect(output, &tolkoran::ui::TTextEditor::textChanged, &marks, [&] {
        if (output->Text().startsWith(expected, Qt::CaseInsensitive))
            Marks::AfterPaint(&marks.outputNs);
    });
    if (form.Shortcut()->CurrentState() != tolkoran::GlobalShortcut::State::Active) {
        std::fprintf(stderr, "bench_gui_action: the shortcut is not held: %s\n",
                     qPrintable(form.Shortcut()->Detail()));
        return 1;
    }
    qint64 actedNs = -1;
    QObject::connect(form.Shortcut(), &tolkoran::GlobalShortcut::Activated, &marks,
                     [&] { actedNs = clock_.nsecsElapsed(); });
    std::vector<double> acted, exposedAt, outputAt;
    form.show();
    WaitFor([&] { return form.windowHandle() && form.windowHandle()->isExposed(); });
    form.windowHandle()->installEventFilter(&marks);

    auto hide = [&] {
        form.hide();
        WaitFor([&] { return !form.windowHandle()->isExposed(); });
        WaitFor([] { return false; }, 150); // the window manager settles
        output->SetText(QString());
        marks.outputNs = marks.exposedNs = -1;
    };
    // Milliseconds from `start` until `done` holds; ends the run at the bound.
    auto timed = [](qint64 start, auto done, const qint64& end, const char* what) {
        if (!WaitFor(done)) {
            std::fprintf(stderr, "bench_gui_action: %s\n", what);
            std::exit(1);
        }
        return double(end - start) / 1e6;
    };
    std::vector<double> road, roundTrip, showing;
    for (int round = -2; round < rounds; ++round) { // two warm-up rounds
        // The road: hidden window, key pressed, translation shown.
        hide();
        press.pressedNs = -1;
        QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+e")});
        qint64 roadEnd = 0;
        timed(0, [&] {
            roadEnd = std::max(marks.outputNs, marks.exposedNs);
            return marks.outputNs >= 0 && marks.exposedNs >= 0 && press.pressedNs >= 0;
        }, roadEnd, "no translation after the key press");
        const double roadMs = double(roadEnd - press.pressedNs) / 1e6;
        if (round >= 0) {
            exposedAt.push_back(double(marks.exposedNs - press.pressedNs) / 1e6);
            outputAt.push_back(double(marks.outputNs - press.pressedNs) / 1e6);
        }
        // The round trip alone, the window shown.
        output->SetText(QString());
        marks.outputNs = -1;
        const qint64 sent = clock_.nsecsElapsed();
        form.btTranslateClick();
        const double tripMs = timed(sent, [&] { return marks.outputNs >= 0; }, marks.outputNs,
                                    "no answer to Translate");
        // Showing the hidden window alone.
        hide();
        const qint64 shown = clock_.nsecsElapsed();
        form.ShowFromAction();
        const double showMs = timed(shown, [&] { return marks.exposedNs >= 0; }, marks.exposedNs,
                                    "the window was not shown");
        if (round >= 0) {
            acted.push_back(double(actedNs - press.pressedNs) / 1e6);
            road.push_back(roadMs);
            roundTrip.push_back(tripMs);
            showing.push_back(showMs);
        }
    }
    const double sum = Median(roundTrip) + Median(showing);
    std::printf("rounds %d\n", rounds);
    std::printf("key press to translation shown (median): %.2f ms\n", Median(road));
    std::printf("request round trip (median):             %.2f ms\n", Median(roundTrip));
    std::printf("showing the hidden window (median):      %.2f ms\n", Median(showing));
    std::printf("  of which: read and sent %.2f, exposed at %.2f, output at %.2f ms\n",
                Median(acted), Median(exposedAt), Median(outputAt));
    std::printf("ratio to their sum:                      %.2f (target <= 1.2)\n",
                Median(road) / sum);
    return 0;
}
