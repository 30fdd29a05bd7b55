#include "ui/shortcutdialog.h"

#include "platform/desktop/settings.h"
#include "ui/umain.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace tolkoran::ui {

namespace {
bool IsModifier(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt ||
           key == Qt::Key_AltGr || key == Qt::Key_Meta || key == Qt::Key_Super_L ||
           key == Qt::Key_Super_R || key == Qt::Key_Hyper_L || key == Qt::Key_Hyper_R;
}
} // namespace

ShortcutDialog::ShortcutDialog(QWidget* parent, const QKeySequence& current, const QString& note,
                               const QString& prompt)
    : QDialog(parent), m_accepted(current) {
    setObjectName(QStringLiteral("dlgShortcut"));
    setWindowTitle(TfrMain::tr("System-wide Shortcut"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        prompt.isEmpty() ? TfrMain::tr("Press the keys that translate the selected text from any "
                                       "program (Clear switches the shortcut off):")
                         : prompt,
        this);
    label->setWordWrap(true);
    layout->addWidget(label);
    m_edit = new QKeySequenceEdit(current, this);
    m_edit->setObjectName(QStringLiteral("edShortcut"));
    layout->addWidget(m_edit);
    m_refusal = new QLabel(this);
    m_refusal->setObjectName(QStringLiteral("lbRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->hide();
    layout->addWidget(m_refusal);
    if (!note.isEmpty()) {
        auto* state = new QLabel(note, this);
        state->setWordWrap(true);
        layout->addWidget(state);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* clear = buttons->addButton(TfrMain::tr("Clear"), QDialogButtonBox::ResetRole);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_edit->clear(); // an empty field after Clear switches the shortcut off
        m_accepted = QKeySequence();
        m_refusal->hide();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(m_edit, &QKeySequenceEdit::editingFinished, this,
            [this] { Check(m_edit->keySequence()); });
    // The field takes every key, Escape too, and keeps a modifier pressed
    // alone to itself: its keys are watched before it sees them. Its inner
    // line edit is watched as well, since it may hold the focus.
    m_edit->installEventFilter(this);
    for (QWidget* inner : m_edit->findChildren<QWidget*>())
        inner->installEventFilter(this);
}

bool ShortcutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            reject();
            return true;
        }
        if (!IsModifier(key->key()))
            m_keySincePress = true;
        else if (!key->isAutoRepeat())
            ++m_modifiersDown;
        return QDialog::eventFilter(watched, event);
    }
    if (key->isAutoRepeat())
        return QDialog::eventFilter(watched, event);
    // A key released: the field holds what was pressed with it.
    if (!IsModifier(key->key())) {
        Check(m_edit->keySequence());
        return QDialog::eventFilter(watched, event);
    }
    // The last modifier released with no other key since the first went
    // down: modifiers were pressed alone.
    if (m_modifiersDown > 0 && --m_modifiersDown == 0) {
        if (!std::exchange(m_keySincePress, false))
            Refuse(ProgramSettings::ShortcutRefusal(QKeyCombination(Qt::Key(key->key()))));
    }
    return QDialog::eventFilter(watched, event);
}

void ShortcutDialog::Check(const QKeySequence& keys) {
    if (keys.isEmpty())
        return;
    const QString reason = ProgramSettings::ShortcutRefusal(keys[0]);
    if (reason.isEmpty()) {
        m_accepted = QKeySequence(keys[0]); // only a sequence's first combination counts
        m_refusal->hide();
        return;
    }
    Refuse(reason);
}

void ShortcutDialog::Refuse(const QString& reason) {
    // The field goes back to the key it had; OK keeps that one.
    const QSignalBlocker quiet(m_edit);
    m_edit->setKeySequence(m_accepted);
    m_refusal->setText(reason);
    m_refusal->show();
}

std::optional<QKeySequence> ShortcutDialog::Ask(QWidget* parent, const QKeySequence& current,
                                                const QString& note, const QString& prompt) {
    ShortcutDialog dialog(parent, current, note, prompt);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

std::function<std::optional<QKeySequence>(const QKeySequence&, const QString&)>
ShortcutDialog::Asker(QWidget* parent, const QString& prompt) {
    return [parent, prompt](const QKeySequence& current, const QString& note) {
        return Ask(parent, current, note, prompt);
    };
}

} // namespace tolkoran::ui
