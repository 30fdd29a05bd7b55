// The floor for the desktop program's start-up benchmark: the least a Qt 6
// program with the same visible parts needs, one window holding one
// QScintilla editor, and a notification-area icon.
#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <QWidget>
#include <Qsci/qsciscintilla.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tolkoran floor"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QsciScintilla(&window));

    QPixmap picture(32, 32);
    picture.fill(Qt::red);
    QSystemTrayIcon tray{QIcon(picture)};
    tray.show();

    window.resize(750, 400);
    window.show();
    return app.exec();
}
