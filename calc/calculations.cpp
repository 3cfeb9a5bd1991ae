// The main-line and separator calculations and the scheme opening.
//
// Every formula keeps the association of the method's hand calculation:
// a reordered sum or product changes the last of the 15 digits a caption
// shows, and engineers compare those digits with their own.
#include "calculations.h"

#include "number_text.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

namespace calc {

namespace {

double sq(double x) { return x * x; }

// Captions a run writes, in the order it writes them. When a step fails,
// every caption not yet written shows "-", so no stale or partial value
// passes for a result of this run.
struct Target {
    Screen screen;
    std::string_view label;
};

constexpr std::string_view kBannerUnit = " м/с Дымосос ДН-19";
constexpr std::string_view kBanner = "Label1";

class Run {
public:
    Run(ScreenPort &screens, std::initializer_list<Target> targets)
        : m_screens(screens), m_targets(targets)
    {
    }

    ScreenPort &screens() { return m_screens; }

    // The field's number, or nothing (after the fault message) when it does
    // not fit in a double.
    std::optional<double> read(std::string_view field, std::string_view fieldName)
    {
        const double value = TextToNumber(m_screens.fieldText(Screen::Form1, field));
        if (std::isfinite(value)) return value;
        fail("Число в поле «" + std::string(fieldName) +
             "» слишком велико по модулю: оно не помещается в диапазон чисел.");
        return std::nullopt;
    }

    void write(std::string_view label, std::string_view text)
    {
        while (m_next < m_targets.size() && m_targets[m_next].label != label) ++m_next;
        if (m_next == m_targets.size()) return;
        const Target &target = m_targets[m_next++];
        if (target.screen == Screen::Form3 && target.label == kBanner)
            appendToBanner(text);
        else
            m_screens.setCaption(target.screen, target.label, text);
    }

    void writeNumber(std::string_view label, double value)
    {
        write(label, NumberToText(value, m_screens.decimalSeparator()));
    }

    void writeRounded(std::string_view label, double value)
    {
        writeNumber(label, RoundHalfEven(value, 2));
    }

    // Stops the run: the captions still to come show "-", then one message.
    void fail(const std::string &reason)
    {
        for (; m_next < m_targets.size(); ++m_next) {
            const Target &target = m_targets[m_next];
            if (target.screen == Screen::Form3 && target.label == kBanner)
                appendToBanner("-");
            else
                m_screens.setCaption(target.screen, target.label, "-");
        }
        m_screens.showMessage(kAppTitle, "Расчет остановлен.\n" + reason);
    }

    void failCompute(std::string_view what, std::string_view why)
    {
        fail("Не удалось вычислить " + std::string(what) + ": " + std::string(why) + ".");
    }

private:
    void appendToBanner(std::string_view number)
    {
        m_screens.setCaption(Screen::Form3, kBanner,
                             m_screens.caption(Screen::Form3, kBanner) + "  " + std::string(number) +
                                 std::string(kBannerUnit));
    }

    ScreenPort &m_screens;
    std::vector<Target> m_targets;
    std::size_t m_next = 0;
};

// ---- main line ----

constexpr std::string_view kMainOverflow =
    "скорость или плотность слишком велики, результат не помещается в диапазон чисел";

} // namespace

void CalculateMainLine(CalculationState &st, ScreenPort &screens)
{
    Run run(screens, {{Screen::Form3, "Label1"},  {Screen::Form3, "Label3"},  {Screen::Form3, "Label4"},
                      {Screen::Form3, "Label7"},  {Screen::Form3, "Label8"},  {Screen::Form3, "Label12"},
                      {Screen::Form3, "Label13"}, {Screen::Form3, "Label16"}, {Screen::Form3, "Label17"},
                      {Screen::Form3, "Label20"}});

    screens.setLabelVisible(Screen::Form1, "Label29", false);
    screens.hideScreen(Screen::Form1);
    screens.showScreen(Screen::Form3);

    const auto speed = run.read("Text8", "Скорость входящего потока");
    if (!speed) return;
    st.skorost = *speed;
    run.write("Label1", NumberToSignedText(st.skorost));

    st.Re = 22000;
    // Two natural logarithms, as in the method, not log10: they may differ in the last bit.
    st.log10Re = std::log(st.Re.value()) / std::log(10.0);
    st.lamda = 0.303 / sq(st.log10Re - 0.9);
    st.lamda = RoundHalfEven(st.lamda, 4);
    run.writeNumber("Label3", st.Re);
    run.writeNumber("Label4", st.lamda);

    const auto density = run.read("Text10", "Плотность");
    if (!density) return;
    st.RO = *density;

    // Each value is checked before it is stored: an overflow stops the run there.
    auto take = [&](GeneralNumber &target, double value, std::string_view label,
                    std::string_view what) {
        if (!std::isfinite(value)) {
            run.failCompute(what, kMainOverflow);
            return false;
        }
        target = value;
        run.writeNumber(label, value);
        return true;
    };

    const double v = st.skorost;
    if (!take(st.P_DINAM, (sq(v) * st.RO) / 2, "Label7", "динамический напор")) return;

    st.L1 = 35;
    st.D1 = 1.25;
    if (!take(st.DH1, ((st.lamda * (st.L1 / st.D1)) * (sq(v) / 2)) * st.RO, "Label8",
              "сопротивление участка 1"))
        return;

    st.L2 = 55;
    st.D2 = 1.25;
    if (!take(st.DH2, ((st.lamda * (st.L2 / st.D2)) * (sq(v) / 2)) * st.RO, "Label12",
              "сопротивление участка 2"))
        return;

    st.L3 = 28;
    st.D3 = 1.25;
    GeneralNumber dh3;
    if (!take(dh3, ((st.lamda * (st.L3 / st.D3)) * (sq(v) / 2)) * st.RO, "Label13",
              "сопротивление участка 3"))
        return;
    st.DH3 = dh3;

    if (!take(st.DHUGOL, (((2 * st.lamda) * (2 / st.D3)) * (sq(v) / 2)) * st.RO, "Label16",
              "сопротивление поворотов 90 град"))
        return;

    if (!take(st.SUMMA_DH, ((st.DH1 + st.DH2) + st.DH3) + st.DHUGOL, "Label17",
              "сумму для основной магистрали"))
        return;

    st.DHDN19 = 452;
    GeneralNumber margin;
    if (!take(margin, st.DHDN19 - st.SUMMA_DH, "Label20", "запас по давлению")) return;
    st.zapas = margin;
}

namespace {

// ---- separator ----

std::string rowText(std::string_view what, int row)
{
    return std::string(what) + " участка " + static_cast<char>('0' + row);
}

// Section losses: each intermediate is checked, and a failure names its
// cause from the inputs of the failing section.
struct Loss {
    double value = 0;
    bool ok = true;
};

Loss checked(std::initializer_list<double> steps, double value)
{
    for (double step : steps)
        if (!std::isfinite(step)) return {0, false};
    return {value, std::isfinite(value)};
}

Loss pipe(double lamda, double L, double D, double v)
{
    const double a = L / D;
    const double b = lamda * a;
    const double e = (sq(v) / 2) * 9.81;  // 9.81 multiplies here
    return checked({a, b, e}, b * e);
}

struct Cone {
    double s, k, m, p, q;
};

Cone coneTerms(double lamda, double r, double A)
{
    Cone c{};
    c.s = std::sin(A / 180);  // the quotient is taken as an angle in radians
    c.k = c.s * 8;
    c.m = 1 - 1 / sq(r);
    c.p = lamda / c.k;
    c.q = c.p * c.m;
    return c;
}

Loss diffuser(double lamda, double r, double A, double v)
{
    const Cone c = coneTerms(lamda, r, A);
    const double n = c.s * sq(1 - 1 / r);
    const double t = c.q + n;
    return checked({r, c.m, c.q, n, t}, (t * sq(v)) / 19.62);
}

Loss confuser(double lamda, double r, double A, double v)
{
    const Cone c = coneTerms(lamda, r, A);
    return checked({r, c.m, c.q}, (c.q * sq(v)) / 19.62);
}

double area(double D) { return (3.14 * sq(D)) / 4; }

constexpr std::string_view kSeparatorOverflow =
    "значения слишком велики, результат не помещается в диапазон чисел";

std::string pipeCause(double L, double D, int row)
{
    if (D == 0) return rowText("диаметр", row) + " равен нулю (деление на ноль)";
    // Only a diameter below 1 can make the quotient of a finite length overflow.
    if (!std::isfinite(L / D))
        return rowText("диаметр", row) +
               " слишком мал: отношение длины к диаметру не помещается в диапазон чисел";
    return std::string(kSeparatorOverflow);
}

// Why a diffuser or confuser between rows prevRow and row failed.
std::string coneCause(double prevD, double prevArea, int prevRow, double D, double ownArea, int row)
{
    for (auto [d, a, n] : {std::tuple{D, ownArea, row}, std::tuple{prevD, prevArea, prevRow}}) {
        if (d == 0) return rowText("диаметр", n) + " равен нулю (деление на ноль)";
        if (a == 0) return rowText("диаметр", n) + " слишком мал: площадь сечения равна нулю";
        if (!std::isfinite(a))
            return rowText("диаметр", n) + " слишком велик: площадь сечения не помещается в диапазон чисел";
    }
    return std::string(kSeparatorOverflow);
}

} // namespace

void CalculateSeparator(CalculationState &st, ScreenPort &screens)
{
    Run run(screens, {{Screen::Form3, "Label31"}, {Screen::Form1, "Label18"}, {Screen::Form1, "Label19"},
                      {Screen::Form1, "Label20"}, {Screen::Form1, "Label21"}, {Screen::Form1, "Label22"},
                      {Screen::Form1, "Label23"}, {Screen::Form1, "Label27"}, {Screen::Form1, "Label9"},
                      {Screen::Form1, "Label25"}});

    screens.setLabelVisible(Screen::Form1, "Label29", false);

    double L[8] = {};
    double D[8] = {};
    static constexpr std::string_view kLengthFields[8] = {"", "Text1", "Text2", "Text3", "Text4",
                                                          "Text5", "Text6", "Text7"};
    static constexpr std::string_view kDiameterFields[8] = {"", "Text11", "Text12", "Text13", "Text14",
                                                            "Text15", "Text16", "Text17"};
    auto readInto = [&](double &target, std::string_view field, std::string_view what, int row) {
        const auto value = run.read(field, rowText(what, row));
        if (value) target = *value;
        return value.has_value();
    };

    for (int row = 1; row <= 7; ++row)
        if (!readInto(L[row], kLengthFields[row], "Длина", row)) return;
    st.L1 = L[1], st.L2 = L[2], st.L3 = L[3], st.L4 = L[4], st.L5 = L[5], st.L6 = L[6], st.L7 = L[7];
    for (int row = 1; row <= 4; ++row)
        if (!readInto(D[row], kDiameterFields[row], "Диаметр", row)) return;
    st.D1 = D[1], st.D2 = D[2], st.D3 = D[3], st.D4 = D[4];

    run.writeRounded("Label31", st.D4);

    for (int row = 5; row <= 7; ++row)
        if (!readInto(D[row], kDiameterFields[row], "Диаметр", row)) return;
    st.D5 = D[5], st.D6 = D[6], st.D7 = D[7];
    double speed = 0;
    if (!readInto(speed, "Text9", "Скорость", 1)) return;
    st.skor_1 = speed;

    bool warn = false;
    for (int row = 1; row <= 7; ++row) warn = warn || D[row] <= 0;
    if (warn) screens.setLabelVisible(Screen::Form1, "Label29", true);
    warn = false;
    for (int row = 1; row <= 7; ++row) warn = warn || L[row] <= 0;
    if (warn) screens.setLabelVisible(Screen::Form1, "Label29", true);

    st.lamda = 0.05;

    // Message first, label after the box is dismissed.
    auto announce = [&](std::string_view text, double loss, double messageSpeed, std::string_view label) {
        st.PISHEM = std::string(text) + NumberToSignedText(loss) + " СКОРОСТЬ =" +
                    NumberToSignedText(messageSpeed);
        screens.showMessage(kAppTitle, st.PISHEM);
        run.writeRounded(label, loss);
    };
    auto lost = [&](const Loss &loss, int row, const std::string &cause) {
        if (loss.ok) return false;
        run.failCompute(rowText("сопротивление", row), cause);
        return true;
    };
    auto areaOf = [&](GeneralNumber &target, int row) {
        const double a = area(D[row]);
        if (std::isfinite(a)) target = a;
        return a;
    };
    // An area too large for a double stops the section where it is computed.
    auto areasFail = [&](int prevRow, double prevArea, int row, double ownArea) {
        if (std::isfinite(prevArea) && std::isfinite(ownArea)) return false;
        return lost({0, false}, row, coneCause(D[prevRow], prevArea, prevRow, D[row], ownArea, row));
    };

    // Section 1: straight pipe.
    Loss loss = pipe(st.lamda, st.L1, st.D1, st.skor_1);
    if (lost(loss, 1, pipeCause(L[1], D[1], 1))) return;
    st.dhs1 = loss.value;
    announce("УЧАСТОК 1 ТРУБА СОПРОТИВЛЕНИЕ = ", st.dhs1, st.skor_1, "Label18");

    // Section 2: diffuser, its loss taken with the speed of row 1.
    const double a1 = areaOf(st.f1, 1);
    const double a2 = areaOf(st.f2, 2);
    if (areasFail(1, a1, 2, a2)) return;
    if (!readInto(speed, "Text18", "Скорость", 2)) return;
    st.skor_2 = speed;
    loss = diffuser(st.lamda, a1 / a2, 75.36, st.skor_1);
    if (lost(loss, 2, coneCause(D[1], a1, 1, D[2], a2, 2))) return;
    st.dhs2 = loss.value;
    announce("УЧАСТОК 2 ДИФФУЗОР = ", st.dhs2, st.skor_2, "Label19");

    // Section 3: straight pipe.
    if (!readInto(speed, "Text19", "Скорость", 3)) return;
    st.skor_3 = speed;
    loss = pipe(st.lamda, st.L3, st.D3, st.skor_3);
    if (lost(loss, 3, pipeCause(L[3], D[3], 3))) return;
    st.dhs3 = loss.value;
    announce("УЧАСТОК 3 ТРУБА СОПРОТИВЛЕНИЕ = ", st.dhs3, st.skor_3, "Label20");

    // Section 4: confuser.
    if (!readInto(speed, "Text20", "Скорость", 4)) return;
    st.skor_4 = speed;
    const double a3 = areaOf(st.F3, 3);
    const double a4 = areaOf(st.f4, 4);
    if (areasFail(3, a3, 4, a4)) return;
    loss = confuser(st.lamda, a3 / a4, 37.68, st.skor_4);
    if (lost(loss, 4, coneCause(D[3], a3, 3, D[4], a4, 4))) return;
    st.dhs4 = loss.value;
    announce("УЧАСТОК 4 КОНФУЗОР СОПРОТИВЛЕНИЕ = ", st.dhs4, st.skor_4, "Label21");

    // Section 5: diffuser.
    const double a5 = areaOf(st.f5, 5);
    if (areasFail(4, a4, 5, a5)) return;
    if (!readInto(speed, "Text21", "Скорость", 5)) return;
    st.skor_5 = speed;
    loss = diffuser(st.lamda, a4 / a5, 37.68, st.skor_5);
    if (lost(loss, 5, coneCause(D[4], a4, 4, D[5], a5, 5))) return;
    st.dhs5 = loss.value;
    announce("УЧАСТОК 5 ДИФФУЗОР = ", st.dhs5, st.skor_5, "Label22");

    // Section 6: confuser.
    if (!readInto(speed, "Text22", "Скорость", 6)) return;
    st.skor_6 = speed;
    const double a6 = areaOf(st.F6, 6);
    if (areasFail(5, a5, 6, a6)) return;
    loss = confuser(st.lamda, a5 / a6, 37.68, st.skor_6);
    if (lost(loss, 6, coneCause(D[5], a5, 5, D[6], a6, 6))) return;
    st.dhs6 = loss.value;
    announce("УЧАСТОК 6 КОНФУЗОР СОПРОТИВЛЕНИЕ = ", st.dhs6, st.skor_6, "Label23");

    // Section 7: separation channel, a pipe.
    if (!readInto(st.skor_7, "Text24", "Скорость", 7)) return;
    loss = pipe(st.lamda, st.L7, st.D7, st.skor_7);
    if (lost(loss, 7, pipeCause(L[7], D[7], 7))) return;
    st.dhs7 = loss.value;
    announce("УЧАСТОК 7 СЕПАРАЦИОННЫЙ КАНАЛ = ", st.dhs7, st.skor_7, "Label27");

    st.DHDN19 = 452;
    const double sum = st.dhs1 + st.dhs2 + st.dhs3 + st.dhs4 + st.dhs5 + st.dhs6 + st.dhs7;
    if (!std::isfinite(sum)) {
        run.failCompute("сумму сопротивлений", kSeparatorOverflow);
        return;
    }
    st.sum_delta = sum;
    run.writeRounded("Label9", st.sum_delta);

    const double margin = st.DHDN19 - st.sum_delta;
    if (!std::isfinite(margin)) {
        run.failCompute("запас по давлению", kSeparatorOverflow);
        return;
    }
    st.zapas = margin;
    run.writeRounded("Label25", st.zapas);

    if (st.zapas < 0) screens.setLabelVisible(Screen::Form1, "Label29", true);
}

void OpenScheme(const CalculationState &st, ScreenPort &screens)
{
    screens.setCaption(Screen::Form3, kBanner,
                       screens.caption(Screen::Form3, kBanner) + "  " + NumberToSignedText(st.skorost));
    screens.hideScreen(Screen::Form1);
    screens.showScreen(Screen::Form2);
}

} // namespace calc
