// The program's settings file, $XDG_CONFIG_HOME/tolkoran/tolkoran.conf (an
// INI file through QSettings, which writes a new file and renames it over
// the old one, so a reader never sees half a file). A file that cannot be
// read gives the defaults and a message; it is moved aside, not lost, when
// the settings are next written. Only a regular file of at most 64 KiB is
// read; anything else is left as it is and not written over.
#pragma once

#include <QCoreApplication>
#include <QKeySequence>
#include <QString>

namespace tolkoran {

struct ProgramSettings {
    // The system-wide shortcut of translate-selection; empty when switched off.
    QKeySequence shortcut = DefaultShortcut();
    // The system-wide shortcut of translate-screen-area; empty when switched off.
    QKeySequence areaShortcut = DefaultAreaShortcut();
    // Why the file's settings were not taken, as a sentence; empty when they were.
    QString problem;
    // The cause of the last notice about the system-wide shortcut, so that
    // it is given once; empty when none was given (or the shortcut works).
    QString shortcutNotice;
    // Whether a text was ever read aloud: the speech engine is then made in
    // the background after the start, so that the first reading is at once.
    bool readAloudUsed = false;

    static QKeySequence DefaultShortcut() { return QKeySequence(QStringLiteral("Ctrl+Alt+E")); }
    static QKeySequence DefaultAreaShortcut() { return QKeySequence(QStringLiteral("Ctrl+Alt+O")); }
    // Why `keys` cannot be the system-wide shortcut, as a sentence; empty
    // when it can. A key without Ctrl, Alt or Super (function keys aside)
    // would be taken from every other program, and a modifier alone is no
    // key.
    static QString ShortcutRefusal(QKeyCombination keys);
    static QString Path();

    static ProgramSettings Load();
    // Writes the shortcut; false with `error` set when the file could not be written.
    static bool SaveShortcut(const QKeySequence& shortcut, QString* error);
    static bool SaveShortcutNotice(const QString& cause, QString* error);
    static bool SaveAreaShortcut(const QKeySequence& shortcut, QString* error);
    static bool SaveReadAloudUsed(QString* error);

private:
    // Writes one key, keeping the others; a file that is not a small regular
    // file is left as it is and nothing is written.
    static bool WriteValue(const QString& key, const QString& value, QString* error);

public:
    // Last: the macro ends in "private:".
    Q_DECLARE_TR_FUNCTIONS(tolkoran::ProgramSettings)
};

} // namespace tolkoran
