// The program's icon in the notification area: made once an area is there
// to take it (see TrayPresence), showing the current picture, with the
// tray menu, and carrying the program's notices.
#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QSystemTrayIcon;

namespace tolkoran::ui {

class TrayPresence;

class TrayIcon : public QObject {
    Q_OBJECT
public:
    // The icon (named "SysTrayIcon") gets `menu` and `toolTip`; it is made
    // by Show, or later when an area comes.
    TrayIcon(QMenu* menu, QString toolTip, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Shown whatever the desktop offers now: a notification area that comes
    // later (panels start beside autostarted programs) takes it then. On
    // Wayland the icon is made only once a panel is there.
    void Show();
    // The picture by resource id; an icon made later shows it.
    void SetPicture(int pictureId);
    // Whether the icon is in a notification area now, which alone can bring
    // a hidden window back. Decided now: the area may have come or gone.
    bool InArea() const;
    // A notice beside the icon, with the program's own picture, where the
    // icon is shown and the area takes notices.
    void Notice(const QString& title, const QString& text);

signals:
    // The icon was clicked.
    void Clicked();

private:
    void Make();

    QMenu* m_menu;
    QString m_toolTip;
    TrayPresence* m_area;
    QSystemTrayIcon* m_icon = nullptr;
    int m_picture = 0;
};

} // namespace tolkoran::ui
