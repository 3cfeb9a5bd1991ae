#include "ui/qt_translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace ui {

QString installQtTranslation(QCoreApplication &app)
{
    const QLocale locale;
    // Qt's texts are English already; Qt's own English file only repeats
    // them, and reading it would cost the start for nothing.
    const QStringList languages = locale.uiLanguages();
    if (languages.isEmpty() || languages.first().startsWith(QLatin1StringView("en")))
        return {};
    auto *translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), qtTranslationsFolder())) {
        delete translator;
        return {};
    }
    QCoreApplication::installTranslator(translator);
    return translator->filePath();
}

} // namespace ui
