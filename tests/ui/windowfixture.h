// Shared set-up of the window tests: an offscreen application of the
// program's own kind, a notification area assumed present, message boxes
// answered by the seam, and the autostart list in a temporary folder.
#pragma once

#include "ui/toolkit/form.h"
#include "ui/toolkit/messagebox.h"
#include "ui/toolkit/trayicon.h"
#include "ui/umain.h"

#include <QImage>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>

inline QImage TrayPicture(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}
// A control's place inside the editor panel, whatever widget holds it.
inline QRect InPanel(const TfrMain* w, const QWidget* control) {
    return QRect(control->mapTo(w->pnCenter, QPoint(0, 0)), control->size());
}
// The splitter's bar between the two editors.
inline const QWidget* SplitterBar(const TfrMain* w) {
    return w->Splitter->handle(1);
}
inline bool TrayShows(const TfrMain* w, int iconId) {
    return TrayPicture(w->SysTrayIcon->Icon()) ==
           TrayPicture(QIcon(QStringLiteral(":/icons/32/%1.png").arg(iconId)));
}

#define TOLKORAN_WINDOW_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QTemporaryDir config;                                                                      \
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());                                        \
        tolkoran::ui::TApplication app(argc, argv);                                                \
        app.SetTitle("Tolkoran");                                                                  \
        tolkoran::ui::TTrayIcon::SetAvailableForTesting(true);                                     \
        tolkoran::ui::MessageBoxSeam::SetAutoAnswer(true);                                         \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
