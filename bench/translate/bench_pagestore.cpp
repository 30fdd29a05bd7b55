// Collecting a 10 MB page in 4 KB pieces through the window's input handler,
// beside a plain append loop of the same pieces: at most twice its time.
#include "ui/application.h"
#include "ui/messagebox.h"
#include "ui/umain.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TOLKORAN_SERVICE_HOST", "127.0.0.1:9"); // never reached: no request is sent
    tolkoran::ui::Application app(argc, argv);
    tolkoran::ui::MessageBoxSeam::SetAutoAnswer(true);
    TfrMain window;

    const int pieceSize = 4096;
    const int pieces = 10 * 1000 * 1000 / pieceSize;
    const QByteArray piece(pieceSize, 'x');

    auto median = [](std::vector<qint64> v) {
        std::sort(v.begin(), v.end());
        return double(v[v.size() / 2]) / 1e6;
    };
    std::vector<qint64> plain, handler;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        QByteArray page;
        for (int i = 0; i < pieces; ++i)
            page.append(piece.constData(), piece.size());
        plain.push_back(t.nsecsElapsed() + (page.size() == 1));

        // A new page each run, as a new request would start one.
        window.LHTTPTranslatorDoneInput(nullptr);
        t.restart();
        for (int i = 0; i < pieces; ++i)
            window.LHTTPTranslatorInput(nullptr, piece.constData(), piece.size());
        handler.push_back(t.nsecsElapsed());
    }
    const double p = median(plain), h = median(handler);
    std::printf(
        "10 MB in 4 KB pieces: plain append %.2f ms, input handler %.2f ms, ratio %.2f (limit 2)\n",
        p, h, h / p);
    return h / p <= 2.0 ? 0 : 1;
}
