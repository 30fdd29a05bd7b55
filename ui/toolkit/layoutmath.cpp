#include "ui/toolkit/layoutmath.h"

#include <QStringList>
#include <algorithm>

namespace tolkoran::ui {

TAnchors ParseAnchors(const QString& text) {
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
    }
    return anchors;
}

TAlign ParseAlign(const QString& text) {
    const QString t = text.trimmed();
    if (t == "alTop")
        return alTop;
    if (t == "alBottom")
        return alBottom;
    if (t == "alLeft")
        return alLeft;
    if (t == "alRight")
        return alRight;
    if (t == "alClient")
        return alClient;
    return alNone;
}

QRect AnchoredRect(const QRect& design, const QSize& designParent, const QSize& parent,
                   TAnchors anchors) {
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

namespace {
int SortKey(TAlign align, const QRect& r) {
    switch (align) {
    case alTop:
        return r.top();
    case alBottom:
        return -r.bottom();
    case alLeft:
        return r.left();
    case alRight:
        return -r.right();
    default:
        return 0;
    }
}
} // namespace

std::vector<QRect> AlignRects(const QRect& inner, const std::vector<AlignItem>& items) {
    std::vector<QRect> out;
    out.reserve(items.size());
    for (const auto& item : items)
        out.push_back(item.rect);

    int left = inner.left(), top = inner.top();
    int right = inner.left() + inner.width(), bottom = inner.top() + inner.height();
    for (TAlign side : {alTop, alBottom, alLeft, alRight, alClient}) {
        // The triggering control first, then the others in stable order of
        // position; a control goes before another only when it stands
        // strictly before it.
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].align != side)
                continue;
            if (items[i].trigger)
                order.insert(order.begin(), i);
            else
                order.push_back(i);
        }
        std::vector<std::size_t> sorted;
        for (std::size_t idx : order) {
            auto pos = sorted.begin();
            while (pos != sorted.end() &&
                   !(SortKey(side, items[idx].rect) < SortKey(side, items[*pos].rect)))
                ++pos;
            if (items[idx].trigger)
                pos = sorted.begin();
            sorted.insert(pos, idx);
        }
        for (std::size_t idx : sorted) {
            const QRect& r = items[idx].rect;
            const int w = std::max(0, right - left), h = std::max(0, bottom - top);
            switch (side) {
            case alTop:
                out[idx] = QRect(left, top, w, std::min(r.height(), h));
                top += out[idx].height();
                break;
            case alBottom:
                out[idx] =
                    QRect(left, bottom - std::min(r.height(), h), w, std::min(r.height(), h));
                bottom -= out[idx].height();
                break;
            case alLeft:
                out[idx] = QRect(left, top, std::min(r.width(), w), h);
                left += out[idx].width();
                break;
            case alRight:
                out[idx] = QRect(right - std::min(r.width(), w), top, std::min(r.width(), w), h);
                right -= out[idx].width();
                break;
            case alClient:
                out[idx] = QRect(left, top, w, h);
                break;
            default:
                break;
            }
        }
    }
    return out;
}

} // namespace tolkoran::ui
