// Geometry rules of the window's controls, kept free of widgets: anchors
// (a control keeps its distances to the anchored sides of its parent) and
// alignment (controls docked to the sides of a panel, one filling the rest).
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace tolkoran::ui {

enum TAnchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = int;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Parses "akTop,akLeft" / "alLeft" as written in the window definition.
TAnchors ParseAnchors(const QString& text);
TAlign ParseAlign(const QString& text);

// Where a control designed at `design` inside a parent of `designParent`
// size stands when the parent has `parent` size.
QRect AnchoredRect(const QRect& design, const QSize& designParent, const QSize& parent,
                   TAnchors anchors);

struct AlignItem {
    TAlign align = alNone;
    QRect rect;           // current place; the own width or height is kept
    bool trigger = false; // the control whose change caused this pass
};

// Lays out the aligned items inside `inner`, in the order top, bottom, left,
// right, client. Within one side, the control that caused the pass comes
// first, the others by their current position. Items with alNone keep their
// rectangles.
std::vector<QRect> AlignRects(const QRect& inner, const std::vector<AlignItem>& items);

} // namespace tolkoran::ui
