#include "ui/textrun.h"

#include "protocol/wire.h"
#include "translate/answer.h"
#include "translate/pieces.h"
#include "ui/texteditor.h"

#include <QCoreApplication>

namespace tolkoran::ui {

namespace {
QString Tr(const char* text) {
    return QCoreApplication::translate("TfrMain", text);
}
// Escaping makes at most three bytes of one ("%25"): an escaped piece
// always fits in one request.
static_assert(TextRun::kPieceBytes * 3 <= TextRun::kMaxEncodedText);

QString FromLocal(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}
} // namespace

TextRun::TextRun(ServiceExchange* exchange, QObject* parent)
    : QObject(parent), m_exchange(exchange) {
    connect(exchange, &ServiceExchange::Answered, this, &TextRun::Answered);
    connect(exchange, &ServiceExchange::Failed, this, &TextRun::ExchangeFailed);
}

void TextRun::Start(std::string text, std::string_view pairCode) {
    m_pieces.clear();
    m_pair = pairCode;
    emit Progress(QString());
    std::string encoded = EncodeText(text);
    if (encoded.size() <= kMaxEncodedText)
        return m_exchange->SendText(ServiceExchange::Owner::Text, m_pair, encoded);
    m_text = std::move(text);
    m_pieces = CutIntoPieces(m_text, kPieceBytes);
    m_next = 0;
    m_stopping = false;
    m_done.clear();
    SendPiece();
}

void TextRun::SendPiece() {
    ShowProgress();
    m_exchange->SendText(ServiceExchange::Owner::Piece, m_pair,
                         EncodeText(m_pieces[m_next]));
}

void TextRun::Stop() {
    m_stopping = true;
    ShowProgress();
}

void TextRun::ShowProgress() {
    emit Progress(m_stopping
                      ? Tr("Stopping after piece %1 of %2").arg(m_next + 1).arg(m_pieces.size())
                      : Tr("Translating: piece %1 of %2 (Translate again stops)")
                            .arg(m_next + 1)
                            .arg(m_pieces.size()));
}

void TextRun::Answered(ServiceExchange::Owner owner, int status, const QString& phrase) {
    using Owner = ServiceExchange::Owner;
    if (owner != Owner::Text && (owner != Owner::Piece || !Active()))
        return;
    const QByteArray& page = m_exchange->Page();
    const std::string_view pageView(page.constData(), std::size_t(page.size()));
    const auto box = TranslationBox(pageView, status);
    if (!box) // no translation: the output keeps exactly what it shows
        return ExchangeFailed(owner, ServiceExchange::AnswerReason(pageView, status, phrase),
                              status);
    // Decoded from the text as the editor would read it back: the same
    // result as showing the box and decoding the editor's text, without the
    // markup ever being shown or read out.
    const QString box16 = QString::fromLocal8Bit(box->data(), qsizetype(box->size()));
    QString read = TTextEditor::AsRead(box16);
    if (owner == Owner::Text) // a word's dictionary entry follows its translation
        return emit Translated(
            FromLocal(WithDictionaryEntry(DecodeText(read.toLocal8Bit().toStdString()), pageView)));
    // Each piece without the line break the editor adds behind a whole
    // text: the pieces join seamlessly.
    if (!box16.endsWith('\n') && !box16.endsWith('\r') && read.endsWith(QStringLiteral("\r\n")))
        read.chop(2);
    m_done += FromLocal(DecodeText(read.toLocal8Bit().toStdString()));
    emit Grew(m_done, int(++m_next));
    if (m_next == m_pieces.size())
        return End(true);
    if (m_stopping)
        return End(false);
    SendPiece();
}

void TextRun::ExchangeFailed(ServiceExchange::Owner owner, const QString& reason, int status) {
    if (owner != ServiceExchange::Owner::Text && owner != ServiceExchange::Owner::Piece)
        return;
    if (owner == ServiceExchange::Owner::Piece && Active())
        End(false);
    emit Failed(reason, status);
}

void TextRun::End(bool whole) {
    emit Progress(whole ? QString()
                        : Tr("Partial translation: %1 of %2 pieces").arg(m_next).arg(m_pieces.size()));
    m_pieces.clear();
    m_text.clear();
    emit Ended(std::exchange(m_done, QString()), int(m_next), whole);
}

} // namespace tolkoran::ui
