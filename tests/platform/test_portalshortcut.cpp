// The system-wide shortcut through the GlobalShortcuts portal. No desktop
// with the portal runs here, so the client talks to a loopback stand-in on a
// private session bus (its own dbus-daemon) that follows the portal's
// documented interface, org.freedesktop.portal.GlobalShortcuts version 1:
// CreateSession and BindShortcuts answer with a request handle
// (/org/freedesktop/portal/desktop/request/SENDER/TOKEN) and then the
// org.freedesktop.portal.Request Response signal on it; the session is an
// org.freedesktop.portal.Session object with Close; pressed shortcuts come
// as the Activated signal.
#include "platform/desktop/portalshortcut.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using tolkoran::GlobalShortcut;
using tolkoran::PortalShortcut;
using tolkoran::PortalShortcutEntry;
using tolkoran::PortalShortcutList;

// The state is a column of a data-driven case.
Q_DECLARE_METATYPE(GlobalShortcut::State)

namespace {
// Runs the client's shortcut object against an imitation portal, over two separate connections to
// a private bus. A case sets how the portal shall answer, gives the client a key, waits for its
// state to settle and then sends key presses from the portal's side. Portal and client live in one
// thread, so an answer moves on only while the event loop runs, which the QTRY and qWait calls
// provide. The client object must be gone before the connections are released, hence the inner
// block in the cases.
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Turns a unique bus name into one element of an object path, where colons and dots are not
// allowed: ":1.42" becomes "1_42".
QString SenderElement(const QString& unique) {
    QString sender = unique.mid(1);
    return sender.replace(QLatin1Char('.'), QLatin1Char('_'));
}
} // namespace

// The stand-in's session objects: Close is recorded.
class StandInSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")
public:
    using QObject::QObject;
    // A count and not a flag, so that a case can tell one Close from several.
    int closed = 0;
public slots:
    void Close() { ++closed; }
};

// The public slots become D-Bus methods under the interface named in the class info. QDBusContext
// supplies message() and sendErrorReply(), which are valid only while a slot runs for a call from
// the bus.
class StandInPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    explicit StandInPortal(QDBusConnection bus) : m_bus(bus) {}
    uint version() const { return 1; }

    // What BindShortcuts answers: 0 success (the shortcuts bound as asked),
    // 1 cancelled by the user, 2 another end.
    uint bindResponse = 0;
    // Has an effect only with bindResponse 0: the answer then reports success with an empty list,
    // so the asked key is not among those bound.
    bool bindNothing = false;
    // The request of the last accepted BindShortcuts as it came in, with preferred_trigger still
    // in it.
    PortalShortcutList bound;
    // Path of the latest session. BindShortcuts accepts no other, and a further CreateSession
    // replaces it.
    QString session;
    StandInSession sessionObject;

public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options) {
        const QString sender = SenderElement(message().service());
        const QString handle = Handle(sender, options);
        // The last element is the token chosen by the client, so a caller :1.42 with token abc
        // gets the path ending in /session/1_42/abc.
        session = QStringLiteral("%1/session/%2/%3")
                      .arg(kPath, sender,
                           options.value(QStringLiteral("session_handle_token")).toString());
        // Registered before the answer is queued, so that Close finds its object as soon as the
        // client knows the path.
        m_bus.registerObject(session, &sessionObject, QDBusConnection::ExportAllSlots);
        Respond(handle, 0, {{QStringLiteral("session_handle"), session}});
        return QDBusObjectPath(handle);
    }

    // The unnamed string is not used, but it belongs to the D-Bus signature; without it a call
    // with four arguments would not match this slot.
    QDBusObjectPath BindShortcuts(const QDBusObjectPath& session_handle,
                                  const QList<tolkoran::PortalShortcutEntry>& shortcuts,
                                  const QString&,
                                  const QVariantMap& options) {
        const QString handle = Handle(SenderElement(message().service()), options);
        if (session_handle.path() != session) {
            // The error takes the place of the reply, so the returned empty path is not sent, and
            // no Response follows.
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such session"));
            return {};
        }
        bound = shortcuts;
        PortalShortcutList given;
        // Works on a copy of each entry, so bound keeps what was asked. In the answer the wish
        // becomes the result: a preferred_trigger of CTRL+ALT+e goes out as trigger_description
        // with the same text.
        for (PortalShortcutEntry entry : shortcuts) {
            entry.properties.insert(QStringLiteral("trigger_description"),
                                    entry.properties.value(QStringLiteral("preferred_trigger")));
            entry.properties.remove(QStringLiteral("preferred_trigger"));
            given << entry;
        }
        if (bindNothing)
            given.clear();
        Respond(handle, bindResponse,
                bindResponse == 0 ? QVariantMap{{QStringLiteral("shortcuts"),
                                                 QVariant::fromValue(given)}}
                                  : QVariantMap());
        return QDBusObjectPath(handle);
    }

    // Session and id are free to choose, so that a case can also send presses which are not meant
    // for the client.
    void Press(const QString& sessionPath, const QString& id) {
        QDBusMessage signal = QDBusMessage::createSignal(
            kPath, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
            QStringLiteral("Activated"));
        // The C++ types decide the signature of the signal: object path, string, unsigned 64-bit
        // number, map. A plain integer in third place would change it.
        signal << QVariant::fromValue(QDBusObjectPath(sessionPath)) << id << qulonglong(1234)
               << QVariantMap();
        m_bus.send(signal);
    }

private:
    // Builds the request path from the caller's name and its own token, so a client can work it
    // out and listen on it before it calls.
    QString Handle(const QString& sender, const QVariantMap& options) const {
        return QStringLiteral("%1/request/%2/%3")
            .arg(kPath, sender, options.value(QStringLiteral("handle_token")).toString());
    }

    // The answer comes after the call's reply, as the portal sends it.
    void Respond(const QString& handle, uint response, const QVariantMap& results) {
        // A timer of zero fires on a later pass of the event loop, when the slot has returned. The
        // values are captured by copy because the caller's locals are gone by then, and passing
        // this as context drops the timer if the portal is destroyed first.
        QTimer::singleShot(0, this, [this, handle, response, results] {
            QDBusMessage signal = QDBusMessage::createSignal(
                handle, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            signal << response << results;
            m_bus.send(signal);
        });
    }

    // A handle to the shared connection, not a connection of its own. Signals therefore leave from
    // the same peer that owns the service name.
    QDBusConnection m_bus;
};

class TestPortalShortcut : public QObject {
    Q_OBJECT
    QProcess m_daemon;
    QString m_address;
    // Numbers the connection names. connectToBus hands back the existing connection for a name in
    // use, so the first rig gets portal-1 and client-2, the next one portal-3 and client-4.
    int m_buses = 0;

    // A new pair of connections: the stand-in portal's and the client's.
    QDBusConnection Connect(const QString& role) {
        return QDBusConnection::connectToBus(m_address,
                                             QStringLiteral("%1-%2").arg(role).arg(++m_buses));
    }

    // The connections are declared before the portal, so the portal object is destroyed first.
    struct Rig {
        QDBusConnection portalBus;
        QDBusConnection clientBus;
        std::unique_ptr<StandInPortal> portal;
    };
    Rig MakeRig(bool withPortal = true) {
        Rig rig{Connect(QStringLiteral("portal")), Connect(QStringLiteral("client")), nullptr};
        if (withPortal) {
            rig.portal = std::make_unique<StandInPortal>(rig.portalBus);
            // The object goes on the bus before the service name is claimed, so whoever sees the
            // name also finds the object.
            rig.portalBus.registerObject(kPath, rig.portal.get(),
                                         QDBusConnection::ExportAllSlots |
                                             QDBusConnection::ExportAllProperties);
            rig.portalBus.registerService(kService);
        }
        return rig;
    }
    // Call it after the PortalShortcut is destroyed, while both connections are still in the rig.
    // The null check serves rigs made without a portal.
    static void Release(Rig& rig) {
        if (rig.portal)
            rig.portalBus.unregisterService(kService);
        QDBusConnection::disconnectFromBus(rig.portalBus.name());
        QDBusConnection::disconnectFromBus(rig.clientBus.name());
    }

private slots:
    void initTestCase() {
        // QtDBus can carry these types only once they are registered, and the BindShortcuts slot
        // takes a list of them, so this comes before any rig.
        qDBusRegisterMetaType<PortalShortcutEntry>();
        qDBusRegisterMetaType<PortalShortcutList>();
        // --nofork keeps the daemon as the direct child, so that terminate() reaches it. The
        // address goes to standard output, from which it is read below.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000))
            QSKIP("dbus-daemon is not installed (Debian: dbus)");
        // Started does not yet mean that the address is printed. Waiting for a full line also
        // keeps half an address from being read.
        QTRY_VERIFY_WITH_TIMEOUT(m_daemon.canReadLine(), 10000);
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
    }
    void cleanupTestCase() {
        m_daemon.terminate();
        // Lets the daemon end by itself before the QProcess is destroyed, which would kill it.
        m_daemon.waitForFinished(5000);
    }

    void triggerOfKeys_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("trigger");
        // Letters come out in lower case while F7 keeps its capital, and Meta is called LOGO.
        // SHIFT stands before LOGO although the key text names Meta first.
        QTest::newRow("default") << QKeySequence(QStringLiteral("Ctrl+Alt+E")) << "CTRL+ALT+e";
        QTest::newRow("shift and logo") << QKeySequence(QStringLiteral("Meta+Shift+T"))
                                        << "SHIFT+LOGO+t";
        QTest::newRow("function key") << QKeySequence(QStringLiteral("Ctrl+F7")) << "CTRL+F7";
    }
    void triggerOfKeys() {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, trigger);
        QCOMPARE(PortalShortcut::Trigger(keys[0]), trigger);
    }

    // Session, binding with the key as preferred trigger, a press of it
    // (and of nothing else) reaching the program, and the session closed
    // when the key is given up.
    void bindPressAndGiveUp() {
        Rig rig = MakeRig();
        {
            PortalShortcut shortcut(rig.clientBus);
            QSignalSpy pressed(&shortcut, &GlobalShortcut::Activated);
            shortcut.SetKeys(QKeySequence(QStringLiteral("Ctrl+Alt+E")));
            // Can be compared at once: the portal's answer needs the event loop, which has not run
            // since SetKeys.
            QCOMPARE(shortcut.CurrentState(), GlobalShortcut::State::Pending);
            QTRY_VERIFY2(shortcut.CurrentState() == GlobalShortcut::State::Active,
                         qPrintable(shortcut.Detail()));
            // The trigger in this text has gone to the portal and come back as
            // trigger_description.
            QCOMPARE(shortcut.Detail(), QStringLiteral("The desktop gave the shortcut CTRL+ALT+e."));
            QCOMPARE(rig.portal->bound.size(), 1);
            const PortalShortcutEntry entry = rig.portal->bound[0];
            QCOMPARE(entry.id, QStringLiteral("translate-selection"));
            QCOMPARE(entry.properties.value(QStringLiteral("preferred_trigger")).toString(),
                     QStringLiteral("CTRL+ALT+e"));
            QVERIFY(!entry.properties.value(QStringLiteral("description")).toString().isEmpty());

            // The wrong session and the wrong id are sent before the right press. They leave on
            // one connection and arrive in that order, so a wrongly accepted one would show in the
            // count; the extra wait catches late ones.
            rig.portal->Press(rig.portal->session + QStringLiteral("x"), entry.id);
            rig.portal->Press(rig.portal->session, QStringLiteral("another"));
            rig.portal->Press(rig.portal->session, entry.id);
            QTRY_COMPARE(pressed.size(), 1);
            QTest::qWait(100);
            QCOMPARE(pressed.size(), 1);

            // A new key is bound in the same session.
            shortcut.SetKeys(QKeySequence(QStringLiteral("Ctrl+F7")));
            // Polls what the portal received, since an Active state alone could still belong to
            // the first key. value(0) gives an empty entry instead of failing on an empty list.
            QTRY_COMPARE(rig.portal->bound.value(0).properties.value(
                             QStringLiteral("preferred_trigger")).toString(),
                         QStringLiteral("CTRL+F7"));
            QTRY_COMPARE(shortcut.CurrentState(), GlobalShortcut::State::Active);

            shortcut.SetKeys(QKeySequence());
            QCOMPARE(shortcut.CurrentState(), GlobalShortcut::State::Off);
            // The state is Off at once, but Close has to travel over the bus and is waited for.
            QTRY_COMPARE(rig.portal->sessionObject.closed, 1);
            // The imitation portal still sends for the closed session, so ignoring this press is
            // up to the client.
            rig.portal->Press(rig.portal->session, entry.id);
            QTest::qWait(100);
            QCOMPARE(pressed.size(), 1);
        }
        Release(rig);
    }

    // The desktop's refusals: the user cancelled, the binding ended
    // otherwise, or the key was not among those bound.
    void refusals_data() {
        QTest::addColumn<uint>("response");
        QTest::addColumn<bool>("bindNothing");
        QTest::addColumn<GlobalShortcut::State>("state");
        // The u suffix matters: the values must have exactly the type of the column, which is
        // uint.
        QTest::newRow("cancelled") << 1u << false << GlobalShortcut::State::Taken;
        QTest::newRow("ended otherwise") << 2u << false << GlobalShortcut::State::Unsupported;
        QTest::newRow("not bound") << 0u << true << GlobalShortcut::State::Taken;
    }
    void refusals() {
        QFETCH(uint, response);
        QFETCH(bool, bindNothing);
        QFETCH(GlobalShortcut::State, state);
        Rig rig = MakeRig();
        {
            // Set before SetKeys, because the portal reads both when BindShortcuts reaches it.
            rig.portal->bindResponse = response;
            rig.portal->bindNothing = bindNothing;
            PortalShortcut shortcut(rig.clientBus);
            QSignalSpy pressed(&shortcut, &GlobalShortcut::Activated);
            shortcut.SetKeys(QKeySequence(QStringLiteral("Ctrl+Alt+E")));
            QTRY_COMPARE(shortcut.CurrentState(), state);
            QVERIFY(!shortcut.Detail().isEmpty());
            // Session and id are the right ones here, so the refused binding is the sole reason
            // for the press to be ignored.
            rig.portal->Press(rig.portal->session, QStringLiteral("translate-selection"));
            QTest::qWait(100);
            QCOMPARE(pressed.size(), 0);
        }
        Release(rig);
    }

    // A session bus without the portal: no shortcut, and the way around it.
    void noPortal() {
        // No imitation portal is created and its service name is not registered, so rig.portal is
        // null and must not be used here.
        Rig rig = MakeRig(false);
        {
            PortalShortcut shortcut(rig.clientBus);
            shortcut.SetKeys(QKeySequence(QStringLiteral("Ctrl+Alt+E")));
            QTRY_COMPARE(shortcut.CurrentState(), GlobalShortcut::State::Unsupported);
            QVERIFY(shortcut.Detail().contains(QStringLiteral("tolkoran --translate-selection")));
        }
        Release(rig);
    }
};

// Gives an event loop without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestPortalShortcut)
#include "test_portalshortcut.moc"
