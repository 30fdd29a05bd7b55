#include "ui/windowlook.h"

#include "protocol/pairs.h"
#include "ui/pictures.h"
#include "ui/texteditor.h"
#include "ui_umain.h"

#include <QCoreApplication>

namespace tolkoran::ui {

namespace {
QString WelcomeEnglish(const QString& credit) {
    return QStringLiteral(
               "Tolkoran was made with Qt [https://www.qt.io], an open-source toolkit whose "
               "programs are built with the GCC compiler [https://gcc.gnu.org].\r\n"
               "\r\n"
               "If you like programming in C++ and do not know Qt yet, visit its site and give "
               "it a try!\r\n"
               "\r\n"
               "Thank you for downloading Tolkoran.\r\n"
               "\r\n") +
           credit + "\r\n";
}

QString WelcomePortuguese(const QString& credit) {
    return QStringLiteral(
               "O Tolkoran foi feito com o Qt [https://www.qt.io], um kit de ferramentas de "
               "c\u00f3digo aberto cujos programas s\u00e3o compilados com o GCC "
               "[https://gcc.gnu.org].\r\n"
               "\r\n"
               "Se voc\u00ea gosta de programar em C++ e ainda n\u00e3o conhece o Qt, visite o "
               "seu site e experimente!\r\n"
               "\r\n"
               "Obrigado por baixar o Tolkoran.\r\n"
               "\r\n") +
           credit + "\r\n";
}
} // namespace

void DressControls(Ui::TfrMain& ui, const QString& credit) {
    QFont labelFont = ui.lbDescription->font();
    labelFont.setBold(true);
    labelFont.setPixelSize(13);
    ui.lbDescription->setFont(labelFont);
    for (const auto& pair : kLangPairs)
        ui.cbLangPair->addItem(QCoreApplication::translate(
            "LangPair", std::string(pair.caption).c_str())); // marked in protocol/pairs.cpp
    ui.cbLangPair->setCurrentIndex(kDefaultLangPair);
    // The list keeps its designed 21 pixels while its text fits in them and
    // grows with a large font; the buttons grow by the layout.
    ui.cbLangPair->setFixedHeight(
        std::max(ui.cbLangPair->minimumHeight(), ui.cbLangPair->fontMetrics().height() + 4));
    ui.SynInput->SetText(WelcomeEnglish(credit));
    ui.SynOutput->SetText(WelcomePortuguese(credit));

    // The program's own pictures, not the desktop theme's: the first theme
    // lookup parses the theme's index files, several milliseconds of start-up.
    ui.btTranslate->setIcon(ProgramPicture(QStringLiteral("ok")));
    ui.btOpenFile->setIcon(ProgramPicture(QStringLiteral("openfile")));
    ui.btSaveFile->setIcon(ProgramPicture(QStringLiteral("savefile")));
    ui.btOptions->setIcon(ProgramPicture(QStringLiteral("options")));
    for (QPushButton* b : {ui.btTranslate, ui.btOpenFile, ui.btSaveFile, ui.btOptions})
        b->setIconSize(QSize(16, 16));
}

} // namespace tolkoran::ui
