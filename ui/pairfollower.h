// The pair list as the service and the text have it: the marks of the
// pairs that cannot translate a sentence here (from the service's GET
// /pairs), the pair that follows the language of text from elsewhere, the
// label's offer of the pair for typed or opened text (Ctrl+L takes it), and
// the pair turned round for Swap.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QTimer;
class QTextEdit;

namespace tolkoran::ui {

class PairMarks;

class PairFollower : public QObject {
    Q_OBJECT
public:
    // `label` shows `labelText` when it shows nothing else; `idle` says
    // whether the pair may change now (no translation under way).
    PairFollower(QComboBox* list, QLabel* label, QTextEdit* input, QString labelText,
                 std::function<bool()> idle, QObject* parent = nullptr);

    PairMarks* Marks() const { return m_marks; }
    // Text from elsewhere whose language is clearly not the chosen pair's
    // source: the pair for its language is chosen, and the label says so
    // once the translation shows (Shown).
    void Follow(const QString& text);
    // A translation was shown: the label says which language it was taken
    // for, or offers a pair for the input.
    void Shown();
    // Nothing was translated as that language.
    void Forget() { m_note.clear(); }
    // Ctrl+L: the pair offered, if one is.
    void TakeOffer();
    // The pair the other way round from the chosen one; with none, -1, and
    // the label and a notice say so.
    int Reverse();
    // The servers changed: the service asks them for their pairs, so the
    // list is asked again until those answers are likely in.
    void ServersChanged();
    // About's word on the engines in use.
    QString EnginesText() const;
    // The error box's text for a failed translation: the sentence for the
    // cause, then the reason (for a pair this computer cannot translate, the
    // program's own, with the next step). The marks are asked for again, as
    // what failed may have changed the service's pairs.
    QString FailureText(const QString& reason, int status);

signals:
    void Notice(const QString& text);

private:
    // The label offers the pair for the input's language, or stops offering.
    void UpdateOffer();

    QComboBox* m_list;
    QLabel* m_label;
    QTextEdit* m_input;
    QString m_labelText;
    std::function<bool()> m_idle;
    PairMarks* m_marks;
    QTimer* m_offerTimer;
    int m_offeredPair = -1;
    QString m_offerText; // the label's offer while it shows one
    QString m_note;      // shown with the translation of text from elsewhere
};

} // namespace tolkoran::ui
