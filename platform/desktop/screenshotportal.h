// A picture of the whole screen from the org.freedesktop.portal.Screenshot
// portal, for Wayland, where programs cannot take one themselves (sway with
// xdg-desktop-portal-wlr, GNOME with its own portal).
#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QTimer;

namespace tolkoran {

class ScreenshotPortal : public QObject {
    Q_OBJECT
public:
    explicit ScreenshotPortal(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                              QObject* parent = nullptr);
    // Asks for a picture without the portal's own dialog; Taken or Failed
    // follows once. Ignored while a request is under way.
    void Ask();
    bool Busy() const { return !m_requestPath.isEmpty(); }

signals:
    void Taken(const QImage& picture);
    // Why there is no picture, as the end of a sentence.
    void Failed(const QString& reason);

private slots:
    void OnResponse(uint response, const QVariantMap& results);

private:
    void Listen(const QString& path);
    void Stop();

    QDBusConnection m_bus;
    QString m_requestPath;
    QTimer* m_timer = nullptr;
    int m_tokens = 0;
};

} // namespace tolkoran
