/*
 * Maps screen values to string literals, so returned views never dangle.
 */
#include "screen_port.h"

namespace calc {

std::string_view screenName(Screen screen)
{
    switch (screen) {
    case Screen::Form1: return "Form1";
    case Screen::Form2: return "Form2";
    case Screen::Form3: return "Form3";
    }
    // Reached only by a value that matches no enumerator.
    return "?";
}

} // namespace calc
