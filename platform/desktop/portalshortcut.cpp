/*
 * Binds one key through the portal in two asynchronous steps: CreateSession obtains a session
 * handle, then Bind offers the key within that session. Both go through Request, which keeps a
 * single callback and a single watched request path, so a newer request takes the place of the one
 * before it. SetKeys enters the chain where it stands: it makes a session when there is none, and
 * otherwise binds again in the existing one. Presses arrive separately as Activated signals and
 * count only while the state is Active and both session and id match.
 */
#include "platform/desktop/portalshortcut.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tolkoran {

namespace {
const char* const kRequestInterface = "org.freedesktop.portal.Request";
const char* const kSessionInterface = "org.freedesktop.portal.Session";
// Request answers: 0 success, 1 cancelled by the user, 2 ended otherwise.
constexpr uint kSuccess = 0;
constexpr uint kCancelled = 1;
} // namespace

// Writes the entry as the structure (sa{sv}). The field order must stay the same as in the reading
// operator below, because D-Bus structures carry no field names.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcutEntry& entry) {
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcutEntry& entry) {
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

PortalShortcut::PortalShortcut(const QDBusConnection& bus, const QString& id,
                               const QString& description)
    : m_bus(bus), m_id(id), m_description(description) {
    if (m_description.isEmpty())
        m_description = tr("Translate the selection");
    // The selection's shortcut keeps the token it always had.
    m_tokenPrefix = QStringLiteral("tolkoran");
    // The token becomes an element of an object path, where D-Bus allows only letters, digits and
    // underscores, so hyphens are replaced: an id "read-screen" gives "tolkoran_read_screen".
    if (m_id != QLatin1String(kShortcutId))
        m_tokenPrefix += QLatin1Char('_') + QString(m_id).replace(QLatin1Char('-'), QLatin1Char('_'));
    // QtDBus can marshal its own types only once they are registered, so this must come before
    // Bind sends the list.
    qDBusRegisterMetaType<PortalShortcutEntry>();
    qDBusRegisterMetaType<PortalShortcutList>();
    m_bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                  QString::fromLatin1(kInterface), QStringLiteral("Activated"), this,
                  SLOT(OnActivated(QDBusMessage)));
}

PortalShortcut::~PortalShortcut() {
    CloseSession();
}

// Modifiers are added in a fixed order, whatever order they were pressed in: Meta+Shift+F1 gives
// "SHIFT+LOGO+F1". Only one-character key names are lowered, so F1 keeps its capital.
QString PortalShortcut::Trigger(const QKeyCombination& keys) {
    QStringList parts;
    const Qt::KeyboardModifiers mods = keys.keyboardModifiers();
    if (mods & Qt::ControlModifier)
        parts << QStringLiteral("CTRL");
    if (mods & Qt::AltModifier)
        parts << QStringLiteral("ALT");
    if (mods & Qt::ShiftModifier)
        parts << QStringLiteral("SHIFT");
    if (mods & Qt::MetaModifier)
        parts << QStringLiteral("LOGO");
    // Keys by their keysym names: letters in lower case, F1, Return...
    QString key = QKeySequence(keys.key()).toString(QKeySequence::PortableText);
    if (key.size() == 1)
        key = key.toLower();
    parts << key;
    return parts.join(QLatin1Char('+'));
}

void PortalShortcut::SetKeys(const QKeySequence& keys) {
    // Stored before anything else because the answer to CreateSession reads it: a key changed
    // while the session is being made is the one that gets bound, without a second session.
    m_keys = keys;
    if (keys.isEmpty()) {
        CloseSession();
        SetState(State::Off);
        return;
    }
    SetState(State::Pending);
    if (!m_session.isEmpty())
        Bind();
    else if (!m_creating)
        CreateSession();
}

// The last argument must be the options map, since it is taken off, given the token and put back.
// An error reply to the call itself is handled here and never reaches `done`; otherwise `done`
// runs from OnResponse.
void PortalShortcut::Request(const QString& method, QList<QVariant> arguments,
                             std::function<void(uint, const QVariantMap&)> done) {
    // The answer comes as a Response signal on a request object whose path
    // is known before the call: listening first catches even a quick one.
    const QString token = m_tokenPrefix + QString::number(++m_tokens);
    // The portal builds the path from the caller's unique name without its colon and with dots as
    // underscores: ":1.42" becomes "1_42", and the third plain token gives
    // "/org/freedesktop/portal/desktop/request/1_42/tolkoran3".
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path =
        QStringLiteral("%1/request/%2/%3").arg(QLatin1String(kPath), sender, token);
    QVariantMap options = arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments << options;
    if (!m_requestPath.isEmpty())
        m_bus.disconnect(QString::fromLatin1(kService), m_requestPath,
                         QString::fromLatin1(kRequestInterface), QStringLiteral("Response"), this,
                         SLOT(OnResponse(uint, QVariantMap)));
    m_requestPath = path;
    m_pending = std::move(done);
    m_bus.connect(QString::fromLatin1(kService), path, QString::fromLatin1(kRequestInterface),
                  QStringLiteral("Response"), this, SLOT(OnResponse(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
        method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, method](QDBusPendingCallWatcher*) {
                watcher->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
                if (reply.isError()) {
                    // After an error reply no Response is expected, so the callback is dropped.
                    // Clearing m_creating lets the next SetKeys try again for a session.
                    m_pending = nullptr;
                    m_creating = false;
                    // These four errors mean that the portal or this interface of it is absent, so
                    // the user gets the hint about the desktop's own settings. Other errors are
                    // shown with their message.
                    if (reply.error().type() == QDBusError::ServiceUnknown ||
                        reply.error().type() == QDBusError::UnknownInterface ||
                        reply.error().type() == QDBusError::UnknownMethod ||
                        reply.error().type() == QDBusError::UnknownObject)
                        SetState(State::Unsupported,
                                 NoShortcutOnThisDesktop(QStringLiteral("tolkoran --") + m_id));
                    else
                        Failed(reply.error().message());
                    return;
                }
                // Portals before version 0.9 chose the path themselves.
                const QString handle = reply.value().path();
                if (handle != m_requestPath) {
                    m_bus.disconnect(QString::fromLatin1(kService), m_requestPath,
                                     QString::fromLatin1(kRequestInterface),
                                     QStringLiteral("Response"), this,
                                     SLOT(OnResponse(uint, QVariantMap)));
                    m_requestPath = handle;
                    m_bus.connect(QString::fromLatin1(kService), handle,
                                  QString::fromLatin1(kRequestInterface),
                                  QStringLiteral("Response"), this,
                                  SLOT(OnResponse(uint, QVariantMap)));
                }
            });
}

void PortalShortcut::OnResponse(uint response, const QVariantMap& results) {
    // The callback is moved out before it runs because it may itself call Request, as the
    // session's answer does through Bind. Clearing m_pending afterwards would wipe the new
    // callback. A repeated Response finds none and does nothing.
    auto done = std::move(m_pending);
    m_pending = nullptr;
    if (done)
        done(response, results);
}

void PortalShortcut::CreateSession() {
    m_creating = true;
    QVariantMap options{{QStringLiteral("session_handle_token"), m_tokenPrefix}};
    Request(QStringLiteral("CreateSession"), {options}, [this](uint response,
                                                               const QVariantMap& results) {
        m_creating = false;
        // The handle is given as a string; some portals send an object path.
        const QVariant handle = results.value(QStringLiteral("session_handle"));
        // A string is excluded explicitly so that it takes the plain toString branch; only a real
        // object path is unpacked through its type.
        m_session = handle.canConvert<QDBusObjectPath>() && handle.userType() != QMetaType::QString
                        ? handle.value<QDBusObjectPath>().path()
                        : handle.toString();
        if (response != kSuccess || m_session.isEmpty()) {
            // A handle that came with a failure code must not stay, because SetKeys takes a
            // non-empty m_session as ready for binding.
            m_session.clear();
            Failed(tr("the desktop made no shortcut session"));
            return;
        }
        // The key may have been given up while the session was being made. The session is then
        // kept unbound, and a later SetKeys binds in it directly.
        if (!m_keys.isEmpty())
            Bind();
    });
}

void PortalShortcut::Bind() {
    // Needs a non-empty m_keys; both callers check that first. Further combinations of the
    // sequence are ignored.
    const QString trigger = Trigger(m_keys[0]);
    PortalShortcutList shortcuts{{m_id,
                                  {{QStringLiteral("description"), m_description},
                                   {QStringLiteral("preferred_trigger"), trigger}}}};
    Request(QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(shortcuts),
             QString(), QVariantMap()},
            [this](uint response, const QVariantMap& results) {
                if (response == kCancelled) {
                    SetState(State::Taken, tr("The desktop did not give Tolkoran its shortcut."));
                    return;
                }
                if (response != kSuccess) {
                    Failed(tr("the desktop refused the shortcut"));
                    return;
                }
                // The list is nested inside a variant, so QtDBus delivers it still marshalled as a
                // QDBusArgument; the cast decodes it with the reading operator above.
                const auto bound = qdbus_cast<PortalShortcutList>(
                    results.value(QStringLiteral("shortcuts")).value<QDBusArgument>());
                for (const PortalShortcutEntry& entry : bound)
                    if (entry.id == m_id) {
                        // The desktop may have chosen another key than the preferred one, so the
                        // user is told its description rather than the key asked for.
                        const QString given =
                            entry.properties.value(QStringLiteral("trigger_description")).toString();
                        SetState(State::Active,
                                 given.isEmpty()
                                     ? QString()
                                     : tr("The desktop gave the shortcut %1.").arg(given));
                        return;
                    }
                // The request succeeded but its list lacks this id, so no key was bound for it.
                SetState(State::Taken, tr("The desktop did not give Tolkoran its shortcut."));
            });
}

void PortalShortcut::CloseSession() {
    if (m_session.isEmpty())
        return;
    // The answer to Close is not awaited. Forgetting the handle at once makes the next SetKeys
    // create a new session.
    m_bus.asyncCall(QDBusMessage::createMethodCall(QString::fromLatin1(kService), m_session,
                                                   QString::fromLatin1(kSessionInterface),
                                                   QStringLiteral("Close")));
    m_session.clear();
}

void PortalShortcut::Failed(const QString& why) {
    SetState(State::Unsupported, tr("The system-wide shortcut could not be set up (%1).").arg(why));
}

void PortalShortcut::OnActivated(const QDBusMessage& signal) {
    // Activated(o session_handle, s shortcut_id, t timestamp, a{sv} options)
    const QList<QVariant> args = signal.arguments();
    // The size check guards the two reads below. In any state but Active a press is dropped, for
    // instance after the key was given up.
    if (args.size() < 2 || CurrentState() != State::Active)
        return;
    // The signal is subscribed to for the whole portal object, so presses for other sessions or
    // ids can arrive here too.
    if (args[0].value<QDBusObjectPath>().path() == m_session &&
        args[1].toString() == m_id)
        emit Activated();
}

} // namespace tolkoran
