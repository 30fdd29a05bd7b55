// What the window system lets the program do with its window: bring it
// forward when a later start asks for it, and place it.
#pragma once

#include <QString>

class QWidget;

namespace tolkoran::ui {

// Shows, raises and activates `window` for a later start of the program.
// `activationToken` is the Wayland activation token the launcher gave that
// start (XDG_ACTIVATION_TOKEN), `startupId` its X11 startup notification id
// (DESKTOP_STARTUP_ID); either may be empty. On X11 the launcher's startup
// notification is finished. Where the window system still refuses the
// focus, the window asks for attention instead.
void BringForward(QWidget* window, const QString& activationToken, const QString& startupId);

// True when the program runs on a Wayland compositor.
bool OnWayland();

// False where the window system places windows itself and ignores a
// program's placement (Wayland): the program then leaves it alone.
bool PlacesOwnWindows();

} // namespace tolkoran::ui
