#include "platform/autostart.h"

#include <exception>

namespace tolkoran {

AutostartFound CheckAutostart(AutorunAccessor& list, const std::string& exePath) {
    AutostartFound found;
    if (!list.OpenKeyForReading(kAutorunKey))
        return found;
    std::string stored;
    try {
        stored = list.ReadString(kAutorunValueName);
    } catch (const AutorunEntryRefused& e) {
        found.refusedPath = e.Path(); // not read and left as it is
    } catch (const AutorunError&) {
        // A value that is not text leaves the item unticked.
    }
    list.CloseKey();
    if (stored.empty())
        return found;
    found.on = true;
    const std::string command = AutorunCommand(exePath);
    if (stored == command || !list.OpenKey(kAutorunKey))
        return found;
    // A refused refresh keeps the stored entry, and the item shows it.
    try {
        list.WriteString(kAutorunValueName, command);
    } catch (const AutorunError&) {
    }
    list.CloseKey();
    return found;
}

AutostartChange ChangeAutostart(AutorunAccessor& list, bool wanted, const std::string& exePath) {
    using Outcome = AutostartChange::Outcome;
    if (!list.OpenKey(kAutorunKey))
        return {Outcome::NotChanged, !wanted, {}};
    AutostartChange change{Outcome::Done, wanted, {}};
    if (wanted) {
        try {
            list.WriteString(kAutorunValueName, AutorunCommand(exePath));
        } catch (const std::exception& e) {
            change = {Outcome::Failed, false, e.what()};
        }
    } else if (!list.DeleteValue(kAutorunValueName)) {
        // Deleting a missing value is fine; an entry that is still there is not.
        bool stillThere = false;
        try {
            stillThere = !list.ReadString(kAutorunValueName).empty();
        } catch (const AutorunError&) {
            stillThere = true;
        }
        if (stillThere)
            change = {Outcome::NotChanged, true, {}};
    }
    list.CloseKey();
    return change;
}

} // namespace tolkoran
