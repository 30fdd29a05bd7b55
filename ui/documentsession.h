// A document opened in the window: the service reads its text, which the
// window shows read-only; Translate sends the document itself and has the
// translated document's text read too; the translated document is saved in
// its own format. Every step goes through the service exchange; a failed
// one changes nothing.
#pragma once

#include "ui/serviceexchange.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QWidget;

namespace tolkoran::ui {

class DocumentSession : public QObject {
    Q_OBJECT
public:
    DocumentSession(ServiceExchange* exchange, QObject* parent = nullptr);

    // Whether the file is one the service translates as a document (by its
    // name or, for zip archives and RTF, by its first bytes), and its kind
    // ("Word document"); empty: it is not.
    static QString KindOf(const QString& path, const QByteArray& start);
    // The file chooser's document filters.
    static QString Filter();

    // Reads the file and asks the service for its text; the document is
    // open once the text came (Opened). A file that cannot be read, or is
    // too large, gives OpenFailed.
    void Open(const QString& path, const QString& kind);
    // Translates the open document with the pair at `pair` in the list.
    void Translate(int pair);
    // The document is closed; an exchange of it under way no longer counts.
    void Leave();

    bool IsOpen() const { return !m_document.path.isEmpty(); }
    const QString& Path() const { return m_document.path; }
    const QString& Kind() const { return m_document.kind; }
    bool HasTranslation() const { return !m_document.translated.isEmpty(); }
    int TranslatedPair() const { return m_document.translatedPair; }
    // The translated document's name: report.docx -> report.pt.docx.
    QString TranslatedName() const;
    // Save file storage... with a translated document: its bytes in its own
    // format, after a word when the list shows another pair (`shownPair`)
    // now; the dialogs over `parent`.
    void SaveTranslation(QWidget* parent, int shownPair) const;

signals:
    // The label while a step goes; empty: the label's own text.
    void Progress(const QString& label);
    void Opened(const QString& text);
    void Translated(const QString& text);
    void Left();
    void OpenFailed(const QString& path, const QString& reason);
    void Failed(const QString& reason, int status);

private:
    struct Document {
        QString path; // absolute; empty: none
        QString kind;
        QByteArray bytes;
        // The translated document and the pair it was made with.
        QByteArray translated;
        int translatedPair = -1;
    };
    void Answered(ServiceExchange::Owner owner);
    void ExchangeFailed(ServiceExchange::Owner owner, const QString& reason, int status);
    bool Mine(ServiceExchange::Owner owner) const;
    QString NameFor(const QString& path, int pair) const;

    ServiceExchange* m_exchange;
    Document m_document;
    Document m_pending; // being opened, or its translation under way
};

} // namespace tolkoran::ui
