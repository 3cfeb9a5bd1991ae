// ГАЗОРАСЧЕТ: resistance of the gas-extraction duct and its separator.
#include "ui/program.h"
#include "ui/qt_translation.h"
#include "ui/start_platform.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// With no display to connect to, Qt says why on stderr and aborts, leaving
// a core dump. Its message is the answer; the program then ends with
// status 1. A fatal message can only come from the platform plug-in while
// the application object is being made.
QtMessageHandler qtHandler = nullptr;

void endWhenNoPlatform(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    qtHandler(type, context, text);
    if (type == QtFatalMsg) {
        std::fflush(nullptr);
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    ui::prepareProcessStart();
    qtHandler = qInstallMessageHandler(endWhenNoPlatform);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    // Ties the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.gazoraschet.Gazoraschet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GAZ_VERSION));
    ui::installQtTranslation(app);
    return ui::runProgram(app);
}
