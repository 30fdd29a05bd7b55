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
class DocumentSession;
class OptionsMenu;
class PairFollower;
class ReadingAloud;
class ServiceExchange;
class TextRun;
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
    const QByteArray& HtmlBuffer() const;
    // The exchanges with the service; its keeper is given to it at start.
    tolkoran::ui::ServiceExchange* Exchange() const { return m_exchange; }

signals:
    // A notice was given (beside the tray icon and on the error output).
    void Notified(const QString& text);
    // A request to the program's own service (the exchange's keeper's)
    // found nothing there. Its keeper starts it again and answers with
    // ServiceRevived.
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
    // The error box: a first sentence naming where it failed (by the
    // answer's `status`, -1 when none came), then the reason when one is
    // known.
    void ReportFailure(const QString& reason, int status = -1);
    // The target language code ("pt") of the pair at `pairIndex` in the
    // list; the default pair's for -1.
    static QString TargetLanguage(int pairIndex);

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

    QString m_baseTitle;  // the window's title without a file
    QString m_labelText;  // the label's text when no progress shows

    // ---- Exchanges with the service (umain_request.cpp) and files
    // (umain_files.cpp): a text, a long text in pieces and a document
    // opened, translated and saved, by the objects below.
public slots:
    // Leaves document mode: the input editor keeps the document's text and
    // can be edited again.
    void mnuCloseDocumentClick();

private:
    void SetUpExchange();
    void SetUpDocuments();
    void LeaveDocumentMode();
    // A file's text in the input editor, its name and `kind` in the title.
    void OpenedFile(const QString& path, const QString& text, const QString& kind);

    QAction* mnuCloseDocument = nullptr; // NOLINT(readability-identifier-naming): a menu item's name
    tolkoran::ui::ServiceExchange* m_exchange = nullptr;
    tolkoran::ui::TextRun* m_textRun = nullptr;
    tolkoran::ui::DocumentSession* m_documents = nullptr;
    QString m_openedFile; // the text or document file opened last, empty before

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
