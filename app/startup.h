// Start-up decisions taken from the command line.
#pragma once

namespace tolkoran {

// True when the first argument is exactly "--background": the window then
// starts hidden. Further arguments are ignored.
bool IsBackgroundStart(int argc, const char* const* argv);

} // namespace tolkoran
