// The program's side of tolkoran-ocr, the helper that reads text from
// pictures: started on first use (or ahead of it) and kept running, so that
// Tesseract is loaded once, outside the program and never on its start
// path. One request at a time; a helper that stops or hangs gives a clear
// error and is started again for the next request.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <string>

class QTimer;

namespace tolkoran {

class OcrClient : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Text,            // `text` is what was read (empty: nothing)
        MissingLanguage, // `text` is the Debian package that brings the data
        Failed,          // `text` says why
    };

    // `helper`: the helper's path; empty for the one installed with the
    // program (libexec/tolkoran/tolkoran-ocr, or beside it in a build tree).
    explicit OcrClient(QString helper = {}, QObject* parent = nullptr);
    ~OcrClient() override;

    // Starts the helper now, if it is not running, without asking anything;
    // it loads the data of `language` (a Tesseract name) while it waits.
    void Start(const std::string& language = {});
    // Sends `png` to be read in the Tesseract `language`; Answered follows
    // once. False (and nothing sent) while a request is under way.
    bool Read(const std::string& language, const QByteArray& png);
    bool Busy() const { return m_busy; }
    // How long a request may take before the helper is taken as hung.
    void SetTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }

signals:
    void Answered(tolkoran::OcrClient::Outcome outcome, const QString& text);
    // The request's bytes were handed to the helper's pipe.
    void Sent();

private:
    void ReadAnswer();
    void Stopped();
    void Finish(Outcome outcome, const QString& text);

    QString m_helper;
    QProcess* m_process = nullptr;
    QTimer* m_timer = nullptr;
    std::string m_buffer;
    bool m_busy = false;
    int m_timeLimitMs = 60000;
};

} // namespace tolkoran
