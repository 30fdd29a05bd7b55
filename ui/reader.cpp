#include "ui/reader.h"

#include "speech/kana.h"
#include "speech/voice.h"

#include <QHash>
#include <QLocale>
#include <QLoggingCategory>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

// QT_LOGGING_RULES="tolkoran.speech.debug=true" shows each reading's voice.
Q_LOGGING_CATEGORY(lcSpeech, "tolkoran.speech", QtWarningMsg)

namespace tolkoran::ui {

namespace {
QString LanguageName(const QString& language) {
    // In its own words ("Deutsch", "日本語"), as the pair list's users know it.
    const QLocale locale(language);
    if (locale.language() == QLocale::C)
        return language;
    return locale.nativeLanguageName();
}
} // namespace

// The engine's side, on the reader's thread.
class ReaderVoice : public QObject {
    Q_OBJECT
public:
    void Read(const QString& text, const QString& language);
    void Stop();
    void Prepare() { Engine(); }

signals:
    void ReadingChanged(bool reading);
    void Problem(const QString& notice);

private:
    // The engine made on first use; a notice when it cannot be.
    QString Engine();
    // The notice for a language without a voice: espeak-ng's module missing.
    QString NoVoiceNotice() const {
        return Reader::tr("No voice of the speech service reads %1: install the package "
                          "speech-dispatcher-espeak-ng.")
            .arg(LanguageName(m_language));
    }
    // The voice for `language`, looked up once per language; false when the
    // service has none.
    bool FindVoice(const QString& language, QVoice* voice);

    QTextToSpeech* m_speech = nullptr;
    QHash<QString, QVoice> m_voices;
    QString m_language; // of the reading asked for
};

namespace {
// speech-dispatcher's engine in Qt (Debian: qt6-speech-speechd-plugin).
const QString kEngine = QStringLiteral("speechd");
} // namespace

QString ReaderVoice::Engine() {
    if (m_speech)
        return {};
    if (!QTextToSpeech::availableEngines().contains(kEngine))
        return Reader::tr("Reading aloud needs the desktop's speech service through Qt: install "
                          "the package qt6-speech-speechd-plugin.");
    auto* speech = new QTextToSpeech(kEngine, this);
    if (speech->state() == QTextToSpeech::Error) {
        qCDebug(lcSpeech) << "speech service unavailable:" << speech->errorReason()
                          << speech->errorString();
        // Made again next time: the package may have been installed since.
        const bool noModule = speech->errorReason() == QTextToSpeech::ErrorReason::Configuration;
        delete speech;
        // The service answered but has no synthesizer ("Found no modules"),
        // or it is not there at all.
        if (noModule)
            return NoVoiceNotice();
        return Reader::tr("Reading aloud needs the speech service: install the package "
                          "speech-dispatcher.");
    }
    connect(speech, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Speaking)
            emit ReadingChanged(true);
        else if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error)
            emit ReadingChanged(false);
    });
    m_speech = speech;
    return {};
}

bool ReaderVoice::FindVoice(const QString& language, QVoice* voice) {
    if (const auto known = m_voices.constFind(language); known != m_voices.cend()) {
        *voice = *known;
        return true;
    }
    const QString base = language.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
    // The voices of every locale of the language, and those without a
    // locale (speech-dispatcher's Mandarin voice has none Qt knows).
    QList<QVoice> voices;
    std::vector<speech::OfferedVoice> offered;
    for (const QLocale& locale : m_speech->availableLocales()) {
        const QString name = locale.name();
        if (name.section(QLatin1Char('_'), 0, 0) != base && locale.language() != QLocale::C)
            continue;
        m_speech->setLocale(locale);
        for (const QVoice& each : m_speech->availableVoices()) {
            voices << each;
            offered.push_back({each.name().toStdString(), name.toStdString()});
        }
    }
    const int chosen = speech::ChooseVoice(language.toStdString(), offered);
    if (chosen < 0)
        return false;
    *voice = voices.at(chosen);
    m_voices.insert(language, *voice);
    return true;
}

void ReaderVoice::Read(const QString& text, const QString& language) {
    m_language = language;
    QString problem = Engine();
    QVoice voice;
    if (problem.isEmpty() && !FindVoice(language, &voice))
        problem = NoVoiceNotice();
    if (!problem.isEmpty()) {
        emit ReadingChanged(false);
        emit Problem(problem);
        return;
    }
    m_speech->stop();
    m_speech->setLocale(voice.locale());
    m_speech->setVoice(voice);
    QString spoken = text;
    if (language.startsWith(QLatin1String("ja")))
        spoken = QString::fromStdString(speech::KanaReading(text.toStdString()));
    qCDebug(lcSpeech).noquote() << "reading" << language << "with the voice" << voice.name()
                                << "(" + voice.locale().name() + "):" << spoken.left(80);
    m_speech->say(spoken);
}

void ReaderVoice::Stop() {
    if (m_speech)
        m_speech->stop();
    qCDebug(lcSpeech) << "stopped";
}

Reader::~Reader() {
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
}

void Reader::StartThread() {
    if (m_thread)
        return;
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("reader"));
    m_voice = new ReaderVoice;
    m_voice->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_voice, &QObject::deleteLater);
    connect(m_voice, &ReaderVoice::ReadingChanged, this, &Reader::SetReading);
    connect(m_voice, &ReaderVoice::Problem, this, &Reader::Problem);
    m_thread->start();
}

void Reader::Prepare() {
    StartThread();
    QMetaObject::invokeMethod(m_voice, &ReaderVoice::Prepare, Qt::QueuedConnection);
}

void Reader::Read(const QString& text, const QString& language) {
    StartThread();
    SetReading(true);
    QMetaObject::invokeMethod(
        m_voice, [voice = m_voice, text, language] { voice->Read(text, language); },
        Qt::QueuedConnection);
}

void Reader::Stop() {
    if (m_voice)
        QMetaObject::invokeMethod(m_voice, &ReaderVoice::Stop, Qt::QueuedConnection);
    SetReading(false);
}

void Reader::SetReading(bool reading) {
    if (reading == m_reading)
        return;
    m_reading = reading;
    emit ReadingChanged(reading);
}

} // namespace tolkoran::ui

#include "reader.moc"
