// The window for assistive technology and the keyboard: accessible names
// and descriptions, the label as the input's buddy, the reading order as on
// screen, the window's own shortcuts, and a translation made known to
// screen readers when it arrives, without moving the focus.
#include "protocol/pairs.h"
#include "ui/texteditor.h"
#include "ui/umain.h"
#include "ui_umain.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {
const char* const kAnnouncerName = "Announcer";
// How much of a translation the announcement reads out; the whole text is
// in the output editor.
constexpr int kAnnouncedLength = 1000;

// A top-level window is a frame to assistive technology, not a filler.
// Screen readers present a notification when it starts showing; Qt 6.4
// passes no announcement or alert event on to AT-SPI, so a translation is
// made known by a notification that shows again with each one.
QAccessibleInterface* OwnAccessible(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("TfrMain"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    // The panel around the editors is a pane, not a second frame.
    if (className == QLatin1String("QFrame") && object->objectName() == QLatin1String("pnCenter"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (className == QLatin1String("QWidget") &&
        object->objectName() == QLatin1String(kAnnouncerName))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

// The notification: no room, no focus, no mouse.
void AddAnnouncer(QWidget* parent) {
    auto* announcer = new QWidget(parent);
    announcer->setObjectName(QLatin1String(kAnnouncerName));
    announcer->setFocusPolicy(Qt::NoFocus);
    announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    announcer->setFixedSize(0, 0);
    announcer->hide();
}
} // namespace

void TfrMain::DescribeControls() {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(OwnAccessible);
        return true;
    }();
    (void)factoryInstalled;

    ui->lbDescription->setBuddy(ui->SynInput);
    ui->SynInput->setAccessibleName(tr("Text to translate"));
    ui->SynInput->setAccessibleDescription(
        tr("Write or paste the text here. Translate, or Enter, sends it for translation."));
    ui->SynOutput->setAccessibleName(tr("Translation"));
    ui->SynOutput->setAccessibleDescription(
        tr("The translation appears here when it arrives. It can be edited."));
    ui->cbLangPair->setAccessibleName(tr("Language pair"));
    // On Linux Qt names a drop-down list by its current item and takes the
    // list's label from the label whose buddy it is: one that takes no room.
    auto* pairLabel = new QLabel(tr("Language pair"), ui->pnCenter);
    pairLabel->setObjectName(QStringLiteral("lbLangPair"));
    pairLabel->setFixedSize(0, 0);
    pairLabel->setBuddy(ui->cbLangPair);
    ui->cbLangPair->setAccessibleDescription(tr("The languages to translate from and to."));
    ui->btTranslate->setAccessibleDescription(
        tr("Translates the text to translate with the chosen language pair."));
    ui->btOpenFile->setAccessibleDescription(
        tr("Opens a text file into the text to translate."));
    ui->btSaveFile->setAccessibleDescription(tr("Saves the translation to a text file."));
    ui->btOptions->setAccessibleDescription(
        tr("Opens the options menu: window position and size, start with the session, editor "
           "layout."));
    setAccessibleDescription(tr("Translates text between 29 language pairs. F1 shows About, "
                                "Ctrl+Q ends the program."));

    // Reading order as on screen: the top row, the editors above the list,
    // then the bottom row from left to right. Raising moves a control to
    // the end of its parent's children, which is the order assistive
    // technology reads; the tab order is set apart and stays.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->lbDescription, ui->btOptions, ui->pnCenter,
                                         ui->btTranslate, ui->btSaveFile, ui->btOpenFile})
        w->raise();
    // The splitter keeps its bars among its children; the editors go first.
    ui->SynOutput->lower();
    ui->SynInput->lower();
    AddAnnouncer(this);

    // Functions otherwise reached only from the tray menu: the desktop's
    // Quit keys end the program as Exit does, and the Help key shows About.
    auto* quit = new QAction(this);
    quit->setShortcuts(QKeySequence::Quit);
    quit->setShortcutContext(Qt::WindowShortcut);
    connect(quit, &QAction::triggered, this, &TfrMain::mnuExitClick);
    addAction(quit);
    auto* about = new QAction(this);
    about->setShortcuts(QKeySequence::HelpContents);
    about->setShortcutContext(Qt::WindowShortcut);
    connect(about, &QAction::triggered, this, &TfrMain::mnuAboutClick);
    addAction(about);
}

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
    auto* announcer = findChild<QWidget*>(QLatin1String(kAnnouncerName));
    if (!announcer || !QAccessible::isActive())
        return;
    QString spoken = text.simplified();
    if (spoken.size() > kAnnouncedLength)
        spoken = spoken.left(kAnnouncedLength) + QChar(0x2026);
    announcer->setAccessibleName(tr("Translation: %1").arg(spoken));
    announcer->hide();
    announcer->show();
}
