// The main window: the translator's one window, its tray icon and menus,
// and every handler of the program. Its controls come from umain.ui and are
// reached by their object names from outside.
#pragma once

#include "net/lhttpclient.h"

#include <QByteArray>
#include <QWidget>
#include <memory>
#include <string>

namespace Ui {
class TfrMain;
} // namespace Ui
class QMenu;
class QSystemTrayIcon;
namespace tolkoran::ui {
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
    const QByteArray& HtmlBuffer() const { return FHtmlBuffer; }

signals:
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
    // 750 x 400, or larger for large texts, but never more than the
    // screen's free area.
    QSize StartSize() const;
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
    // After a failed request: true when it went to the own service at the
    // default local address, which is being started again to take the
    // request once more; the error is then reported only if that fails.
    bool ResendToRevivedService(const QString& msg);
    // The error box: the program's fixed sentence, then the reason when one
    // is known; the tray icon turns idle once the box is closed.
    void ReportFailure(const QString& reason);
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
    QSystemTrayIcon* SysTrayIcon = nullptr; // made by MakeTrayIcon
    // NOLINTEND(readability-identifier-naming)
    // Whether the desktop has a notification area, now and as one comes.
    tolkoran::ui::TrayPresence* m_trayArea = nullptr;
    // The tray picture's id, also for an icon made later.
    int m_trayPicture = IconIdle;

    QByteArray FHtmlBuffer;
    // From the frame's corner to the client area's, learnt while shown.
    QPoint m_frameOffset;
    // The control that took the last plain Enter press; its release there
    // presses the default button.
    QObject* m_enterTarget = nullptr;
    enum class Revival { None, Reviving, Resent, GaveUp };
    Revival m_revival = Revival::None;
    QString m_revivalError; // reported if the revival fails
};

// The program's one main window, set when it is created.
extern TfrMain* frMain;
