/*
 * Shows modal message boxes, or records and answers them without a window. ShowMessage picks the
 * way at each call: a queued answer, auto-answering or a log path leads to Answered, otherwise a
 * real QMessageBox runs. The queue, the record and the callback live in one process-wide state.
 */
#include "ui/messagebox.h"

#include <QApplication>
#include <QFile>
#include <deque>

namespace tolkoran::ui {

namespace {
struct SeamState {
    std::deque<QMessageBox::StandardButton> answers;
    std::vector<ShownMessage> shown;
    std::function<void(const ShownMessage&)> onShow;
    bool autoAnswer = false;
};
SeamState& Seam() {
    static SeamState state;
    return state;
}

// Yes|No|Cancel gives Yes; a set without Yes gives OK, whether or not OK is in it.
QMessageBox::StandardButton FirstButton(QMessageBox::StandardButtons buttons) {
    return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
}

QMessageBox::StandardButton Answered(const QString& text, const QString& caption,
                                     QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                     const QString& logPath) {
    SeamState& seam = Seam();
    seam.shown.push_back({text, caption, buttons, icon});
    // The callback runs before the queue is read, so it can still queue the answer for this very
    // box.
    if (seam.onShow)
        seam.onShow(seam.shown.back());
    if (!logPath.isEmpty()) {
        QFile log(logPath);
        if (log.open(QIODevice::Append)) {
            QString line = text;
            // Breaks in the text are written as visible escapes, so a text of several lines takes
            // one line in the log. A log that cannot be opened is skipped and the answer is still
            // given.
            line.replace('\r', "\\r").replace('\n', "\\n");
            log.write((caption + "|" + line + "\n").toUtf8());
        }
    }
    if (seam.answers.empty())
        return FirstButton(buttons);
    const QMessageBox::StandardButton answer = seam.answers.front();
    seam.answers.pop_front();
    return answer;
}
} // namespace

void MessageBoxSeam::SetNextAnswer(QMessageBox::StandardButton answer) {
    Seam().answers.push_back(answer);
}
void MessageBoxSeam::SetAutoAnswer(bool on) {
    Seam().autoAnswer = on;
}
void MessageBoxSeam::SetOnShow(std::function<void(const ShownMessage&)> onShow) {
    Seam().onShow = std::move(onShow);
}
const std::vector<ShownMessage>& MessageBoxSeam::Shown() {
    return Seam().shown;
}
// The callback and auto-answering stay as they were set.
void MessageBoxSeam::Clear() {
    Seam().answers.clear();
    Seam().shown.clear();
}

QMessageBox::StandardButton ShowMessage(const QString& text, const QString& caption,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::Icon icon) {
    const QString logPath = qEnvironmentVariable("TOLKORAN_MESSAGE_LOG");
    if (!Seam().answers.empty() || Seam().autoAnswer || !logPath.isEmpty())
        return Answered(text, caption, buttons, icon, logPath);

    // A lone CR separates lines in the texts; the label only breaks on LF.
    QString shownText = text;
    // CRLF must go first: replacing lone CRs first would turn "a\r\nb" into two breaks and show an
    // empty line.
    shownText.replace("\r\n", "\n").replace('\r', '\n');
    QMessageBox box(icon, caption, shownText, buttons, QApplication::activeWindow());
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    // For Yes|No without Cancel the fallback is OK, a button outside the set, so callers should
    // test for Yes and not for "anything but No".
    if (pressed == QMessageBox::NoButton || !buttons.testFlag(pressed))
        return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok;
    return pressed;
}

} // namespace tolkoran::ui
