#include "app/childprocess.h"

namespace tolkoran {

// No such tie on this system: the child is stopped when the program ends
// normally.
void EndWithParent(QProcess&) {}

} // namespace tolkoran
