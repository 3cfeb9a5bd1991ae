// The results screen: the main-line results beside the exhauster chart.
// It shows what the calculations write into its labels and computes nothing.
#pragma once

#include "ui/screen.h"

namespace ui {

class Form3 : public Screen {
    Q_OBJECT
public:
    Form3();
};

} // namespace ui
