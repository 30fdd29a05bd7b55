// What the Options item "Run with Windows starts" decides about the autostart
// entry, through an AutorunAccessor; the window shows only the item's tick
// and the boxes. Plain C++: paths and messages in the system's 8-bit encoding.
#pragma once

#include "platform/autorun.h"

#include <string>

namespace tolkoran {

// The entry as found at start.
struct AutostartFound {
    bool on = false; // an entry starts the program: the item is ticked
    // An entry file that was not read and is left as it is (not a small
    // regular file); empty when none.
    std::string refusedPath;
};

// Reads the entry; only an entry for a moved program is written (pointed at
// `exePath`, a refused write keeping the old one). Creates nothing and
// leaves an entry the desktop switched off alone.
AutostartFound CheckAutostart(AutorunAccessor& list, const std::string& exePath);

// The user ticked (`wanted`) or unticked the item.
struct AutostartChange {
    enum class Outcome {
        Done,       // the entry is as wanted
        NotChanged, // the list could not be opened, or the entry stays there
        Failed,     // the write failed: `error` says why
    };
    Outcome outcome = Outcome::Done;
    bool on = false; // what is stored now: the item's tick
    std::string error;
};

AutostartChange ChangeAutostart(AutorunAccessor& list, bool wanted, const std::string& exePath);

} // namespace tolkoran
