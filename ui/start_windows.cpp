#include "ui/start_platform.h"

namespace ui {

// A Windows GUI program starts with no standard streams and its messages go
// to the debugger; there is no session bus; the decimal separator comes
// from the user's regional settings through Qt. Nothing is left to set up.
void prepareProcessStart() {}

} // namespace ui
