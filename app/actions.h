// The program's actions, by name: what a later start's command line, the
// D-Bus application interface and the desktop entry's actions ask for.
// Each is a QAction named after it, whose triggered signal the program
// connects to what the action does. They run from the event loop after the
// request that asked for them has been answered, never inside it.
#pragma once

#include <QObject>
#include <QStringList>

class QAction;

namespace tolkoran {

class ApplicationActions : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kTranslateSelection = "translate-selection";
    static constexpr const char* kTranslateClipboard = "translate-clipboard";
    static constexpr const char* kTranslateScreenArea = "translate-screen-area";
    static constexpr const char* kShow = "show";
    // Reading aloud: the input editor's text, the translation.
    static constexpr const char* kReadInput = "read-input";
    static constexpr const char* kReadTranslation = "read-translation";

    using QObject::QObject;

    // The action called `name`, made here; connect its triggered signal.
    QAction* Add(const QString& name);
    QStringList Names() const;
    // Runs the action soon; false for a name not added.
    bool Trigger(const QString& name);

    // The action a command line asks for (without the program's path):
    // "--translate-selection", "--translate-clipboard" or
    // "--translate-screen-area" as first argument,
    // none for "--background", "show" for anything else.
    static QString OfArguments(const QStringList& arguments);
    // Triggers what a later start's command line asks for, with the
    // activation token and X11 startup id its launcher gave it.
    void RunArguments(const QStringList& arguments, const QString& activationToken = {},
                      const QString& startupId = {});
    // Triggers `name` as RunArguments does; false for a name not added.
    bool Run(const QString& name, const QString& activationToken, const QString& startupId);

signals:
    // Emitted just before an action asked for from outside is triggered:
    // the Wayland activation token and the X11 startup id (either may be
    // empty) that let the window come forward.
    void Activating(const QString& activationToken, const QString& startupId);
};

} // namespace tolkoran
