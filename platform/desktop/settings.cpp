#include "platform/desktop/settings.h"

#include "platform/smallfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

namespace tolkoran {

namespace {
const char* const kShortcutKey = "shortcut/translate-selection";
const char* const kAreaShortcutKey = "shortcut/translate-screen-area";
const char* const kOff = "none";
const char* const kNoticeKey = "notices/shortcut";
const char* const kReadAloudKey = "speech/used";

QString ConfigHome() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

// The settings file's keys, parsed from a copy made by the bounded read:
// QSettings reads a file without bound (a FIFO or a link to /dev/zero in
// its place would hang the start or fill the memory), learns that a file
// cannot be parsed only when it first parses it, and keeps parsed files by
// path for the whole process; a copy under a new name is parsed afresh.
struct FileState {
    SmallFile read = SmallFile::Missing;
    bool damaged = false; // read, but not an INI file QSettings can parse
    QVariantMap values;
};

FileState ReadSettingsFile() {
    FileState state;
    std::string text;
    state.read = ReadSmallFile(QFile::encodeName(ProgramSettings::Path()).toStdString(), &text);
    if (state.read != SmallFile::Read)
        return state;
    QTemporaryFile copy;
    if (!copy.open() || copy.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        state.read = SmallFile::Unreadable;
        return state;
    }
    copy.close();
    QSettings parsed(copy.fileName(), QSettings::IniFormat);
    const QStringList keys = parsed.allKeys(); // reading the keys makes QSettings parse the file
    for (const QString& key : keys)
        state.values.insert(key, parsed.value(key));
    state.damaged = parsed.status() != QSettings::NoError;
    return state;
}

QString ShownPath() {
    return QDir::toNativeSeparators(ProgramSettings::Path());
}
} // namespace

QString ProgramSettings::ShortcutRefusal(QKeyCombination keys) {
    switch (keys.key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return tr("A modifier key alone cannot be a shortcut: press it together with another "
                  "key.");
    default:
        break;
    }
    const bool functionKey = keys.key() >= Qt::Key_F1 && keys.key() <= Qt::Key_F35;
    if (!functionKey && !(keys.keyboardModifiers() &
                          (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return tr("%1 without Ctrl, Alt or Super would be taken from every other program: "
                  "choose a combination with one of them.")
            .arg(QKeySequence(keys).toString(QKeySequence::NativeText));
    return {};
}

QString ProgramSettings::Path() {
    return ConfigHome() + QStringLiteral("/tolkoran/tolkoran.conf");
}

ProgramSettings ProgramSettings::Load() {
    ProgramSettings loaded;
    const FileState file = ReadSettingsFile();
    switch (file.read) {
    case SmallFile::Missing:
        return loaded;
    case SmallFile::NotRegular:
    case SmallFile::TooLarge:
        loaded.problem = tr("The settings file %1 is not a regular file of at most %2 KiB; "
                            "Tolkoran uses its default settings and leaves the file as it is.")
                             .arg(ShownPath())
                             .arg(kMaxSmallFile / 1024);
        return loaded;
    case SmallFile::Unreadable:
    case SmallFile::Read:
        break;
    }
    if (file.read == SmallFile::Unreadable || file.damaged) {
        loaded.problem =
            tr("The settings file %1 cannot be read; Tolkoran uses its default settings.")
                .arg(ShownPath());
        return loaded;
    }
    loaded.shortcutNotice = file.values.value(QLatin1String(kNoticeKey)).toString();
    loaded.readAloudUsed =
        file.values.value(QLatin1String(kReadAloudKey)).toString() == QLatin1String("true");
    // Each shortcut as stored, "off", or its default when the file names
    // none; a key that cannot be one keeps the default and says so.
    const auto readKeys = [&](const char* key, QKeySequence* into) {
        if (!file.values.contains(QLatin1String(key)))
            return;
        const QString stored = file.values.value(QLatin1String(key)).toString().trimmed();
        if (stored == QLatin1String(kOff)) {
            *into = QKeySequence();
            return;
        }
        const QKeySequence keys = QKeySequence::fromString(stored, QKeySequence::PortableText);
        if (keys.count() != 1 || keys[0].key() == Qt::Key_unknown ||
            !ShortcutRefusal(keys[0]).isEmpty()) {
            if (loaded.problem.isEmpty())
                loaded.problem = tr("The settings file %1 names no usable shortcut (\"%2\"); "
                                    "Tolkoran uses its default settings.")
                                     .arg(ShownPath(), stored);
        } else {
            *into = keys;
        }
    };
    readKeys(kShortcutKey, &loaded.shortcut);
    readKeys(kAreaShortcutKey, &loaded.areaShortcut);
    return loaded;
}

bool ProgramSettings::SaveShortcut(const QKeySequence& shortcut, QString* error) {
    return WriteValue(QLatin1String(kShortcutKey),
                      shortcut.isEmpty()
                          ? QString::fromLatin1(kOff)
                          : QKeySequence(shortcut[0]).toString(QKeySequence::PortableText),
                      error);
}

bool ProgramSettings::SaveAreaShortcut(const QKeySequence& shortcut, QString* error) {
    return WriteValue(QLatin1String(kAreaShortcutKey),
                      shortcut.isEmpty()
                          ? QString::fromLatin1(kOff)
                          : QKeySequence(shortcut[0]).toString(QKeySequence::PortableText),
                      error);
}

bool ProgramSettings::SaveShortcutNotice(const QString& cause, QString* error) {
    return WriteValue(QLatin1String(kNoticeKey), cause, error);
}

bool ProgramSettings::SaveReadAloudUsed(QString* error) {
    return WriteValue(QLatin1String(kReadAloudKey), QStringLiteral("true"), error);
}

bool ProgramSettings::WriteValue(const QString& key, const QString& value, QString* error) {
    const QString path = Path();
    if (!QDir().mkpath(QFileInfo(path).path())) {
        *error = tr("The folder of %1 could not be made.").arg(path);
        return false;
    }
    const FileState file = ReadSettingsFile();
    if (file.read == SmallFile::NotRegular || file.read == SmallFile::TooLarge) {
        *error = tr("The settings file %1 is not a regular file of at most %2 KiB; it is left as "
                    "it is, and the settings were not saved.")
                     .arg(path)
                     .arg(kMaxSmallFile / 1024);
        return false;
    }
    // QSettings would keep a file it cannot read as it is: it goes aside
    // under another name, so what it held is not lost.
    if (file.read == SmallFile::Unreadable || file.damaged) {
        const QString aside = path + QStringLiteral(".damaged");
        QFile::remove(aside);
        if (!QFile::rename(path, aside)) {
            *error = tr("The damaged settings file %1 could not be moved aside.").arg(path);
            return false;
        }
    }
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        *error = tr("The settings could not be written to %1.").arg(path);
        return false;
    }
    return true;
}

} // namespace tolkoran
