// Tolkoran: a tray-resident translator.
#include "app/localservice.h"
#include "app/singleinstance.h"
#include "app/startup.h"
#include "app/translations.h"
#include "ui/application.h"
#include "ui/pictures.h"
#include "ui/umain.h"
#include "ui/windowsystem.h"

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
    const auto activation = tolkoran::SingleInstance::Activation::FromEnvironment();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    tolkoran::ui::Application app(argc, argv);
    tolkoran::ui::Application::SetTitle(QStringLiteral("Tolkoran"));
    app.setApplicationName(QStringLiteral("tolkoran"));
    // The desktop entry's name: Wayland's application id, which ties the
    // window to the entry's name and icon.
    app.setDesktopFileName(QStringLiteral("tolkoran"));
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
    const bool showWindow =
        !background || !tolkoran::ui::Application::NotificationAreaAvailable();

    auto* form = new TfrMain();
    QObject::connect(&instance, &tolkoran::SingleInstance::ArgumentsReceived, form,
                     [form](const QStringList& args, const QString& token,
                            const QString& startupId) {
                         const QByteArray first = args.value(0).toLocal8Bit();
                         const char* const argvOfStart[] = {"", first.constData()};
                         if (tolkoran::IsBackgroundStart(args.isEmpty() ? 1 : 2, argvOfStart))
                             return; // a background start changes nothing
                         tolkoran::ui::BringForward(form, token, startupId);
                     });
    // The local service starts beside the window, never before it.
    tolkoran::LocalService service;
    QObject::connect(form, &TfrMain::ReviveService, &service, [&service, form] {
        service.Revive([window = QPointer<TfrMain>(form)](bool restarted) {
            if (window)
                window->ServiceRevived(restarted);
        });
    });
    QMetaObject::invokeMethod(&service, &tolkoran::LocalService::Ensure, Qt::QueuedConnection);
    // Later starts are taken once the window is up; they wait for it.
    QMetaObject::invokeMethod(&instance, &tolkoran::SingleInstance::Listen, Qt::QueuedConnection);
    if (showWindow)
        form->show();
    const int status = app.exec();
    delete form;
    service.Stop();
    return status;
}
