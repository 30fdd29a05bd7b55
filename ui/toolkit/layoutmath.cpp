/*
 * Reads the anchor words of a window definition into a bit mask, and from such a mask works out a
 * control's rectangle by comparing its parent's present size with the design size.
 */
#include "ui/toolkit/layoutmath.h"

#include <QStringList>
#include <algorithm>

namespace tolkoran::ui {

// Empty text gives mask 0, a valid result that is distinct from nullopt.
std::optional<TAnchors> ParseAnchors(const QString& text) {
    TAnchors anchors = 0;
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        if (p == "akLeft")
            anchors |= akLeft;
        else if (p == "akTop")
            anchors |= akTop;
        else if (p == "akRight")
            anchors |= akRight;
        else if (p == "akBottom")
            anchors |= akBottom;
        else
            return std::nullopt;
    }
    return anchors;
}

QRect AnchoredRect(const QRect& design, const QSize& designParent, const QSize& parent,
                   TAnchors anchors) {
    // If the parent grows from 400 to 440, dw is 40: akRight alone moves the control by 40, both
    // sides widen it by 40, neither moves it by 20.
    const int dw = parent.width() - designParent.width();
    const int dh = parent.height() - designParent.height();
    int left = design.x(), width = design.width();
    int top = design.y(), height = design.height();
    if ((anchors & akLeft) && (anchors & akRight))
        width += dw;
    else if (anchors & akRight)
        left += dw;
    else if (!(anchors & akLeft))
        left += dw / 2;
    if ((anchors & akTop) && (anchors & akBottom))
        height += dh;
    else if (anchors & akBottom)
        top += dh;
    else if (!(anchors & akTop))
        top += dh / 2;
    return QRect(left, top, std::max(0, width), std::max(0, height));
}

} // namespace tolkoran::ui
