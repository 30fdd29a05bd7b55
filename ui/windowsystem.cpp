#include "ui/windowsystem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#ifdef TOLKORAN_HAVE_XCB
#include <xcb/xcb.h>
#include <cstring>
#endif

#ifdef TOLKORAN_HAVE_WAYLAND_ACTIVATION
#include "xdg-activation-v1-client-protocol.h"
#include <QWindow>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#endif

namespace tolkoran::ui {

namespace {
// How long the window system gets to give the focus before the window asks
// for attention instead.
constexpr int kFocusGraceMs = 500;

#ifdef TOLKORAN_HAVE_XCB
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t RootOf(xcb_connection_t* c, xcb_window_t window) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    const xcb_window_t root = tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(tree);
    return root;
}

// A startup notification message, as the freedesktop.org startup
// notification protocol sends it: the text with its closing NUL, in pieces
// of 20 bytes, the first as _NET_STARTUP_INFO_BEGIN, the rest as
// _NET_STARTUP_INFO. Qt sends one only for a window's first showing.
void SendStartupMessage(xcb_connection_t* c, xcb_window_t root, const QByteArray& text) {
    const xcb_atom_t begin = Atom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = Atom(c, "_NET_STARTUP_INFO");
    const xcb_window_t source = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, source, root, -100, -100, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const QByteArray bytes = text + '\0';
    for (qsizetype at = 0; at < bytes.size(); at += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = source;
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, bytes.constData() + at, size_t(std::min<qsizetype>(20, bytes.size() - at)));
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
    }
    xcb_destroy_window(c, source);
    xcb_flush(c);
}

// Asks the window manager to activate `window` as the launcher's action at
// `timestamp`: a window manager that prevents focus stealing compares it
// with the user's last action, which a background program's own time is not.
void RequestActivation(xcb_connection_t* c, xcb_window_t root, xcb_window_t window,
                       uint32_t timestamp) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(c, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1; // from an application
    event.data.data32[1] = timestamp;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

void FinishStartupX11(QWidget* window, const QString& startupId) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* c = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = RootOf(c, id);
    if (root == XCB_WINDOW_NONE)
        return;
    // The launcher's time of the start ends the id: "..._TIME<number>".
    const QRegularExpressionMatch time =
        QRegularExpression(QStringLiteral("_TIME(\\d+)$")).match(startupId);
    if (time.hasMatch())
        RequestActivation(c, root, id, time.captured(1).toUInt());
    QString quoted = startupId;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    SendStartupMessage(c, root, "remove: ID=\"" + quoted.toUtf8() + '"');
}
#endif

#ifdef TOLKORAN_HAVE_WAYLAND_ACTIVATION
// Qt 6.4's Wayland plugin asks for activation only with a launcher's token
// or while one of the program's windows has the focus, and has no alert: a
// later start without a token left a window behind another as it was. The
// window then asks itself: a token for its own surface, handed straight
// back with the surface, and the compositor decides between raising it
// (sway, on a visible workspace) and marking it as wanting attention
// (sway elsewhere, GNOME). Qt's own connection carries the request, on a
// queue of its own so that Qt's events are left to Qt.
struct Activation {
    xdg_activation_v1* manager = nullptr;
    QByteArray token;
    bool done = false;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* activation = static_cast<Activation*>(data);
    if (!activation->manager && std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        activation->manager = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnToken(void* data, xdg_activation_token_v1*, const char* token) {
    auto* activation = static_cast<Activation*>(data);
    activation->token = token;
    activation->done = true;
}
const xdg_activation_token_v1_listener kTokenListener = {OnToken};

// False when the window has no surface or the compositor offers no
// xdg-activation.
bool RequestWaylandActivation(QWidget* window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QWindow* handle = window->windowHandle();
    if (!native || !handle)
        return false;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", handle));
    if (!display || !surface)
        return false;
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* ours = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(ours), queue);
    Activation activation;
    wl_registry* registry = wl_display_get_registry(ours);
    wl_registry_add_listener(registry, &kRegistryListener, &activation);
    wl_display_roundtrip_queue(display, queue);
    if (activation.manager) {
        xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(activation.manager);
        xdg_activation_token_v1_add_listener(token, &kTokenListener, &activation);
        xdg_activation_token_v1_set_surface(token, surface);
        xdg_activation_token_v1_commit(token);
        // The compositor answers "done" before the round trip's own answer.
        wl_display_roundtrip_queue(display, queue);
        if (activation.done)
            xdg_activation_v1_activate(activation.manager, activation.token.constData(), surface);
        xdg_activation_token_v1_destroy(token);
        xdg_activation_v1_destroy(activation.manager);
    }
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(ours);
    wl_display_flush(display);
    wl_event_queue_destroy(queue);
    return activation.done;
}
#endif

// Asks for attention for a window the window system did not give the focus.
void AskForAttention(QWidget* window) {
#ifdef TOLKORAN_HAVE_WAYLAND_ACTIVATION
    if (OnWayland() && RequestWaylandActivation(window))
        return;
#endif
    QApplication::alert(window);
}
} // namespace

void BringForward(QWidget* window, const QString& activationToken, const QString& startupId) {
    // Qt's Wayland plugin activates with the token it finds in the
    // environment, and takes it from there once used.
    if (OnWayland() && !activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window->show();
    window->raise();
    window->activateWindow();
#ifdef TOLKORAN_HAVE_XCB
    if (!startupId.isEmpty() && QGuiApplication::platformName() == QLatin1String("xcb"))
        FinishStartupX11(window, startupId);
#else
    Q_UNUSED(startupId);
#endif
    QTimer::singleShot(kFocusGraceMs, window, [w = QPointer<QWidget>(window)] {
        if (w && w->isVisible() && !w->isActiveWindow())
            AskForAttention(w);
    });
}

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool PlacesOwnWindows() {
    return !OnWayland();
}

} // namespace tolkoran::ui
