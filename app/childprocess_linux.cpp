#include "app/childprocess.h"

#include <QProcess>
#include <csignal>
#include <sys/prctl.h>

namespace tolkoran {

void EndWithParent(QProcess& process) {
    // Runs in the child between fork and exec: the kernel sends it SIGTERM
    // when the program's thread that started it goes away.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

} // namespace tolkoran
