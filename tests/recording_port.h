// A ScreenPort that logs every call, so a test can compare the whole
// sequence of steps of a run, and holds the fields and captions it saw.
#pragma once

#include "calc/screen_port.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test {

// The input screen's texts as a new user finds them.
std::map<std::string, std::string> defaultFieldTexts();

class RecordingPort : public calc::ScreenPort {
public:
    RecordingPort();

    std::string fieldText(calc::Screen screen, std::string_view field) override;
    std::string caption(calc::Screen screen, std::string_view label) override;
    void setCaption(calc::Screen screen, std::string_view label, std::string_view text) override;
    // Logged as the caption it makes, like setCaption.
    void appendToCaption(calc::Screen screen, std::string_view label, std::string_view text) override;
    void setLabelVisible(calc::Screen screen, std::string_view label, bool visible) override;
    void showMessage(std::string_view title, std::string_view text) override;
    void showScreen(calc::Screen screen) override;
    void hideScreen(calc::Screen screen) override;
    std::string decimalSeparator() override { return separator; }

    // "Form1.Label18" style keys.
    std::string captionOf(const std::string &key) const;
    bool warningVisible() const;
    std::vector<std::string> messages() const;
    void clearLog() { log.clear(); }

    std::map<std::string, std::string> fields;     // "Text8" -> text, all on Form1
    std::map<std::string, std::string> captions;   // "Form3.Label1" -> caption
    std::map<std::string, bool> visible;           // "Form1.Label29" -> visible
    std::vector<std::string> log;
    std::string separator = ",";
    // Called while a message box is "open", before it is dismissed.
    std::function<void(const std::string &text)> onMessage;
};

} // namespace test
