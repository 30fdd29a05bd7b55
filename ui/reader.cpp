#include "ui/reader.h"

#include "speech/kana.h"
#include "speech/voice.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QTextToSpeech>

// QT_LOGGING_RULES="tolkoran.speech.debug=true" shows each reading's voice.
Q_LOGGING_CATEGORY(lcSpeech, "tolkoran.speech", QtWarningMsg)

namespace tolkoran::ui {

namespace {
// speech-dispatcher's engine in Qt (Debian: qt6-speech-speechd-plugin).
const QString kEngine = QStringLiteral("speechd");

QString LanguageName(const QString& language) {
    // In its own words ("Deutsch", "日本語"), as the pair list's users know it.
    const QLocale locale(language);
    if (locale.language() == QLocale::C)
        return language;
    return locale.nativeLanguageName();
}
} // namespace

QString Reader::Engine() {
    if (m_speech)
        return {};
    if (!QTextToSpeech::availableEngines().contains(kEngine))
        return tr("Reading aloud needs the desktop's speech service through Qt: install the "
                  "package qt6-speech-speechd-plugin.");
    auto* speech = new QTextToSpeech(kEngine, this);
    if (speech->state() == QTextToSpeech::Error) {
        qCDebug(lcSpeech) << "speech service unavailable:" << speech->errorString();
        // Made again next time: the service may have been installed since.
        delete speech;
        return tr("Reading aloud needs the speech service: install the package "
                  "speech-dispatcher.");
    }
    connect(speech, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Speaking)
            SetReading(true);
        else if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error)
            SetReading(false);
    });
    m_speech = speech;
    return {};
}

bool Reader::FindVoice(const QString& language, QVoice* voice) {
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

QString Reader::Read(const QString& text, const QString& language) {
    if (QString problem = Engine(); !problem.isEmpty())
        return problem;
    QVoice voice;
    if (!FindVoice(language, &voice))
        return tr("No voice of the speech service reads %1: install the package "
                  "speech-dispatcher-espeak-ng.")
            .arg(LanguageName(language));
    m_speech->stop();
    m_speech->setLocale(voice.locale());
    m_speech->setVoice(voice);
    QString spoken = text;
    if (language.startsWith(QLatin1String("ja")))
        spoken = QString::fromStdString(speech::KanaReading(text.toStdString()));
    qCDebug(lcSpeech).noquote() << "reading" << language << "with the voice" << voice.name()
                                << "(" + voice.locale().name() + "):" << spoken.left(80);
    m_speech->say(spoken);
    SetReading(true);
    return {};
}

void Reader::Stop() {
    if (m_speech)
        m_speech->stop();
    qCDebug(lcSpeech) << "stopped";
    SetReading(false);
}

void Reader::SetReading(bool reading) {
    if (reading == m_reading)
        return;
    m_reading = reading;
    emit ReadingChanged(reading);
}

} // namespace tolkoran::ui
