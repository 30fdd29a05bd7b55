// Reading a text aloud through the desktop's speech service: Qt's
// QTextToSpeech with its speech-dispatcher engine, not a synthesizer of the
// program's own. Nothing of it is made before the first text is read, so
// the program's start never waits for the speech service.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVoice>

class QTextToSpeech;

namespace tolkoran::ui {

class Reader : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reads `text` in `language` ("de", "ja", "zh_TW"), stopping what was
    // being read. Returns empty once reading has begun, else the notice
    // for the user: the package that is missing (the engine, the service,
    // a voice for the language), and nothing is read.
    QString Read(const QString& text, const QString& language);
    void Stop();
    bool IsReading() const { return m_reading; }

signals:
    void ReadingChanged(bool reading);

private:
    // The engine made on first use; a notice when it cannot be.
    QString Engine();
    // The voice for `language`, looked up once per language; false when the
    // service has none.
    bool FindVoice(const QString& language, QVoice* voice);
    void SetReading(bool reading);

    QTextToSpeech* m_speech = nullptr;
    QHash<QString, QVoice> m_voices;
    bool m_reading = false;
};

} // namespace tolkoran::ui
