// The main window's controls as they look at start: the label's font, the
// pair list filled, the buttons' own pictures, and the editors' welcome in
// English and its translation into Portuguese, the default pair's target.
#pragma once

#include <QString>

namespace Ui {
class TfrMain;
} // namespace Ui

namespace tolkoran::ui {

// Dresses the controls made from the window's definition; the welcome ends
// with `credit`.
void DressControls(Ui::TfrMain& ui, const QString& credit);

} // namespace tolkoran::ui
