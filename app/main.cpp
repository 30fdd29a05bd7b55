// Tolkoran: a tray-resident translator.
#include "app/actions.h"
#include "app/dbusapplication.h"
#include "app/localservice.h"
#include "app/singleinstance.h"
#include "app/startup.h"
#include "app/translations.h"
#include "platform/appid.h"
#include "ui/application.h"
#include "ui/pictures.h"
#include "ui/serviceexchange.h"
#include "ui/umain.h"

#include <QAction>
#include <QPointer>
#include <cstdio>

int main(int argc, char** argv) {
    // --help and --version need no display.
    if (const std::string info = tolkoran::InfoText(argc, argv); !info.empty()) {
        std::fputs(info.c_str(), stdout);
        return 0;
    }
    // Read the arguments before Qt sees (and may consume) them.
    const bool background = tolkoran::IsBackgroundStart(argc, argv);
    const QString startAction = QString::fromStdString(tolkoran::StartAction(argc, argv));
    const auto activation = tolkoran::SingleInstance::Activation::FromEnvironment();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    tolkoran::ui::Application app(argc, argv);
    tolkoran::ui::Application::SetTitle(QStringLiteral("Tolkoran"));
    tolkoran::ui::Application::SetBackgroundStart(background);
    // The application id is the windows' X11 class and Wayland app id, which
    // ties the window to the desktop entry's name and icon.
    app.setApplicationName(QString::fromLatin1(tolkoran::kApplicationId));
    app.setDesktopFileName(QString::fromLatin1(tolkoran::kApplicationId));
    app.setWindowIcon(tolkoran::ui::ProgramPicture(QStringLiteral("1001")));
    app.setApplicationVersion(QStringLiteral(TOLKORAN_VERSION));
    tolkoran::LoadTranslations(app);

    // One program per user and display: a later start hands its arguments
    // to the running one and ends.
    tolkoran::SingleInstance instance;
    if (instance.Claim(arguments, tolkoran::SingleInstance::DefaultName(), activation) ==
        tolkoran::SingleInstance::Role::HandedOver)
        return 0;

    // Without a notification area a hidden window could never come back.
    const bool showWindow = !background || !tolkoran::ui::Application::NotificationAreaAvailable();

    auto* form = new TfrMain();
    // What later starts, the desktop (D-Bus) and the start itself ask for.
    tolkoran::ApplicationActions actions;
    QObject::connect(actions.Add(actions.kShow), &QAction::triggered, form,
                     &TfrMain::ShowFromAction);
    QObject::connect(actions.Add(actions.kTranslateSelection), &QAction::triggered, form,
                     &TfrMain::TranslateSelection);
    QObject::connect(actions.Add(actions.kTranslateClipboard), &QAction::triggered, form,
                     &TfrMain::TranslateClipboard);
    QObject::connect(actions.Add(actions.kReadInput), &QAction::triggered, form,
                     &TfrMain::ReadInput);
    QObject::connect(actions.Add(actions.kReadTranslation), &QAction::triggered, form,
                     &TfrMain::ReadTranslation);
    QObject::connect(actions.Add(actions.kTranslateScreenArea), &QAction::triggered, form,
                     &TfrMain::TranslateScreenArea);
    // The launcher's activation token goes with the action that shows the window.
    QObject::connect(&actions, &tolkoran::ApplicationActions::Activating, form,
                     &TfrMain::SetActivation);
    QObject::connect(&instance, &tolkoran::SingleInstance::ArgumentsReceived, &actions,
                     &tolkoran::ApplicationActions::RunArguments);
    tolkoran::DBusApplication::Register(&actions);
    // The local service starts beside the window, never before it.
    tolkoran::LocalService service;
    form->Exchange()->SetKeeper(&tolkoran::LocalService::Keeps);
    QObject::connect(form, &TfrMain::ReviveService, &service, [&service, form] {
        service.Revive([window = QPointer<TfrMain>(form)](bool restarted) {
            if (window)
                window->ServiceRevived(restarted);
        });
    });
    // Once the service answers, the list's marks follow its pairs.
    QObject::connect(&service, &tolkoran::LocalService::Ready, form, &TfrMain::AskForPairs);
    QMetaObject::invokeMethod(&service, &tolkoran::LocalService::Ensure, Qt::QueuedConnection);
    // Later starts are taken once the window is up; they wait for it.
    QMetaObject::invokeMethod(&instance, &tolkoran::SingleInstance::Listen, Qt::QueuedConnection);
    if (showWindow)
        form->show();
    if (!startAction.isEmpty())
        actions.Trigger(startAction); // once the window is up
    const int status = app.exec();
    delete form;
    service.Stop();
    return status;
}
