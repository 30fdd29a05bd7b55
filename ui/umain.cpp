#include "ui/umain.h"

#include "platform/desktop/settings.h"
#include "protocol/wire.h"
#include "ui/accessibility.h"
#include "ui/application.h"
#include "ui/messagebox.h"
#include "ui/optionsmenu.h"
#include "ui/pairfollower.h"
#include "ui/shortcutitem.h"
#include "ui/texteditor.h"
#include "ui/trayicon.h"
#include "ui/windowlook.h"
#include "ui/windowkeys.h"
#include "ui/windowplacement.h"
#include "ui_umain.h"

#include <QCloseEvent>
#include <QLocale>
#include <QMenu>
#include <utility>

using tolkoran::ui::Application;
using tolkoran::ui::ShowMessage;

TfrMain* frMain = nullptr;

namespace {
// The input editor's width in the window as designed.
constexpr int kDesignInputWidth = 384;

} // namespace

TfrMain::TfrMain(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TfrMain>()) {
    frMain = this;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui->setupUi(this);
    SetUpControls();
    CreateNonVisual();
    tolkoran::ui::DescribeControls(
        this, *ui, [this] { mnuExitClick(); }, [this] { mnuAboutClick(); });
    FormCreate();
    // Read once at start, for both system-wide keys and reading aloud.
    const tolkoran::ProgramSettings settings = tolkoran::ProgramSettings::Load();
    SetUpActions(settings);
    SetUpExchange();
    SetUpLanguage();
}

TfrMain::~TfrMain() {
    delete m_shortcut; // the system-wide key is given back first
    delete m_tray; // leaves the notification area before its menu goes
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
    tolkoran::ui::DressControls(*ui, AuthorCredit());

    m_placement = new tolkoran::ui::WindowPlacement(this);
    m_options = new tolkoran::ui::OptionsMenu(this, *ui, m_placement);
    pmOptions = m_options->Menu();
    // Every key typed into the window or one of its controls passes the
    // window's key rules first.
    new tolkoran::ui::WindowKeys(
        this,
        {ui->cbLangPair, ui->SynInput, ui->SynOutput, ui->btTranslate, ui->btOpenFile,
         ui->btSaveFile, ui->btOptions},
        {ui->SynInput, ui->SynOutput}, ui->btTranslate,
        {[this](QObject* sender, char& key) { FormKeyPress(sender, key); },
         [this](QObject* sender, char& key) { SynInputOuputKeyPress(sender, key); },
         [this](bool next) { return focusNextPrevChild(next); }});
    // No control has the focus when the window is first shown: the window
    // itself keeps it until the user moves it into a control.
    setFocus();

    m_options->SetSplit(Qt::Horizontal, kDesignInputWidth);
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

    // A separator's caption "-" only marks it as one; a menu would draw the
    // caption beside the line.
    for (QAction* separator : {ui->mnuSeparator, ui->mnuSeparatorX})
        separator->setText(QString());

    m_tray = new tolkoran::ui::TrayIcon(pmMenu, tr("Tolkoran - by %1").arg(AuthorCredit()), this);
    connect(m_tray, &tolkoran::ui::TrayIcon::Clicked, this, &TfrMain::SysTrayIconClick);
}

void TfrMain::SetTrayIcon(int iconId) {
    m_tray->SetPicture(iconId);
}

// ---- Keys, closing and placement -----------------------------------------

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
        m_placement->CentreOnDesktop();
        if (m_language)
            AskForPairs(); // the service's pairs may have changed while hidden
    }
    QWidget::setVisible(visible);
}

// ---- Start-up and life cycle -------------------------------------------

void TfrMain::FormCreate() {
    ui->mnuRunWithWindowsStart->setEnabled(true);
    m_options->CheckAutostart(m_startNotices);
    SetTrayIcon(IconIdle);
    m_tray->Show();
    for (const QString& notice : std::exchange(m_startNotices, {}))
        Notify(notice);
    m_options->ResetPositionAndSize(false);
}

void TfrMain::FormCloseQuery(QObject*, bool& CanClose) {
    // Without a notification area nothing could bring a hidden window back,
    // so closing ends the program there.
    CanClose = Tag == 1 || !m_tray->InArea();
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
                    QStringLiteral("\n\n") + m_language->EnginesText(),
                Application::Title());
}

void TfrMain::mnuExitClick() {
    Tag = 1;
    close();
}

// ---- Options -----------------------------------------------------------

void TfrMain::btOptionsClick() {
    auto* control = qobject_cast<QWidget*>(sender());
    m_options->Popup(control ? control : ui->btOptions);
}

void TfrMain::mnuResetPositionAndSizeClick() {
    m_options->ResetPositionAndSize(true);
}

void TfrMain::mnuRunWithWindowsStartClick() {
    m_options->ChangeAutostart();
}

void TfrMain::mnuSetHorizontalVerticalSplitClick() {
    m_options->SplitFor(sender());
}

// ---- A translation shown -------------------------------------------------

void TfrMain::ShowTranslation(const QString& text) {
    SetOutputDirection();
    ui->SynOutput->SetText(text);
    AnnounceTranslation(text);
}

void TfrMain::SetOutputDirection() {
    // A translation into a right-to-left language is right-to-left in
    // every paragraph, whatever word a paragraph starts with.
    const QLocale language(TargetLanguage(ui->cbLangPair->currentIndex()));
    ui->SynOutput->SetParagraphDirection(
        language.textDirection() == Qt::RightToLeft ? Qt::RightToLeft : Qt::LayoutDirectionAuto);
}

void TfrMain::AnnounceTranslation(const QString& text) {
    tolkoran::ui::AnnounceTranslation(this, text);
}
