// The system-wide shortcut on X11: a passive grab of the key on every root
// window, made on Qt's own connection to the X server so that the key press
// arrives with Qt's events and its time stamp lets the window take the focus.
#pragma once

#include "platform/desktop/globalshortcut.h"

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <vector>

namespace tolkoran {

class X11KeyGrab final : public GlobalShortcut, private QAbstractNativeEventFilter {
public:
    X11KeyGrab();
    // Releases the grab.
    ~X11KeyGrab() override;

    void SetKeys(const QKeySequence& keys) override;

    // The X keysym of a Qt key without modifiers, 0 for a key this grab
    // cannot name.
    static std::uint32_t KeySymOf(int qtKey);

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void Release();

    struct Grab {
        std::uint32_t root;
        std::uint8_t keycode;
    };
    std::vector<Grab> m_grabs;
    std::uint16_t m_modifiers = 0;
    // Lock modifiers whose state must not matter: Caps Lock and Num Lock.
    std::uint16_t m_ignored = 0;
};

} // namespace tolkoran
