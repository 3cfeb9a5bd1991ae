// The three screens are top-level windows, and a screen reader should say so
// (AT-SPI role "frame") when one comes to the front. Qt gives a plain widget
// that is a window the role of a filler; message boxes keep their own role.
#pragma once

namespace ui {

// Makes every screen announce itself as a window. Idempotent; call it before
// the first screen is made.
void announceScreensAsWindows();

} // namespace ui
