// The main window: the translator's one window, its tray icon and menus,
// and every handler of the program.
#pragma once

#include "net/lhttpclient.h"
#include "platform/desktop/globalshortcut.h"
#include "ui/toolkit/form.h"
#include "ui_umain.h"

#include <QByteArray>
#include <QKeySequence>
#include <functional>
#include <memory>
#include <string>

class QAction;
namespace tolkoran {
enum class TextSource;
} // namespace tolkoran

namespace tolkoran::ui {
class TTrayIcon;
class TPopupMenu;
} // namespace tolkoran::ui

// Tray pictures: icon resource ids.
constexpr int IconIdle = 1001;
constexpr int IconBusy = 1002;

// The window definition's controls are members by their names, inherited
// from the generated Ui::TfrMain.
class TfrMain : public tolkoran::ui::TForm, public Ui::TfrMain {
    Q_OBJECT
public:
    explicit TfrMain(QWidget* parent = nullptr);
    ~TfrMain() override;

    // Owned components the window definition cannot hold.
    TLHTTPClientComponent* LHTTPTranslator = nullptr;
    tolkoran::ui::TPopupMenu* pmMenu = nullptr;
    tolkoran::ui::TPopupMenu* pmOptions = nullptr;
    tolkoran::ui::TTrayIcon* SysTrayIcon = nullptr;

    static QString AuthorCredit();

    // Set by the program when it relies on its own local service: starts
    // that service again and calls back with true once it answers.
    std::function<void(std::function<void(bool restarted)>)> ReviveService;

public slots:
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

private:
    void SetTrayIcon(int iconId);
    // After a failed request: true when it went to the own service at the
    // default local address, which is being started again to take the
    // request once more; the error is then reported only if that fails.
    bool ResendToRevivedService(const QString& msg);
    // Side by side (Qt::Horizontal) or stacked, the input editor `inputSize`
    // wide or high, the output editor taking the rest.
    void SetSplit(Qt::Orientation orientation, int inputSize);
    // The error box: the program's fixed sentence, then the reason when one
    // is known; the tray icon turns idle once the box is closed.
    void ReportFailure(const QString& reason);
    void ResetPositionAndSize(bool ask);
    void AutorunCheck();
    void CreateNonVisual();
    void BindByName();
    static std::string EncodeText(const std::string& text);
    static std::string DecodeText(const std::string& text);

    QByteArray FHtmlBuffer;
    enum class Revival { None, Reviving, Resent, GaveUp };
    Revival m_revival = Revival::None;

    // ---- Actions (umain_actions.cpp): the selection or the clipboard
    // translated, the system-wide shortcut and its Options item.
public slots:
    // The selection's text (else the clipboard's), or the clipboard's, put
    // into SynInput and translated with the chosen pair; the window comes
    // to the front. With no text, a box says why and the editors stay.
    void TranslateSelection();
    void TranslateClipboard();
    // Shows, raises and activates the window.
    void ShowFromAction();
    void mnuShortcutClick();

public:
    QAction* mnuShortcut = nullptr;
    tolkoran::GlobalShortcut* Shortcut() const { return m_shortcut.get(); }

private:
    void SetUpActions();
    void TranslateText(tolkoran::TextSource source);
    void ShortcutStateChanged();
    // A short notice beside the tray icon (and on the error output), for
    // what must not stop the program with a box.
    void Notify(const QString& text);

    std::unique_ptr<tolkoran::GlobalShortcut> m_shortcut;
    QKeySequence m_shortcutKeys;
    bool m_shortcutChosenNow = false;
    QString m_shortcutTold; // what the user was last told about the shortcut
};

// The program's one main window, set when it is created.
extern TfrMain* frMain;
