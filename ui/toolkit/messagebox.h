// Modal message boxes with the button and icon flags of the Windows
// message box, and a seam that answers them without showing anything.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace tolkoran::ui {

enum MessageBoxFlags {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONINFORMATION = 0x40,
};
enum MessageBoxResult { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Shows a modal box and returns the button pressed (IDCANCEL when the box
// is closed without a choice). Line breaks in `text` may be lone CRs.
int MessageBox(const QString& text, const QString& caption, int flags);

// Test seam. While answers are queued, or while the environment variable
// TOLKORAN_MESSAGE_LOG names a file, boxes are not shown: the text is
// recorded (and appended to that file) and the queued answer, or else the
// first button (OK / Yes), is returned.
struct ShownMessage {
    QString text;
    QString caption;
    int flags;
};
class MessageBoxSeam {
public:
    static void SetNextAnswer(int answer);
    static void SetAutoAnswer(bool on);
    // Called while a box stands open, before it is answered.
    static void SetOnShow(std::function<void(const ShownMessage&)> onShow);
    static const std::vector<ShownMessage>& Shown();
    static void Clear();
};

} // namespace tolkoran::ui
