/*
 * Shows a modal box through QMessageBox, or answers it from state kept in function-local statics.
 * The seam's methods fill that state and MessageBox reads it on each call, so answers must be
 * queued before the box is asked for, or at the latest from the OnShow handler. Queued answers are
 * used up in order, one for each box. Once the queue is empty, auto answer or the log variable
 * still keeps boxes off the screen.
 */
#include "ui/toolkit/messagebox.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

namespace tolkoran::ui {

namespace {
std::deque<int>& Answers() {
    static std::deque<int> answers;
    return answers;
}
std::vector<ShownMessage>& ShownList() {
    static std::vector<ShownMessage> shown;
    return shown;
}
std::function<void(const ShownMessage&)>& OnShow() {
    static std::function<void(const ShownMessage&)> onShow;
    return onShow;
}
bool& AutoAnswer() {
    static bool on = false;
    return on;
}

int FirstButton(int flags) {
    // The low four bits choose the buttons and the icon flags lie above them, so the mask drops
    // the icon before comparing.
    return (flags & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK;
}
} // namespace

void MessageBoxSeam::SetNextAnswer(int answer) {
    Answers().push_back(answer);
}
void MessageBoxSeam::SetAutoAnswer(bool on) {
    AutoAnswer() = on;
}
void MessageBoxSeam::SetOnShow(std::function<void(const ShownMessage&)> onShow) {
    OnShow() = std::move(onShow);
}
const std::vector<ShownMessage>& MessageBoxSeam::Shown() {
    return ShownList();
}
// Forgets queued answers and recorded boxes; auto answer and the OnShow handler stay as set.
void MessageBoxSeam::Clear() {
    Answers().clear();
    ShownList().clear();
}

int MessageBox(const QString& text, const QString& caption, int flags) {
    const QString logPath = qEnvironmentVariable("TOLKORAN_MESSAGE_LOG");
    if (!Answers().empty() || AutoAnswer() || !logPath.isEmpty()) {
        ShownList().push_back({text, caption, flags});
        if (OnShow())
            OnShow()(ShownList().back());
        if (!logPath.isEmpty()) {
            QFile log(logPath);
            if (log.open(QIODevice::Append)) {
                QString line = text;
                line.replace('\r', "\\r").replace('\n', "\\n");
                log.write((caption + "|" + line + "\n").toUtf8());
            }
        }
        // Tested only after OnShow has run, so the handler can still queue the answer for this
        // very box.
        if (Answers().empty())
            return FirstButton(flags);
        const int answer = Answers().front();
        Answers().pop_front();
        return answer;
    }

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    // A lone CR separates lines in the texts; the label only breaks on LF.
    QString shownText = text;
    // CRLF goes first; otherwise its CR would turn into a second LF and show an empty line.
    shownText.replace("\r\n", "\n").replace('\r', '\n');
    box.setText(shownText);
    if (flags & MB_ICONERROR)
        box.setIcon(QMessageBox::Critical);
    else if (flags & MB_ICONQUESTION)
        box.setIcon(QMessageBox::Question);
    else if (flags & MB_ICONINFORMATION)
        box.setIcon(QMessageBox::Information);
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        // A box with only OK reports IDOK however it was closed; the others report IDCANCEL.
        return (flags & 0xF) == MB_OK ? IDOK : IDCANCEL;
    }
}

} // namespace tolkoran::ui
