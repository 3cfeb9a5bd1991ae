// The scheme screen's controls: one row each, in the order they are made
// (the buttons stand above the picture box), and the two lines drawn over
// the picture.
#pragma once

#include "ui/control_table.h"

namespace ui::form2 {

enum class Look { Plan, Button };

inline constexpr ControlRow<Look> kControls[] = {
    {"Picture1", {840, 120, 13455, 10455}, "", Look::Plan, "План установки",
     "План газоотборной установки: цеха с печами, газоход к газоочистной колонне, "
     "выходной газоход через дымосос к дымовой трубе."},
    {"Command1", {10560, 3720, 2535, 615}, "Закрыть", Look::Button},
    {"Command2", {10560, 4560, 2535, 615}, "ДЫМОСОС", Look::Button},
};

// End points in twips of the picture box's inner area; both seem to issue
// from the lower edge of "ДЫМОСОС".
struct LineRow {
    const char *name;
    int x1, y1, x2, y2;
};
inline constexpr LineRow kLine1{"Line1", 10680, 5040, 7200, 9240};   // to the exhauster
inline constexpr LineRow kLine2{"Line2", 10440, 4920, 4680, 6360};   // to the column's foot

} // namespace ui::form2
