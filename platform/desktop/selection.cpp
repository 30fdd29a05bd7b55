/*
 * Picks the text to translate, from the primary selection with the clipboard as fallback, or from
 * the clipboard alone. PickText calls Read for each source it needs; Read takes wl-paste on
 * Wayland and Qt's clipboard elsewhere, and brings both to the same Reading. A Reading without
 * text carries a state instead, which Clause words for the user. Nothing is kept between calls,
 * and a call blocks until its sources have answered or timed out.
 */
#include "platform/desktop/selection.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

namespace tolkoran {

namespace {
// Bounds each wait on wl-paste, not the whole pick: a hung process can cost one wait for its end
// and another after the kill, for each source read.
constexpr int kPasteMs = 2000;

// The translation context of the texts below.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(tolkoran::PickText)
};

// The default state is Empty, so a Reading that was never filled counts as an empty source.
struct Reading {
    enum class State { Text, Empty, NoText, Late, Refused };
    QString text;
    State state = State::Empty;
    QString why; // for Refused: what wl-paste said, or that it is missing
};
using State = Reading::State;

// What is wrong with one source, as a clause that the sentences below join.
// Whole clauses, so that each language can word them its own way.
QString Clause(TextSource source, const Reading& reading) {
    const bool selection = source == TextSource::Selection;
    switch (reading.state) {
    case State::Text:
    case State::Empty:
        return selection ? Texts::tr("the selection is empty")
                         : Texts::tr("the clipboard is empty");
    case State::NoText:
        return selection ? Texts::tr("the selection holds no text")
                         : Texts::tr("the clipboard holds no text");
    case State::Late:
        return selection ? Texts::tr("the selection was not handed over in time")
                         : Texts::tr("the clipboard was not handed over in time");
    case State::Refused:
        return (selection ? Texts::tr("the selection was not handed over (%1)")
                          : Texts::tr("the clipboard was not handed over (%1)"))
            .arg(reading.why);
    }
    return QString();
}

// Wayland tells only the focused program about the selection, and what Qt
// knows from an earlier focus may be old: wl-paste asks the compositor now.
Reading ReadWithWlPaste(TextSource source) {
    // Looked up before the start, so that a missing program gets its own message.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("wl-paste"));
    if (program.isEmpty())
        return {QString(), State::Refused,
                Texts::tr("wl-paste from wl-clipboard is not installed")};
    // Without --no-newline wl-paste may add a line end that the copied text never had.
    QStringList args{QStringLiteral("--no-newline"), QStringLiteral("--type"),
                     QStringLiteral("text")};
    if (source == TextSource::Selection)
        args.prepend(QStringLiteral("--primary"));
    QProcess paste;
    paste.start(program, args, QIODevice::ReadOnly);
    if (!paste.waitForFinished(kPasteMs)) {
        // The second wait lets the killed process end before `paste` is destroyed, as a QProcess
        // must not be destroyed while its process runs.
        paste.kill();
        paste.waitForFinished(kPasteMs);
        return {QString(), State::Late, QString()};
    }
    const QString text = QString::fromUtf8(paste.readAllStandardOutput());
    // Success with blanks only, such as "  \n", is Empty although the text is still filled in;
    // Read clears it.
    if (paste.exitStatus() == QProcess::NormalExit && paste.exitCode() == 0)
        return {text, text.trimmed().isEmpty() ? State::Empty : State::Text, QString()};
    // wl-paste says "Nothing is copied" or "No selection" for an empty one,
    // and names the types on offer when none is text.
    const QString said = QString::fromLocal8Bit(paste.readAllStandardError()).trimmed();
    if (said.startsWith(QLatin1String("Nothing")) || said.startsWith(QLatin1String("No selection")))
        return {QString(), State::Empty, QString()};
    if (said.startsWith(QLatin1String("No suitable type")))
        return {QString(), State::NoText, QString()};
    return {QString(), State::Refused, said};
}

Reading ReadWithQt(TextSource source) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QClipboard::Mode mode =
        source == TextSource::Selection ? QClipboard::Selection : QClipboard::Clipboard;
    // Platforms without a primary selection report it as empty, which sends PickText on to the
    // clipboard.
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return {QString(), State::Empty, QString()};
    // The data belongs to the clipboard and may be null, so it is tested before each use and not
    // freed.
    const QMimeData* data = clipboard->mimeData(mode);
    const QString text = data && data->hasText() ? data->text() : QString();
    if (!text.trimmed().isEmpty())
        return {text, State::Text, QString()};
    // A copied image offers formats but no text and gives NoText; text of blanks only gives Empty.
    const bool otherData = data && !data->hasText() && !data->formats().isEmpty();
    return {QString(), otherData ? State::NoText : State::Empty, QString()};
}

Reading Read(TextSource source) {
    Reading reading = QGuiApplication::platformName() == QLatin1String("wayland")
                          ? ReadWithWlPaste(source)
                          : ReadWithQt(source);
    // Ensures that the text is non-empty exactly when the state is Text. PickText relies on this,
    // since it tests isEmpty() without trimming.
    if (reading.text.trimmed().isEmpty()) {
        reading.text.clear();
        if (reading.state == State::Text)
            reading.state = State::Empty;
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
    // Reached for every selection state without text, Late and Refused included: a failed
    // selection does not stop the clipboard from being tried.
    const Reading clipboard = Read(TextSource::Clipboard);
    if (!clipboard.text.isEmpty())
        return {clipboard.text, QString()};
    if (source == TextSource::Clipboard)
        return {QString(), Texts::tr("%1.").arg(Clause(TextSource::Clipboard, clipboard))};
    if (selection.state == State::Empty && clipboard.state == State::Empty)
        return {QString(), Texts::tr("the selection and the clipboard are empty.")};
    if (selection.state == State::NoText && clipboard.state == State::NoText)
        return {QString(), Texts::tr("the selection and the clipboard hold no text.")};
    // Mixed states join two clauses, as in "the selection holds no text and the clipboard is
    // empty." Both go into one arg() call, so a "%2" inside wl-paste's message is not taken for a
    // placeholder.
    return {QString(), Texts::tr("%1 and %2.")
                           .arg(Clause(TextSource::Selection, selection),
                                Clause(TextSource::Clipboard, clipboard))};
}

} // namespace tolkoran
