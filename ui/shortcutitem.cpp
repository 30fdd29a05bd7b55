#include "ui/shortcutitem.h"

#include "platform/desktop/settings.h"
#include "ui/application.h"

#include <QAction>
#include <QCoreApplication>
#include <cstdio>
#include <utility>

namespace tolkoran::ui {

namespace {
void LogNotice(const QString& text) {
    std::fprintf(stderr, "tolkoran: %s\n", text.toLocal8Bit().constData());
}
} // namespace

ShortcutItem::ShortcutItem(std::unique_ptr<GlobalShortcut> shortcut, QAction* item, Kind kind,
                           const QKeySequence& keys, QObject* parent)
    : QObject(parent), m_shortcut(std::move(shortcut)), m_item(item), m_kind(std::move(kind)),
      m_keys(keys) {
    connect(m_shortcut.get(), &GlobalShortcut::Activated, this, &ShortcutItem::Activated);
    connect(m_shortcut.get(), &GlobalShortcut::StateChanged, this, &ShortcutItem::StateChanged);
    connect(m_item, &QAction::triggered, this, &ShortcutItem::Choose);
}

void ShortcutItem::Start() {
    m_shortcut->SetKeys(m_keys);
    StateChanged();
}

ShortcutItem::~ShortcutItem() = default;

void ShortcutItem::StateChanged() {
    // The texts are the window's: their translations are kept under its name.
    const QString keys = m_keys.toString(QKeySequence::NativeText);
    const GlobalShortcut::State current = m_shortcut->CurrentState();
    QString state;
    switch (current) {
    case GlobalShortcut::State::Off:
        state = QCoreApplication::translate("TfrMain", "Off");
        break;
    case GlobalShortcut::State::Pending:
        state = QCoreApplication::translate("TfrMain", "%1, waiting for the desktop").arg(keys);
        break;
    case GlobalShortcut::State::Active:
        state = keys;
        break;
    case GlobalShortcut::State::Taken:
        state = QCoreApplication::translate("TfrMain", "%1, used by another program").arg(keys);
        break;
    case GlobalShortcut::State::Unsupported:
        state = QCoreApplication::translate("TfrMain", "not offered by this desktop");
        break;
    }
    m_item->setText(m_kind.caption.arg(state));
    m_item->setToolTip(m_shortcut->Detail());
    if (current == GlobalShortcut::State::Pending)
        return;
    emit Settled(current);
    // Told once per state: a key the user has just chosen in a box, else in
    // a notice or on the error output.
    const bool chosenNow = std::exchange(m_chosenNow, false);
    if (current != GlobalShortcut::State::Taken && current != GlobalShortcut::State::Unsupported) {
        m_told.clear();
        // Working again: a later failure is told again.
        QString error;
        if (current == GlobalShortcut::State::Active && !m_kind.noticeCause.isEmpty() &&
            ProgramSettings::SaveShortcutNotice(QString(), &error))
            m_kind.noticeCause.clear();
        return;
    }
    if (m_shortcut->Detail() == m_told)
        return;
    m_told = m_shortcut->Detail();
    if (chosenNow)
        emit Tell(m_told);
    else if (m_kind.notices)
        NoticeOfProblem();
    else
        LogNotice(m_told);
}

void ShortcutItem::NoticeOfProblem() {
    // The cause in words that do not change with the language: the desktop
    // offers no shortcut, or this key is taken.
    const QString cause =
        m_shortcut->CurrentState() == GlobalShortcut::State::Unsupported
            ? QStringLiteral("unsupported")
            : QStringLiteral("taken ") + m_keys.toString(QKeySequence::PortableText);
    if (cause == m_kind.noticeCause)
        return;
    // At a start in the background only the error output hears of it; the
    // next start by the user gives the notice.
    if (Application::BackgroundStart()) {
        LogNotice(m_told);
        return;
    }
    QString error;
    if (ProgramSettings::SaveShortcutNotice(cause, &error))
        m_kind.noticeCause = cause;
    emit Notice(m_told);
}

void ShortcutItem::Choose() {
    const std::optional<QKeySequence> chosen = m_kind.ask(m_keys, m_shortcut->Detail());
    if (!chosen)
        return;
    QString error;
    if (!m_kind.save(*chosen, &error)) {
        emit Tell(error);
        return;
    }
    m_keys = *chosen;
    // Settled at once (the key grab) or later (the portal); either way the
    // answer comes through StateChanged.
    m_chosenNow = true;
    m_told.clear();
    m_shortcut->SetKeys(m_keys);
    StateChanged();
}

} // namespace tolkoran::ui
