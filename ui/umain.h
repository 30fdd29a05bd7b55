// The main window: the translator's one window, its tray icon and menus,
// and every handler of the program.
#pragma once

#include "net/lhttpclient.h"
#include "ui/toolkit/form.h"

#include <QByteArray>
#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QAction;

namespace Ui {
class TfrMain;
}

namespace tolkoran::ui {
class TMemo;
class TPanel;
class TSplitter;
class TSynEdit;
class TTrayIcon;
class TPopupMenu;
} // namespace tolkoran::ui

// Tray pictures: icon resource ids.
constexpr int IconIdle = 1001;
constexpr int IconBusy = 1002;

class TfrMain : public tolkoran::ui::TForm {
    Q_OBJECT
public:
    explicit TfrMain(QWidget* parent = nullptr);
    ~TfrMain() override;

    // Owned components, reached by their names.
    QPushButton* btSaveFile;
    QPushButton* btOptions;
    QPushButton* btTranslate;
    QPushButton* btOpenFile;
    QComboBox* cbLangPair;
    QLabel* lbDescription;
    TLHTTPClientComponent* LHTTPTranslator;
    tolkoran::ui::TMemo* MemoHTML;
    QAction* mnuSetVerticalSplit;
    QAction* mnuSetHorizontalSplit;
    QAction* mnuRunWithWindowsStart;
    QAction* mnuResetPositionAndSize;
    QAction* mnuAbout;
    QAction* mnuSeparatorX;
    QAction* mnuShowProgram;
    QAction* mnuSeparator;
    QAction* mnuExit;
    QAction* mnuHelp;
    tolkoran::ui::TPanel* pnCenter;
    tolkoran::ui::TPopupMenu* pmMenu;
    tolkoran::ui::TPopupMenu* pmOptions;
    tolkoran::ui::TSplitter* Splitter;
    tolkoran::ui::TSynEdit* SynOutput;
    tolkoran::ui::TSynEdit* SynInput;
    tolkoran::ui::TTrayIcon* SysTrayIcon;

    static QString AuthorCredit();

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
    // The error box: the program's fixed sentence, then the reason when one
    // is known; the tray icon turns idle once the box is closed.
    void ReportFailure(const QString& reason);
    void ResetPositionAndSize(bool ask);
    void AutorunCheck();
    void CreateNonVisual();
    void BindByName();
    static std::string EncodeText(const std::string& text);
    static std::string DecodeText(const std::string& text);

    std::unique_ptr<Ui::TfrMain> ui;
    QByteArray FHtmlBuffer;
};

// The program's one main window, set when it is created.
extern TfrMain* frMain;
