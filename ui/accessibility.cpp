// The texts are the window's: their translations are kept under its name.
#include "ui/accessibility.h"

#include "ui/texteditor.h"
#include "ui_umain.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <utility>

namespace tolkoran::ui {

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

void DescribeControls(QWidget* window, Ui::TfrMain& ui, const std::function<void()>& quit,
                      const std::function<void()>& about) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(OwnAccessible);
        return true;
    }();
    (void)factoryInstalled;

    ui.lbDescription->setBuddy(ui.SynInput);
    ui.SynInput->setAccessibleName(QCoreApplication::translate("TfrMain", "Text to translate"));
    ui.SynInput->setAccessibleDescription(QCoreApplication::translate(
        "TfrMain", "Write or paste the text here. Translate, or Enter, sends it for translation."));
    ui.SynOutput->setAccessibleName(QCoreApplication::translate("TfrMain", "Translation"));
    ui.SynOutput->setAccessibleDescription(QCoreApplication::translate(
        "TfrMain", "The translation appears here when it arrives. It can be edited."));
    ui.cbLangPair->setAccessibleName(QCoreApplication::translate("TfrMain", "Language pair"));
    // On Linux Qt names a drop-down list by its current item and takes the
    // list's label from the label whose buddy it is: one that takes no room.
    auto* pairLabel =
        new QLabel(QCoreApplication::translate("TfrMain", "Language pair"), ui.pnCenter);
    pairLabel->setObjectName(QStringLiteral("lbLangPair"));
    pairLabel->setFixedSize(0, 0);
    pairLabel->setBuddy(ui.cbLangPair);
    ui.cbLangPair->setAccessibleDescription(
        QCoreApplication::translate("TfrMain", "The languages to translate from and to."));
    ui.btTranslate->setAccessibleDescription(QCoreApplication::translate(
        "TfrMain", "Translates the text to translate with the chosen language pair."));
    ui.btOpenFile->setAccessibleDescription(
        QCoreApplication::translate("TfrMain", "Opens a text file into the text to translate."));
    ui.btSaveFile->setAccessibleDescription(
        QCoreApplication::translate("TfrMain", "Saves the translation to a text file."));
    ui.btOptions->setAccessibleDescription(QCoreApplication::translate(
        "TfrMain",
        "Opens the options menu: window position and size, start with the session, editor "
        "layout."));
    window->setAccessibleDescription(QCoreApplication::translate(
        "TfrMain", "Translates text between 29 language pairs. F1 shows About, "
                   "Ctrl+Q ends the program."));

    // Reading order as on screen: the top row, the editors above the list,
    // then the bottom row from left to right. Raising moves a control to
    // the end of its parent's children, which is the order assistive
    // technology reads; the tab order is set apart and stays.
    for (QWidget* w : std::initializer_list<QWidget*>{ui.lbDescription, ui.btOptions, ui.pnCenter,
                                                      ui.btTranslate, ui.btSaveFile, ui.btOpenFile})
        w->raise();
    // The splitter keeps its bars among its children; the editors go first.
    ui.SynOutput->lower();
    ui.SynInput->lower();
    AddAnnouncer(window);

    // Functions otherwise reached only from the tray menu: the desktop's
    // Quit keys end the program as Exit does, and the Help key shows About.
    for (const auto& [keys, call] :
         {std::pair{QKeySequence::Quit, quit}, std::pair{QKeySequence::HelpContents, about}}) {
        auto* action = new QAction(window);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, window, call);
        window->addAction(action);
    }
}

void AnnounceTranslation(QWidget* window, const QString& text) {
    auto* announcer = window->findChild<QWidget*>(QLatin1String(kAnnouncerName));
    if (!announcer || !QAccessible::isActive())
        return;
    QString spoken = text.simplified();
    if (spoken.size() > kAnnouncedLength)
        spoken = spoken.left(kAnnouncedLength) + QChar(0x2026);
    announcer->setAccessibleName(
        QCoreApplication::translate("TfrMain", "Translation: %1").arg(spoken));
    announcer->hide();
    announcer->show();
}

} // namespace tolkoran::ui
