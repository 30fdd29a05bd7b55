// A system-wide shortcut's Options item: its text follows the shortcut's
// state, a key that does not work is told once per cause (a notice kept in
// the settings file, or a box for a key just chosen), and a chosen key is
// kept before it is asked for. The shortcut is a stand-in whose state the
// test sets; the settings file is real, in a temporary folder.
#include "platform/desktop/settings.h"
#include "ui/application.h"
#include "ui/shortcutitem.h"

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using tolkoran::GlobalShortcut;
using tolkoran::ProgramSettings;
using tolkoran::ui::ShortcutItem;
using State = GlobalShortcut::State;

namespace {

// Answers every key with the state and sentence the test set beforehand.
class StandInShortcut : public GlobalShortcut {
public:
    State answer = State::Active;
    QString detail;
    QList<QKeySequence> asked;

    void SetKeys(const QKeySequence& keys) override {
        asked << keys;
        SetState(keys.isEmpty() ? State::Off : answer,
                 answer == State::Active ? QString() : detail);
    }
    void Settle(State state, const QString& sentence) { SetState(state, sentence); }
};

} // namespace

Q_DECLARE_METATYPE(State)

class ShortcutItemTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_config;
    QAction* m_action = nullptr;
    StandInShortcut* m_shortcut = nullptr;
    std::optional<QKeySequence> m_chosen; // what the dialog gives
    int m_asked = 0;

    // The selection's kind of item (notices kept in the settings) or the
    // screen area's (the error output only).
    std::unique_ptr<ShortcutItem>
    Make(bool notices, const QString& noticeCause = {}, State answer = State::Active,
         const QString& detail = QStringLiteral("Ctrl+Alt+E is taken."),
         const QKeySequence& keys = QKeySequence(QStringLiteral("Ctrl+Alt+E"))) {
        auto shortcut = std::make_unique<StandInShortcut>();
        shortcut->answer = answer;
        shortcut->detail = detail;
        m_shortcut = shortcut.get();
        delete m_action;
        m_action = new QAction(this);
        ShortcutItem::Kind kind{QStringLiteral("Key (%1)..."), &ProgramSettings::SaveShortcut,
                                [this](const QKeySequence&, const QString&) {
                                    ++m_asked;
                                    return m_chosen;
                                },
                                notices, noticeCause};
        return std::make_unique<ShortcutItem>(std::move(shortcut), m_action, kind, keys);
    }

private slots:
    void init() {
        m_config = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_config->path().toLocal8Bit());
        tolkoran::ui::Application::SetBackgroundStart(false);
        m_chosen.reset();
        m_asked = 0;
    }

    void itemFollowsTheState_data() {
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("off") << State::Off << "Key (Off)...";
        QTest::newRow("pending") << State::Pending
                                 << "Key (Ctrl+Alt+E, waiting for the desktop)...";
        QTest::newRow("active") << State::Active << "Key (Ctrl+Alt+E)...";
        QTest::newRow("taken") << State::Taken << "Key (Ctrl+Alt+E, used by another program)...";
        QTest::newRow("unsupported")
            << State::Unsupported << "Key (not offered by this desktop)...";
    }
    void itemFollowsTheState() {
        QFETCH(State, state);
        QFETCH(QString, text);
        auto item = Make(false);
        QSignalSpy settled(item.get(), &ShortcutItem::Settled);
        item->Start();
        m_shortcut->Settle(state, QStringLiteral("why"));
        QCOMPARE(m_action->text(), text);
        QCOMPARE(m_action->toolTip(), QStringLiteral("why"));
        // Pending is no answer yet.
        QCOMPARE(settled.size() > 0 && settled.last().at(0).value<State>() == state,
                 state != State::Pending);
    }

    void noticeOncePerCause() {
        {
            auto item = Make(true, {}, State::Taken);
            QSignalSpy told(item.get(), &ShortcutItem::Notice);
            item->Start();
            m_shortcut->Settle(State::Taken, QStringLiteral("Ctrl+Alt+E is taken."));
            QCOMPARE(told.size(), 1);
            QCOMPARE(told[0][0].toString(), QStringLiteral("Ctrl+Alt+E is taken."));
        }
        // Kept across starts: the next start with the same cause says nothing.
        QCOMPARE(ProgramSettings::Load().shortcutNotice, QStringLiteral("taken Ctrl+Alt+E"));
        {
            auto item = Make(true, ProgramSettings::Load().shortcutNotice, State::Taken);
            QSignalSpy told(item.get(), &ShortcutItem::Notice);
            item->Start();
            QCOMPARE(told.size(), 0);
            // Another cause is told again.
            m_shortcut->Settle(State::Unsupported, QStringLiteral("No shortcut here."));
            QCOMPARE(told.size(), 1);
            QCOMPARE(ProgramSettings::Load().shortcutNotice, QStringLiteral("unsupported"));
            // Working again: the cause is forgotten, so a later failure is told.
            m_shortcut->Settle(State::Active, QString());
            QCOMPARE(ProgramSettings::Load().shortcutNotice, QString());
        }
    }

    void quietKinds_data() {
        QTest::addColumn<bool>("notices");
        QTest::addColumn<bool>("background");
        QTest::newRow("screen area's kind") << false << false;
        QTest::newRow("start in the background") << true << true;
    }
    void quietKinds() {
        QFETCH(bool, notices);
        QFETCH(bool, background);
        tolkoran::ui::Application::SetBackgroundStart(background);
        auto item = Make(notices, {}, State::Taken);
        QSignalSpy notice(item.get(), &ShortcutItem::Notice);
        QSignalSpy tell(item.get(), &ShortcutItem::Tell);
        item->Start();
        QCOMPARE(notice.size(), 0);
        QCOMPARE(tell.size(), 0);
        // Nothing kept: the next start by the user gives the notice.
        QCOMPARE(ProgramSettings::Load().shortcutNotice, QString());
    }

    void chosenKey() {
        auto item = Make(true);
        item->Start();
        QSignalSpy tell(item.get(), &ShortcutItem::Tell);
        QSignalSpy notice(item.get(), &ShortcutItem::Notice);

        // Cancelled: nothing asked of the shortcut.
        m_action->trigger();
        QCOMPARE(m_asked, 1);
        QCOMPARE(m_shortcut->asked.size(), 1);

        // Kept in the settings, then asked for; a taken key is told in a box
        // (not a notice), once.
        m_shortcut->answer = State::Taken;
        m_shortcut->detail = QStringLiteral("Ctrl+Alt+T is taken.");
        m_chosen = QKeySequence(QStringLiteral("Ctrl+Alt+T"));
        item->Choose();
        QCOMPARE(ProgramSettings::Load().shortcut, *m_chosen);
        QCOMPARE(m_shortcut->asked.last(), *m_chosen);
        QCOMPARE(item->Keys(), *m_chosen);
        QCOMPARE(tell.size(), 1);
        QCOMPARE(tell[0][0].toString(), QStringLiteral("Ctrl+Alt+T is taken."));
        QCOMPARE(notice.size(), 0);
        QCOMPARE(m_action->text(), QStringLiteral("Key (Ctrl+Alt+T, used by another program)..."));

        // Clear switches it off.
        m_chosen = QKeySequence();
        item->Choose();
        QCOMPARE(m_action->text(), QStringLiteral("Key (Off)..."));
    }

    void keyThatCannotBeKept() {
        auto item = Make(true);
        item->Start();
        QSignalSpy tell(item.get(), &ShortcutItem::Tell);
        // A settings path that is a folder cannot be written.
        QVERIFY(QDir().mkpath(ProgramSettings::Path()));
        m_chosen = QKeySequence(QStringLiteral("Ctrl+Alt+T"));
        item->Choose();
        QCOMPARE(tell.size(), 1);
        QVERIFY(!tell[0][0].toString().isEmpty());
        QCOMPARE(item->Keys(), QKeySequence(QStringLiteral("Ctrl+Alt+E")));
        QCOMPARE(m_shortcut->asked.size(), 1);
    }

    void activation() {
        auto item = Make(false);
        QSignalSpy activated(item.get(), &ShortcutItem::Activated);
        emit m_shortcut->Activated();
        QCOMPARE(activated.size(), 1);
    }
};

QTEST_MAIN(ShortcutItemTest)
#include "test_shortcutitem.moc"
