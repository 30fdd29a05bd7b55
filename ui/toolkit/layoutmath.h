// Anchors, the geometry rule of the window's outer controls, kept free of
// widgets: a control keeps its distances to the anchored sides of its parent.
#pragma once

#include <QRect>
#include <QSize>
#include <optional>

namespace tolkoran::ui {

enum TAnchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = int;

// Parses "akTop,akLeft" as written in the window definition; nothing when a
// word is not an anchor, so that a typo is caught instead of dropped.
std::optional<TAnchors> ParseAnchors(const QString& text);

// Where a control designed at `design` inside a parent of `designParent`
// size stands when the parent has `parent` size.
QRect AnchoredRect(const QRect& design, const QSize& designParent, const QSize& parent,
                   TAnchors anchors);

} // namespace tolkoran::ui
