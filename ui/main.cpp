// ГАЗОРАСЧЕТ: resistance of the gas-extraction duct and its separator.
#include "ui/program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return ui::runProgram(app);
}
