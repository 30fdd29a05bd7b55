// The main window: the translator's one window, its tray icon and menus,
// and every handler of the program. Its controls come from umain.ui and are
// reached by their object names from outside.
#pragma once

#include "net/lhttpclient.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ui {
class TfrMain;
} // namespace Ui
class QAction;
class QMenu;
namespace tolkoran {
enum class TextSource;
struct ProgramSettings;
class GlobalShortcut;
class OcrClient;
} // namespace tolkoran
namespace tolkoran::ui {
class OptionsMenu;
class PairFollower;
class ReadingAloud;
class TTextEditor;
class ScreenAreaFlow;
class ShortcutItem;
class TrayIcon;
class WindowPlacement;
} // namespace tolkoran::ui

// Tray pictures: icon resource ids.
constexpr int IconIdle = 1001;
constexpr int IconBusy = 1002;

class TfrMain : public QWidget {
    Q_OBJECT
public:
    // Creates the window from its definition and runs FormCreate; the
    // window stays hidden.
    explicit TfrMain(QWidget* parent = nullptr);
    ~TfrMain() override;

    // Becoming visible, the window comes up centred on the desktop.
    void setVisible(bool visible) override;

    // The exit flag: 0 while closing only hides the window, 1 once Exit was
    // chosen.
    int Tag = 0;

    static QString AuthorCredit();
    // The page of the request in flight, as collected so far.
    const QByteArray& HtmlBuffer() const { return FHtmlBuffer; }

signals:
    // A notice was given (beside the tray icon and on the error output).
    void Notified(const QString& text);
    // A request to the program's own service at the default local address
    // found nothing there. Whoever keeps that service starts it again and
    // answers with ServiceRevived; with nobody connected, the error shows.
    void ReviveService();

public slots:
    void ServiceRevived(bool restarted);

    // Start-up and life cycle.
    void FormCreate();
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void FormKeyPress(QObject* Sender, char& Key);
    void SynInputOuputKeyPress(QObject* Sender, char& Key);
    void SysTrayIconClick();
    void pmMenuPopup();
    void mnuShowProgramClick();
    void mnuAboutClick();
    void mnuExitClick();
    void btOpenFileClick();
    void btSaveFileClick();
    // Options.
    void btOptionsClick();
    void mnuResetPositionAndSizeClick();
    void mnuRunWithWindowsStartClick();
    void mnuSetHorizontalVerticalSplitClick();
    // Translation.
    void btTranslateClick();
    qint32 LHTTPTranslatorInput(TLHTTPClientSocket* ASocket, const char* ABuffer, qint32 ASize);
    void LHTTPTranslatorDoneInput(TLHTTPClientSocket* ASocket);
    void LHTTPTranslatorError(const QString& msg, TLSocket* aSocket);
    void LHTTPTranslatorDisconnect(TLSocket* aSocket);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SetUpControls();
    void CreateNonVisual();
    // Puts a translation into the output editor, once, and makes it known
    // to assistive technology, leaving the focus where it is.
    void ShowTranslation(const QString& text);
    // The output's paragraphs right-to-left for a right-to-left target.
    void SetOutputDirection();
    // Makes a translation known to assistive technology.
    void AnnounceTranslation(const QString& text);
    void SetTrayIcon(int iconId);
    // After a failed request: true when it went to the own service at the
    // default local address, which is being started again to take the
    // request once more; the error is then reported only if that fails.
    bool ResendToRevivedService(const QString& msg);
    // Why an answer holds no translation, in the user's language where the
    // sentence is the program's own.
    static QString AnswerReason(const std::string& reason);
    // The error box: a first sentence naming where it failed (by the
    // answer's `status`, -1 when none came), then the reason when one is
    // known; the tray icon turns idle once the box is closed.
    void ReportFailure(const QString& reason, int status = -1);
    // The error box's text: the sentence for the cause, then the reason
    // (for a pair this computer cannot translate, the program's own, with
    // the next step); the list's marks are asked for again.
    QString FailureText(const QString& reason, int status);
    // Files (umain_files.cpp): a text file into the input editor, the
    // output editor's text into a file; failures show a box.
    void OpenTextFile(const QString& path);
    void SaveTextFile(const QString& path);
    // Empties the output editor as one step that Undo takes back.
    void ClearTranslation();
    // Writes `bytes` whole or not at all (QSaveFile); a failure shows a box.
    void WriteFileAtomically(const QString& path, const QByteArray& bytes);
    // The decoder's reason in the user's language.
    static QString DecodeReason(const std::string& error);
    static QString TextFileFilter();
    // The opened file's name with the target language before its
    // extension, in its folder.
    QString SuggestedSaveName() const;
    // The target language code ("pt") of the pair at `pairIndex` in the
    // list; the default pair's for -1.
    static QString TargetLanguage(int pairIndex);
    // Long texts (umain_request.cpp): sends one text of the current run or
    // of a single translation.
    void SendText(const std::string& text);
    // Points the client at a request address; an unusable one is reported
    // as a failed exchange and gives false.
    bool AimRequest(const std::string& address);
    // The time limit the setting TOLKORAN_TIMEOUT_S asks for, else defaultMs.
    static int SettingTimeLimitMs(int defaultMs);
    // A translated piece of a long text: the output grows by it, and the
    // next goes, or the run ends (at the last piece, or stopped).
    void PieceTranslated(const QString& box);
    // A failed or stopped run ends; what came so far stays, marked as
    // partial.
    void EndRunPartly();
    // Translate pressed during a run: it ends after the piece in flight.
    void StopRun();
    // The label while a run goes.
    void ShowRunProgress();
    static std::string EncodeText(const std::string& text);
    static std::string DecodeText(const std::string& text);

    // The controls of the window definition, by their names (Qt's own name
    // for the generated part).
    std::unique_ptr<Ui::TfrMain> ui; // NOLINT(readability-identifier-naming): Qt's convention
    // The components the definition cannot hold, by the names it gives them.
    // NOLINTBEGIN(readability-identifier-naming): the window definition's names
    TLHTTPClientComponent* LHTTPTranslator = nullptr;
    QMenu* pmMenu = nullptr;
    QMenu* pmOptions = nullptr;
    // NOLINTEND(readability-identifier-naming)
    // What went wrong at start, told once the tray icon is there.
    QStringList m_startNotices;
    tolkoran::ui::TrayIcon* m_tray = nullptr; // the icon "SysTrayIcon", once an area takes it
    tolkoran::ui::WindowPlacement* m_placement = nullptr;
    tolkoran::ui::OptionsMenu* m_options = nullptr; // the menu pmOptions

    QByteArray FHtmlBuffer;
    enum class Revival { None, Reviving, Resent, GaveUp };
    Revival m_revival = Revival::None;
    QString m_revivalError; // reported if the revival fails

    QString m_openedFile; // the text or document file opened last, empty before
    QString m_baseTitle;  // the window's title without a file
    QString m_labelText;  // the label's text when no progress shows
    // A long text translated piece by piece, one request at a time.
    struct PieceRun {
        bool active = false;
        std::string text;                    // the whole input, as sent
        std::vector<std::string_view> pieces; // into `text`
        std::size_t next = 0;                 // the piece in flight
        bool stopping = false;                // ends after the piece in flight
        QString done;                         // the pieces translated so far, joined
    };
    PieceRun m_run;

    // ---- Documents (umain_documents.cpp): a document opened shows its
    // text, read-only; Translate sends the document itself and shows the
    // translated document's text; Save file storage... saves that document
    // in its own format. The service reads the documents' texts.
public slots:
    // Leaves document mode: the input editor keeps the document's text and
    // can be edited again.
    void mnuCloseDocumentClick();

private:
    // What the request in flight is for.
    enum class Exchange { Text, ReadOpened, TranslateDocument, ReadTranslated };
    struct OpenedDocument {
        QString path; // absolute; empty: no document
        QString kind; // "Word document"
        QByteArray bytes;
        // The translated document, its text and the pair it was made with;
        // empty before the first translation.
        QByteArray translated;
        int translatedPair = -1;
    };
    void SetUpDocuments();
    // Whether the file is one the service translates as a document (by its
    // name or, for zip archives and RTF, by its first bytes), and its kind.
    static QString DocumentKind(const QString& path, const QByteArray& start);
    static QString DocumentFilter();
    // Reads the file and asks the service for its text; document mode
    // begins when the text arrives.
    void OpenDocumentFile(const QString& path, const QString& kind);
    void TranslateDocument();
    // Posts a document to the service as a multipart form.
    void SendDocument(Exchange exchange, std::string_view path, const QString& fileName,
                      const QByteArray& bytes, std::string_view pairCode);
    // The complete answer of a document request, and a failed one.
    void DocumentAnswered(int status, const QString& phrase);
    void DocumentFailed(const QString& reason, int status = -1);
    void EndDocumentExchange();
    void LeaveDocumentMode();
    bool InDocumentMode() const { return !m_document.path.isEmpty(); }
    // Save file storage... with a translated document: its bytes in its
    // own format, after a word when the list shows another pair now.
    void SaveTranslatedDocument();
    QString TranslatedDocumentName() const;

    QAction* mnuCloseDocument = nullptr; // NOLINT(readability-identifier-naming): a menu item's name
    Exchange m_exchange = Exchange::Text;
    OpenedDocument m_document;
    OpenedDocument m_pending; // being opened, or its translation under way

    // ---- The shell's entry points, forwarding to the objects that do the
    // work: the actions from outside, the system-wide shortcuts' items,
    // reading aloud and the screen area (umain_actions.cpp), pairs and
    // languages (umain_language.cpp).
public slots:
    // The selection's text (else the clipboard's), or the clipboard's, put
    // into SynInput and translated with the chosen pair; the window comes
    // to the front. With no text, a box says why and the editors stay.
    void TranslateSelection();
    void TranslateClipboard();
    // Shows, raises and activates the window, with the activation token and
    // X11 startup id last given by SetActivation (used once).
    void ShowFromAction();
    void SetActivation(const QString& activationToken, const QString& startupId);
    void mnuShortcutClick();
    // Swap (Ctrl+Shift+S): the reverse pair, and the translation into the
    // input editor as one undoable step; without a reverse pair a notice
    // says so and nothing changes.
    void SwapPair();
    // Ctrl+L: the pair the label offers for the text's language.
    void TakeLanguageOffer();
    // Options → Translation Servers...: the servers of the service's
    // settings file.
    void mnuServersClick();
    // Asks the service for its pairs again, for the list's marks (when it
    // has started, or was started again).
    void AskForPairs();
    // Ctrl+Shift+R: reads the focused editor (the input when neither has
    // the focus); while reading, stops. The input is read in the pair's
    // source language, the translation in its target language.
    void ReadFocusedEditor();
    void ReadInput();
    void ReadTranslation();
    void StopReading();
    // Freezes the screen for an area to be dragged; its text goes into
    // SynInput as one undoable step and is translated. Cancelled, nothing
    // changes; with no text, or no recognition data for the language, a
    // box says so and the editors stay.
    void TranslateScreenArea();

public:
    tolkoran::GlobalShortcut* Shortcut() const;
    // An editor's context menu: Qt's editing items, Read Aloud and Stop
    // Reading; the caller owns it.
    QMenu* EditorMenuFor(tolkoran::ui::TTextEditor* editor);
    tolkoran::OcrClient* TextReader();
    // The Tesseract language of the chosen pair's source.
    std::string AreaLanguage() const;

private:
    // The actions from outside, the shortcuts' items, reading aloud and the
    // screen area.
    void SetUpActions(const tolkoran::ProgramSettings& settings);
    void SetUpLanguage();
    // Options → Screen Area Shortcut...: its own key (Ctrl+Alt+O at first).
    void mnuAreaShortcutClick();
    void TranslateText(tolkoran::TextSource source);
    // Text from elsewhere put into the input editor as one undoable step,
    // the pair following its language, and translated.
    void TranslateFromElsewhere(const QString& text);
    // A short notice beside the tray icon (and on the error output), for
    // what must not stop the program with a box. Given once the event loop
    // runs, when the tray icon is there.
    void Notify(const QString& text);
    // Text from elsewhere: the pair may follow its language.
    void FollowTextLanguage(const QString& text);
    // A translation was shown: the label says which language it was taken for.
    void TranslationShown();

    tolkoran::ui::ShortcutItem* m_shortcut = nullptr;
    tolkoran::ui::ShortcutItem* m_areaShortcut = nullptr;
    QString m_activationToken;
    QString m_startupId;
    tolkoran::ui::PairFollower* m_language = nullptr;
    tolkoran::ui::ReadingAloud* m_reading = nullptr;
    tolkoran::ui::ScreenAreaFlow* m_area = nullptr;
};

// The program's one main window, set when it is created.
extern TfrMain* frMain;
