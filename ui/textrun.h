// Translate's text through the service exchange: a text one request may
// carry goes whole; a longer one is cut into pieces that go one request at
// a time, in order, the translation growing with each. Translate again
// stops a run after the piece in flight; a failed or stopped run keeps what
// came so far, marked as partial.
#pragma once

#include "ui/serviceexchange.h"

#include <QObject>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::ui {

class TextRun : public QObject {
    Q_OBJECT
public:
    TextRun(ServiceExchange* exchange, QObject* parent = nullptr);

    // Translates `text` (the input as the window reads it, local 8-bit)
    // with the pair `pairCode`; a text in flight gives way to it.
    void Start(std::string text, std::string_view pairCode);
    // The run ends after the piece in flight.
    void Stop();
    bool Active() const { return !m_pieces.empty(); }

    // One request's text at most, escaped; the pieces of a longer text.
    static constexpr std::size_t kMaxEncodedText = 1024 * 1024 - 256;
    static constexpr std::size_t kPieceBytes = 256 * 1024;

signals:
    // The label's text while a run goes, or when it ended partly; empty:
    // the label's own text.
    void Progress(const QString& label);
    // A single text's translation, whole.
    void Translated(const QString& text);
    // The run's translation so far, after its `pieces`-th piece.
    void Grew(const QString& done, int pieces);
    // The run ended: all its pieces translated (whole), or stopped or failed
    // after `pieces` of them.
    void Ended(const QString& done, int pieces, bool whole);
    // The text, or the run's piece in flight, was not translated.
    void Failed(const QString& reason, int status);

private:
    void Answered(ServiceExchange::Owner owner, int status, const QString& phrase);
    void ExchangeFailed(ServiceExchange::Owner owner, const QString& reason, int status);
    void SendPiece();
    void ShowProgress();
    void End(bool whole);

    ServiceExchange* m_exchange;
    std::string m_pair;
    std::string m_text;                    // the whole input of a run, as sent
    std::vector<std::string_view> m_pieces; // into m_text; empty: no run
    std::size_t m_next = 0;                 // the piece in flight
    bool m_stopping = false;
    QString m_done; // the pieces translated so far, joined
};

} // namespace tolkoran::ui
