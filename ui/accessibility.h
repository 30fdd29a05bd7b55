// The window for assistive technology and the keyboard: accessible names
// and descriptions, the label as the input's buddy, the reading order as on
// screen, the window's own shortcuts, and a translation made known to
// screen readers when it arrives, without moving the focus.
#pragma once

#include <QString>
#include <functional>

class QWidget;
namespace Ui {
class TfrMain;
} // namespace Ui

namespace tolkoran::ui {

// Describes the controls of `window`, made from its definition `ui`; the
// desktop's Quit keys call `quit` and the Help key `about` (functions
// otherwise reached only from the tray menu).
void DescribeControls(QWidget* window, Ui::TfrMain& ui, const std::function<void()>& quit,
                      const std::function<void()>& about);

// Makes a translation shown in `window` known to assistive technology.
void AnnounceTranslation(QWidget* window, const QString& text);

} // namespace tolkoran::ui
