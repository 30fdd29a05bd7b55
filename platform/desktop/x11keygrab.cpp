/*
 * Grabs one key combination on every X11 root window and emits Activated when it is pressed.
 * SetKeys drops the old grab, turns the Qt key into a keysym and then keycodes, requests the grabs
 * and reports the outcome through SetState. The filter later compares key presses with the root
 * windows, keycodes and modifiers that SetKeys stored. Everything runs on Qt's own connection, so
 * grabs and events share one client.
 */
#include "platform/desktop/x11keygrab.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace tolkoran {

namespace {
constexpr std::uint32_t kNumLockSym = 0xff7f;

// Null without an application or on a platform other than X11. The connection is Qt's and must not
// be closed here.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The modifier bit Num Lock sets on this server (Mod2 on most).
std::uint16_t NumLockMask(xcb_connection_t* c, xcb_key_symbols_t* symbols) {
    std::uint16_t mask = 0;
    xcb_keycode_t* numLock = xcb_key_symbols_get_keycode(symbols, kNumLockSym);
    xcb_get_modifier_mapping_reply_t* map =
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
    if (map && numLock) {
        // The reply is a table of 8 rows, one per modifier bit, with perModifier keycodes each.
        // With 4 per row, a match at index 17 is row 4, so the mask is 1 << 4 = 16, which is Mod2.
        // The list in numLock ends with a zero keycode.
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map);
        const int perModifier = map->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8 && !mask; ++modifier)
            for (int i = 0; i < perModifier && !mask; ++i)
                for (const xcb_keycode_t* k = numLock; *k; ++k)
                    if (codes[modifier * perModifier + i] == *k)
                        mask = std::uint16_t(1u << modifier);
    }
    std::free(map);
    std::free(numLock);
    return mask ? mask : std::uint16_t(XCB_MOD_MASK_2);
}
} // namespace

X11KeyGrab::X11KeyGrab() {
    // Needs the application object to exist already.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11KeyGrab::~X11KeyGrab() {
    // The application may be gone before this object; Release then finds no connection and only
    // clears its list.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
    Release();
}

// For example 'E' (0x45) becomes 0x65, and F5 becomes 0xffbe + 4 = 0xffc2. A result of 0 makes
// SetKeys report Unsupported.
std::uint32_t X11KeyGrab::KeySymOf(int qtKey) {
    // Printable Latin-1 keys share their codes with the keysyms, which name
    // letters in lower case.
    if (qtKey >= 0x20 && qtKey <= 0x7e)
        return qtKey >= 'A' && qtKey <= 'Z' ? std::uint32_t(qtKey - 'A' + 'a') : std::uint32_t(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return 0xffbe + std::uint32_t(qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Tab: return 0xff09;
    case Qt::Key_Backspace: return 0xff08;
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_Insert: return 0xff63;
    case Qt::Key_Delete: return 0xffff;
    case Qt::Key_Pause: return 0xff13;
    case Qt::Key_Print: return 0xff61;
    case Qt::Key_Home: return 0xff50;
    case Qt::Key_End: return 0xff57;
    case Qt::Key_Left: return 0xff51;
    case Qt::Key_Up: return 0xff52;
    case Qt::Key_Right: return 0xff53;
    case Qt::Key_Down: return 0xff54;
    case Qt::Key_PageUp: return 0xff55;
    case Qt::Key_PageDown: return 0xff56;
    default: return 0;
    }
}

void X11KeyGrab::Release() {
    if (xcb_connection_t* c = Connection()) {
        // XCB_MOD_MASK_ANY undoes all the lock variants of a keycode with one request. The flush
        // sends the requests now, as xcb otherwise holds them in its buffer.
        for (const Grab& grab : m_grabs)
            xcb_ungrab_key(c, grab.keycode, grab.root, XCB_MOD_MASK_ANY);
        xcb_flush(c);
    }
    m_grabs.clear();
}

void X11KeyGrab::SetKeys(const QKeySequence& keys) {
    // Comes first so that no early return below leaves the previous shortcut grabbed.
    Release();
    if (keys.isEmpty()) {
        SetState(State::Off);
        return;
    }
    // Only the first combination of a sequence is used.
    const QKeyCombination combination = keys[0];
    const QString name = QKeySequence(combination).toString(QKeySequence::NativeText);
    xcb_connection_t* c = Connection();
    if (!c) {
        SetState(State::Unsupported, NoShortcutOnThisDesktop());
        return;
    }
    const std::uint32_t keysym = KeySymOf(int(combination.key()));
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
    // A keysym can sit on several keycodes. The list ends with zero and is freed by this method,
    // on the failure path too.
    xcb_keycode_t* codes = keysym ? xcb_key_symbols_get_keycode(symbols, keysym) : nullptr;
    if (!codes || !*codes) {
        std::free(codes);
        xcb_key_symbols_free(symbols);
        SetState(State::Unsupported,
                 GlobalShortcut::tr("The key %1 is not on this keyboard.").arg(name));
        return;
    }
    m_ignored = std::uint16_t(XCB_MOD_MASK_LOCK | NumLockMask(c, symbols));
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    // Alt is taken as Mod1 and Meta as Mod4; Ctrl+Alt gives 4 | 8 = 12.
    m_modifiers = std::uint16_t((mods & Qt::ShiftModifier ? XCB_MOD_MASK_SHIFT : 0) |
                                (mods & Qt::ControlModifier ? XCB_MOD_MASK_CONTROL : 0) |
                                (mods & Qt::AltModifier ? XCB_MOD_MASK_1 : 0) |
                                (mods & Qt::MetaModifier ? XCB_MOD_MASK_4 : 0));
    // The key with every state of Caps Lock and Num Lock, on every screen.
    const std::uint16_t numLock = std::uint16_t(m_ignored & ~XCB_MOD_MASK_LOCK);
    // The server compares modifiers exactly, so each lock state needs its own grab. For Ctrl+Alt
    // with Num Lock on Mod2 the masks are 12, 14, 28 and 30.
    const std::uint16_t variants[] = {0, XCB_MOD_MASK_LOCK, numLock,
                                      std::uint16_t(XCB_MOD_MASK_LOCK | numLock)};
    std::vector<xcb_void_cookie_t> cookies;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem;
         xcb_screen_next(&screens)) {
        for (const xcb_keycode_t* k = codes; *k; ++k) {
            // Noted before the server has answered, so that Release can also undo a set of grabs
            // of which only some succeeded.
            m_grabs.push_back({screens.data->root, *k});
            for (const std::uint16_t variant : variants)
                cookies.push_back(xcb_grab_key_checked(c, 1, screens.data->root,
                                                       std::uint16_t(m_modifiers | variant), *k,
                                                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    std::free(codes);
    xcb_key_symbols_free(symbols);
    // Another client's grab of the same combination is refused with BadAccess.
    bool taken = false;
    // Checked only after all requests are queued, which saves a round trip for each. The loop does
    // not stop at the first error, so every error is fetched and freed.
    for (const xcb_void_cookie_t cookie : cookies)
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            taken = true;
            std::free(error);
        }
    // All or nothing: with one variant refused, the shortcut would work or fail depending on the
    // lock keys.
    if (taken) {
        Release();
        SetState(State::Taken,
                 GlobalShortcut::tr("The shortcut %1 is used by another program.").arg(name));
        return;
    }
    SetState(State::Active);
}

bool X11KeyGrab::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (m_grabs.empty() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    // The low 8 bits are the modifiers; the higher ones hold mouse buttons. Ctrl+Alt with Num Lock
    // on arrives as 28, and without the ignored bits 2 and 16 that leaves 12, the stored value.
    if ((press->state & ~m_ignored & 0xff) != m_modifiers)
        return false;
    // For a grabbed key the event window is the root it was grabbed on. Leaving the loop at the
    // first match gives one activation per press.
    for (const Grab& grab : m_grabs)
        if (grab.root == press->event && grab.keycode == press->detail) {
            // Run once Qt has taken the press's time stamp, which the window
            // needs to be let take the focus.
            QMetaObject::invokeMethod(this, &GlobalShortcut::Activated, Qt::QueuedConnection);
            break;
        }
    // Qt goes on with the event: it finds no window of its own for it.
    return false;
}

} // namespace tolkoran
