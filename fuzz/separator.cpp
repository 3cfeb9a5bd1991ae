// CalculateSeparator through the recording fake with arbitrary field texts
// (input format: fuzz_support.h, splitFields). The whole log must be the
// one that the method gives, faults included: the reads in the method's
// order, Label31, the warning checks, seven section messages each before
// its label (message texts and captions as the formulas in the method's
// association give them), the sum and the margin; or, from the first
// value that cannot be computed on, "-" in every caption still to come
// and exactly one fault message, word for word, as the last step. No caption or message
// shows "inf" or "nan", the typed texts stay as they were, and Label29
// ends visible exactly when some length or diameter is 0 or less (once
// the run got past the checks) or a completed run's margin is negative.
// A second run, after a main-line run on the same state, must give the
// same log again.
#include "calc/calculations.h"
#include "expected_run.h"
#include "fuzz_support.h"
#include "tests/recording_port.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

namespace fault = calc::fault;

constexpr double lamda = 0.05;

struct Outcome {
    explicit Outcome(fuzz::ExpectedRun r) : run(std::move(r)) {}
    fuzz::ExpectedRun run;
    bool pastChecks = false;  // every length, diameter and the first speed was read
    bool anyNotPositive = false;
    bool completed = false;
    double margin = 0;
    std::string lastMessage;
};

std::string key(const char *label) { return std::string("Form1.") + label; }

// A section's message, then its label.
void announce(Outcome &o, const char *text, double loss, double speed, const char *label)
{
    o.lastMessage = std::string(text) + calc::NumberToSignedText(loss) + " СКОРОСТЬ =" + calc::NumberToSignedText(speed);
    o.run.message(o.lastMessage);
    o.run.rounded(key(label), loss);
}


// Pipe formula: lamda * (L / D) * (v^2 / 2) * 9.81, in the method's four steps.
// A fault blames a diameter of 0, then a diameter so small that L / D does
// not fit, then the values as a whole.
bool pipe(Outcome &o, int n, double L, double D, double v, double &loss)
{
    const double a = L / D;
    const double b = lamda * a;
    const double e = ((v * v) / 2) * 9.81;
    loss = b * e;
    return o.run.computed({a, b, e, loss}, [&] {
        const std::string why = D == 0              ? fault::diameterZero(n)
                                : !std::isfinite(a) ? fault::diameterTooSmallForLength(n)
                                                    : std::string(fault::kSeparatorOverflow);
        return fault::notComputed(fault::sectionLoss(n), why);
    });
}

double area(double D) { return (3.14 * (D * D)) / 4; }

// The fault of a diffuser or confuser section n, between the rows n - 1 and
// n: the first of the two rows, its own first, whose diameter is 0, or whose
// area is 0 or too large; else the values as a whole.
struct Rows {
    int n;
    const double *D;
    std::string operator()() const
    {
        for (int r : {n, n - 1}) {
            const double a = area(D[r]);
            const auto cause = D[r] == 0          ? fault::diameterZero
                               : a == 0           ? fault::areaZero
                               : !std::isfinite(a) ? fault::areaTooLarge
                                                   : nullptr;
            if (cause) return fault::notComputed(fault::sectionLoss(n), cause(r));
        }
        return fault::notComputed(fault::sectionLoss(n), fault::kSeparatorOverflow);
    }
};

// Diffuser (with n) and confuser (without) formulas for area ratio r.
bool cone(Outcome &o, const Rows &rows, bool diffuser, double r, double A, double v, double &loss)
{
    const double s = std::sin(A / 180);
    const double k = s * 8;
    const double m = 1 - 1 / (r * r);
    const double p = lamda / k;
    const double q = p * m;
    if (!diffuser) {
        loss = (q * (v * v)) / 19.62;
        return o.run.computed({r, s, k, m, p, q, loss}, rows);
    }
    const double n = s * ((1 - 1 / r) * (1 - 1 / r));
    const double t = q + n;
    loss = (t * (v * v)) / 19.62;
    return o.run.computed({r, s, k, m, n, p, q, t, loss}, rows);
}

Outcome model(const fuzz::FieldInput &input)
{
    Outcome o(fuzz::ExpectedRun(input, {"Form3.Label31", key("Label18"), key("Label19"), key("Label20"),
                                        key("Label21"), key("Label22"), key("Label23"), key("Label27"),
                                        key("Label9"), key("Label25")}));
    auto &run = o.run;
    run.warning(false);
    double L[8] = {}, D[8] = {};
    for (int n = 1; n <= 7; ++n) {
        const auto v = run.read("Text" + std::to_string(n), fault::lengthField(n));
        if (!v) return o;
        L[n] = *v;
    }
    for (int n = 1; n <= 7; ++n) {
        const auto v = run.read("Text" + std::to_string(10 + n), fault::diameterField(n));
        if (!v) return o;
        D[n] = *v;
        if (n == 4) run.rounded("Form3.Label31", D[4]);
    }
    const auto first = run.read("Text9", fault::speedField(1));
    if (!first) return o;
    const double v1 = *first;
    o.pastChecks = true;
    bool diameterWarn = false, lengthWarn = false;
    for (int n = 1; n <= 7; ++n) {
        diameterWarn = diameterWarn || D[n] <= 0;
        lengthWarn = lengthWarn || L[n] <= 0;
    }
    o.anyNotPositive = diameterWarn || lengthWarn;
    if (diameterWarn) run.warning(true);
    if (lengthWarn) run.warning(true);

    double loss[8] = {};
    if (!pipe(o, 1, L[1], D[1], v1, loss[1])) return o;
    announce(o, "УЧАСТОК 1 ТРУБА СОПРОТИВЛЕНИЕ = ", loss[1], v1, "Label18");

    const double f1 = area(D[1]), f2 = area(D[2]);
    if (!run.computed({f1, f2}, Rows{2, D})) return o;
    const auto v2 = run.read("Text18", fault::speedField(2));
    if (!v2) return o;
    if (!cone(o, Rows{2, D}, true, f1 / f2, 75.36, v1, loss[2])) return o;  // the row-1 speed
    announce(o, "УЧАСТОК 2 ДИФФУЗОР = ", loss[2], *v2, "Label19");

    const auto v3 = run.read("Text19", fault::speedField(3));
    if (!v3) return o;
    if (!pipe(o, 3, L[3], D[3], *v3, loss[3])) return o;
    announce(o, "УЧАСТОК 3 ТРУБА СОПРОТИВЛЕНИЕ = ", loss[3], *v3, "Label20");

    const auto v4 = run.read("Text20", fault::speedField(4));
    if (!v4) return o;
    const double F3 = area(D[3]), f4 = area(D[4]);
    if (!run.computed({F3, f4}, Rows{4, D})) return o;
    if (!cone(o, Rows{4, D}, false, F3 / f4, 37.68, *v4, loss[4])) return o;
    announce(o, "УЧАСТОК 4 КОНФУЗОР СОПРОТИВЛЕНИЕ = ", loss[4], *v4, "Label21");

    const double f5 = area(D[5]);
    if (!run.computed({f5}, Rows{5, D})) return o;
    const auto v5 = run.read("Text21", fault::speedField(5));
    if (!v5) return o;
    if (!cone(o, Rows{5, D}, true, f4 / f5, 37.68, *v5, loss[5])) return o;
    announce(o, "УЧАСТОК 5 ДИФФУЗОР = ", loss[5], *v5, "Label22");

    const auto v6 = run.read("Text22", fault::speedField(6));
    if (!v6) return o;
    const double F6 = area(D[6]);
    if (!run.computed({F6}, Rows{6, D})) return o;
    if (!cone(o, Rows{6, D}, false, f5 / F6, 37.68, *v6, loss[6])) return o;
    announce(o, "УЧАСТОК 6 КОНФУЗОР СОПРОТИВЛЕНИЕ = ", loss[6], *v6, "Label23");

    const auto v7 = run.read("Text24", fault::speedField(7));
    if (!v7) return o;
    if (!pipe(o, 7, L[7], D[7], *v7, loss[7])) return o;
    announce(o, "УЧАСТОК 7 СЕПАРАЦИОННЫЙ КАНАЛ = ", loss[7], *v7, "Label27");

    const double sum = loss[1] + loss[2] + loss[3] + loss[4] + loss[5] + loss[6] + loss[7];
    if (!run.computed({sum}, [] { return fault::notComputed(fault::kSeparatorSum, fault::kSeparatorOverflow); }))
        return o;
    run.rounded(key("Label9"), sum);
    const double margin = 452 - sum;
    if (!run.computed({margin}, [] { return fault::notComputed(fault::kMargin, fault::kSeparatorOverflow); }))
        return o;
    run.rounded(key("Label25"), margin);
    if (margin < 0) run.warning(true);
    o.completed = true;
    o.margin = margin;
    run.finish();
    return o;
}

void checkRun(test::RecordingPort &port, calc::CalculationState &state, const fuzz::FieldInput &input,
              const char *which)
{
    const Outcome want = model(input);
    port.clearLog();
    calc::CalculateSeparator(state, port);
    fuzz::compareLogs(port.log, want.run, input, which);
    fuzz::checkNoInfOrNan(port);
    PROPERTY(!fuzz::showsInfOrNan(state.PISHEM), fuzz::quoted(state.PISHEM));
    PROPERTY(port.fields == input.fields, std::string(which) + ": a typed text changed\n" + fuzz::describe(input));

    // The warning rule, from the field values alone.
    const bool warn = want.pastChecks && (want.anyNotPositive || (want.completed && want.margin < 0));
    PROPERTY(port.warningVisible() == warn, std::string(which) + ": Label29 " +
                                                (port.warningVisible() ? "visible" : "hidden") + "\n" +
                                                fuzz::describe(input));
    if (want.completed) {
        PROPERTY(port.messages().size() == 7, std::string(which) + ": not seven section messages");
        PROPERTY(state.PISHEM == want.lastMessage, "PISHEM " + fuzz::quoted(state.PISHEM));
        PROPERTY(state.zapas == want.margin, "zapas " + fuzz::show(state.zapas));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::runTwice(data, size, checkRun, calc::CalculateMainLine, "run after a main-line run");
    return 0;
}
