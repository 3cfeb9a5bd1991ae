// The screens as the bench finds and clicks them: window titles, and the
// places of the buttons it presses, taken from the screens' own control
// tables so that a moved button moves the click with it.
#pragma once

#include "ui/control_table.h"
#include "ui/form1_controls.h"
#include "ui/form3_controls.h"

#include <string_view>

namespace bench {

inline constexpr const char *kResultsTitle = "РЕЗУЛЬТАТЫ РАСЧЕТА";
inline constexpr const char *kInputTitle = "РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ";
inline constexpr const char *kSchemeTitle = "Основная схема";
inline constexpr const char *kMessageTitle = "ГАЗОРАСЧЕТ";

// A button's centre in client pixels.
struct ButtonPlace {
    ui::PixelRect rect;

    constexpr int x() const { return rect.left + rect.width / 2; }
    constexpr int y() const { return rect.top + rect.height / 2; }
};

template <class Look, std::size_t n>
constexpr ButtonPlace placeOf(const ui::ControlRow<Look> (&table)[n], std::string_view name)
{
    return {ui::rowOf(table, name).place.pixels()};
}

// "Закрыть" (Command1) on the results screen.
inline constexpr ButtonPlace kClose = placeOf(ui::form3::kControls, "Command1");
// "Основная схема" (Command3), "Расчет основной схемы" (Command1) and
// "Расчет сепаратора" (Command4) on the input screen.
inline constexpr ButtonPlace kScheme = placeOf(ui::form1::kControls, "Command3");
inline constexpr ButtonPlace kMainLine = placeOf(ui::form1::kControls, "Command1");
inline constexpr ButtonPlace kSeparator = placeOf(ui::form1::kControls, "Command4");

} // namespace bench
