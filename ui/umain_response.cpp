// The answer side of the main window: the page is collected piece by piece,
// then the result box is cut out, decoded and shown; a page without one and
// every failed exchange show the error box with the reason.
#include "translate/answer.h"
#include "ui/application.h"
#include "ui/messagebox.h"
#include "ui/texteditor.h"
#include "ui/umain.h"
#include "ui_umain.h"

qint32 TfrMain::LHTTPTranslatorInput(TLHTTPClientSocket*, const char* ABuffer, qint32 ASize) {
    if (ASize > 0)
        FHtmlBuffer.append(ABuffer, ASize);
    return ASize;
}

void TfrMain::LHTTPTranslatorDoneInput(TLHTTPClientSocket* ASocket) {
    const std::string_view page(FHtmlBuffer.constData(), static_cast<std::size_t>(FHtmlBuffer.size()));
    const int status = ASocket ? ASocket->ResponseStatus() : 0;
    if (m_exchange != Exchange::Text)
        return DocumentAnswered(status, ASocket ? ASocket->ResponseReason() : QString());
    const auto box = tolkoran::TranslationBox(page, status);
    if (!box) {
        // No translation: the output editor keeps exactly what it shows.
        const QString phrase = ASocket ? ASocket->ResponseReason() : QString();
        ReportFailure(AnswerReason(tolkoran::NoTranslationReason(page, status, phrase.toStdString())),
                      status);
        return;
    }
    // Decoded before it reaches the editor, from the text as the editor
    // would read it back: the same result as showing the box and decoding
    // the editor's text, without the markup ever being shown or read out.
    const QString box16 = QString::fromLocal8Bit(box->data(), static_cast<qsizetype>(box->size()));
    if (m_run.active)
        return PieceTranslated(box16);
    // A word's dictionary entry follows its translation.
    const std::string decoded = tolkoran::WithDictionaryEntry(
        DecodeText(tolkoran::ui::TTextEditor::AsRead(box16).toLocal8Bit().toStdString()), page);
    ShowTranslation(QString::fromLocal8Bit(decoded.data(), static_cast<qsizetype>(decoded.size())));
    TranslationShown();
    SetTrayIcon(IconIdle);
}

QString TfrMain::AnswerReason(const std::string& reason) {
    // The reader's own sentences in the user's language; a reason the
    // service gave is shown as it came.
    if (reason == "The service's answer holds no translation.")
        return tr("The service's answer holds no translation.");
    const std::string_view prefix = "The service answered ";
    if (reason.rfind(prefix, 0) == 0 && reason.size() > prefix.size() + 3 &&
        reason.back() == '.') {
        // "The service answered 502 Bad Gateway."
        const QString said = QString::fromUtf8(reason.data() + prefix.size(),
                                               qsizetype(reason.size() - prefix.size() - 1));
        const QString code = said.section(QLatin1Char(' '), 0, 0);
        bool number = false;
        const int value = code.toInt(&number);
        if (number && code.size() == 3 && value >= 100)
            return tr("The service answered %1.").arg(said);
    }
    return QString::fromUtf8(reason.data(), qsizetype(reason.size()));
}

void TfrMain::LHTTPTranslatorError(const QString& msg, TLSocket*) {
    if (ResendToRevivedService(msg))
        return;
    // The client's message is already one plain sentence naming the cause.
    ReportFailure(msg);
}

void TfrMain::ReportFailure(const QString& reason, int status) {
    if (m_exchange != Exchange::Text)
        return DocumentFailed(reason, status);
    if (m_run.active)
        EndRunPartly();
    tolkoran::ui::ShowMessage(FailureText(reason, status), tolkoran::ui::Application::Title());
    SetTrayIcon(IconIdle);
}

void TfrMain::LHTTPTranslatorDisconnect(TLSocket* aSocket) {
    if (aSocket)
        aSocket->Disconnect();
}
