#include "platform/desktop/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

namespace tolkoran {

namespace {
const char* const kShortcutKey = "shortcut/translate-selection";
const char* const kOff = "none";

QString ConfigHome() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

// QSettings learns that a file cannot be read only when it first parses it,
// and it keeps parsed files by path for the whole process: a copy under a
// new name is parsed afresh.
bool Unreadable(const QString& path) {
    QFile original(path);
    if (!original.open(QIODevice::ReadOnly))
        return original.exists(); // there, but not for this user
    QTemporaryFile copy;
    if (!copy.open())
        return false;
    copy.write(original.readAll());
    copy.close();
    QSettings parsed(copy.fileName(), QSettings::IniFormat);
    (void)parsed.allKeys(); // reading the keys makes QSettings parse the file
    return parsed.status() != QSettings::NoError;
}

QString ShownPath() {
    return QDir::toNativeSeparators(ProgramSettings::Path());
}
} // namespace

QString ProgramSettings::Path() {
    return ConfigHome() + QStringLiteral("/tolkoran/tolkoran.conf");
}

ProgramSettings ProgramSettings::Load() {
    ProgramSettings loaded;
    if (!QFile::exists(Path()))
        return loaded;
    if (Unreadable(Path())) {
        loaded.problem =
            tr("The settings file %1 cannot be read; Tolkoran uses its default settings.")
                .arg(ShownPath());
        return loaded;
    }
    QSettings file(Path(), QSettings::IniFormat);
    if (!file.contains(QLatin1String(kShortcutKey)))
        return loaded;
    const QString stored = file.value(QLatin1String(kShortcutKey)).toString().trimmed();
    if (stored == QLatin1String(kOff)) {
        loaded.shortcut = QKeySequence();
        return loaded;
    }
    const QKeySequence keys = QKeySequence::fromString(stored, QKeySequence::PortableText);
    if (keys.count() != 1 || keys[0].key() == Qt::Key_unknown)
        loaded.problem = tr("The settings file %1 names no usable shortcut (\"%2\"); Tolkoran "
                            "uses its default settings.")
                             .arg(ShownPath(), stored);
    else
        loaded.shortcut = keys;
    return loaded;
}

bool ProgramSettings::SaveShortcut(const QKeySequence& shortcut, QString* error) {
    const QString path = Path();
    if (!QDir().mkpath(QFileInfo(path).path())) {
        *error = tr("The folder of %1 could not be made.").arg(path);
        return false;
    }
    // QSettings would keep a file it cannot read as it is: it goes aside
    // under another name, so what it held is not lost.
    if (QFile::exists(path) && Unreadable(path)) {
        const QString aside = path + QStringLiteral(".damaged");
        QFile::remove(aside);
        if (!QFile::rename(path, aside)) {
            *error = tr("The damaged settings file %1 could not be moved aside.").arg(path);
            return false;
        }
    }
    QSettings file(path, QSettings::IniFormat);
    file.setValue(QLatin1String(kShortcutKey),
                  shortcut.isEmpty()
                      ? QString::fromLatin1(kOff)
                      : QKeySequence(shortcut[0]).toString(QKeySequence::PortableText));
    file.sync();
    if (file.status() != QSettings::NoError) {
        *error = tr("The settings could not be written to %1.").arg(path);
        return false;
    }
    return true;
}

} // namespace tolkoran
