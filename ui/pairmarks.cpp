/*
 * Asks the translation service over HTTP which pairs it can translate, keeps the latest result and
 * turns it into list marks and engine lines. Refresh sends the request, Answered receives the
 * reply and has Parse read it, and Changed is emitted only when the result differs from the stored
 * one. One request runs at a time for each object. State, Mark and EnginesInUse read the stored
 * result and never ask the service themselves. States are kept in the order of the pair list, so
 * an index here is also the row in the combo box.
 */
#include "ui/pairmarks.h"

#include "protocol/pairs.h"
#include "protocol/servicehost.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPalette>
#include <QUrl>
#include <utility>

namespace tolkoran::ui {

namespace {
// GET /pairs is a few kilobytes; anything much larger is not its answer.
constexpr qint64 kMaxAnswerBytes = 1024 * 1024;
constexpr int kTimeLimitMs = 5000;
// Shared by the whole process: switching it off silences every PairMarks object.
bool g_asking = true;

bool IsRemoteEngine(const QString& engine) {
    return engine == QLatin1String("apy") || engine == QLatin1String("libretranslate");
}
} // namespace

PairMarks::PairMarks(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

void PairMarks::SetAskingForTesting(bool asking) {
    g_asking = asking;
}

void PairMarks::Refresh() {
    if (!g_asking)
        return;
    // However many calls arrive while a request is under way, they lead to one further request,
    // sent from Answered.
    if (m_pending) {
        m_askAgain = true; // the answer on its way may be older than the change
        return;
    }
    QNetworkRequest request(
        QUrl(QStringLiteral("http://%1/pairs").arg(QString::fromStdString(ServiceHost()))));
    // A silent service ends the request with an error, so finished still comes and m_pending is
    // released. Without the limit a hung request would hold back every later Refresh.
    request.setTransferTimeout(kTimeLimitMs);
    if (const auto authorization =
            AuthorizationFor(request.url().host().toStdString(), quint16(request.url().port(80))))
    {
        request.setRawHeader("Authorization", QByteArray::fromStdString(*authorization));
        // The secret goes straight to the service, through no proxy.
        m_network->setProxy(QNetworkProxy::NoProxy);
    }
    m_pending = m_network->get(request);
    QNetworkReply* reply = m_pending;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { Answered(reply); });
    // An answer that grows past any list's size is dropped, not kept.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxAnswerBytes)
            reply->abort();
    });
}

void PairMarks::Answered(QNetworkReply* reply) {
    // The abort in the progress handler can bring us here from inside the reply's own call, so its
    // deletion must wait for the event loop. Until then its data can still be read below.
    reply->deleteLater();
    if (reply == m_pending)
        m_pending = nullptr;
    // m_pending has to be cleared before this, or Refresh would only set the flag again and send
    // nothing. The reply in hand is still used, and the next one replaces it.
    if (std::exchange(m_askAgain, false))
        Refresh();
    std::vector<PairState> states;
    const bool known = reply->error() == QNetworkReply::NoError &&
                       reply->bytesAvailable() <= kMaxAnswerBytes &&
                       Parse(reply->readAll(), states);
    if (!known)
        states.clear();
    // A failed request has no states, so a second failure in a row equals the first and emits
    // nothing.
    if (known == m_known && states == m_states)
        return;
    m_known = known;
    m_states = std::move(states);
    emit Changed();
}

bool PairMarks::Parse(const QByteArray& json, std::vector<PairState>& states) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    // Each pair starts as not available and stays so if the answer leaves it out; an empty array
    // is therefore a valid answer that makes no pair available. When a code occurs twice, the
    // later entry wins. Fields that are missing or of another type read as false or empty.
    states.assign(kLangPairCount, PairState());
    for (const QJsonValue& value : document.array()) {
        const QJsonObject item = value.toObject();
        const int index = FindLangPair(item.value(QLatin1String("code")).toString().toStdString());
        if (index < 0)
            continue; // a pair outside the list has no place in it
        PairState& state = states[static_cast<std::size_t>(index)];
        state.available = item.value(QLatin1String("available")).toBool();
        state.engine = item.value(QLatin1String("engine")).toString();
        state.server = item.value(QLatin1String("server")).toString();
        state.words = item.value(QLatin1String("words")).toBool();
        state.dictionary = item.value(QLatin1String("dictionary")).toString();
        state.reason = item.value(QLatin1String("reason")).toString();
    }
    return true;
}

PairState PairMarks::State(int index) const {
    // Unlike a plain PairState, this one is available with no engine, so Mark stays empty and
    // Remote says false. It also serves index -1, a combo box with nothing selected.
    if (!m_known || index < 0 || static_cast<std::size_t>(index) >= m_states.size())
        return PairState{true, {}, {}, false, {}, {}};
    return m_states[static_cast<std::size_t>(index)];
}

bool PairMarks::Remote(int index) const {
    return IsRemoteEngine(State(index).engine);
}

QString PairMarks::Mark(int index) const {
    const PairState state = State(index);
    // A pair with a sentence engine is not marked, whether or not a
    // dictionary also gives its words.
    if (state.available && state.engine != QLatin1String("dictionary"))
        return {};
    // Words come before the server tests: a pair whose server is down but which has a dictionary
    // is marked "Words only". An available pair gets here only with the dictionary engine.
    if (state.words)
        return tr("Words only, from %1").arg(state.dictionary);
    if (state.available)
        return {};
    if (IsRemoteEngine(state.engine))
        return tr("Its translation server cannot be used now");
    return tr("Needs a translation server");
}

// The lines come in a fixed order whatever the order of the pairs, and each engine, dictionary or
// server appears once: three pairs on one server give one line. Before an answer is known there
// are no states, so the list is empty.
QStringList PairMarks::EnginesInUse() const {
    bool apertium = false;
    bool opencc = false;
    QStringList dictionaries;
    QStringList servers;
    for (const PairState& state : m_states) {
        if (!state.available)
            continue;
        apertium = apertium || state.engine == QLatin1String("apertium");
        opencc = opencc || state.engine == QLatin1String("opencc");
        if (state.words && !state.dictionary.isEmpty() && !dictionaries.contains(state.dictionary))
            dictionaries << state.dictionary;
        if (IsRemoteEngine(state.engine) && !servers.contains(state.server))
            servers << state.server;
    }
    QStringList lines;
    if (apertium)
        lines << tr("Apertium, on this computer");
    if (opencc)
        lines << tr("OpenCC, on this computer");
    for (const QString& name : dictionaries)
        lines << tr("The dictionary %1, on this computer").arg(name);
    for (const QString& server : servers)
        lines << tr("The translation server %1").arg(server);
    return lines;
}

void MarkPairList(QComboBox* list, const PairMarks& marks) {
    const QColor disabled = list->palette().color(QPalette::Disabled, QPalette::Text);
    for (int i = 0; i < list->count(); ++i) {
        const QString mark = marks.Mark(i);
        // An invalid QVariant clears the role, so a pair that has become usable loses its old
        // colour, tooltip and description.
        list->setItemData(i, mark.isEmpty() ? QVariant() : QVariant(disabled), Qt::ForegroundRole);
        list->setItemData(i, mark.isEmpty() ? QVariant() : QVariant(mark), Qt::ToolTipRole);
        list->setItemData(i, mark.isEmpty() ? QVariant() : QVariant(mark),
                          Qt::AccessibleDescriptionRole);
    }
}

} // namespace tolkoran::ui
