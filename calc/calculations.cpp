// The main-line and separator calculations and the scheme opening.
//
// Every formula keeps the association of the method's hand calculation:
// a reordered sum or product changes the last of the 15 digits a caption
// shows, and engineers compare those digits with their own.
#include "calculations.h"

#include "fault_texts.h"
#include "number_text.h"

#include <cassert>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <tuple>

namespace calc {

namespace {

double sq(double x) { return x * x; }

// A label that a run writes: one slot of a screen, in the run's order.
struct CaptionSlot {
    Screen screen;
    std::string_view label;
};

constexpr std::string_view kBanner = "Label1";
constexpr std::string_view kBannerUnit = " м/с Дымосос ДН-19";

// The captions of a main-line run in the order it writes them, with the
// quantity each shows.
constexpr CaptionSlot kMainLineCaptions[] = {
    {Screen::Form3, kBanner},    // skorost, appended to the banner
    {Screen::Form3, "Label3"},   // Re
    {Screen::Form3, "Label4"},   // lamda
    {Screen::Form3, "Label7"},   // P_DINAM
    {Screen::Form3, "Label8"},   // DH1
    {Screen::Form3, "Label12"},  // DH2
    {Screen::Form3, "Label13"},  // DH3
    {Screen::Form3, "Label16"},  // DHUGOL
    {Screen::Form3, "Label17"},  // SUMMA_DH
    {Screen::Form3, "Label20"},  // zapas
};

// The captions of a separator run in the order it writes them.
constexpr CaptionSlot kSeparatorCaptions[] = {
    {Screen::Form3, "Label31"},  // D4
    {Screen::Form1, "Label18"},  // dhs1
    {Screen::Form1, "Label19"},  // dhs2
    {Screen::Form1, "Label20"},  // dhs3
    {Screen::Form1, "Label21"},  // dhs4
    {Screen::Form1, "Label22"},  // dhs5
    {Screen::Form1, "Label23"},  // dhs6
    {Screen::Form1, "Label27"},  // dhs7
    {Screen::Form1, "Label9"},   // sum_delta
    {Screen::Form1, "Label25"},  // zapas
};

// How a calculation shows its numbers: the main line in full, the separator
// rounded to 2 places.
enum class Shown { InFull, ToTwoPlaces };

// One run of a calculation. Its captions are written in the order of its
// table, each write taking the next one, so that none is skipped or written
// out of turn. When a step fails, every caption not yet written shows "-",
// so no stale or partial value passes for a result of this run.
class Run {
public:
    Run(ScreenPort &screens, std::span<const CaptionSlot> captions, Shown shown)
        : m_screens(screens), m_captions(captions), m_shown(shown)
    {
    }

    // The field's number, or nothing (after the fault message) when it does
    // not fit in a double.
    std::optional<double> read(std::string_view field, std::string_view fieldName)
    {
        const double value = TextToNumber(m_screens.fieldText(Screen::Form1, field));
        if (std::isfinite(value)) return value;
        fail(fault::fieldTooLarge(fieldName));
        return std::nullopt;
    }

    // Writes text into the next caption of the table. A write past its end
    // is a fault of the run's code: caught in debug builds, dropped in
    // release rather than read past the table.
    void write(std::string_view text)
    {
        assert(m_next < m_captions.size() && "a run writes no more captions than its table holds");
        if (m_next < m_captions.size())
            put(m_captions[m_next++], text);
    }

    void writeNumber(double value)
    {
        if (m_shown == Shown::ToTwoPlaces) value = RoundHalfEven(value, 2);
        write(NumberToText(value, m_screens.decimalSeparator()));
    }

    // Stores value and shows it in the next caption; a value outside the
    // range of a double stops the run instead, saying what it was and why.
    template <class Quantity>
    bool store(Quantity &target, double value, std::string_view what, std::string_view why)
    {
        if (!std::isfinite(value)) {
            failCompute(what, why);
            return false;
        }
        target = value;
        writeNumber(value);
        return true;
    }

    // Stops the run: the captions still to come show "-", then one message.
    void fail(const std::string &reason)
    {
        while (m_next < m_captions.size()) put(m_captions[m_next++], "-");
        m_screens.showMessage(kAppTitle, std::string(fault::kStopped) + reason);
    }

    void failCompute(std::string_view what, std::string_view why)
    {
        fail(fault::notComputed(what, why));
    }

private:
    void put(const CaptionSlot &caption, std::string_view text)
    {
        if (caption.screen == Screen::Form3 && caption.label == kBanner)
            m_screens.appendToCaption(Screen::Form3, kBanner,
                                      "  " + std::string(text) + std::string(kBannerUnit));
        else
            m_screens.setCaption(caption.screen, caption.label, text);
    }

    ScreenPort &m_screens;
    std::span<const CaptionSlot> m_captions;
    Shown m_shown;
    std::size_t m_next = 0;
};

} // namespace

void CalculateMainLine(CalculationState &st, ScreenPort &screens)
{
    Run run(screens, kMainLineCaptions, Shown::InFull);

    screens.setLabelVisible(Screen::Form1, "Label29", false);
    screens.hideScreen(Screen::Form1);
    screens.showScreen(Screen::Form3);

    const auto speed = run.read("Text8", fault::kSpeedField);
    if (!speed) return;
    st.skorost = *speed;
    run.write(NumberToSignedText(st.skorost));

    st.Re = 22000;
    // Two natural logarithms, as in the method, not log10: they may differ in the last bit.
    st.log10Re = std::log(st.Re.value()) / std::log(10.0);
    st.lamda = 0.303 / sq(st.log10Re - 0.9);
    st.lamda = RoundHalfEven(st.lamda, 4);
    run.writeNumber(st.Re);
    run.writeNumber(st.lamda);

    const auto density = run.read("Text10", fault::kDensityField);
    if (!density) return;
    st.RO = *density;

    // Each value is checked before it is stored: an overflow stops the run there.
    auto take = [&](auto &target, double value, std::string_view what) {
        return run.store(target, value, what, fault::kMainLineOverflow);
    };

    const double v = st.skorost;
    if (!take(st.P_DINAM, (sq(v) * st.RO) / 2, fault::kDynamicHead)) return;

    st.L1 = 35;
    st.D1 = 1.25;
    if (!take(st.DH1, ((st.lamda * (st.L1 / st.D1)) * (sq(v) / 2)) * st.RO, fault::sectionLoss(1)))
        return;

    st.L2 = 55;
    st.D2 = 1.25;
    if (!take(st.DH2, ((st.lamda * (st.L2 / st.D2)) * (sq(v) / 2)) * st.RO, fault::sectionLoss(2)))
        return;

    st.L3 = 28;
    st.D3 = 1.25;
    if (!take(st.DH3, ((st.lamda * (st.L3 / st.D3)) * (sq(v) / 2)) * st.RO, fault::sectionLoss(3)))
        return;

    if (!take(st.DHUGOL, (((2 * st.lamda) * (2 / st.D3)) * (sq(v) / 2)) * st.RO,
              fault::kTurnsLoss))
        return;

    if (!take(st.SUMMA_DH, ((st.DH1 + st.DH2) + st.DH3) + st.DHUGOL, fault::kMainLineSum))
        return;

    st.DHDN19 = 452;
    take(st.zapas, st.DHDN19 - st.SUMMA_DH, fault::kMargin);
}

namespace {

// The separator's rows, one a section, numbered as on the input screen (row 0
// is not used): the length, diameter and speed fields, and the message that
// announces the section's loss.
struct Row {
    std::string_view length, diameter, speed, message;
};
constexpr Row kRows[kSeparatorSections + 1] = {
    {},
    {"Text1", "Text11", "Text9", "УЧАСТОК 1 ТРУБА СОПРОТИВЛЕНИЕ = "},
    {"Text2", "Text12", "Text18", "УЧАСТОК 2 ДИФФУЗОР = "},
    {"Text3", "Text13", "Text19", "УЧАСТОК 3 ТРУБА СОПРОТИВЛЕНИЕ = "},
    {"Text4", "Text14", "Text20", "УЧАСТОК 4 КОНФУЗОР СОПРОТИВЛЕНИЕ = "},
    {"Text5", "Text15", "Text21", "УЧАСТОК 5 ДИФФУЗОР = "},
    {"Text6", "Text16", "Text22", "УЧАСТОК 6 КОНФУЗОР СОПРОТИВЛЕНИЕ = "},
    {"Text7", "Text17", "Text24", "УЧАСТОК 7 СЕПАРАЦИОННЫЙ КАНАЛ = "},
};

// A section's loss, or (ok false) that a step of it left the range of a
// double. A pipe fails through its own diameter; a diffuser or confuser
// (fromAreas) through the areas of its row and of the row before.
struct Loss {
    double value = 0;
    bool ok = true;
    bool fromAreas = false;
};

Loss checked(std::initializer_list<double> steps, double value, bool fromAreas)
{
    for (double step : steps)
        if (!std::isfinite(step)) return {0, false, fromAreas};
    return {value, std::isfinite(value), fromAreas};
}

Loss pipe(double lamda, double L, double D, double v)
{
    const double a = L / D;
    const double b = lamda * a;
    const double e = (sq(v) / 2) * 9.81;  // 9.81 multiplies here
    return checked({a, b, e}, b * e, false);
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
    return checked({r, c.m, c.q, n, t}, (t * sq(v)) / 19.62, true);
}

Loss confuser(double lamda, double r, double A, double v)
{
    const Cone c = coneTerms(lamda, r, A);
    return checked({r, c.m, c.q}, (c.q * sq(v)) / 19.62, true);
}

double area(double D) { return (3.14 * sq(D)) / 4; }

std::string pipeCause(double L, double D, int row)
{
    if (D == 0) return fault::diameterZero(row);
    // Only a diameter below 1 can make the quotient of a finite length overflow.
    if (!std::isfinite(L / D)) return fault::diameterTooSmallForLength(row);
    return std::string(fault::kSeparatorOverflow);
}

// Why a diffuser or confuser between rows prevRow and row failed.
std::string coneCause(double prevD, double prevArea, int prevRow, double D, double ownArea, int row)
{
    for (auto [d, a, n] : {std::tuple{D, ownArea, row}, std::tuple{prevD, prevArea, prevRow}}) {
        if (d == 0) return fault::diameterZero(n);
        if (a == 0) return fault::areaZero(n);
        if (!std::isfinite(a)) return fault::areaTooLarge(n);
    }
    return std::string(fault::kSeparatorOverflow);
}

} // namespace

void CalculateSeparator(CalculationState &st, ScreenPort &screens)
{
    Run run(screens, kSeparatorCaptions, Shown::ToTwoPlaces);

    screens.setLabelVisible(Screen::Form1, "Label29", false);

    // By row, as kRows: lengths, diameters and the flow areas of rows 1 to 6.
    constexpr int kLast = kSeparatorSections;
    double L[kLast + 1] = {};
    double D[kLast + 1] = {};
    double A[kLast + 1] = {};
    auto readInto = [&](auto &target, std::string_view field, const std::string &fieldName) {
        const auto value = run.read(field, fieldName);
        if (value) target = *value;
        return value.has_value();
    };
    auto readSpeed = [&](auto &target, int row) {
        return readInto(target, kRows[row].speed, fault::speedField(row));
    };

    for (int row = 1; row <= kLast; ++row)
        if (!readInto(L[row], kRows[row].length, fault::lengthField(row))) return;
    st.L1 = L[1], st.L2 = L[2], st.L3 = L[3], st.L4 = L[4], st.L5 = L[5], st.L6 = L[6], st.L7 = L[7];
    for (int row = 1; row <= 4; ++row)
        if (!readInto(D[row], kRows[row].diameter, fault::diameterField(row))) return;
    st.D1 = D[1], st.D2 = D[2], st.D3 = D[3], st.D4 = D[4];

    run.writeNumber(st.D4);

    for (int row = 5; row <= kLast; ++row)
        if (!readInto(D[row], kRows[row].diameter, fault::diameterField(row))) return;
    st.D5 = D[5], st.D6 = D[6], st.D7 = D[7];
    if (!readSpeed(st.skor_1, 1)) return;

    bool warn = false;
    for (int row = 1; row <= kLast; ++row) warn = warn || D[row] <= 0;
    if (warn) screens.setLabelVisible(Screen::Form1, "Label29", true);
    warn = false;
    for (int row = 1; row <= kLast; ++row) warn = warn || L[row] <= 0;
    if (warn) screens.setLabelVisible(Screen::Form1, "Label29", true);

    st.lamda = 0.05;

    // A row's flow area, kept in the state where it fits in a double.
    auto areaOf = [&](GeneralNumber &target, int row) {
        A[row] = area(D[row]);
        if (std::isfinite(A[row])) target = A[row];
    };
    auto coneCauseAt = [&](int row) { return coneCause(D[row - 1], A[row - 1], row - 1, D[row], A[row], row); };
    // An area too large for a double stops the section that needs it.
    auto areasFit = [&](int row) {
        if (std::isfinite(A[row - 1]) && std::isfinite(A[row])) return true;
        run.failCompute(fault::sectionLoss(row), coneCauseAt(row));
        return false;
    };
    // The end every section shares: a loss that could not be computed stops
    // the run with its cause; otherwise the loss is stored, shown in the
    // section's message and, once the box is dismissed, written.
    auto announce = [&](auto &target, int row, const Loss &loss, double messageSpeed) {
        if (!loss.ok) {
            run.failCompute(fault::sectionLoss(row),
                            loss.fromAreas ? coneCauseAt(row) : pipeCause(L[row], D[row], row));
            return false;
        }
        target = loss.value;
        st.PISHEM = std::string(kRows[row].message) + NumberToSignedText(target) + " СКОРОСТЬ =" +
                    NumberToSignedText(messageSpeed);
        screens.showMessage(kAppTitle, st.PISHEM);
        run.writeNumber(target);
        return true;
    };

    // Section 1: straight pipe.
    if (!announce(st.dhs1, 1, pipe(st.lamda, st.L1, st.D1, st.skor_1), st.skor_1)) return;

    // Section 2: diffuser, its loss taken with the speed of row 1.
    areaOf(st.f1, 1);
    areaOf(st.f2, 2);
    if (!areasFit(2) || !readSpeed(st.skor_2, 2)) return;
    if (!announce(st.dhs2, 2, diffuser(st.lamda, A[1] / A[2], 75.36, st.skor_1), st.skor_2)) return;

    // Section 3: straight pipe.
    if (!readSpeed(st.skor_3, 3)) return;
    if (!announce(st.dhs3, 3, pipe(st.lamda, st.L3, st.D3, st.skor_3), st.skor_3)) return;

    // Section 4: confuser.
    if (!readSpeed(st.skor_4, 4)) return;
    areaOf(st.F3, 3);
    areaOf(st.f4, 4);
    if (!areasFit(4)) return;
    if (!announce(st.dhs4, 4, confuser(st.lamda, A[3] / A[4], 37.68, st.skor_4), st.skor_4)) return;

    // Section 5: diffuser.
    areaOf(st.f5, 5);
    if (!areasFit(5) || !readSpeed(st.skor_5, 5)) return;
    if (!announce(st.dhs5, 5, diffuser(st.lamda, A[4] / A[5], 37.68, st.skor_5), st.skor_5)) return;

    // Section 6: confuser.
    if (!readSpeed(st.skor_6, 6)) return;
    areaOf(st.F6, 6);
    if (!areasFit(6)) return;
    if (!announce(st.dhs6, 6, confuser(st.lamda, A[5] / A[6], 37.68, st.skor_6), st.skor_6)) return;

    // Section 7: separation channel, a pipe.
    if (!readSpeed(st.skor_7, 7)) return;
    if (!announce(st.dhs7, 7, pipe(st.lamda, st.L7, st.D7, st.skor_7), st.skor_7)) return;

    st.DHDN19 = 452;
    if (!run.store(st.sum_delta, st.dhs1 + st.dhs2 + st.dhs3 + st.dhs4 + st.dhs5 + st.dhs6 + st.dhs7,
                   fault::kSeparatorSum, fault::kSeparatorOverflow))
        return;
    if (!run.store(st.zapas, st.DHDN19 - st.sum_delta, fault::kMargin, fault::kSeparatorOverflow)) return;

    if (st.zapas < 0) screens.setLabelVisible(Screen::Form1, "Label29", true);
}

void OpenScheme(const CalculationState &st, ScreenPort &screens)
{
    screens.appendToCaption(Screen::Form3, kBanner, "  " + NumberToSignedText(st.skorost));
    screens.hideScreen(Screen::Form1);
    screens.showScreen(Screen::Form2);
}

} // namespace calc
