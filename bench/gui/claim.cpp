// Cost of the single-instance check on a first start: the time the first
// Claim of a fresh process takes when no program runs yet (the socket's
// name, the lock, a refused connection, listening), with the one-time set-up
// of the classes it uses, as a start pays it. Prints microseconds; run it in
// fresh processes, each with a runtime folder of its own.
#include "app/singleinstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    tolkoran::SingleInstance instance;
    QElapsedTimer timer;
    timer.start();
    const auto role = instance.Claim({});
    const double elapsed = double(timer.nsecsElapsed()) / 1000.0;
    if (role != tolkoran::SingleInstance::Role::First) {
        std::fprintf(stderr, "bench_gui_claim: the check did not make a first start\n");
        return 1;
    }
    std::printf("%.1f\n", elapsed);
    return 0;
}
