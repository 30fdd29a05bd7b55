// Tolkoran: a tray-resident translator.
#include "app/actions.h"
#include "app/dbusapplication.h"
#include "app/localservice.h"
#include "app/singleinstance.h"
#include "app/startup.h"
#include "platform/appid.h"
#include "ui/toolkit/trayicon.h"
#include "ui/umain.h"

#include <cstdio>

int main(int argc, char** argv) {
    // --help and --version need no display.
    if (const std::string info = tolkoran::InfoText(argc, argv); !info.empty()) {
        std::fputs(info.c_str(), stdout);
        return 0;
    }
    // Read the arguments before the toolkit sees (and may consume) them.
    const bool background = tolkoran::IsBackgroundStart(argc, argv);
    const QString startAction = QString::fromStdString(tolkoran::StartAction(argc, argv));
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    tolkoran::ui::TApplication app(argc, argv);
    app.SetTitle(QStringLiteral("Tolkoran"));
    // The application id is the windows' X11 class and Wayland app id.
    app.setApplicationName(QString::fromLatin1(tolkoran::kApplicationId));
    app.setDesktopFileName(QString::fromLatin1(tolkoran::kApplicationId));
    app.setApplicationVersion(QStringLiteral(TOLKORAN_VERSION));

    // One program per user and display: a later start hands its arguments
    // to the running one and ends.
    tolkoran::SingleInstance instance;
    if (instance.Claim(arguments) == tolkoran::SingleInstance::Role::HandedOver)
        return 0;

    // Without a notification area a hidden window could never come back.
    app.ShowMainForm = !background || !tolkoran::ui::TTrayIcon::Available();

    auto* form = new TfrMain();
    app.SetMainForm(form);
    // What later starts, the desktop (D-Bus) and the start itself ask for.
    tolkoran::ApplicationActions actions;
    actions.Add(QString::fromLatin1(actions.kShow), [form] { form->ShowFromAction(); });
    actions.Add(QString::fromLatin1(actions.kTranslateSelection), [form] { form->TranslateSelection(); });
    actions.Add(QString::fromLatin1(actions.kTranslateClipboard), [form] { form->TranslateClipboard(); });
    QObject::connect(&instance, &tolkoran::SingleInstance::ArgumentsReceived, &actions,
                     &tolkoran::ApplicationActions::RunArguments);
    tolkoran::DBusApplication::Register(&actions);
    // The local service starts beside the window, never before it.
    tolkoran::LocalService service;
    form->ReviveService = [&service](std::function<void(bool)> done) {
        service.Revive(std::move(done));
    };
    QMetaObject::invokeMethod(&service, &tolkoran::LocalService::Ensure, Qt::QueuedConnection);
    // Later starts are taken once the window is up; they wait for it.
    QMetaObject::invokeMethod(&instance, &tolkoran::SingleInstance::Listen, Qt::QueuedConnection);
    if (!startAction.isEmpty())
        actions.Trigger(startAction); // once the window is up
    const int status = app.Run();
    form->ReviveService = nullptr;
    delete form;
    service.Stop();
    return status;
}
