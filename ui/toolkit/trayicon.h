// Notification-area icon: picture, hint, pop-up menu on the right button,
// OnClick on the left button.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <optional>

#include <QMenu>
class QSystemTrayIcon;

namespace tolkoran::ui {

class TTrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TTrayIcon(QObject* parent = nullptr);
    ~TTrayIcon() override;

    QIcon Icon() const { return m_icon; }
    void SetIcon(const QIcon& icon);
    QString Hint() const;
    void SetHint(const QString& hint);
    // cppcheck-suppress CastIntegerToAddressAtReturn ; QPointer converts to the pointer
    QMenu* PopUpMenu() const { return m_menu; }
    void SetPopUpMenu(QMenu* menu);
    bool Visible() const;
    void Show();
    void Hide();
    // Makes a shown icon show its current picture at once.
    void InternalUpdate();

    // Whether the desktop has a notification area; tests may decide it.
    static bool Available();
    static void SetAvailableForTesting(std::optional<bool> available);

signals:
    void OnClick();

private:
    QSystemTrayIcon* m_tray;
    QIcon m_icon;
    QPointer<QMenu> m_menu;
};

} // namespace tolkoran::ui
