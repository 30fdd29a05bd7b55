// The answer side of the main window: the page is collected piece by piece,
// then the result box is cut out, decoded and shown.
#include "protocol/resultbox.h"
#include "ui/toolkit/memo.h"
#include "ui/toolkit/messagebox.h"
#include "ui/toolkit/synedit.h"
#include "ui/umain.h"

qint32 TfrMain::LHTTPTranslatorInput(TLHTTPClientSocket*, const char* ABuffer, qint32 ASize) {
    // The memo shares the buffer's bytes; letting go of them first keeps the
    // append below from copying the whole page for every piece.
    MemoHTML->SetText(QByteArray());
    if (ASize > 0)
        FHtmlBuffer.append(ABuffer, ASize);
    MemoHTML->SetText(FHtmlBuffer);
    MemoHTML->SetSelStart(FHtmlBuffer.size());
    return ASize;
}

void TfrMain::LHTTPTranslatorDoneInput(TLHTTPClientSocket*) {
    const QByteArray& page = MemoHTML->Text();
    if (const auto box = tolkoran::CutResultBox(
            std::string_view(page.constData(), static_cast<std::size_t>(page.size()))))
        SynOutput->SetText(
            QString::fromLocal8Bit(box->data(), static_cast<qsizetype>(box->size())));
    const std::string decoded = DecodeText(SynOutput->Text().toLocal8Bit().toStdString());
    SynOutput->SetText(
        QString::fromLocal8Bit(decoded.data(), static_cast<qsizetype>(decoded.size())));
    SetTrayIcon(IconIdle);
}

void TfrMain::LHTTPTranslatorError(const QString& msg, TLSocket*) {
    if (ResendToRevivedService(msg))
        return;
    tolkoran::ui::MessageBox(
        QStringLiteral("Some error when getting data from Internet. Please check you connection"),
        tolkoran::ui::TApplication::Title(), tolkoran::ui::MB_OK);
    SetTrayIcon(IconIdle);
}

void TfrMain::LHTTPTranslatorDisconnect(TLSocket* aSocket) {
    if (aSocket)
        aSocket->Disconnect();
}
