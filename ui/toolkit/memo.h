// The hidden page store: a memo that is never shown and holds its text as
// raw bytes of any length, NUL bytes included. Setting the text shares the
// caller's bytes instead of copying them.
#pragma once

#include <QByteArray>
#include <QWidget>

namespace tolkoran::ui {

class TMemo : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QByteArray Text READ Text WRITE SetText)
public:
    explicit TMemo(QWidget* parent = nullptr) : QWidget(parent) {
        setFocusPolicy(Qt::NoFocus);
        QWidget::setVisible(false);
    }

    const QByteArray& Text() const { return m_text; }
    void SetText(const QByteArray& text) { m_text = text; }
    qsizetype SelStart() const { return m_selStart; }
    void SetSelStart(qsizetype pos) { m_selStart = pos; }

    // Never visible, whatever its text.
    void setVisible(bool) override { QWidget::setVisible(false); }

private:
    QByteArray m_text;
    qsizetype m_selStart = 0;
};

} // namespace tolkoran::ui
