// The input screen: the fields of both calculations, their four buttons, the
// separator's results and the warning. It holds the one calculation state;
// what its buttons start is wired by the screen flow.
#pragma once

#include "ui/screen.h"

#include "calc/calculation_state.h"

namespace ui {

class Form1 : public Screen {
    Q_OBJECT
public:
    Form1();

    calc::CalculationState &state() { return m_state; }

private:
    calc::CalculationState m_state;
};

} // namespace ui
