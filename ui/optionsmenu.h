// The Options menu's own items: the window's position and size put back,
// starting with the desktop session (the autostart entry), and the editors
// side by side or stacked. The other parts of the program add their items
// to the same menu.
#pragma once

#include <QObject>
#include <QStringList>

class QMenu;
class QWidget;
namespace Ui {
class TfrMain;
} // namespace Ui

namespace tolkoran::ui {

class WindowPlacement;

class OptionsMenu : public QObject {
    Q_OBJECT
public:
    // The menu "pmOptions" of `window`, with its definition's items.
    OptionsMenu(QWidget* window, Ui::TfrMain& ui, WindowPlacement* placement);

    QMenu* Menu() const { return m_menu; }
    // Opens the menu under `control`.
    void Popup(const QWidget* control);
    // The start size, centred when shown; after a question when `ask`.
    void ResetPositionAndSize(bool ask);
    // Ticks the item for an entry found at start; what must be told is
    // added to `notices`.
    void CheckAutostart(QStringList& notices);
    // The item was ticked or unticked: the entry follows, or a box says why
    // not and the tick shows what is stored.
    void ChangeAutostart();
    // Side by side (Qt::Horizontal) or stacked, the input editor `inputSize`
    // wide or high, the output editor taking the rest.
    void SetSplit(Qt::Orientation orientation, int inputSize);
    // The split item `item` chose (its "Tag" 0: side by side), half each.
    void SplitFor(const QObject* item);

private:
    QWidget* m_window;
    Ui::TfrMain& m_ui;
    WindowPlacement* m_placement;
    QMenu* m_menu;
};

} // namespace tolkoran::ui
