#include "platform/desktop/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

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

QString Damaged(const QString& why) {
    return QStringLiteral("The settings file %1 %2; Tolkoran uses its default settings.")
        .arg(QDir::toNativeSeparators(ProgramSettings::Path()), why);
}
} // namespace

QString ProgramSettings::Path() {
    return ConfigHome() + QStringLiteral("/tolkoran/tolkoran.conf");
}

ProgramSettings ProgramSettings::Load() {
    ProgramSettings loaded;
    if (!QFile::exists(Path()))
        return loaded;
    QSettings file(Path(), QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        loaded.problem = Damaged(file.status() == QSettings::FormatError
                                     ? QStringLiteral("is damaged")
                                     : QStringLiteral("cannot be read"));
        return loaded;
    }
    if (!file.contains(QLatin1String(kShortcutKey)))
        return loaded;
    const QString stored = file.value(QLatin1String(kShortcutKey)).toString().trimmed();
    if (stored == QLatin1String(kOff)) {
        loaded.shortcut = QKeySequence();
        return loaded;
    }
    const QKeySequence keys = QKeySequence::fromString(stored, QKeySequence::PortableText);
    if (keys.count() != 1 || keys[0].key() == Qt::Key_unknown)
        loaded.problem = Damaged(QStringLiteral("names no usable shortcut (\"%1\")").arg(stored));
    else
        loaded.shortcut = keys;
    return loaded;
}

bool ProgramSettings::SaveShortcut(const QKeySequence& shortcut, QString* error) {
    const QString path = Path();
    if (!QDir().mkpath(QFileInfo(path).path())) {
        *error = QStringLiteral("The folder of %1 could not be made.").arg(path);
        return false;
    }
    {
        // QSettings keeps a file it cannot read as it is; it goes aside
        // under another name, so what it held is not lost.
        QSettings check(path, QSettings::IniFormat);
        if (check.status() == QSettings::FormatError) {
            const QString aside = path + QStringLiteral(".damaged");
            QFile::remove(aside);
            QFile::rename(path, aside);
        }
    }
    QSettings file(path, QSettings::IniFormat);
    file.setValue(QLatin1String(kShortcutKey),
                  shortcut.isEmpty() ? QString::fromLatin1(kOff)
                                     : QKeySequence(shortcut[0]).toString(QKeySequence::PortableText));
    file.sync();
    if (file.status() != QSettings::NoError) {
        *error = QStringLiteral("The settings could not be written to %1.").arg(path);
        return false;
    }
    return true;
}

} // namespace tolkoran
