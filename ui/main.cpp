// ГАЗОРАСЧЕТ: resistance of the gas-extraction duct and its separator.
#include "ui/program.h"
#include "ui/qt_translation.h"
#include "ui/start_platform.h"
#include "ui/start_up.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// With no display to connect to, Qt says why on stderr and aborts, leaving
// a core dump. Its message is the answer; the program then ends with
// status 1. A fatal message can only come from the platform plug-in while
// the application object is being made. Every message is also shown to the
// start-up checks, which learn from Qt's warnings whether its own threads
// started.
QtMessageHandler qtHandler = nullptr;
bool makingApplication = true;

void watchQtMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    qtHandler(type, context, text);
    ui::noteQtMessage(text);
    if (type == QtFatalMsg && makingApplication) {
        std::fflush(nullptr);
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::string why = ui::prepareProcessStart(); !why.empty()) {
        std::fprintf(stderr, "gazoraschet: cannot start: %s\n", why.c_str());
        return 1;
    }
    qtHandler = qInstallMessageHandler(watchQtMessages);
    QApplication app(argc, argv);
    makingApplication = false;
    // Ties the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.gazoraschet.Gazoraschet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GAZ_VERSION));
    ui::installQtTranslation(app);
    return ui::runProgram(app);
}
