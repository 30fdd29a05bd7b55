// The bare floor of the desktop program's start-up benchmark: the same
// widgets as the program's window (two plain-text QTextEdit editors in a
// splitter, a 29-item list, four buttons, a label and a
// notification-area icon), without their pictures and fonts. Kept beside the
// floor (floor.cpp) as the earlier anchor.
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tolkoran bare floor"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Put your text in the box below"), &window));
    auto* splitter = new QSplitter(&window);
    for (int i = 0; i < 2; ++i) {
        auto* editor = new QTextEdit(splitter);
        editor->setAcceptRichText(false);
        editor->setPlainText(QStringLiteral("A few lines\nof welcome text\n"));
    }
    layout->addWidget(splitter);
    auto* list = new QComboBox(&window);
    for (int i = 0; i < 29; ++i)
        list->addItem(QStringLiteral("Language pair %1").arg(i));
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"&Translate", "&Save file...", "&Open file...", "Options..."})
        buttons->addWidget(new QPushButton(QString::fromLatin1(caption), &window));
    layout->addLayout(buttons);

    QPixmap picture(32, 32);
    picture.fill(Qt::red);
    QSystemTrayIcon tray{QIcon(picture)};
    tray.show();

    window.resize(750, 400);
    window.show();
    return app.exec();
}
