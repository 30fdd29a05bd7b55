// Top-level window and application objects of the program's own: a window
// with a close query, key preview, a default button, a placement rule and
// anchored children; an application with a title, a show-main-window flag
// and a general error report for errors that leave a handler.
#pragma once

#include "ui/toolkit/layoutmath.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

class QPushButton;

namespace tolkoran::ui {

enum TPosition { poDesigned, poDefault, poDesktopCenter };

class TForm : public QWidget {
    Q_OBJECT
    // Set from the window definition.
    Q_PROPERTY(bool KeyPreview MEMBER m_keyPreview)
    Q_PROPERTY(QString DefaultButton MEMBER m_defaultButtonName)
    Q_PROPERTY(QString ActiveControl MEMBER m_activeControlName)
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    int Tag = 0;

    TPosition Position() const { return m_position; }
    // A change while the window is visible applies the rule at once.
    void SetPosition(TPosition position);
    void SetBounds(int left, int top, int width, int height);

    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }
    // Runs the close query; closes for real only when it allows it.
    void Close() { close(); }

    QPushButton* DefaultButton() const;

    void setVisible(bool visible) override;

    // Events whose handlers answer through an in/out argument. They are
    // called directly, never queued, so the answer is read after the call.
    // The close query gets CanClose true on entry; the key preview gets the
    // typed character, and a handler that sets it to 0 swallows the key.
    std::function<void(QObject* Sender, bool& CanClose)> OnCloseQuery;
    std::function<void(QObject* Sender, char& Key)> OnKeyPress;

signals:
    void OnCreate();

protected:
    // Ends the construction from the window definition: records the
    // design geometry for the anchors and raises OnCreate.
    void Loaded();

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyPlacement();
    QPoint CentredFramePosition() const;
    void RememberFrameOffset();
    void ApplyAnchors();

    bool m_keyPreview = false;
    QString m_defaultButtonName;
    QString m_activeControlName;
    TPosition m_position = poDesigned;
    bool m_loaded = false;
    bool m_shownOnce = false;
    // Distance from the frame's corner to the client area's, learnt while
    // the window is framed; a hidden window has no frame to measure.
    QPoint m_frameOffset;
    int m_placementChecks = 0;
    QSize m_designSize;
    struct AnchorInfo {
        QRect design;
        TAnchors anchors;
    };
    std::map<QWidget*, AnchorInfo> m_anchored;
    QPointer<QObject> m_enterTarget;
};

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    // The caption of the program's own message boxes. Kept apart from Qt's
    // display name, which the window system would append to window titles.
    static QString Title();
    void SetTitle(const QString& title);

    bool ShowMainForm = true;
    // cppcheck-suppress CastIntegerToAddressAtReturn ; QPointer converts to the pointer
    TForm* MainForm() const { return m_mainForm; }
    void SetMainForm(TForm* form) { m_mainForm = form; }

    // Shows the main window if the flag is set, then runs the message loop
    // until the main window closes for real.
    int Run();

    // The general error report: OK goes on, Cancel ends the process.
    void ShowException(const QString& message);
    static QString ErrorReportText(const QString& message);

    bool notify(QObject* receiver, QEvent* event) override;

    static TApplication* Instance();

private:
    QPointer<TForm> m_mainForm;
};

} // namespace tolkoran::ui
