// Ties a child process to the program's life where the system can do it, so
// that the child ends even when the program is killed.
#pragma once

class QProcess;

namespace tolkoran {

void EndWithParent(QProcess& process);

} // namespace tolkoran
