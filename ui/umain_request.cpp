// The request side of the main window: Translate builds the address from
// the chosen pair and the input text and hands it to the HTTP client. A
// text larger than one request may carry goes in pieces, one request at a
// time, in order.
#include "net/spliturl.h"
#include "protocol/pairs.h"
#include "protocol/servicehost.h"
#include "translate/pieces.h"
#include "translate/request.h"
#include "ui/texteditor.h"
#include "ui/umain.h"
#include "ui_umain.h"

namespace {
// The service takes request bodies of up to 1 MiB; the form's keys and the
// pair take a few bytes of that.
constexpr std::size_t kMaxEncodedText = 1024 * 1024 - 256;
// A piece's bytes: escaping makes at most three bytes of one ("%25"), so
// an escaped piece always fits in one request.
constexpr std::size_t kPieceBytes = 256 * 1024;
} // namespace

void TfrMain::btTranslateClick() {
    // A long text is being translated: a second Translate stops it; while a
    // document is read or translated, Translate does nothing.
    if (m_run.active)
        return StopRun();
    if (m_exchange != Exchange::Text)
        return;
    if (InDocumentMode())
        return TranslateDocument();
    m_run = PieceRun();
    ui->lbDescription->setText(m_labelText);
    std::string text = ui->SynInput->Text().toLocal8Bit().toStdString();
    if (EncodeText(text).size() <= kMaxEncodedText) {
        SendText(text);
        return;
    }
    m_run.active = true;
    m_run.text = std::move(text);
    m_run.pieces = tolkoran::CutIntoPieces(m_run.text, kPieceBytes);
    SendText(std::string(m_run.pieces.front()));
}

void TfrMain::ShowRunProgress() {
    ui->lbDescription->setText(
        m_run.stopping
            ? tr("Stopping after piece %1 of %2").arg(m_run.next + 1).arg(m_run.pieces.size())
            : tr("Translating: piece %1 of %2 (Translate again stops)")
                  .arg(m_run.next + 1)
                  .arg(m_run.pieces.size()));
}

void TfrMain::StopRun() {
    m_run.stopping = true;
    ShowRunProgress();
}

void TfrMain::SendText(const std::string& text) {
    if (m_run.active)
        ShowRunProgress();
    const std::string_view code = tolkoran::PairAt(ui->cbLangPair->currentIndex()).code;
    const std::string encoded = EncodeText(text);
    FHtmlBuffer.clear();
    m_revival = Revival::None;
    m_exchange = Exchange::Text;
    LHTTPTranslator->ContentType.clear();
    LHTTPTranslator->Body.clear();
    if (!AimRequest(tolkoran::BuildRequestAddress(tolkoran::ServiceHost(), code, encoded)))
        return;
    LHTTPTranslator->TimeoutMs =
        SettingTimeLimitMs(tolkoran::kDefaultTimeLimitSeconds * 1000);
    SetTrayIcon(IconBusy);
    LHTTPTranslator->SendRequest();
}

int TfrMain::SettingTimeLimitMs(int defaultMs) {
    return tolkoran::TimeLimitMs(qgetenv("TOLKORAN_TIMEOUT_S").toStdString(), defaultMs);
}

bool TfrMain::AimRequest(const std::string& address) {
    tolkoran::UrlParts parts;
    if (!tolkoran::SplitUrl(address, parts)) {
        // A host setting that gives no usable address: report it like any
        // failed exchange instead of sending nowhere.
        SetTrayIcon(IconBusy);
        LHTTPTranslatorError(
            tr("The service address \"%1\" is not usable.")
                .arg(QString::fromStdString(tolkoran::ServiceHost())),
            nullptr);
        return false;
    }
    LHTTPTranslator->Host = QByteArray::fromStdString(parts.host);
    LHTTPTranslator->Port = parts.port;
    LHTTPTranslator->URI = QByteArray::fromStdString(parts.uri);
    // The program's own service wants its secret; no other host gets it.
    LHTTPTranslator->Authorization =
        QByteArray::fromStdString(tolkoran::AuthorizationFor(parts.host, parts.port).value_or(""));
    return true;
}

void TfrMain::PieceTranslated(const QString& box) {
    // Each piece decoded as one request's answer is, without the line
    // break the editor adds behind a whole text: the pieces join seamlessly.
    QString read = tolkoran::ui::TTextEditor::AsRead(box);
    if (!box.endsWith('\n') && !box.endsWith('\r') && read.endsWith(QStringLiteral("\r\n")))
        read.chop(2);
    const std::string decoded = DecodeText(read.toLocal8Bit().toStdString());
    m_run.done += QString::fromLocal8Bit(decoded.data(), qsizetype(decoded.size()));
    // The output shows the pieces as they come: the first replaces what it
    // showed, the others are added behind.
    if (m_run.next == 0)
        SetOutputDirection();
    ui->SynOutput->ExtendText(m_run.done);
    ++m_run.next;
    if (m_run.stopping && m_run.next < m_run.pieces.size()) {
        EndRunPartly();
        SetTrayIcon(IconIdle);
        return;
    }
    if (m_run.next < m_run.pieces.size()) {
        SendText(std::string(m_run.pieces[m_run.next]));
        return;
    }
    m_run.active = false;
    ui->lbDescription->setText(m_labelText);
    AnnounceTranslation(m_run.done);
    TranslationShown();
    m_run = PieceRun();
    SetTrayIcon(IconIdle);
}

void TfrMain::EndRunPartly() {
    m_run.active = false;
    ui->lbDescription->setText(
        tr("Partial translation: %1 of %2 pieces").arg(m_run.next).arg(m_run.pieces.size()));
    // The output already shows what was translated; nothing translated
    // yet: it keeps what it showed.
    if (m_run.next > 0)
        AnnounceTranslation(m_run.done);
    m_run = PieceRun();
}
