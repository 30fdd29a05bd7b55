// Tolkoran: a tray-resident translator.
#include "app/localservice.h"
#include "app/startup.h"
#include "ui/toolkit/trayicon.h"
#include "ui/umain.h"

#include <cstdio>

int main(int argc, char** argv) {
    // --help and --version need no display.
    if (const std::string info = tolkoran::InfoText(argc, argv); !info.empty()) {
        std::fputs(info.c_str(), stdout);
        return 0;
    }
    // Read the switch before the toolkit sees (and may consume) arguments.
    const bool background = tolkoran::IsBackgroundStart(argc, argv);
    tolkoran::ui::TApplication app(argc, argv);
    app.SetTitle(QStringLiteral("Tolkoran"));
    app.setApplicationName(QStringLiteral("tolkoran"));
    app.setApplicationVersion(QStringLiteral(TOLKORAN_VERSION));
    // Without a notification area a hidden window could never come back.
    app.ShowMainForm = !background || !tolkoran::ui::TTrayIcon::Available();

    auto* form = new TfrMain();
    app.SetMainForm(form);
    // The local service starts beside the window, never before it.
    tolkoran::LocalService service;
    QMetaObject::invokeMethod(&service, &tolkoran::LocalService::Ensure, Qt::QueuedConnection);
    const int status = app.Run();
    delete form;
    service.Stop();
    return status;
}
