// The program's modal message boxes, and a seam that answers them without
// showing anything.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <vector>

namespace tolkoran::ui {

// Shows a modal box and returns the button pressed. A box closed without a
// choice answers Cancel when it has that button, else OK. Line breaks in
// `text` may be lone CRs.
QMessageBox::StandardButton ShowMessage(const QString& text, const QString& caption,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::Icon icon = QMessageBox::NoIcon);

// Test seam. While answers are queued, while auto-answering is on, or while
// the environment variable TOLKORAN_MESSAGE_LOG names a file, boxes are not
// shown: each is recorded (and appended to that file as "caption|text") and
// the queued answer, or else the first button (OK, Yes), is returned.
struct ShownMessage {
    QString text;
    QString caption;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
};
class MessageBoxSeam {
public:
    static void SetNextAnswer(QMessageBox::StandardButton answer);
    static void SetAutoAnswer(bool on);
    // Called while a box stands open, before it is answered.
    static void SetOnShow(std::function<void(const ShownMessage&)> onShow);
    static const std::vector<ShownMessage>& Shown();
    static void Clear();
};

} // namespace tolkoran::ui
