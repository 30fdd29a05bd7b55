// The tray icon on its own: made once, with the menu and tooltip, showing
// the picture set before or after it was made, and a click (not the
// context menu's press) told as one.
#include "ui/pictures.h"
#include "ui/trayicon.h"

#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QtTest>

using tolkoran::ui::TrayIcon;

namespace {
QImage Shown(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}
QImage Picture(int id) {
    return Shown(tolkoran::ui::ProgramPicture(QString::number(id)));
}
} // namespace

class TrayIconTest : public QObject {
    Q_OBJECT
private slots:
    void madeOnceWithItsPicture() {
        QMenu menu;
        TrayIcon tray(&menu, QStringLiteral("Tolkoran - by someone"));
        tray.SetPicture(1002); // before the icon is there
        QVERIFY(!tray.findChild<QSystemTrayIcon*>());
        tray.Show();
        tray.Show();
        QCOMPARE(tray.findChildren<QSystemTrayIcon*>().size(), 1);
        auto* icon = tray.findChild<QSystemTrayIcon*>(QStringLiteral("SysTrayIcon"));
        QVERIFY(icon);
        QCOMPARE(icon->contextMenu(), &menu);
        QCOMPARE(icon->toolTip(), QStringLiteral("Tolkoran - by someone"));
        QCOMPARE(Shown(icon->icon()), Picture(1002));
        tray.SetPicture(1001);
        QCOMPARE(Shown(icon->icon()), Picture(1001));
        QVERIFY(Picture(1001) != Picture(1002));
    }

    void clicks() {
        QMenu menu;
        TrayIcon tray(&menu, QString());
        tray.Show();
        auto* icon = tray.findChild<QSystemTrayIcon*>(QStringLiteral("SysTrayIcon"));
        QSignalSpy clicked(&tray, &TrayIcon::Clicked);
        emit icon->activated(QSystemTrayIcon::Context);
        emit icon->activated(QSystemTrayIcon::DoubleClick);
        QCOMPARE(clicked.size(), 0);
        emit icon->activated(QSystemTrayIcon::Trigger);
        QCOMPARE(clicked.size(), 1);
        // A notice where the area takes none is no fault.
        tray.Notice(QStringLiteral("Tolkoran"), QStringLiteral("text"));
    }
};

QTEST_MAIN(TrayIconTest)
#include "test_trayicon.moc"
