// The program's settings file, $XDG_CONFIG_HOME/tolkoran/tolkoran.conf (an
// INI file through QSettings, which writes a new file and renames it over
// the old one, so a reader never sees half a file). A file that cannot be
// read gives the defaults and a message; it is moved aside, not lost, when
// the settings are next written.
#pragma once

#include <QCoreApplication>
#include <QKeySequence>
#include <QString>

namespace tolkoran {

struct ProgramSettings {
    // The system-wide shortcut of translate-selection; empty when switched off.
    QKeySequence shortcut = DefaultShortcut();
    // Why the file's settings were not taken, as a sentence; empty when they were.
    QString problem;

    static QKeySequence DefaultShortcut() { return QKeySequence(QStringLiteral("Ctrl+Alt+E")); }
    static QString Path();

    static ProgramSettings Load();
    // Writes the shortcut; false with `error` set when the file could not be written.
    static bool SaveShortcut(const QKeySequence& shortcut, QString* error);

    // Last: the macro ends in "private:".
    Q_DECLARE_TR_FUNCTIONS(tolkoran::ProgramSettings)
};

} // namespace tolkoran
