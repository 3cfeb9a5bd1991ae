// The program's one kind of message: a modal box with a title, plain text
// and one OK button, standing over the screen that is visible, and the only
// thing the user can answer until it is dismissed.
#pragma once

#include <QString>

#include <initializer_list>
#include <memory>

class QStyle;

namespace ui {

class Screen;

class MessageBoxes {
public:
    MessageBoxes();
    ~MessageBoxes();

    // Shows the message over the first visible one of `screens` (over the
    // first of them if none is visible) and returns once it is dismissed.
    // Null screens do not exist yet.
    void show(std::initializer_list<Screen *> screens, const QString &title, const QString &text);

private:
    // The style of the boxes' button row; made on the first message.
    std::unique_ptr<QStyle> m_buttonRow;
};

} // namespace ui
