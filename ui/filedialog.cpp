/*
 * Gets a path from the user through QFileDialog, or from prepared answers kept in one process-wide
 * state. Both Ask functions try SeamAnswer first and open the real dialog only when it returns
 * nothing. Queued answers are used up in the order they were set, one per question.
 */
#include "ui/filedialog.h"

#include <QFileDialog>
#include <deque>
#include <optional>

namespace tolkoran::ui {

namespace {
struct SeamState {
    std::deque<QString> answers;
    std::vector<AskedFile> asked;
    bool autoAnswer = false;
};
SeamState& Seam() {
    static SeamState state;
    return state;
}

// The seam's answer when it takes the question, nothing when a real
// chooser must be shown.
std::optional<QString> SeamAnswer(bool save, const QString& caption, const QString& start) {
    SeamState& seam = Seam();
    // Only questions answered here are recorded, so a real chooser leaves no entry in Asked.
    if (seam.answers.empty() && !seam.autoAnswer)
        return std::nullopt;
    seam.asked.push_back({save, caption, start});
    if (seam.answers.empty())
        return QString();
    QString answer = seam.answers.front();
    seam.answers.pop_front();
    return answer;
}
} // namespace

void FileDialogSeam::SetNextAnswer(const QString& path) {
    Seam().answers.push_back(path);
}
void FileDialogSeam::SetAutoAnswer(bool on) {
    Seam().autoAnswer = on;
}
const std::vector<AskedFile>& FileDialogSeam::Asked() {
    return Seam().asked;
}
// Auto-answering keeps its setting; it has its own switch.
void FileDialogSeam::Clear() {
    Seam().answers.clear();
    Seam().asked.clear();
}

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter) {
    // The optional decides, not the string: a queued empty path still counts as an answer and
    // keeps the dialog away.
    if (auto answer = SeamAnswer(false, caption, folder))
        return *answer;
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                        const QString& filter) {
    if (auto answer = SeamAnswer(true, caption, suggested))
        return *answer;
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

} // namespace tolkoran::ui
