// Reading a text aloud through the desktop's speech service: Qt's
// QTextToSpeech with its speech-dispatcher engine, not a synthesizer of the
// program's own. Nothing of it is made before the first text is read, so
// the program's start never waits for the speech service. The engine lives
// on a thread of its own: Qt's speech-dispatcher engine lists every voice of
// the service when it is made (seconds on a busy machine), which must not
// stop the window.
#pragma once

#include <QObject>
#include <QString>

class QThread;

namespace tolkoran::ui {

class ReaderVoice;

class Reader : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Reader() override;

    // Reads `text` in `language` ("de", "ja", "zh_TW"), stopping what was
    // being read. When it cannot (a package missing: the engine, the
    // service, a voice for the language), Problem gives the notice for the
    // user and nothing is read.
    void Read(const QString& text, const QString& language);
    void Stop();
    // Makes the speech engine in the background, without reading, so that
    // a later first reading does not wait for it; a failure is told only
    // when a text is read.
    void Prepare();
    // From the request to read until the reading ends or is stopped.
    bool IsReading() const { return m_reading; }

signals:
    void ReadingChanged(bool reading);
    void Problem(const QString& notice);

private:
    void SetReading(bool reading);
    void StartThread();

    QThread* m_thread = nullptr;
    ReaderVoice* m_voice = nullptr; // lives on m_thread
    bool m_reading = false;
};

} // namespace tolkoran::ui
