// The main window: the translator's one window, its tray icon and menus,
// and every handler of the program. Its controls come from umain.ui and are
// reached by their object names from outside.
#pragma once

#include "net/lhttpclient.h"
#include "platform/desktop/globalshortcut.h"

#include <QByteArray>
#include <QKeySequence>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>

namespace Ui {
class TfrMain;
} // namespace Ui
class QAction;
class QImage;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class QPoint;
namespace tolkoran {
enum class TextSource;
class OcrClient;
class ScreenshotPortal;
} // namespace tolkoran
namespace tolkoran::ui {
class DocumentSession;
class PairMarks;
class ServiceExchange;
class TextRun;
class Reader;
class TTextEditor;
class ScreenAreaPicker;
class TrayPresence;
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
    // The key rules of the window and its controls: Escape, the default
    // button on Enter, Tab out of the editors.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void SetUpControls();
    void CreateNonVisual();
    // Accessible names and descriptions, the label's buddy, the reading
    // order and the window's own shortcuts (umain_access.cpp).
    void DescribeControls();
    // Puts a translation into the output editor, once, and makes it known
    // to assistive technology, leaving the focus where it is.
    void ShowTranslation(const QString& text);
    // The output's paragraphs right-to-left for a right-to-left target.
    void SetOutputDirection();
    // Makes a translation known to assistive technology.
    void AnnounceTranslation(const QString& text);
    // 750 x 400, or larger for large texts, but never more than the
    // screen's free area.
    QSize StartSize() const;
    // The window manager's frame around the client area: as it is while
    // shown, as it was when shown before, or an estimate before the first
    // showing.
    QSize FrameSize() const;
    void SetTrayIcon(int iconId);
    // Moves the window to the centre of the desktop, keeping its size.
    void CentreOnDesktop();
    void ResetPositionAndSize(bool ask);
    void AutorunCheck();
    // Side by side (Qt::Horizontal) or stacked, the input editor `inputSize`
    // wide or high, the output editor taking the rest.
    void SetSplit(Qt::Orientation orientation, int inputSize);
    // Makes the tray icon, showing the current picture: at once where Qt's
    // icon follows the notification area by itself, on Wayland once a panel
    // is there to take it.
    void MakeTrayIcon();
    // The error box: a first sentence naming where it failed (by the
    // answer's `status`, -1 when none came), then the reason when one is
    // known.
    void ReportFailure(const QString& reason, int status = -1);
    // The error box's text: the sentence for the cause, then the reason
    // (for a pair this computer cannot translate, the program's own, with
    // the next step); the list's marks are asked for again.
    QString FailureText(const QString& reason, int status);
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
    QSystemTrayIcon* SysTrayIcon = nullptr; // made by MakeTrayIcon
    // NOLINTEND(readability-identifier-naming)
    // What went wrong at start, told once the tray icon is there.
    QStringList m_startNotices;
    // Whether the desktop has a notification area, now and as one comes.
    tolkoran::ui::TrayPresence* m_trayArea = nullptr;
    // The tray picture's id, also for an icon made later.
    int m_trayPicture = IconIdle;

    // From the frame's corner to the client area's, learnt while shown.
    QPoint m_frameOffset;
    // The frame's size beyond the client area's, learnt while shown.
    QSize m_frameExtra;
    // The control that took the last plain Enter press; its release there
    // presses the default button.
    QObject* m_enterTarget = nullptr;
    QString m_baseTitle;  // the window's title without a file
    QString m_labelText;  // the label's text when no progress shows

    // ---- Actions (umain_actions.cpp): the selection or the clipboard
    // translated, the system-wide shortcut and its Options item.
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

public:
    tolkoran::GlobalShortcut* Shortcut() const { return m_shortcut.get(); }

private:
    void SetUpActions();
    void TranslateText(tolkoran::TextSource source);
    void ShortcutStateChanged();
    // A short notice beside the tray icon (and on the error output), for
    // what must not stop the program with a box. Given once the event loop
    // runs, when the tray icon is there.
    void Notify(const QString& text);
    // The notice about the system-wide shortcut that does not work: once per
    // cause, remembered in the settings across starts, and not at a start
    // in the background (the next start by the user gives it).
    void NotifyShortcutProblem();

    QAction* mnuShortcut = nullptr; // NOLINT(readability-identifier-naming): a menu item's name
    std::unique_ptr<tolkoran::GlobalShortcut> m_shortcut;
    QKeySequence m_shortcutKeys;
    bool m_shortcutChosenNow = false;
    QString m_shortcutTold; // what the user was last told about the shortcut
    QString m_shortcutNoticeCause; // the cause last given a notice, from the settings
    QString m_activationToken;
    QString m_startupId;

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

    // ---- Pairs and languages (umain_language.cpp): the list's marks from
    // the service, Swap, and the pair that follows the text's language.
public slots:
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

private:
    void SetUpLanguage();
    // Text from elsewhere whose language is clearly not the chosen pair's
    // source: the pair for its language is chosen, and the label says so
    // once the translation shows.
    void FollowTextLanguage(const QString& text);
    // The label offers the pair for the input's language, or stops offering.
    void UpdateLanguageOffer();
    // A translation was shown: the label says which language it was taken for.
    void TranslationShown();
    QString EnginesText() const;

    tolkoran::ui::PairMarks* m_pairMarks = nullptr;
    QTimer* m_offerTimer = nullptr;
    int m_offeredPair = -1;
    QString m_offerText;    // the label's offer while it shows one
    QString m_languageNote; // shown with the translation of text from elsewhere

    // ---- Reading aloud (umain_speech.cpp): Read Aloud and Stop Reading in
    // the editors' context menus, Ctrl+Shift+R; the input read in the pair's
    // source language, the translation in its target language. A missing
    // package gives one notice and nothing is read.
public slots:
    // Ctrl+Shift+R: reads the focused editor (the input when neither has
    // the focus); while reading, stops.
    void ReadFocusedEditor();
    void ReadInput();
    void ReadTranslation();
    void StopReading();

public:
    // An editor's context menu: Qt's editing items, Read Aloud and Stop
    // Reading; the caller owns it.
    QMenu* EditorMenuFor(tolkoran::ui::TTextEditor* editor);

private:
    void SetUpSpeech();
    void EditorMenu(tolkoran::ui::TTextEditor* editor, const QPoint& position);
    void ReadEditor(tolkoran::ui::TTextEditor* editor);

    tolkoran::ui::Reader* m_reader = nullptr;
    bool m_readAloudUsed = false; // kept in the settings once a text was read aloud
    // NOLINTBEGIN(readability-identifier-naming): menu items' names
    QAction* actReadAloud = nullptr;
    QAction* actStopReading = nullptr;
    // NOLINTEND(readability-identifier-naming)
    // ---- Text from a screen area (umain_screenarea.cpp): the screen
    // frozen, an area dragged, its text read by tolkoran-ocr in the chosen
    // pair's source language and translated as the selection's is.
public slots:
    // Freezes the screen for an area to be dragged; its text goes into
    // SynInput as one undoable step and is translated. Cancelled, nothing
    // changes; with no text, or no recognition data for the language, a
    // box says so and the editors stay.
    void TranslateScreenArea();

public:
    tolkoran::OcrClient* TextReader();
    // The Tesseract language of the chosen pair's source.
    std::string AreaLanguage() const;

private:
    void SetUpScreenArea();
    void ScreenAreaPicked(const QImage& area);
    // Options → Screen Area Shortcut...: its own key (Ctrl+Alt+O at first),
    // kept and changed as the selection's. A key that does not work is
    // shown in the item and said on the error output at start, in a box
    // when just chosen.
    void mnuAreaShortcutClick();
    void AreaShortcutStateChanged();

    QAction* mnuTranslateScreenArea = nullptr; // NOLINT(readability-identifier-naming): a menu item's name
    tolkoran::ui::ScreenAreaPicker* m_areaPicker = nullptr;
    tolkoran::OcrClient* m_textReader = nullptr; // made on first use
    tolkoran::ScreenshotPortal* m_screenshotPortal = nullptr;
    QAction* mnuAreaShortcut = nullptr; // NOLINT(readability-identifier-naming): a menu item's name
    std::unique_ptr<tolkoran::GlobalShortcut> m_areaShortcut;
    QKeySequence m_areaShortcutKeys;
    bool m_areaShortcutChosenNow = false;
    QString m_areaShortcutTold;
};

// The program's one main window, set when it is created.
extern TfrMain* frMain;
