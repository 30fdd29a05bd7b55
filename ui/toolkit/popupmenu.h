// Pop-up menu raising OnPopup each time it opens.
#pragma once

#include <QMenu>

namespace tolkoran::ui {

class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget* parent = nullptr) : QMenu(parent) {
        connect(this, &QMenu::aboutToShow, this, &TPopupMenu::OnPopup);
    }
    void PopUp(int x, int y) { popup(QPoint(x, y)); }

signals:
    void OnPopup();
};

} // namespace tolkoran::ui
