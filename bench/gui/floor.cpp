// The floor for the desktop program's start-up benchmark: the least a Qt 6
// program needs to show what the program's window shows. One window holding
// a bold label, two plain-text QTextEdit editors in a splitter (Courier,
// 13 pixels; the program's line-number gutter is its own code), a 29-item
// list and four buttons with their compiled-in pictures at every size (read
// as the program reads them), and a notification-area icon with the
// program's own picture.
#include "ui/pictures.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

using tolkoran::ui::ProgramPicture;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tolkoran floor"));
    auto* layout = new QVBoxLayout(&window);
    auto* label =
        new QLabel(QStringLiteral("Put your text in the box below and press \"Translate\""), &window);
    QFont labelFont = label->font();
    labelFont.setBold(true);
    labelFont.setPixelSize(13);
    label->setFont(labelFont);
    layout->addWidget(label);

    auto* splitter = new QSplitter(&window);
    QFont font(QStringLiteral("courier"));
    font.setPixelSize(13);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    for (int i = 0; i < 2; ++i) {
        auto* editor = new QTextEdit(splitter);
        editor->setAcceptRichText(false);
        editor->setFont(font);
        editor->setPlainText(QStringLiteral("A few lines of welcome text, about as long as the\n"
                                            "program's own, with a link [https://www.qt.io]\n"
                                            "\n"
                                            "and a few more words on the lines below it.\n"
                                            "\n"
                                            "Thank you.\n"));
    }
    layout->addWidget(splitter);
    auto* list = new QComboBox(&window);
    for (int i = 0; i < 29; ++i)
        list->addItem(QStringLiteral("Language pair %1").arg(i));
    layout->addWidget(list);

    auto* buttons = new QHBoxLayout;
    const QIcon pictures[] = {ProgramPicture(QStringLiteral("ok")),
                              ProgramPicture(QStringLiteral("savefile")),
                              ProgramPicture(QStringLiteral("openfile")),
                              ProgramPicture(QStringLiteral("options"))};
    const char* const captions[] = {"&Translate", "&Save file...", "&Open file...", "Options..."};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(pictures[i], QString::fromLatin1(captions[i]), &window);
        button->setIconSize(QSize(16, 16));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    QSystemTrayIcon tray{ProgramPicture(QStringLiteral("1001"))};
    tray.show();

    window.resize(750, 400);
    window.show();
    return app.exec();
}
