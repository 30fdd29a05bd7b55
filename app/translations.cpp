#include "app/translations.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tolkoran {

namespace {
// Qt sets the application's layout direction from this entry of the loaded
// translations; each of the program's own carries it too.
const char* const kLayoutDirection =
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

void Install(QCoreApplication& app, const QLocale& locale, const QString& name,
             const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace

void LoadTranslations(QCoreApplication& app) {
    const QLocale locale;
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return;
    // Qt's own, then the program's, which are built into the executable.
    Install(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Install(app, locale, QStringLiteral("tolkoran"), QStringLiteral(":/i18n"));
    // Qt turns the layout around only once the event loop runs; the window
    // is laid out before, so the direction is set now.
    if (QCoreApplication::translate("QGuiApplication", kLayoutDirection) == QLatin1String("RTL"))
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
}

} // namespace tolkoran
