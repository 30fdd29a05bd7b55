/*
 * Docks the children of a panel and lets a splitter bar resize the docked pane before it.
 * Alignment and asked-for size are kept as dynamic properties on the controls, so plain widgets
 * can be docked too. A change of width, height or alignment goes through the free functions, which
 * store it and then have the parent panel lay out its children again. Dragging a splitter takes
 * the same path, so the neighbouring controls follow while the mouse moves.
 */
#include "ui/toolkit/panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace tolkoran::ui {

namespace {
constexpr int kMinPaneSize = 30;

TPanel* ParentPanel(QWidget* control) {
    return qobject_cast<TPanel*>(control->parentWidget());
}

// The size a control asks for; docking stretches it along the docked side
// but the asked-for width (left/right) or height (top/bottom) stays.
QSize ExplicitSize(const QWidget* control) {
    const QVariant v = control->property("ExplicitSize");
    return v.isValid() ? v.toSize() : control->size();
}
void SetExplicitSize(QWidget* control, QSize size) {
    control->setProperty("ExplicitSize", size);
}
} // namespace

TAlign Align(const QWidget* control) {
    const QVariant v = control->property("Align");
    if (!v.isValid())
        return alNone;
    // SetAlign stores an int, while other values are read as text and parsed; both forms must stay
    // readable here.
    if (v.userType() == QMetaType::Int)
        return static_cast<TAlign>(v.toInt());
    return ParseAlign(v.toString());
}

void SetAlign(QWidget* control, TAlign align) {
    control->setProperty("Align", static_cast<int>(align));
    if (TPanel* panel = ParentPanel(control))
        panel->Realign(control);
}

void SetWidth(QWidget* control, int width) {
    // The asked-for size is stored before Realign, which docks from this property and not from the
    // current size; a bare resize would be undone by the next layout.
    SetExplicitSize(control, QSize(width, ExplicitSize(control).height()));
    control->resize(width, control->height());
    if (TPanel* panel = ParentPanel(control))
        panel->Realign(control);
}

void SetHeight(QWidget* control, int height) {
    SetExplicitSize(control, QSize(ExplicitSize(control).width(), height));
    control->resize(control->width(), height);
    if (TPanel* panel = ParentPanel(control))
        panel->Realign(control);
}

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void TPanel::Realign(QWidget* trigger) {
    std::vector<QWidget*> controls;
    std::vector<AlignItem> items;
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        // The first layout saves the size the control came with, before docking stretches it;
        // later layouts start from that value.
        if (!w->property("ExplicitSize").isValid())
            SetExplicitSize(w, w->size());
        controls.push_back(w);
        items.push_back({Align(w), QRect(w->pos(), ExplicitSize(w)), w == trigger});
    }
    // Controls, items and rects share one index, so a skipped child must be left out of both
    // lists. Undocked children are passed in too, but their geometry is not touched.
    const std::vector<QRect> rects = AlignRects(contentsRect(), items);
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (items[i].align != alNone)
            controls[i]->setGeometry(rects[i]);
}

void TPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Realign();
}

void TPanel::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    Realign();
}

TSplitter::TSplitter(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    SetResizeAnchor(akLeft);
}

void TSplitter::SetResizeAnchor(TAnchor anchor) {
    m_anchor = anchor;
    setCursor(anchor == akTop ? Qt::SplitVCursor : Qt::SplitHCursor);
}

QWidget* TSplitter::ResizedControl() const {
    // The docked control that ends where the bar begins.
    QWidget* parent = parentWidget();
    if (!parent)
        return nullptr;
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == this || w->isWindow())
            continue;
        // QRect's right() is the last column inside: a pane at x 0 with width 200 gives 199, so
        // the bar must stand at 200.
        if (m_anchor == akLeft && Align(w) == alLeft && w->geometry().right() + 1 == x())
            return w;
        if (m_anchor == akTop && Align(w) == alTop && w->geometry().bottom() + 1 == y())
            return w;
    }
    return nullptr;
}

void TSplitter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_dragged = ResizedControl();
    // Global coordinates are needed because the bar itself moves during the drag, which would
    // shift positions measured relative to it.
    const QPoint p = event->globalPosition().toPoint();
    m_dragStart = m_anchor == akTop ? p.y() : p.x();
    if (m_dragged)
        m_startSize = m_anchor == akTop ? m_dragged->height() : m_dragged->width();
}

void TSplitter::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragged || !parentWidget())
        return;
    const QPoint p = event->globalPosition().toPoint();
    const int delta = (m_anchor == akTop ? p.y() : p.x()) - m_dragStart;
    const QRect inner = parentWidget()->contentsRect();
    // Both panes keep a usable size; the panes resize live.
    const int room = (m_anchor == akTop ? inner.height() : inner.width()) -
                     (m_anchor == akTop ? height() : width()) - kMinPaneSize;
    // The size is taken from the start of the drag, so clamped moves leave no drift. With 500
    // inside, a bar of 5 and a minimum of 30, room is 465: a pane of 200 dragged by 300 stops
    // there. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    const int size = std::clamp(m_startSize + delta, kMinPaneSize, std::max(kMinPaneSize, room));
    if (m_anchor == akTop)
        SetHeight(m_dragged, size);
    else
        SetWidth(m_dragged, size);
}

// Releasing whichever button ends the drag; later moves then return early.
void TSplitter::mouseReleaseEvent(QMouseEvent*) {
    m_dragged = nullptr;
}

void TSplitter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
}

} // namespace tolkoran::ui
