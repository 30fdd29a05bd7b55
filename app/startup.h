// Start-up decisions taken from the command line.
#pragma once

#include <string>

namespace tolkoran {

// True when the first argument is exactly "--background": the window then
// starts hidden. Further arguments are ignored.
bool IsBackgroundStart(int argc, const char* const* argv);

// "translate-selection", "translate-clipboard" or "translate-screen-area"
// when the first argument is that name after "--"; empty otherwise.
std::string StartAction(int argc, const char* const* argv);

// What the program prints for a first argument of "--help" (usage) or
// "--version", before any window exists; empty for any other command line,
// which starts the program as usual.
std::string InfoText(int argc, const char* const* argv);

} // namespace tolkoran
