/*
 * Carries out the Options menu's commands on the window, the autostart entry and the splitter
 * between the editors. The actions come from the window's form; this class puts them in a menu and
 * does their work. Autostart goes through the platform functions, whose results are turned back
 * into ticks, notices and boxes here.
 */
#include "ui/optionsmenu.h"

#include "platform/autostart.h"
#include "ui/application.h"
#include "ui/messagebox.h"
#include "ui/windowplacement.h"
#include "ui_umain.h"

#include <QCoreApplication>
#include <QMenu>

namespace tolkoran::ui {

namespace {
std::string ProgramPath() {
    // The autostart code takes paths in the local 8-bit encoding. Text it returns is read back
    // with fromLocal8Bit below, and the two must stay matched or non-ASCII paths would be garbled.
    return QCoreApplication::applicationFilePath().toLocal8Bit().toStdString();
}
} // namespace

// The window owns this object and the menu as their parent. The actions are only added to the
// menu, which does not own them, and the form is held by reference, so it must outlive this
// object.
OptionsMenu::OptionsMenu(QWidget* window, Ui::TfrMain& ui, WindowPlacement* placement)
    : QObject(window), m_window(window), m_ui(ui), m_placement(placement),
      m_menu(new QMenu(window)) {
    m_menu->setObjectName(QStringLiteral("pmOptions"));
    m_menu->addActions({ui.mnuResetPositionAndSize, ui.mnuRunWithWindowsStart, ui.mnuSeparatorX,
                        ui.mnuSetVerticalSplit, ui.mnuSetHorizontalSplit});
}

void OptionsMenu::Popup(const QWidget* control) {
    // The point is the control's lower left corner: for a control 24 pixels high, 24 below its top
    // edge. The call returns while the menu is still open.
    m_menu->popup(control->mapToGlobal(QPoint(0, control->height())));
}

// The texts are the window's: their translations are kept under its name.
void OptionsMenu::ResetPositionAndSize(bool ask) {
    if (ask &&
        ShowMessage(QCoreApplication::translate("TfrMain",
                                                "Do you want reset position and size of window?"),
                    QStringLiteral("Tolkora"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    m_window->resize(m_placement->StartSize());
    // A hidden window is centred when it is next shown.
    if (m_window->isVisible())
        m_placement->CentreOnDesktop();
}

void OptionsMenu::CheckAutostart(QStringList& notices) {
    // The namespace is needed: inside the class the bare name would find this method instead of
    // the free function.
    const AutostartFound found = tolkoran::CheckAutostart(*CreateAutorunAccessor(), ProgramPath());
    if (!found.refusedPath.empty())
        notices << QCoreApplication::translate(
                       "TfrMain", "The autostart entry %1 is not a regular file of at most 64 "
                                  "KiB; Tolkoran leaves it as it is.")
                       .arg(QString::fromLocal8Bit(found.refusedPath.c_str()));
    // An entry that is off or absent leaves the tick as it was.
    if (found.on)
        m_ui.mnuRunWithWindowsStart->setChecked(true);
}

void OptionsMenu::ChangeAutostart() {
    // The item toggles its tick before this runs; it ends showing what is
    // stored.
    QAction* item = m_ui.mnuRunWithWindowsStart;
    const AutostartChange change =
        tolkoran::ChangeAutostart(*CreateAutorunAccessor(), item->isChecked(), ProgramPath());
    // The tick is put right before a box opens, so it already shows the stored state while the
    // user reads why.
    item->setChecked(change.on);
    if (change.outcome == AutostartChange::Outcome::NotChanged)
        ShowMessage(
            QCoreApplication::translate("TfrMain", "The start-up entry could not be changed."),
            Application::Title(), QMessageBox::Ok, QMessageBox::Information);
    else if (change.outcome == AutostartChange::Outcome::Failed)
        Application::ShowException(QString::fromLocal8Bit(change.error.c_str()));
}

void OptionsMenu::SetSplit(Qt::Orientation orientation, int inputSize) {
    QSplitter* splitter = m_ui.Splitter;
    splitter->setOrientation(orientation);
    // The handle takes its share first. With a splitter 805 wide, a handle of 5 and an input of
    // 400, the output gets 400; an input larger than the room leaves it 0, not a negative size.
    const int room = (orientation == Qt::Horizontal ? splitter->width() : splitter->height()) -
                     splitter->handleWidth();
    splitter->setSizes({inputSize, std::max(0, room - inputSize)});
}

// A null item or one without a "Tag" counts as 0 and puts the editors side by side.
void OptionsMenu::SplitFor(const QObject* item) {
    // The input editor gets half of the panel's outer width or height.
    if (!item || item->property("Tag").toInt() == 0)
        SetSplit(Qt::Horizontal, m_ui.pnCenter->width() / 2);
    else
        SetSplit(Qt::Vertical, m_ui.pnCenter->height() / 2);
}

} // namespace tolkoran::ui
