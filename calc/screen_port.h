// The one window onto the screens that the calculations get.
//
// The calculations never touch a widget: they read field texts, write
// captions, toggle the warning, show the modal section message and move
// between screens only through this interface. The Qt screens implement
// it; the tests implement it with a recording fake. Controls are
// addressed by screen and by their own names ("Text8", "Label29"); all
// texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace calc {

enum class Screen { Form1, Form2, Form3 };

// "Form1", "Form2", "Form3".
std::string_view screenName(Screen screen);

class ScreenPort {
public:
    virtual ~ScreenPort() = default;

    // Current text of a field, read at the moment the calculation reaches it.
    virtual std::string fieldText(Screen screen, std::string_view field) = 0;

    virtual std::string caption(Screen screen, std::string_view label) = 0;
    // Writing a caption never shows a hidden screen.
    virtual void setCaption(Screen screen, std::string_view label, std::string_view text) = 0;
    // The caption followed by the text, as if read and written back with it:
    // a caption that only grows (the banner) is never copied out whole.
    virtual void appendToCaption(Screen screen, std::string_view label, std::string_view text) = 0;

    // Only the input screen's warning Label29 is toggled this way.
    virtual void setLabelVisible(Screen screen, std::string_view label, bool visible) = 0;

    // Modal to the application, one OK button, no icon; returns when dismissed.
    virtual void showMessage(std::string_view title, std::string_view text) = 0;

    // Showing brings the screen into being the first time; both keep its contents.
    virtual void showScreen(Screen screen) = 0;
    virtual void hideScreen(Screen screen) = 0;

    // The user's regional decimal separator for captions (UTF-8, e.g. "," or ".").
    virtual std::string decimalSeparator() = 0;
};

} // namespace calc
