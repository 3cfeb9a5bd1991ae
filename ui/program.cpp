#include "ui/program.h"

#include "ui/screen_flow.h"

#include <QApplication>

namespace ui {

int runProgram(QApplication &app)
{
    // Hidden screens still exist; only the flow decides that the program ends.
    app.setQuitOnLastWindowClosed(false);
    ScreenFlow flow;
    QObject::connect(&flow, &ScreenFlow::ended, &app, [] { QCoreApplication::exit(0); });
    flow.start();
    return app.exec();
}

} // namespace ui
