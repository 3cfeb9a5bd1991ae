// The input screen's controls: one row each, in the order they are made.
// Later rows stand above earlier ones; the labels are then lowered beneath
// every other control (form1.cpp).
#pragma once

#include "ui/control_table.h"

namespace ui::form1 {

enum class Look {
    TopCaption,     // the captions of the two top fields
    Caption,        // the grid's row names and the section losses
    FramedValue,    // the pressure margin
    Header,
    FramedHeader,
    Warning,
    TopField,
    GridField,
    Scheme,         // the separator drawing
    BigButton,
    RunButton,      // "Расчет основной схемы": a smaller caption
    ExitButton,
};

inline constexpr ControlRow<Look> kControls[] = {
    {"Label8", {480, 240, 3135, 375}, "Скорость входящего потока", Look::TopCaption},
    {"Label10", {480, 1200, 3135, 375}, "Плотность", Look::TopCaption},
    {"Label1", {3960, 3480, 615, 375}, "L1", Look::Caption},
    {"Label2", {3960, 3960, 615, 375}, "L2", Look::Caption},
    {"Label3", {3960, 4440, 615, 375}, "L3", Look::Caption},
    {"Label4", {3960, 4920, 615, 375}, "L4", Look::Caption},
    {"Label5", {3960, 5400, 615, 375}, "L5", Look::Caption},
    {"Label6", {3960, 5880, 615, 375}, "L6", Look::Caption},
    {"Label7", {3960, 6360, 615, 375}, "L7", Look::Caption},
    {"Label11", {5640, 3480, 615, 375}, "D1", Look::Caption},
    {"Label12", {5640, 3960, 615, 375}, "D2", Look::Caption},
    {"Label13", {5640, 4440, 615, 375}, "D3", Look::Caption},
    {"Label14", {5640, 4920, 615, 375}, "D4", Look::Caption},
    {"Label15", {5640, 5400, 615, 375}, "D5", Look::Caption},
    {"Label16", {5640, 5880, 615, 375}, "D6", Look::Caption},
    {"Label17", {5640, 6360, 615, 375}, "D7", Look::Caption},
    {"Label18", {120, 7320, 1215, 375}, "1", Look::Caption, nullptr, "Потери участка 1"},
    {"Label19", {1440, 7320, 1215, 375}, "2", Look::Caption, nullptr, "Потери участка 2"},
    {"Label20", {2760, 7320, 1215, 375}, "3", Look::Caption, nullptr, "Потери участка 3"},
    {"Label21", {4080, 7320, 1215, 375}, "4", Look::Caption, nullptr, "Потери участка 4"},
    {"Label22", {5400, 7320, 1215, 375}, "5", Look::Caption, nullptr, "Потери участка 5"},
    {"Label23", {6720, 7320, 1215, 375}, "6", Look::Caption, nullptr, "Потери участка 6"},
    {"Label27", {4320, 8280, 1215, 375}, "7", Look::Caption, nullptr, "Потери участка 7"},
    {"Label9", {8160, 7320, 1215, 375}, "-", Look::Caption, nullptr, "Сумма"},
    {"Label25", {9480, 5760, 1215, 375}, "452", Look::FramedValue, nullptr, "Запас по давлению"},
    {"Label24", {120, 6960, 5535, 255}, "СОПРОТИВЛЕНИЯ ПО УЧАСТКАМ СЕПАРАТОРА", Look::Header},
    {"Label26", {120, 7920, 5535, 255}, "СЕПАРАЦИОННЫЙ КАНАЛ", Look::Header},
    {"Label28", {7680, 6840, 1935, 375}, "СУММА", Look::Header},
    {"Label30", {8400, 5280, 3375, 375}, "ЗАПАС ПО ДАВЛЕНИЮ", Look::FramedHeader},
    // The warning, over the grid; hidden until a run shows it.
    {"Label29", {120, 2880, 11775, 3855}, "НЕ ПРОХОДИТ !", Look::Warning},

    // The default texts, exactly as the engineers have always found them
    // (with the commas and the trailing point). Fields have no caption of
    // their own; the value labels show bare numbers.
    {"Text8", {3720, 240, 735, 375}, "8.0", Look::TopField, "Скорость входящего потока"},
    {"Text10", {3720, 1200, 735, 375}, "1,36", Look::TopField, "Плотность"},
    // The grid: row n is separator section n, its top at 3480 + 480 (n - 1).
    {"Text1", {4800, 3480, 735, 375}, "1.0", Look::GridField, "Длина участка 1"},
    {"Text11", {6480, 3480, 735, 375}, "1.25", Look::GridField, "Диаметр участка 1"},
    {"Text9", {7320, 3480, 735, 375}, "21.", Look::GridField, "Скорость участка 1"},
    {"Text2", {4800, 3960, 735, 375}, "4.6", Look::GridField, "Длина участка 2"},
    {"Text12", {6480, 3960, 735, 375}, "2.9", Look::GridField, "Диаметр участка 2"},
    {"Text18", {7320, 3960, 735, 375}, "8", Look::GridField, "Скорость участка 2"},
    {"Text3", {4800, 4440, 735, 375}, "1", Look::GridField, "Длина участка 3"},
    {"Text13", {6480, 4440, 735, 375}, "2.9", Look::GridField, "Диаметр участка 3"},
    {"Text19", {7320, 4440, 735, 375}, "8", Look::GridField, "Скорость участка 3"},
    {"Text4", {4800, 4920, 735, 375}, "5,7", Look::GridField, "Длина участка 4"},
    {"Text14", {6480, 4920, 735, 375}, "0.6", Look::GridField, "Диаметр участка 4"},
    {"Text20", {7320, 4920, 735, 375}, "80", Look::GridField, "Скорость участка 4"},
    {"Text5", {4800, 5400, 735, 375}, "1,0", Look::GridField, "Длина участка 5"},
    {"Text15", {6480, 5400, 735, 375}, "1.0", Look::GridField, "Диаметр участка 5"},
    {"Text21", {7320, 5400, 735, 375}, "60", Look::GridField, "Скорость участка 5"},
    {"Text6", {4800, 5880, 735, 375}, "1.0", Look::GridField, "Длина участка 6"},
    {"Text16", {6480, 5880, 735, 375}, "0.38", Look::GridField, "Диаметр участка 6"},
    {"Text22", {7320, 5880, 735, 375}, "80", Look::GridField, "Скорость участка 6"},
    {"Text7", {4800, 6360, 735, 375}, "0.25", Look::GridField, "Длина участка 7"},
    {"Text17", {6480, 6360, 735, 375}, "0.38", Look::GridField, "Диаметр участка 7"},
    {"Text24", {7320, 6360, 735, 375}, "20", Look::GridField, "Скорость участка 7"},

    {"Picture1", {4920, 0, 5775, 2775}, "", Look::Scheme, "Схема сепаратора",
     "Сепаратор сбоку: семь участков подряд, диаметры D1–D7 и длины L1–L7, "
     "надпись «ПРОВЕРЬТЕ ИСХОДНЫЕ ДАННЫЕ»."},
    {"Command3", {240, 3480, 3495, 1400}, "Основная схема", Look::BigButton},
    {"Command1", {240, 5040, 3525, 1400}, "Расчет основной схемы", Look::RunButton},
    {"Command4", {8400, 3480, 3400, 1400}, "Расчет сепаратора", Look::BigButton},
    {"Command2", {9120, 7800, 2655, 615}, "Выход", Look::ExitButton},
};

} // namespace ui::form1
