#include "ui/program.h"

#include "ui/look.h"
#include "ui/screen_flow.h"
#include "ui/start_up.h"

#include <QApplication>

#include <cstdio>

namespace ui {

int runProgram(QApplication &app)
{
    // Hidden screens still exist; only the flow decides that the program ends.
    app.setQuitOnLastWindowClosed(false);
    // Whatever the screens do not give a font of their own (the message
    // boxes) uses the stand-in for the classic dialog font, so no other
    // font family has to be loaded.
    app.setFont(sansFont(8.25, false));
    if (const std::string why = whyCannotStart(); !why.empty()) {
        std::fprintf(stderr, "gazoraschet: %s\n", why.c_str());
        return 1;
    }
    ScreenFlow flow;
    QObject::connect(&flow, &ScreenFlow::ended, &app, [] { QCoreApplication::exit(0); });
    flow.start();
    return app.exec();
}

} // namespace ui
