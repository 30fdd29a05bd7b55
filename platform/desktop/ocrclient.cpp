#include "platform/desktop/ocrclient.h"

#include "ocr/ocrwire.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTimer>

namespace tolkoran {

OcrClient::OcrClient(QString helper, QObject* parent)
    : QObject(parent), m_helper(std::move(helper)) {
    if (m_helper.isEmpty()) {
        // Installed in libexec/tolkoran/ beside the program's bin/; in a
        // build tree, beside the program.
        const QDir bin(QCoreApplication::applicationDirPath());
        m_helper = bin.filePath(QStringLiteral("../libexec/tolkoran/tolkoran-ocr"));
        if (!QFileInfo(m_helper).isExecutable())
            m_helper = bin.filePath(QStringLiteral("tolkoran-ocr"));
        m_helper = QDir::cleanPath(m_helper);
    }
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!m_busy)
            return;
        // Its state is unknown: the next request starts a new one.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
        m_process->deleteLater();
        m_process = nullptr;
        Finish(Outcome::Failed, tr("the text recognition took too long and was stopped."));
    });
}

OcrClient::~OcrClient() {
    if (m_process) {
        m_process->disconnect(this);
        // Closing its input ends the helper; one that does not end is killed.
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(1000))
            m_process->kill();
    }
}

void OcrClient::Start(const std::string& language) {
    if (m_process)
        return;
    m_buffer.clear();
    m_process = new QProcess(this);
    // Tesseract's own messages go where the program's go.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Tesseract's OpenMP threads spin while they wait for each other: on a
    // screen area's few lines they cost several times the reading itself
    // (0.6 s against 0.1 s on two cores). One thread reads at once.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    m_process->setProcessEnvironment(environment);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &OcrClient::ReadAnswer);
    connect(m_process, &QProcess::finished, this, &OcrClient::Stopped);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            Stopped();
    });
    QStringList arguments;
    if (!language.empty())
        arguments << QStringLiteral("--load") << QString::fromStdString(language);
    m_process->start(m_helper, arguments);
}

bool OcrClient::Read(const std::string& language, const QByteArray& png) {
    if (m_busy)
        return false;
    m_busy = true;
    Start();
    if (!m_process) // it could not be started: Answered said so
        return true;
    const std::string request = ocr::EncodeRequest(
        language, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    m_process->write(request.data(), static_cast<qint64>(request.size()));
    m_timer->start(m_timeLimitMs);
    emit Sent();
    return true;
}

void OcrClient::ReadAnswer() {
    m_buffer += m_process->readAllStandardOutput().toStdString();
    bool broken = false;
    const std::optional<ocr::Answer> answer = ocr::TakeAnswer(m_buffer, &broken);
    if (!answer)
        return;
    if (broken) {
        // Nothing more it says can be trusted.
        m_process->disconnect(this);
        m_process->kill();
        m_process->deleteLater();
        m_process = nullptr;
    }
    const QString text = QString::fromStdString(answer->text);
    switch (answer->status) {
    case ocr::Status::Text: Finish(Outcome::Text, text); break;
    case ocr::Status::MissingLanguage: Finish(Outcome::MissingLanguage, text); break;
    case ocr::Status::Error: Finish(Outcome::Failed, text); break;
    }
}

void OcrClient::Stopped() {
    if (!m_process)
        return;
    const QString why =
        m_process->error() == QProcess::FailedToStart
            ? tr("the text recognition helper %1 could not be started: %2")
                  .arg(m_helper, m_process->errorString())
            : tr("the text recognition helper stopped unexpectedly; it will be started again next time.");
    m_process->disconnect(this);
    m_process->deleteLater();
    m_process = nullptr;
    if (m_busy)
        Finish(Outcome::Failed, why);
}

void OcrClient::Finish(Outcome outcome, const QString& text) {
    if (!m_busy)
        return;
    m_busy = false;
    m_timer->stop();
    emit Answered(outcome, text);
}

} // namespace tolkoran
