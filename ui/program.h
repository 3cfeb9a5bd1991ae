// The program a user starts: the screen flow on the application's event loop.
#pragma once

class QApplication;

namespace ui {

// Shows the results screen and runs until the flow ends the program; 0 then.
int runProgram(QApplication &app);

} // namespace ui
