// Whether the desktop has a notification area for the program's icon: now,
// and as one comes and goes.
//
// On Wayland the area is a StatusNotifierItem host reached over the session
// bus. Qt decides once per process whether there is one, the first time a
// tray icon is made or its availability is asked, and never looks again; a
// panel that starts after the program would then never get the icon. So
// there, the bus is watched for the StatusNotifierWatcher, the icon is made
// only once a watcher with a host is there, and whether the icon is in an
// area is asked of the watcher itself. Elsewhere (X11, Windows) Qt's own
// icon follows the area by itself and is made at once.
#pragma once

#include <QObject>

class QDBusServiceWatcher;

namespace tolkoran::ui {

class TrayPresence : public QObject {
    Q_OBJECT
public:
    explicit TrayPresence(QObject* parent = nullptr);

    // True when the area is watched on the session bus (Wayland).
    static bool UsesBus();
    // On the bus: is a watcher with a host registered right now?
    static bool HostRegistered();

    // True when the tray icon may be made now without Qt deciding for good
    // that there is no area: at once off the bus, once an area is there on it.
    bool IconCanBeMade() const { return !UsesBus() || m_area; }
    // On the bus: is an icon of this process registered with the watcher
    // right now? Asked of the watcher at the moment of the call.
    bool IconInArea() const;

signals:
    // An area came (true) or went (false).
    void AreaChanged(bool present);

private slots:
    void Recheck();

private:
    bool m_area = false;
    QDBusServiceWatcher* m_watcher = nullptr;
};

} // namespace tolkoran::ui
