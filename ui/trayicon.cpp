#include "ui/trayicon.h"

#include "ui/application.h"
#include "ui/pictures.h"
#include "ui/traypresence.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace tolkoran::ui {

TrayIcon::TrayIcon(QMenu* menu, QString toolTip, QObject* parent)
    : QObject(parent), m_menu(menu), m_toolTip(std::move(toolTip)), m_area(new TrayPresence(this)) {
    // On Wayland the area may come later, when a panel comes.
    connect(m_area, &TrayPresence::AreaChanged, this, [this](bool present) {
        if (present && !m_icon)
            Make();
    });
}

// The icon leaves the notification area before its menu goes.
TrayIcon::~TrayIcon() {
    delete m_icon;
}

void TrayIcon::Show() {
    if (!m_icon && m_area->IconCanBeMade())
        Make();
}

void TrayIcon::Make() {
    m_icon = new QSystemTrayIcon(this);
    m_icon->setObjectName(QStringLiteral("SysTrayIcon"));
    m_icon->setContextMenu(m_menu);
    m_icon->setToolTip(m_toolTip);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    emit Clicked();
            });
    SetPicture(m_picture);
    m_icon->show();
}

void TrayIcon::SetPicture(int pictureId) {
    m_picture = pictureId;
    // Setting the picture refreshes a shown icon at once.
    if (m_icon)
        m_icon->setIcon(ProgramPicture(QString::number(pictureId)));
}

bool TrayIcon::InArea() const {
    // On Wayland the panel's watcher also tells whether it holds this icon.
    return m_icon && m_icon->isVisible() && Application::NotificationAreaAvailable() &&
           (!TrayPresence::UsesBus() || m_area->IconInArea());
}

void TrayIcon::Notice(const QString& title, const QString& text) {
    // On a StatusNotifierItem panel a notice's icon stands in for the tray
    // icon while it shows, and GNOME drew the stock information icon there
    // as a light bulb.
    if (m_icon && m_icon->isVisible() && QSystemTrayIcon::supportsMessages())
        m_icon->showMessage(title, text, m_icon->icon());
}

} // namespace tolkoran::ui
