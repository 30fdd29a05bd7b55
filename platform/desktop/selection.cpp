#include "platform/desktop/selection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

namespace tolkoran {

namespace {
constexpr int kPasteMs = 2000;

struct Reading {
    QString text;
    QString state; // "is empty", "holds no text", "was not handed over (...)"
};

// Wayland tells only the focused program about the selection, and what Qt
// knows from an earlier focus may be old: wl-paste asks the compositor now.
Reading ReadWithWlPaste(TextSource source) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("wl-paste"));
    if (program.isEmpty())
        return {QString(), QStringLiteral("was not handed over (wl-paste from wl-clipboard is "
                                          "not installed)")};
    QStringList args{QStringLiteral("--no-newline"), QStringLiteral("--type"),
                     QStringLiteral("text")};
    if (source == TextSource::Selection)
        args.prepend(QStringLiteral("--primary"));
    QProcess paste;
    paste.start(program, args, QIODevice::ReadOnly);
    if (!paste.waitForFinished(kPasteMs)) {
        paste.kill();
        paste.waitForFinished(kPasteMs);
        return {QString(), QStringLiteral("was not handed over in time")};
    }
    const QString text = QString::fromUtf8(paste.readAllStandardOutput());
    if (paste.exitStatus() == QProcess::NormalExit && paste.exitCode() == 0)
        return {text, text.trimmed().isEmpty() ? QStringLiteral("is empty") : QString()};
    // wl-paste says "Nothing is copied" or "No selection" for an empty one,
    // and names the types on offer when none is text.
    const QString said = QString::fromLocal8Bit(paste.readAllStandardError()).trimmed();
    if (said.startsWith(QLatin1String("Nothing")) || said.startsWith(QLatin1String("No selection")))
        return {QString(), QStringLiteral("is empty")};
    if (said.startsWith(QLatin1String("No suitable type")))
        return {QString(), QStringLiteral("holds no text")};
    return {QString(), QStringLiteral("was not handed over (%1)").arg(said)};
}

Reading ReadWithQt(TextSource source) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QClipboard::Mode mode =
        source == TextSource::Selection ? QClipboard::Selection : QClipboard::Clipboard;
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return {QString(), QStringLiteral("is empty")};
    const QMimeData* data = clipboard->mimeData(mode);
    const QString text = data && data->hasText() ? data->text() : QString();
    if (!text.trimmed().isEmpty())
        return {text, QString()};
    const bool otherData = data && !data->hasText() && !data->formats().isEmpty();
    return {QString(), otherData ? QStringLiteral("holds no text") : QStringLiteral("is empty")};
}

Reading Read(TextSource source) {
    Reading reading = QGuiApplication::platformName() == QLatin1String("wayland")
                          ? ReadWithWlPaste(source)
                          : ReadWithQt(source);
    if (reading.text.trimmed().isEmpty()) {
        reading.text.clear();
        if (reading.state.isEmpty())
            reading.state = QStringLiteral("is empty");
    }
    return reading;
}
} // namespace

PickedText PickText(TextSource source) {
    Reading selection;
    if (source == TextSource::Selection) {
        selection = Read(TextSource::Selection);
        if (!selection.text.isEmpty())
            return {selection.text, QString()};
    }
    const Reading clipboard = Read(TextSource::Clipboard);
    if (!clipboard.text.isEmpty())
        return {clipboard.text, QString()};
    if (source == TextSource::Clipboard)
        return {QString(), QStringLiteral("the clipboard %1.").arg(clipboard.state)};
    if (selection.state == clipboard.state && selection.state == QLatin1String("is empty"))
        return {QString(), QStringLiteral("the selection and the clipboard are empty.")};
    if (selection.state == clipboard.state && selection.state == QLatin1String("holds no text"))
        return {QString(), QStringLiteral("the selection and the clipboard hold no text.")};
    return {QString(), QStringLiteral("the selection %1 and the clipboard %2.")
                           .arg(selection.state, clipboard.state)};
}

} // namespace tolkoran
