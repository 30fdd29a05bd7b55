// Reading aloud: the window's entry points over readingaloud.*, and the
// actions read-input and read-translation.
#include "ui/readingaloud.h"
#include "ui/umain.h"
#include "ui_umain.h"

void TfrMain::SetUpSpeech(bool readAloudUsed) {
    m_reading = new tolkoran::ui::ReadingAloud(
        this, ui->SynInput, ui->SynOutput, [this] { return ui->cbLangPair->currentIndex(); },
        readAloudUsed);
}

QMenu* TfrMain::EditorMenuFor(tolkoran::ui::TTextEditor* editor) {
    return m_reading->MenuFor(editor);
}

void TfrMain::ReadFocusedEditor() {
    m_reading->ReadFocused();
}

void TfrMain::ReadInput() {
    m_reading->Read(ui->SynInput);
}

void TfrMain::ReadTranslation() {
    m_reading->Read(ui->SynOutput);
}

void TfrMain::StopReading() {
    m_reading->Stop();
}
