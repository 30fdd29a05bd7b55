// The main window: the translator's one window, its tray icon and menus,
// and every handler of the program.
#pragma once

#include "net/lhttpclient.h"
#include "ui/toolkit/form.h"
#include "ui_umain.h"

#include <QByteArray>
#include <functional>
#include <string>

namespace tolkoran::ui {
class TTrayIcon;
class TPopupMenu;
class TrayPresence;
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
    // Made once the desktop has a notification area (at once off Wayland).
    tolkoran::ui::TTrayIcon* SysTrayIcon = nullptr;
    tolkoran::ui::TrayPresence* TrayArea = nullptr;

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
    // Tray presence: makes the tray icon, showing the current picture.
    void MakeTrayIcon();
    int m_trayPicture = IconIdle;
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
};

// The program's one main window, set when it is created.
extern TfrMain* frMain;
