// The results screen's controls: one row each, in the order they are made.
// Later rows stand above earlier ones: the picture box and the button lie
// above every label.
#pragma once

#include "ui/control_table.h"

namespace ui::form3 {

enum class Look {
    Banner,      // a header whose caption grows without limit
    Header,
    RowTitle,
    ValueSlot,
    Chart,
    CloseButton,
};

inline constexpr ControlRow<Look> kControls[] = {
    {"Label1", {240, 240, 13335, 495}, "Программа в разработке !Расчет при скорости потока ",
     Look::Banner},
    // Its left end lies outside the window.
    {"Label10", {-360, 2520, 8295, 375}, "Сопротивления основной магистрали", Look::Header},
    {"Label21", {0, 5880, 7935, 855},
     "Сопротивления сепаратора (расчитываются по температуре выхода", Look::Header},
    {"Label2", {0, 1080, 4455, 375}, "Число Рейнольдса", Look::RowTitle},
    {"Label5", {0, 1560, 4455, 375}, "коэф. сопротивления", Look::RowTitle},
    {"Label6", {0, 2040, 4455, 375}, "Динамический напор", Look::RowTitle},
    {"Label9", {0, 3000, 4455, 375}, "Участок 1", Look::RowTitle},
    {"Label11", {0, 3480, 4455, 375}, "Участок 2", Look::RowTitle},
    {"Label14", {0, 3960, 4455, 375}, "Участок 3", Look::RowTitle},
    {"Label15", {0, 4440, 4455, 375}, "Повороты 90 град", Look::RowTitle},
    {"Label18", {0, 4920, 4455, 375}, "Сумма для основной магистрали", Look::RowTitle},
    {"Label19", {0, 5400, 4455, 375}, "Запас по давлению", Look::RowTitle},
    {"Label22", {0, 6840, 4455, 375}, "Участок 1(прямолинейный)", Look::RowTitle},
    {"Label25", {0, 7320, 4455, 375}, "Участок 2(Диффузор)", Look::RowTitle},
    {"Label28", {0, 7800, 4455, 375}, "Участок 3(прямолинейный)", Look::RowTitle},
    {"Label29", {0, 8280, 4455, 375}, "Участок 4(конфузор)", Look::RowTitle},
    // Placeholders until a calculation writes them; the separator slots keep theirs.
    {"Label3", {4680, 1080, 3975, 375}, "Re", Look::ValueSlot},
    {"Label4", {4680, 1560, 3975, 375}, "lamda", Look::ValueSlot},
    {"Label7", {4680, 2040, 3975, 375}, "напор", Look::ValueSlot},
    {"Label8", {4680, 3000, 1500, 375}, "1", Look::ValueSlot},
    {"Label12", {4680, 3480, 1500, 375}, "2", Look::ValueSlot},
    {"Label13", {4680, 3960, 1500, 375}, "3", Look::ValueSlot},
    {"Label16", {4680, 4440, 1500, 375}, "4", Look::ValueSlot},
    {"Label17", {4680, 4920, 1500, 375}, "сум", Look::ValueSlot},
    {"Label20", {4680, 5400, 1500, 375}, "zapas", Look::ValueSlot},
    {"Label23", {4680, 6840, 1500, 375}, "DHS1", Look::ValueSlot},
    {"Label24", {4680, 7320, 1500, 375}, "DHS2", Look::ValueSlot},
    {"Label26", {6360, 7320, 1500, 375}, "DHS2_сопло", Look::ValueSlot},
    {"Label27", {4680, 7800, 1500, 375}, "DHS3", Look::ValueSlot},
    {"Label30", {4680, 8280, 1500, 375}, "DHS4", Look::ValueSlot},
    // No row title beside it to describe it.
    {"Label31", {9240, 7800, 1500, 375}, "L31", Look::ValueSlot, nullptr, "Диаметр участка 4"},
    {"Picture1", {7920, 840, 7335, 6855}, "", Look::Chart,
     "Аэродинамическая характеристика дымососа",
     "График давления и мощности дымососа по расходу при 600, 750 и 1000 об/мин: "
     "кривые для углов направляющего аппарата от 0 до 70 градусов и линии КПД."},
    {"Command1", {9600, 8400, 2535, 615}, "Закрыть", Look::CloseButton},
};

} // namespace ui::form3
