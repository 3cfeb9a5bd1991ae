// The screen flow: owns the three screens, brings each into being when it is
// first shown, wires every button to the calculation or the move it starts,
// and is the window through which the calculations reach the screens.
//
// Start: the results screen. Its "Закрыть" leads to the input screen (created
// then, with the calculation state); the input screen leads to the results
// screen (main-line calculation) and to the scheme screen, both of which lead
// back only to it; "Выход" or any window-frame close ends the program.
#pragma once

#include "calc/screen_port.h"

#include <QObject>

#include <memory>

namespace ui {

class Form1;
class Form2;
class Form3;
class Screen;
class MessageBoxes;
class StartUpWork;

class ScreenFlow : public QObject, public calc::ScreenPort {
    Q_OBJECT
public:
    explicit ScreenFlow(QObject *parent = nullptr);
    ~ScreenFlow() override;

    // The results screen comes into being and is shown; nothing is calculated.
    // What makes its first paint come sooner (ui/start_up.h) starts with the
    // flow itself.
    void start();

    // Null until the screen has been shown for the first time.
    Form1 *form1() const { return m_form1.get(); }
    Form2 *form2() const { return m_form2.get(); }
    Form3 *form3() const { return m_form3.get(); }
    Screen *screen(calc::Screen which) const;

    std::string fieldText(calc::Screen screen, std::string_view field) override;
    std::string caption(calc::Screen screen, std::string_view label) override;
    void setCaption(calc::Screen screen, std::string_view label, std::string_view text) override;
    void appendToCaption(calc::Screen screen, std::string_view label, std::string_view text) override;
    void setLabelVisible(calc::Screen screen, std::string_view label, bool visible) override;
    void showMessage(std::string_view title, std::string_view text) override;
    void showScreen(calc::Screen screen) override;
    void hideScreen(calc::Screen screen) override;
    std::string decimalSeparator() override;

signals:
    // Every screen is hidden and no further step runs; the event loop should stop.
    void ended();

private:
    Screen *bringIntoBeing(calc::Screen which);
    void closeResults();
    void closeScheme();
    void endProgram();

    std::unique_ptr<StartUpWork> m_startUp;
    std::unique_ptr<Form3> m_form3;
    std::unique_ptr<Form1> m_form1;
    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<MessageBoxes> m_messages;
    bool m_ended = false;
};

} // namespace ui
