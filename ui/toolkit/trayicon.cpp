/*
 * Wraps Qt's tray icon, passing settings on to m_tray and turning its plain click into OnClick.
 * The picture is also kept in m_icon, so that InternalUpdate can apply it again. Availability
 * comes from Qt unless a process-wide override is set.
 */
#include "ui/toolkit/trayicon.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace tolkoran::ui {

namespace {
std::optional<bool>& AvailableOverride() {
    static std::optional<bool> value;
    return value;
}
} // namespace

TTrayIcon::TTrayIcon(QObject* parent) : QObject(parent), m_tray(new QSystemTrayIcon(this)) {
    connect(m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Other activations, such as a double or middle click, raise nothing.
                if (reason == QSystemTrayIcon::Trigger)
                    emit OnClick();
            });
}

TTrayIcon::~TTrayIcon() {
    m_tray->hide();
}

void TTrayIcon::SetIcon(const QIcon& icon) {
    m_icon = icon;
    m_tray->setIcon(icon);
}

QString TTrayIcon::Hint() const {
    return m_tray->toolTip();
}
void TTrayIcon::SetHint(const QString& hint) {
    m_tray->setToolTip(hint);
}

void TTrayIcon::SetPopUpMenu(QMenu* menu) {
    m_menu = menu;
    m_tray->setContextMenu(menu);
}

bool TTrayIcon::Visible() const {
    return m_tray->isVisible();
}
void TTrayIcon::Show() {
    m_tray->show();
}
void TTrayIcon::Hide() {
    m_tray->hide();
}
void TTrayIcon::InternalUpdate() {
    m_tray->setIcon(m_icon);
}

bool TTrayIcon::Available() {
    // Tests whether an override exists, not its value: false still overrides, and std::nullopt
    // hands the question back to Qt.
    if (AvailableOverride())
        return *AvailableOverride();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TTrayIcon::SetAvailableForTesting(std::optional<bool> available) {
    AvailableOverride() = available;
}

} // namespace tolkoran::ui
