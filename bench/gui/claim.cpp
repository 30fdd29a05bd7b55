// Cost of the single-instance check on a first start, as a start pays it
// (with the one-time set-up of the classes it uses): the first Claim of a
// fresh process when no program runs yet (the socket's name and the lock),
// which the window waits for, and then Listen, which runs once the window is
// up. Prints both in microseconds; run it in fresh processes, each with a
// runtime folder of its own.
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
    const double claimed = double(timer.nsecsElapsed()) / 1000.0;
    if (role != tolkoran::SingleInstance::Role::First) {
        std::fprintf(stderr, "bench_gui_claim: the check did not make a first start\n");
        return 1;
    }
    timer.restart();
    instance.Listen();
    const double listened = double(timer.nsecsElapsed()) / 1000.0;
    std::printf("%.1f %.1f\n", claimed, listened);
    return 0;
}
