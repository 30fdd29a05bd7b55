#include "ui/umain.h"

#include "platform/autorun.h"
#include "protocol/pairs.h"
#include "protocol/wire.h"
#include "ui/application.h"
#include "ui/messagebox.h"
#include "ui/pairmarks.h"
#include "ui/pictures.h"
#include "ui/texteditor.h"
#include "ui/traypresence.h"
#include "ui/windowsystem.h"
#include "ui_umain.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <utility>

using tolkoran::ui::Application;
using tolkoran::ui::ProgramPicture;
using tolkoran::ui::ShowMessage;

TfrMain* frMain = nullptr;

namespace {
// The input editor's width in the window as designed.
constexpr int kDesignInputWidth = 384;

QString WelcomeEnglish() {
    return QStringLiteral(
               "Tolkoran was made with Qt [https://www.qt.io], an open-source toolkit whose "
               "programs are built with the GCC compiler [https://gcc.gnu.org].\r\n"
               "\r\n"
               "If you like programming in C++ and do not know Qt yet, visit its site and give "
               "it a try!\r\n"
               "\r\n"
               "Thank you for downloading Tolkoran.\r\n"
               "\r\n") +
           TfrMain::AuthorCredit() + "\r\n";
}

QString WelcomePortuguese() {
    return QStringLiteral(
               "O Tolkoran foi feito com o Qt [https://www.qt.io], um kit de ferramentas de "
               "c\u00f3digo aberto cujos programas s\u00e3o compilados com o GCC "
               "[https://gcc.gnu.org].\r\n"
               "\r\n"
               "Se voc\u00ea gosta de programar em C++ e ainda n\u00e3o conhece o Qt, visite o "
               "seu site e experimente!\r\n"
               "\r\n"
               "Obrigado por baixar o Tolkoran.\r\n"
               "\r\n") +
           TfrMain::AuthorCredit() + "\r\n";
}

// The character a key press types, as the key-press handlers see it.
char TypedChar(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    default:
        break;
    }
    const QString text = key->text();
    if (text.size() == 1 && text.at(0).unicode() < 256)
        return static_cast<char>(text.at(0).unicode());
    return 0;
}

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
bool IsPlainEnter(const QKeyEvent* key) {
    return IsEnter(key) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

TfrMain::TfrMain(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TfrMain>()) {
    frMain = this;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui->setupUi(this);
    SetUpControls();
    CreateNonVisual();
    DescribeControls();
    FormCreate();
    SetUpActions();
    SetUpExchange();
    SetUpLanguage();
    SetUpSpeech();
    SetUpScreenArea();
}

TfrMain::~TfrMain() {
    m_shortcut.reset(); // the system-wide key is given back first
    delete SysTrayIcon; // leaves the notification area before its menu goes
    delete pmMenu;
    if (frMain == this)
        frMain = nullptr;
}

QString TfrMain::AuthorCredit() {
    return QStringLiteral("Tolkoran developers");
}

void TfrMain::SetUpControls() {
    m_baseTitle = windowTitle();
    m_labelText = ui->lbDescription->text();
    QFont labelFont = ui->lbDescription->font();
    labelFont.setBold(true);
    labelFont.setPixelSize(13);
    ui->lbDescription->setFont(labelFont);
    for (const auto& pair : tolkoran::kLangPairs)
        ui->cbLangPair->addItem(QCoreApplication::translate(
            "LangPair", std::string(pair.caption).c_str())); // marked in protocol/pairs.cpp
    ui->cbLangPair->setCurrentIndex(tolkoran::kDefaultLangPair);
    // The list keeps its designed 21 pixels while its text fits in them and
    // grows with a large font; the buttons grow by the layout.
    ui->cbLangPair->setFixedHeight(
        std::max(ui->cbLangPair->minimumHeight(), ui->cbLangPair->fontMetrics().height() + 4));
    ui->SynInput->SetText(WelcomeEnglish());
    ui->SynOutput->SetText(WelcomePortuguese());

    // The program's own pictures, not the desktop theme's: the first theme
    // lookup parses the theme's index files, several milliseconds of start-up.
    ui->btTranslate->setIcon(ProgramPicture(QStringLiteral("ok")));
    ui->btOpenFile->setIcon(ProgramPicture(QStringLiteral("openfile")));
    ui->btSaveFile->setIcon(ProgramPicture(QStringLiteral("savefile")));
    ui->btOptions->setIcon(ProgramPicture(QStringLiteral("options")));
    for (QPushButton* b : {ui->btTranslate, ui->btOpenFile, ui->btSaveFile, ui->btOptions})
        b->setIconSize(QSize(16, 16));

    // Every key typed into the window or one of its controls passes the
    // window's key rules first.
    installEventFilter(this);
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui->cbLangPair, ui->SynInput, ui->SynOutput, ui->btTranslate, ui->btOpenFile,
             ui->btSaveFile, ui->btOptions})
        control->installEventFilter(this);
    // No control has the focus when the window is first shown: the window
    // itself keeps it until the user moves it into a control.
    setFocus();

    SetSplit(Qt::Horizontal, kDesignInputWidth);
}

void TfrMain::CreateNonVisual() {
    LHTTPTranslator = new TLHTTPClientComponent(this);
    LHTTPTranslator->setObjectName(QStringLiteral("LHTTPTranslator"));
    LHTTPTranslator->Method = hmPost;
    LHTTPTranslator->Port = 80;
    connect(LHTTPTranslator, &TLHTTPClientComponent::OnInput, this,
            &TfrMain::LHTTPTranslatorInput);
    connect(LHTTPTranslator, &TLHTTPClientComponent::OnDoneInput, this,
            &TfrMain::LHTTPTranslatorDoneInput);
    connect(LHTTPTranslator, &TLHTTPClientComponent::OnError, this,
            &TfrMain::LHTTPTranslatorError);
    connect(LHTTPTranslator, &TLHTTPClientComponent::OnDisconnect, this,
            &TfrMain::LHTTPTranslatorDisconnect);

    // The tray menu has no parent window: opening it while the window is
    // hidden must not make the window system create the hidden window,
    // which would then be placed without its frame when first shown.
    pmMenu = new QMenu(nullptr);
    pmMenu->setObjectName(QStringLiteral("pmMenu"));
    auto* helpMenu = new QMenu(pmMenu);
    helpMenu->addAction(ui->mnuAbout);
    ui->mnuHelp->setMenu(helpMenu);
    pmMenu->addActions({ui->mnuHelp, ui->mnuShowProgram, ui->mnuSeparator, ui->mnuExit});
    connect(pmMenu, &QMenu::aboutToShow, this, &TfrMain::pmMenuPopup);

    pmOptions = new QMenu(this);
    pmOptions->setObjectName(QStringLiteral("pmOptions"));
    pmOptions->addActions({ui->mnuResetPositionAndSize, ui->mnuRunWithWindowsStart,
                           ui->mnuSeparatorX, ui->mnuSetVerticalSplit,
                           ui->mnuSetHorizontalSplit});
    // A separator's caption "-" only marks it as one; a menu would draw the
    // caption beside the line.
    for (QAction* separator : {ui->mnuSeparator, ui->mnuSeparatorX})
        separator->setText(QString());

    // The tray icon is made when a notification area is there to take it;
    // on Wayland that may be later, when a panel comes.
    m_trayArea = new tolkoran::ui::TrayPresence(this);
    connect(m_trayArea, &tolkoran::ui::TrayPresence::AreaChanged, this, [this](bool present) {
        if (present && !SysTrayIcon)
            MakeTrayIcon();
    });
}

void TfrMain::MakeTrayIcon() {
    SysTrayIcon = new QSystemTrayIcon(this);
    SysTrayIcon->setObjectName(QStringLiteral("SysTrayIcon"));
    SysTrayIcon->setContextMenu(pmMenu);
    SysTrayIcon->setToolTip(tr("Tolkoran - by %1").arg(AuthorCredit()));
    connect(SysTrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    SysTrayIconClick();
            });
    SetTrayIcon(m_trayPicture);
    SysTrayIcon->show();
}

void TfrMain::SetTrayIcon(int iconId) {
    m_trayPicture = iconId; // an icon made later shows it
    if (!SysTrayIcon)
        return;
    // Setting the picture refreshes a shown icon at once.
    SysTrayIcon->setIcon(ProgramPicture(QString::number(iconId)));
}

// ---- Keys, closing and placement -----------------------------------------

bool TfrMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    // A key a control leaves alone goes on to the window; it is taken once,
    // at the control.
    if (QWidget* focus = focusWidget(); watched == this && focus && focus != this)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool inEditor = watched == ui->SynInput || watched == ui->SynOutput;
    const bool onButton = qobject_cast<QPushButton*>(watched) != nullptr;

    if (event->type() == QEvent::KeyPress) {
        if (IsPlainEnter(key) && !key->isAutoRepeat())
            m_enterTarget = watched;
        // The window previews every character before the control sees it.
        if (char ch = TypedChar(key); ch != 0) {
            FormKeyPress(this, ch);
            if (inEditor && ch != 0)
                SynInputOuputKeyPress(watched, ch);
            if (ch == 0)
                return true;
        }
        // Tab moves the focus out of an editor too.
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if (inEditor && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
            if (key->key() == Qt::Key_Backtab ||
                (key->key() == Qt::Key_Tab && (mods & Qt::ShiftModifier)))
                return focusNextPrevChild(false);
            if (key->key() == Qt::Key_Tab)
                return focusNextPrevChild(true);
        }
        // A button takes Enter whatever the modifiers; Enter with Shift,
        // Ctrl or Alt presses no button here.
        return IsEnter(key) && !IsPlainEnter(key) && onButton;
    }

    // Enter released where it was pressed presses the default button,
    // unless a button has the focus: that one handles Enter itself.
    if (IsPlainEnter(key) && !key->isAutoRepeat()) {
        const bool sameTarget = m_enterTarget == watched;
        m_enterTarget = nullptr;
        if (sameTarget && !onButton && isVisible() && ui->btTranslate->isEnabled())
            ui->btTranslate->click();
    }
    return QWidget::eventFilter(watched, event);
}

void TfrMain::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    FormCloseQuery(this, canClose);
    event->setAccepted(canClose);
    // The main window's real close ends the program.
    if (canClose && frMain == this)
        QCoreApplication::quit();
}

void TfrMain::setVisible(bool visible) {
    // Each time the window becomes visible it comes up centred.
    if (visible && !isVisible()) {
        CentreOnDesktop();
        if (m_pairMarks)
            m_pairMarks->Refresh(); // the service's pairs may have changed while hidden
    }
    QWidget::setVisible(visible);
}

void TfrMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The frame is known only while the window is shown.
    if (!isVisible())
        return;
    if (const QPoint offset = geometry().topLeft() - frameGeometry().topLeft(); !offset.isNull()) {
        m_frameOffset = offset;
        m_frameExtra = frameGeometry().size() - geometry().size();
    }
}

void TfrMain::CentreOnDesktop() {
    // A compositor that places windows itself (Wayland) ignores the
    // program's placement: the window is left to it.
    if (!tolkoran::ui::PlacesOwnWindows())
        return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->virtualGeometry();
    QPoint frame(desktop.x() + std::max(0, (desktop.width() - width()) / 2),
                 desktop.y() + std::max(0, (desktop.height() - height()) / 2));
    // Centring the client area's size leaves the frame's own width and
    // height beyond the right and bottom edges of a window that nearly
    // fills the screen: such a window moves back until its frame ends at
    // the free area's edge, though never past its top or left edge.
    const QRect free = screen->availableVirtualGeometry();
    const QSize whole = size() + FrameSize();
    frame.setX(
        std::max(free.left(), std::min(frame.x(), free.left() + free.width() - whole.width())));
    frame.setY(
        std::max(free.top(), std::min(frame.y(), free.top() + free.height() - whole.height())));
    // A window that was shown before and is hidden now reports no frame, and
    // moving it would put the client area where the frame belongs: its
    // client area goes by the frame it had. Before the first show the window
    // manager learns that the position is the frame's.
    if (!isVisible() && testAttribute(Qt::WA_WState_Created) && !m_frameOffset.isNull())
        setGeometry(QRect(frame + m_frameOffset, size()));
    else
        move(frame);
}

// ---- Start-up and life cycle -------------------------------------------

void TfrMain::FormCreate() {
    ui->mnuRunWithWindowsStart->setEnabled(true);
    AutorunCheck();
    SetTrayIcon(IconIdle);
    // Shown whatever the desktop offers now: a notification area that comes
    // later (panels start beside autostarted programs) takes it then. On
    // Wayland the icon is made only once a panel is there (see TrayPresence).
    if (m_trayArea->IconCanBeMade())
        MakeTrayIcon();
    for (const QString& notice : std::exchange(m_startNotices, {}))
        Notify(notice);
    ResetPositionAndSize(false);
}

void TfrMain::FormCloseQuery(QObject*, bool& CanClose) {
    // Without a notification area nothing could bring a hidden window back,
    // so closing ends the program there. Whether the icon is in one is
    // decided now, not at start: the area may have come or gone since.
    // On Wayland the panel's watcher also tells whether it holds this icon.
    const bool inArea = SysTrayIcon && SysTrayIcon->isVisible() &&
                        Application::NotificationAreaAvailable() &&
                        (!m_trayArea->UsesBus() || m_trayArea->IconInArea());
    CanClose = Tag == 1 || !inArea;
    if (!CanClose)
        hide();
}

void TfrMain::FormKeyPress(QObject*, char& Key) {
    if (Key == 27)
        close();
}

void TfrMain::SynInputOuputKeyPress(QObject*, char& Key) {
    if (Key == 27)
        close();
}

void TfrMain::SysTrayIconClick() {
    show();
}

void TfrMain::pmMenuPopup() {
    ui->mnuShowProgram->setEnabled(!isVisible());
}

void TfrMain::mnuShowProgramClick() {
    show();
}

void TfrMain::mnuAboutClick() {
    ShowMessage(tr("Tolkoran %1, by %2")
                        .arg(QCoreApplication::applicationVersion(), AuthorCredit()) +
                    QStringLiteral("\n") +
                    tr("Licence: none published yet; all rights are reserved by its authors.") +
                    QStringLiteral("\n\n") + EnginesText(),
                Application::Title());
}

void TfrMain::mnuExitClick() {
    Tag = 1;
    close();
}

// ---- Options -----------------------------------------------------------

void TfrMain::btOptionsClick() {
    auto* control = qobject_cast<QWidget*>(sender());
    if (!control)
        control = ui->btOptions;
    pmOptions->popup(control->mapToGlobal(QPoint(0, control->height())));
}

void TfrMain::mnuResetPositionAndSizeClick() {
    ResetPositionAndSize(true);
}

void TfrMain::ResetPositionAndSize(bool ask) {
    if (ask && ShowMessage(tr("Do you want reset position and size of window?"),
                           QStringLiteral("Tolkora"),
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) !=
                   QMessageBox::Yes)
        return;
    resize(StartSize());
    // A hidden window is centred when it is next shown.
    if (isVisible())
        CentreOnDesktop();
}

QSize TfrMain::StartSize() const {
    // The laid-out controls' smallest room decides when large texts need
    // more than 750 x 400.
    const QSize size = QSize(750, 400).expandedTo(minimumSizeHint());
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return size;
    // The frame's width counts too: a window as wide as the screen has its
    // borders outside it.
    return size.boundedTo(screen->availableGeometry().size() - FrameSize());
}

QSize TfrMain::FrameSize() const {
    if (const QSize frame = frameGeometry().size() - geometry().size(); !frame.isEmpty())
        return frame;
    // A hidden window reports no frame.
    if (!m_frameExtra.isEmpty())
        return m_frameExtra;
    // Before the first showing the title bar's height and a border on every
    // side stand for it.
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return {2 * border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border};
}

void TfrMain::AutorunCheck() {
    // Only reads, unless the entry must follow a moved program: the check
    // creates nothing and leaves an entry the desktop switched off alone.
    auto reg = tolkoran::CreateAutorunAccessor();
    if (!reg->OpenKeyForReading(tolkoran::kAutorunKey))
        return;
    std::string stored;
    try {
        stored = reg->ReadString(tolkoran::kAutorunValueName);
    } catch (const tolkoran::AutorunEntryRefused& e) {
        // Not read and left as it is; the item stays unchecked.
        m_startNotices << tr("The autostart entry %1 is not a regular file of at most 64 KiB; "
                             "Tolkoran leaves it as it is.")
                              .arg(QString::fromLocal8Bit(e.Path().c_str()));
        stored.clear();
    } catch (const tolkoran::AutorunError&) {
        stored.clear(); // a value that is not text leaves the item unchecked
    }
    reg->CloseKey();
    if (stored.empty())
        return;
    ui->mnuRunWithWindowsStart->setChecked(true);
    const std::string command = tolkoran::AutorunCommand(
        QCoreApplication::applicationFilePath().toLocal8Bit().toStdString());
    if (stored == command || !reg->OpenKey(tolkoran::kAutorunKey))
        return;
    // A refused refresh keeps the stored entry, and the item shows it.
    try {
        reg->WriteString(tolkoran::kAutorunValueName, command);
    } catch (const tolkoran::AutorunError&) {
    }
    reg->CloseKey();
}

void TfrMain::mnuRunWithWindowsStartClick() {
    // The item toggles its check mark before this runs; it must end showing
    // what is stored.
    QAction* item = ui->mnuRunWithWindowsStart;
    const bool wanted = item->isChecked();
    const QString notChanged = tr("The start-up entry could not be changed.");
    auto reg = tolkoran::CreateAutorunAccessor();
    if (!reg->OpenKey(tolkoran::kAutorunKey)) {
        item->setChecked(!wanted);
        ShowMessage(notChanged, Application::Title(), QMessageBox::Ok, QMessageBox::Information);
        return;
    }
    if (wanted) {
        try {
            reg->WriteString(
                tolkoran::kAutorunValueName,
                tolkoran::AutorunCommand(
                    QCoreApplication::applicationFilePath().toLocal8Bit().toStdString()));
        } catch (const std::exception& e) {
            // Reported here, not thrown on: an exception must not unwind
            // through Qt's signal code, which skips its own clean-up then.
            item->setChecked(false);
            reg->CloseKey();
            Application::ShowException(QString::fromLocal8Bit(e.what()));
            return;
        }
    } else if (!reg->DeleteValue(tolkoran::kAutorunValueName)) {
        // Deleting a missing value is fine; an entry that is still there is not.
        bool stillThere = false;
        try {
            stillThere = !reg->ReadString(tolkoran::kAutorunValueName).empty();
        } catch (const tolkoran::AutorunError&) {
            stillThere = true;
        }
        if (stillThere) {
            item->setChecked(true);
            reg->CloseKey();
            ShowMessage(notChanged, Application::Title(), QMessageBox::Ok,
                        QMessageBox::Information);
            return;
        }
    }
    reg->CloseKey();
}

void TfrMain::SetSplit(Qt::Orientation orientation, int inputSize) {
    QSplitter* splitter = ui->Splitter;
    splitter->setOrientation(orientation);
    const int room =
        (orientation == Qt::Horizontal ? splitter->width() : splitter->height()) -
        splitter->handleWidth();
    splitter->setSizes({inputSize, std::max(0, room - inputSize)});
}

void TfrMain::mnuSetHorizontalVerticalSplitClick() {
    const QObject* item = sender();
    const bool sideBySide = !item || item->property("Tag").toInt() == 0;
    // The input editor gets half of the panel's outer width or height.
    if (sideBySide)
        SetSplit(Qt::Horizontal, ui->pnCenter->width() / 2);
    else
        SetSplit(Qt::Vertical, ui->pnCenter->height() / 2);
}
