// ГАЗОРАСЧЕТ: resistance of the gas-extraction duct and its separator.
#include "ui/program.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Launchers and service wrappers may start the program with a standard
// stream closed. The next file opened would take its number, and Qt's first
// warning would be written into the X connection, which then hangs.
void openClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF && open("/dev/null", O_RDWR) != fd)
            std::_Exit(1);
}

// Without a session bus (su, ssh, a bare X session) the D-Bus library would
// start one of its own for the accessibility bridge; that bus outlives the
// program and writes ~/.dbus into the user's home. A user bus at its usual
// place is still found.
void keepSessionBusFromAutostart()
{
    const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat bus{};
    if (runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 &&
        S_ISSOCK(bus.st_mode))
        return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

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
    openClosedStandardStreams();
    keepSessionBusFromAutostart();
    qtHandler = qInstallMessageHandler(endWhenNoPlatform);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    // Ties the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.gazoraschet.Gazoraschet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GAZ_VERSION));
    return ui::runProgram(app);
}
