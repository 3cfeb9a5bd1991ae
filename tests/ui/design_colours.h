// The colours the screens are designed in, as a user sees them on the pixels:
// the expected values of the pixel checks, written once for all the tests.
#pragma once

#include <QColor>

namespace uitest {

inline const QColor kLightGreen(192, 255, 192);
inline const QColor kLightYellow(255, 255, 128);
inline const QColor kLightCyan(128, 255, 255);
inline const QColor kCyan(0, 255, 255);
inline const QColor kYellow(255, 255, 0);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 255, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kWhite(255, 255, 255);
inline const QColor kBlack(0, 0, 0);
// The classic 3-D edges of fields, picture boxes and buttons.
inline const QColor kGrey(128, 128, 128);
inline const QColor kLightGrey(227, 227, 227);

} // namespace uitest
