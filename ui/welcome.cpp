/*
 * Builds the start text in one of two fixed languages, chosen by a flag, from a constant body with
 * the caller's credit joined on at run time. Neither text goes through tr(), so the interface
 * language does not change them.
 */
#include "ui/welcome.h"

namespace tolkoran::ui {

namespace {
// The credit is added as it comes, after a blank line and before a final CRLF; an empty one just
// leaves another blank line at the end.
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

// Keeps the paragraphs and CRLF breaks of WelcomeEnglish, so the two texts match paragraph by
// paragraph; a change to one belongs in the other, and in the same wording in ui/windowlook.cpp.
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

QString WelcomeText(bool translation, const QString& credit) {
    return translation ? WelcomePortuguese(credit) : WelcomeEnglish(credit);
}

} // namespace tolkoran::ui
