// A panel whose children dock to its sides (Align), and a splitter bar that
// resizes the docked control before it.
#pragma once

#include "ui/toolkit/layoutmath.h"

#include <QFrame>
#include <QPointer>

namespace tolkoran::ui {

// Alignment of a control, kept as its "Align" property. Changing it, or
// the control's size, lays the parent panel out again at once.
TAlign Align(const QWidget* control);
void SetAlign(QWidget* control, TAlign align);
void SetWidth(QWidget* control, int width);
void SetHeight(QWidget* control, int height);

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
    // Lays out the aligned children; `trigger` is the child whose change
    // caused it, which goes first among the controls docked to its side.
    void Realign(QWidget* trigger = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

class TSplitter : public QWidget {
    Q_OBJECT
public:
    explicit TSplitter(QWidget* parent = nullptr);
    // akLeft: a vertical bar resizing the control on its left; akTop: a
    // horizontal bar resizing the control above it.
    TAnchor ResizeAnchor() const { return m_anchor; }
    void SetResizeAnchor(TAnchor anchor);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* ResizedControl() const;

    TAnchor m_anchor = akLeft;
    QPointer<QWidget> m_dragged;
    int m_dragStart = 0;
    int m_startSize = 0;
};

} // namespace tolkoran::ui
