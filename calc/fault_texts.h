// The sentences of the message that stops a run, each written here once.
//
// A value that cannot be computed stops a calculation with one message:
// kStopped, then one reason, built from a sentence below. The reason names
// what failed as the user knows it (the field's caption, the section's
// number) and, where one can be told, the cause. The calculations build
// every reason from these pieces, and so do the fuzz targets' models
// once they have decided which cause a run must report; the unit tests
// keep the whole texts as a user reads them.
#pragma once

#include <string>
#include <string_view>

namespace calc::fault {

// The first line of every fault message.
inline constexpr std::string_view kStopped = "Расчет остановлен.\n";

// The field names of the reasons. The main line's two fields go by their captions.
inline constexpr std::string_view kSpeedField = "Скорость входящего потока";
inline constexpr std::string_view kDensityField = "Плотность";

// "Длина участка 3": a quantity of one row (section) of the separator.
inline std::string ofSection(std::string_view what, int section)
{
    return std::string(what) + " участка " + std::to_string(section);
}
inline std::string lengthField(int row) { return ofSection("Длина", row); }
inline std::string diameterField(int row) { return ofSection("Диаметр", row); }
inline std::string speedField(int row) { return ofSection("Скорость", row); }

// What could not be computed, as the object of "Не удалось вычислить".
inline constexpr std::string_view kDynamicHead = "динамический напор";
inline constexpr std::string_view kTurnsLoss = "сопротивление поворотов 90 град";
inline constexpr std::string_view kMainLineSum = "сумму для основной магистрали";
inline constexpr std::string_view kSeparatorSum = "сумму сопротивлений";
inline constexpr std::string_view kMargin = "запас по давлению";
inline std::string sectionLoss(int section) { return ofSection("сопротивление", section); }

// Why: the causes a reason can give.
inline constexpr std::string_view kMainLineOverflow =
    "скорость или плотность слишком велики, результат не помещается в диапазон чисел";
inline constexpr std::string_view kSeparatorOverflow =
    "значения слишком велики, результат не помещается в диапазон чисел";
inline std::string diameterZero(int row)
{
    return ofSection("диаметр", row) + " равен нулю (деление на ноль)";
}
inline std::string diameterTooSmallForLength(int row)
{
    return ofSection("диаметр", row) +
           " слишком мал: отношение длины к диаметру не помещается в диапазон чисел";
}
inline std::string areaZero(int row)
{
    return ofSection("диаметр", row) + " слишком мал: площадь сечения равна нулю";
}
inline std::string areaTooLarge(int row)
{
    return ofSection("диаметр", row) + " слишком велик: площадь сечения не помещается в диапазон чисел";
}

// The two sentences of a reason.
inline std::string fieldTooLarge(std::string_view field)
{
    return "Число в поле «" + std::string(field) + "» слишком велико по модулю: оно не помещается в диапазон чисел.";
}
inline std::string notComputed(std::string_view what, std::string_view why)
{
    return "Не удалось вычислить " + std::string(what) + ": " + std::string(why) + ".";
}

} // namespace calc::fault
