// The window's exchanges with the service: Translate hands the input to the
// text run, or the open document to its session; both go through the
// service exchange, which the HTTP client's handlers feed. The window shows
// what they tell: the label, the translation, the tray picture, the error
// box.
#include "protocol/pairs.h"
#include "ui/application.h"
#include "ui/documentsession.h"
#include "ui/messagebox.h"
#include "ui/pairfollower.h"
#include "ui/serviceexchange.h"
#include "ui/textrun.h"
#include "ui/umain.h"
#include "ui_umain.h"

#include <QAction>
#include <QMenu>

using tolkoran::ui::DocumentSession;
using tolkoran::ui::ServiceExchange;
using tolkoran::ui::TextRun;

void TfrMain::SetUpExchange() {
    m_exchange = new ServiceExchange(LHTTPTranslator, this);
    m_textRun = new TextRun(m_exchange, this);
    m_documents = new DocumentSession(m_exchange, this);
    connect(m_exchange, &ServiceExchange::Busy, this,
            [this](bool busy) { SetTrayIcon(busy ? IconBusy : IconIdle); });
    connect(m_exchange, &ServiceExchange::ReviveService, this, &TfrMain::ReviveService);
    connect(m_exchange, &ServiceExchange::ServiceRestarted, this, &TfrMain::AskForPairs);
    const auto progress = [this](const QString& label) {
        ui->lbDescription->setText(label.isEmpty() ? m_labelText : label);
    };
    connect(m_textRun, &TextRun::Progress, this, progress);
    connect(m_textRun, &TextRun::Translated, this, [this](const QString& text) {
        ShowTranslation(text);
        TranslationShown();
    });
    connect(m_textRun, &TextRun::Grew, this, [this](const QString& done, int pieces) {
        if (pieces == 1) // the first piece replaces what the output showed
            SetOutputDirection();
        ui->SynOutput->ExtendText(done);
    });
    connect(m_textRun, &TextRun::Ended, this, [this](const QString& done, int pieces, bool whole) {
        if (pieces > 0) // else the output keeps what it showed
            AnnounceTranslation(done);
        if (whole)
            TranslationShown();
    });
    connect(m_textRun, &TextRun::Failed, this, &TfrMain::ReportFailure);
    connect(m_documents, &DocumentSession::Progress, this, progress);
    connect(m_documents, &DocumentSession::Failed, this, &TfrMain::ReportFailure);
    SetUpDocuments();
}

void TfrMain::btTranslateClick() {
    // A long text is being translated: a second Translate stops it; while a
    // document is read or translated, Translate does nothing.
    if (m_textRun->Active())
        return m_textRun->Stop();
    if (m_exchange->Occupied())
        return;
    if (m_documents->IsOpen())
        return m_documents->Translate(ui->cbLangPair->currentIndex());
    m_textRun->Start(ui->SynInput->Text().toLocal8Bit().toStdString(),
                     tolkoran::PairAt(ui->cbLangPair->currentIndex()).code);
}

void TfrMain::ReportFailure(const QString& reason, int status) {
    tolkoran::ui::ShowMessage(m_language->FailureText(reason, status), tolkoran::ui::Application::Title());
}

const QByteArray& TfrMain::HtmlBuffer() const {
    return m_exchange->Page();
}

void TfrMain::ServiceRevived(bool restarted) {
    m_exchange->ServiceRevived(restarted);
}

qint32 TfrMain::LHTTPTranslatorInput(TLHTTPClientSocket*, const char* ABuffer, qint32 ASize) {
    return m_exchange->Input(ABuffer, ASize);
}

void TfrMain::LHTTPTranslatorDoneInput(TLHTTPClientSocket* ASocket) {
    m_exchange->DoneInput(ASocket);
}

void TfrMain::LHTTPTranslatorError(const QString& msg, TLSocket*) {
    // The client's message is already one plain sentence naming the cause.
    m_exchange->Error(msg);
}

void TfrMain::LHTTPTranslatorDisconnect(TLSocket* aSocket) {
    if (aSocket)
        aSocket->Disconnect();
}
