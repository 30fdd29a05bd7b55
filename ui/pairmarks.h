// What the service says about each pair of the list (its GET /pairs): which
// pairs translate a sentence here and by which engine. The list's marks,
// the About box's engines and the error boxes' next steps are read from it.
// Asked when the program starts, when the window is shown and after a
// failed translation; never polled.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;
class QNetworkAccessManager;
class QNetworkReply;

namespace tolkoran::ui {

struct PairState {
    bool available = false;
    QString engine;     // "apertium", "opencc", "apy", "libretranslate", "dictionary", ...
    QString server;     // a remote engine's address
    bool words = false; // a dictionary gives single words only
    QString dictionary; // its name, with words
    QString reason;     // why it is not available, when the service says

    bool operator==(const PairState& other) const {
        return available == other.available && engine == other.engine && server == other.server &&
               words == other.words && dictionary == other.dictionary && reason == other.reason;
    }
};

class PairMarks : public QObject {
    Q_OBJECT
public:
    explicit PairMarks(QObject* parent = nullptr);

    // Asks the service again; Changed follows when its answer differs.
    void Refresh();
    // Whether an answer came; before it, and after the service stopped
    // answering, no pair is marked.
    bool Known() const { return m_known; }
    // The state of the pair at `index` of the list (a default one when not
    // known).
    PairState State(int index) const;
    // Why the pair at `index` cannot translate a sentence here, for its
    // tooltip and accessible description; empty when it can or nothing is known.
    QString Mark(int index) const;
    // The engines in use, one line each, for the About box.
    QStringList EnginesInUse() const;
    // Whether the pair at `index` is translated by a remote server.
    bool Remote(int index) const;

    // The states of the list's pairs from a GET /pairs answer, in the list's
    // order; false for an answer that is not such a list.
    static bool Parse(const QByteArray& json, std::vector<PairState>& states);

    // Tests whose servers count every request switch the asking off.
    static void SetAskingForTesting(bool asking);

signals:
    void Changed();

private:
    void Answered(QNetworkReply* reply);

    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_pending = nullptr;
    bool m_askAgain = false; // asked while an answer was on its way
    bool m_known = false;
    std::vector<PairState> m_states;
};

// Draws the marked pairs of `list` in the disabled text colour, with the
// mark as tooltip and accessible description; they stay selectable.
void MarkPairList(QComboBox* list, const PairMarks& marks);

} // namespace tolkoran::ui
