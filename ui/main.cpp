// ГАЗОРАСЧЕТ: resistance of the gas-extraction duct and its separator.
#include "ui/program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Ties the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.gazoraschet.Gazoraschet"));
    return ui::runProgram(app);
}
