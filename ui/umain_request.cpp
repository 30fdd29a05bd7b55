// The request side of the main window: Translate builds the address from
// the chosen pair and the input text and hands it to the HTTP client.
#include "net/spliturl.h"
#include "protocol/pairs.h"
#include "protocol/servicehost.h"
#include "translate/request.h"
#include "ui/texteditor.h"
#include "ui/umain.h"
#include "ui_umain.h"

void TfrMain::btTranslateClick() {
    const int index = ui->cbLangPair->currentIndex();
    const std::string_view code =
        tolkoran::kLangPairs[index >= 0 ? std::size_t(index) : tolkoran::kDefaultLangPair].code;
    const std::string text = ui->SynInput->Text().toLocal8Bit().toStdString();
    const std::string encoded = EncodeText(text);
    FHtmlBuffer.clear();
    m_revival = Revival::None;
    const std::string address = tolkoran::BuildRequestAddress(tolkoran::ServiceHost(), code, encoded);
    tolkoran::UrlParts parts;
    if (!tolkoran::SplitUrl(address, parts)) {
        // A host setting that gives no usable address: report it like any
        // failed exchange instead of sending nowhere.
        SetTrayIcon(IconBusy);
        LHTTPTranslatorError(
            tr("The service address \"%1\" is not usable.")
                .arg(QString::fromStdString(tolkoran::ServiceHost())),
            nullptr);
        return;
    }
    LHTTPTranslator->Host = QByteArray::fromStdString(parts.host);
    LHTTPTranslator->Port = parts.port;
    LHTTPTranslator->URI = QByteArray::fromStdString(parts.uri);
    LHTTPTranslator->TimeoutMs =
        tolkoran::TimeLimitMs(qgetenv("TOLKORAN_TIMEOUT_S").toStdString());
    SetTrayIcon(IconBusy);
    LHTTPTranslator->SendRequest();
}
