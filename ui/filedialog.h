// The program's file choosers, and a seam that answers them without showing
// anything.
#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace tolkoran::ui {

// The file to open, or empty when the user cancels. `filter` in
// QFileDialog's terms ("Text files (*.txt);;All files (*)").
QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter);
// Where to save, starting from `suggested` (a path or a bare name), or
// empty when the user cancels.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                        const QString& filter);

// Test seam. While answers are queued or auto-answering is on, no chooser
// is shown: each is recorded and the queued path (empty: cancelled), or
// else cancel, is returned.
struct AskedFile {
    bool save = false;
    QString caption;
    QString start; // the folder (open) or the suggested path (save)
};
class FileDialogSeam {
public:
    static void SetNextAnswer(const QString& path);
    static void SetAutoAnswer(bool on);
    static const std::vector<AskedFile>& Asked();
    static void Clear();
};

} // namespace tolkoran::ui
