// The scheme screen: the installation plan with two lines and the exhauster
// toggle, the one piece of display state that belongs to the screen itself.
#pragma once

#include "ui/screen.h"

namespace ui {

class GraphicButton;
class PictureLine;

class Form2 : public Screen {
    Q_OBJECT
public:
    Form2();

    // "ДЫМОСОС": thin red line, green line shown, button green and disabled.
    void pressExhauster();
    // Between hiding this screen and showing the input screen. Leaves the red
    // line's width as it is and hides the green line.
    void resetExhauster();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    PictureLine *m_line1;
    PictureLine *m_line2;
    GraphicButton *m_exhauster;
};

} // namespace ui
