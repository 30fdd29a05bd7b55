// Cost of the single-instance check on a first start: the time Claim takes
// when no program runs yet (lock, a refused connection, listening). Prints
// the median of the rounds in microseconds.
#include "app/singleinstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr int kRounds = 41;
    std::vector<double> micros;
    for (int i = 0; i < kRounds; ++i) {
        QTemporaryDir dir;
        tolkoran::SingleInstance instance;
        QElapsedTimer timer;
        timer.start();
        const auto role = instance.Claim({}, dir.filePath(QStringLiteral("tolkoran-bench")));
        const double elapsed = double(timer.nsecsElapsed()) / 1000.0;
        if (role != tolkoran::SingleInstance::Role::First) {
            std::fprintf(stderr, "bench_gui_claim: the check did not make a first start\n");
            return 1;
        }
        micros.push_back(elapsed);
    }
    std::nth_element(micros.begin(), micros.begin() + kRounds / 2, micros.end());
    std::printf("%.1f\n", micros[kRounds / 2]);
    return 0;
}
