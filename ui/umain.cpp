#include "ui/umain.h"

#include "platform/autorun.h"
#include "protocol/pairs.h"
#include "translate/textsubst.h"
#include "ui/toolkit/memo.h"
#include "ui/toolkit/messagebox.h"
#include "ui/toolkit/popupmenu.h"
#include "ui/toolkit/synedit.h"
#include "ui/toolkit/trayicon.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QImageReader>
#include <QPixmap>
#include <QPushButton>

using namespace tolkoran::ui;

TfrMain* frMain = nullptr;

namespace {
const char* const kHomePage = "https://tolkoran.example.org";
// The input editor's width in the window as designed (800 wide).
constexpr int kDesignInputWidth = 384;

// A compiled-in picture, read by Qt's built-in PNG reader. Without the
// format detection switched off, Qt loads every image-format plugin to ask
// it about the file first, even with the format named (milliseconds at
// start-up).
QIcon Picture(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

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
           TfrMain::AuthorCredit() + "\r\n" + kHomePage + "\r\n";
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
           TfrMain::AuthorCredit() + "\r\n" + kHomePage + "\r\n";
}
} // namespace

TfrMain::TfrMain(QWidget* parent) : TForm(parent) {
    frMain = this;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setupUi(this);

    QFont labelFont = lbDescription->font();
    labelFont.setBold(true);
    labelFont.setPixelSize(13);
    lbDescription->setFont(labelFont);
    lbDescription->adjustSize(); // the label is sized to its text
    for (const auto& pair : tolkoran::kLangPairs)
        cbLangPair->addItem(QString::fromUtf8(pair.caption.data(), int(pair.caption.size())));
    cbLangPair->setCurrentIndex(tolkoran::kDefaultLangPair);
    SynInput->SetText(WelcomeEnglish());
    SynOutput->SetText(WelcomePortuguese());

    // The program's own pictures, not the desktop theme's: the first theme
    // lookup parses the theme's index files, several milliseconds of start-up.
    btTranslate->setIcon(Picture(QStringLiteral(":/icons/ok.png")));
    btOpenFile->setIcon(Picture(QStringLiteral(":/icons/openfile.png")));
    btSaveFile->setIcon(Picture(QStringLiteral(":/icons/savefile.png")));
    btOptions->setIcon(Picture(QStringLiteral(":/icons/options.png")));
    for (QPushButton* b : {btTranslate, btOpenFile, btSaveFile, btOptions})
        b->setIconSize(QSize(16, 16));
    MemoHTML->setFocusPolicy(Qt::NoFocus);

    // Of the panel's widths (or heights) only the output editor's follows
    // the window; the input editor keeps its own until the bar is dragged.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    pnCenter->layout()->activate();
    SetSplit(Qt::Horizontal, kDesignInputWidth);

    CreateNonVisual();
    BindByName();
    SetUpActions();
    Loaded();
}

TfrMain::~TfrMain() {
    m_shortcut.reset(); // the system-wide key is given back first
    delete SysTrayIcon; // leaves the notification area before its menu goes
    SysTrayIcon = nullptr;
    delete pmMenu;
    if (frMain == this)
        frMain = nullptr;
}

QString TfrMain::AuthorCredit() {
    return QStringLiteral("Tolkoran developers");
}

void TfrMain::CreateNonVisual() {
    LHTTPTranslator = new TLHTTPClientComponent(this);
    LHTTPTranslator->setObjectName(QStringLiteral("LHTTPTranslator"));
    LHTTPTranslator->Method = hmPost;
    LHTTPTranslator->Port = 80;

    // A separator's caption "-" only marks it as one; a menu would draw the
    // caption beside the line.
    for (QAction* separator : {mnuSeparator, mnuSeparatorX})
        separator->setText(QString());

    // The tray menu has no parent window: opening it while the window is
    // hidden must not make the window system create the hidden window,
    // which would then be placed without its frame when first shown.
    pmMenu = new TPopupMenu(nullptr);
    pmMenu->setObjectName(QStringLiteral("pmMenu"));
    auto* helpMenu = new QMenu(pmMenu);
    helpMenu->addAction(mnuAbout);
    mnuHelp->setMenu(helpMenu);
    pmMenu->addAction(mnuHelp);
    pmMenu->addAction(mnuShowProgram);
    pmMenu->addAction(mnuSeparator);
    pmMenu->addAction(mnuExit);

    pmOptions = new TPopupMenu(this);
    pmOptions->setObjectName(QStringLiteral("pmOptions"));
    pmOptions->addAction(mnuResetPositionAndSize);
    pmOptions->addAction(mnuRunWithWindowsStart);
    pmOptions->addAction(mnuSeparatorX);
    pmOptions->addAction(mnuSetVerticalSplit);
    pmOptions->addAction(mnuSetHorizontalSplit);

    SysTrayIcon = new TTrayIcon(this);
    SysTrayIcon->setObjectName(QStringLiteral("SysTrayIcon"));
    SysTrayIcon->SetPopUpMenu(pmMenu);
    SysTrayIcon->SetHint(QStringLiteral("Tolkoran - by ") + AuthorCredit());
}

void TfrMain::BindByName() {
    // The components the window definition cannot hold are bound here, by
    // handler name, like the ones it does hold.
    struct Binding {
        QObject* sender;
        const char* signal;
        const char* handler;
    };
    const Binding bindings[] = {
        {SysTrayIcon, SIGNAL(OnClick()), SLOT(SysTrayIconClick())},
        {pmMenu, SIGNAL(OnPopup()), SLOT(pmMenuPopup())},
        {LHTTPTranslator, SIGNAL(OnInput(TLHTTPClientSocket*, const char*, qint32)),
         SLOT(LHTTPTranslatorInput(TLHTTPClientSocket*, const char*, qint32))},
        {LHTTPTranslator, SIGNAL(OnDoneInput(TLHTTPClientSocket*)),
         SLOT(LHTTPTranslatorDoneInput(TLHTTPClientSocket*))},
        {LHTTPTranslator, SIGNAL(OnError(QString, TLSocket*)),
         SLOT(LHTTPTranslatorError(QString, TLSocket*))},
        {LHTTPTranslator, SIGNAL(OnDisconnect(TLSocket*)),
         SLOT(LHTTPTranslatorDisconnect(TLSocket*))},
    };
    for (const Binding& b : bindings)
        connect(b.sender, b.signal, this, b.handler, Qt::DirectConnection);
    // Handlers that answer through an argument are called directly.
    OnCloseQuery = [this](QObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    OnKeyPress = [this](QObject* sender, char& key) { FormKeyPress(sender, key); };
    for (TSynEdit* editor : {SynInput, SynOutput})
        editor->OnKeyPress = [this](QObject* sender, char& key) {
            SynInputOuputKeyPress(sender, key);
        };
}

std::string TfrMain::EncodeText(const std::string& text) {
    return tolkoran::EncodeText(text);
}
std::string TfrMain::DecodeText(const std::string& text) {
    return tolkoran::DecodeText(text);
}

void TfrMain::SetTrayIcon(int iconId) {
    SysTrayIcon->SetIcon(Picture(QStringLiteral(":/icons/%1.png").arg(iconId)));
    SysTrayIcon->InternalUpdate();
}

// ---- Start-up and life cycle -------------------------------------------

void TfrMain::FormCreate() {
    mnuRunWithWindowsStart->setEnabled(true);
    AutorunCheck();
    SetTrayIcon(IconIdle);
    // Shown whatever the desktop offers now: a notification area that comes
    // later (panels start beside autostarted programs) takes it then.
    SysTrayIcon->Show();
    ResetPositionAndSize(false);
}

void TfrMain::FormCloseQuery(QObject*, bool& CanClose) {
    // Without a notification area nothing could bring a hidden window back,
    // so closing ends the program there. Whether the icon is in one is
    // decided now, not at start: the area may have come or gone since.
    CanClose = Tag == 1 || !(SysTrayIcon->Visible() && TTrayIcon::Available());
    if (!CanClose)
        Hide();
}

void TfrMain::FormKeyPress(QObject*, char& Key) {
    if (Key == 27)
        Close();
}

void TfrMain::SynInputOuputKeyPress(QObject*, char& Key) {
    if (Key == 27)
        Close();
}

void TfrMain::SysTrayIconClick() {
    Show();
}

void TfrMain::pmMenuPopup() {
    mnuShowProgram->setEnabled(!isVisible());
}

void TfrMain::mnuShowProgramClick() {
    Show();
}

void TfrMain::mnuAboutClick() {
    MessageBox(QStringLiteral("Tolkoran, by ") + AuthorCredit() + "\rGo to => \"" + kHomePage +
                   "\"",
               TApplication::Title(), MB_OK);
}

void TfrMain::mnuExitClick() {
    Tag = 1;
    Close();
}

void TfrMain::btOpenFileClick() {
    MessageBox(QStringLiteral("Not available yet!"), TApplication::Title(), MB_OK);
}

void TfrMain::btSaveFileClick() {
    MessageBox(QStringLiteral("Not available yet!"), TApplication::Title(), MB_OK);
}

// ---- Options -----------------------------------------------------------

void TfrMain::btOptionsClick() {
    auto* control = qobject_cast<QWidget*>(sender());
    if (!control)
        control = btOptions;
    const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
    pmOptions->PopUp(topLeft.x(), topLeft.y() + control->height());
}

void TfrMain::mnuResetPositionAndSizeClick() {
    ResetPositionAndSize(true);
}

void TfrMain::ResetPositionAndSize(bool ask) {
    if (ask && MessageBox(QStringLiteral("Do you want reset position and size of window?"),
                          QStringLiteral("Tolkora"), MB_YESNOCANCEL) != IDYES)
        return;
    // Going through poDefault makes the last step a change, so that a
    // visible window is centred at once.
    SetPosition(poDefault);
    SetBounds(x(), y(), 750, 400);
    SetPosition(poDesktopCenter);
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
    } catch (const tolkoran::AutorunError&) {
        stored.clear(); // a value that is not text leaves the item unchecked
    }
    reg->CloseKey();
    if (stored.empty())
        return;
    mnuRunWithWindowsStart->setChecked(true);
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
    const bool wanted = mnuRunWithWindowsStart->isChecked();
    auto reg = tolkoran::CreateAutorunAccessor();
    if (!reg->OpenKey(tolkoran::kAutorunKey)) {
        mnuRunWithWindowsStart->setChecked(!wanted);
        MessageBox(QStringLiteral("The start-up entry could not be changed."),
                   TApplication::Title(), MB_OK | MB_ICONINFORMATION);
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
            mnuRunWithWindowsStart->setChecked(false);
            reg->CloseKey();
            if (TApplication* app = TApplication::Instance())
                app->ShowException(QString::fromLocal8Bit(e.what()));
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
            mnuRunWithWindowsStart->setChecked(true);
            reg->CloseKey();
            MessageBox(QStringLiteral("The start-up entry could not be changed."),
                       TApplication::Title(), MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    reg->CloseKey();
}

void TfrMain::SetSplit(Qt::Orientation orientation, int inputSize) {
    Splitter->setOrientation(orientation);
    const int room = (orientation == Qt::Horizontal ? Splitter->width() : Splitter->height()) -
                     Splitter->handleWidth();
    Splitter->setSizes({inputSize, std::max(0, room - inputSize)});
}

void TfrMain::mnuSetHorizontalVerticalSplitClick() {
    const QObject* item = sender();
    const bool sideBySide = !item || item->property("Tag").toInt() == 0;
    // The input editor gets half of the panel's outer width or height.
    if (sideBySide)
        SetSplit(Qt::Horizontal, pnCenter->width() / 2);
    else
        SetSplit(Qt::Vertical, pnCenter->height() / 2);
}
