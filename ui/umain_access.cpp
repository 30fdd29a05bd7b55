// The window's translation shown: the output's direction for the target
// language, and the text made known to assistive technology
// (accessibility.*, where the controls are described too).
#include "ui/accessibility.h"
#include "ui/texteditor.h"
#include "ui/umain.h"
#include "ui_umain.h"

#include <QLocale>

void TfrMain::ShowTranslation(const QString& text) {
    SetOutputDirection();
    ui->SynOutput->SetText(text);
    AnnounceTranslation(text);
}

void TfrMain::SetOutputDirection() {
    // A translation into a right-to-left language is right-to-left in
    // every paragraph, whatever word a paragraph starts with.
    const QLocale language(TargetLanguage(ui->cbLangPair->currentIndex()));
    ui->SynOutput->SetParagraphDirection(
        language.textDirection() == Qt::RightToLeft ? Qt::RightToLeft : Qt::LayoutDirectionAuto);
}

void TfrMain::AnnounceTranslation(const QString& text) {
    tolkoran::ui::AnnounceTranslation(this, text);
}
