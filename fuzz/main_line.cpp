// CalculateMainLine through the recording fake with arbitrary field texts
// (input format: fuzz_support.h, splitFields). The whole log must be the
// one that the method gives, faults included: every caption exactly as the
// formulas in the method's association give it, or "-" from the failing step
// on, then exactly one fault message, word for word, as the last step. No
// caption shows "inf" or "nan", the typed texts stay as they were, the
// warning Label29 ends hidden. A second run, after a separator run on the same state, must
// give the same log again: the run depends on the field texts alone.
#include "calc/calculations.h"
#include "expected_run.h"
#include "fuzz_support.h"
#include "tests/recording_port.h"

#include <cstdint>

namespace {

namespace fault = calc::fault;

// The main-line method, step by step.
fuzz::ExpectedRun model(const fuzz::FieldInput &input, const std::string &banner)
{
    fuzz::ExpectedRun run(input,
                          {"Form3.Label1", "Form3.Label3", "Form3.Label4", "Form3.Label7", "Form3.Label8",
                           "Form3.Label12", "Form3.Label13", "Form3.Label16", "Form3.Label17", "Form3.Label20"},
                          banner);
    run.warning(false);
    run.step("hide Form1");
    run.step("show Form3");
    const auto speed = run.read("Text8", std::string(fault::kSpeedField));
    if (!speed) return run;
    const double v = *speed;
    run.caption("Form3.Label1", calc::NumberToSignedText(v));
    const double lamda = 0.0256;  // 0.303 / (log10(22000) - 0.9)^2 to 4 places, whatever the fields
    run.number("Form3.Label3", 22000);
    run.number("Form3.Label4", lamda);
    const auto density = run.read("Text10", std::string(fault::kDensityField));
    if (!density) return run;
    const double RO = *density;
    const double head = (v * v) / 2;
    // Whatever step of the main line overflows, the inputs to blame are the two fields.
    const auto overflow = [](std::string what) {
        return [what] { return fault::notComputed(what, fault::kMainLineOverflow); };
    };

    const double P = ((v * v) * RO) / 2;
    if (!run.computed({P}, overflow(std::string(fault::kDynamicHead)))) return run;
    run.number("Form3.Label7", P);
    const double DH1 = ((lamda * (35.0 / 1.25)) * head) * RO;
    if (!run.computed({DH1}, overflow(fault::sectionLoss(1)))) return run;
    run.number("Form3.Label8", DH1);
    const double DH2 = ((lamda * (55.0 / 1.25)) * head) * RO;
    if (!run.computed({DH2}, overflow(fault::sectionLoss(2)))) return run;
    run.number("Form3.Label12", DH2);
    const double DH3 = ((lamda * (28.0 / 1.25)) * head) * RO;
    if (!run.computed({DH3}, overflow(fault::sectionLoss(3)))) return run;
    run.number("Form3.Label13", DH3);
    const double turns = (((2 * lamda) * (2 / 1.25)) * head) * RO;
    if (!run.computed({turns}, overflow(std::string(fault::kTurnsLoss)))) return run;
    run.number("Form3.Label16", turns);
    const double sum = ((DH1 + DH2) + DH3) + turns;
    if (!run.computed({sum}, overflow(std::string(fault::kMainLineSum)))) return run;
    run.number("Form3.Label17", sum);
    const double margin = 452 - sum;
    if (!run.computed({margin}, overflow(std::string(fault::kMargin)))) return run;
    run.number("Form3.Label20", margin);
    run.finish();
    return run;
}

void checkRun(test::RecordingPort &port, calc::CalculationState &state, const fuzz::FieldInput &input,
              const char *which)
{
    const std::string banner = port.captionOf(fuzz::kBannerKey);
    const fuzz::ExpectedRun want = model(input, banner);
    port.clearLog();
    calc::CalculateMainLine(state, port);
    fuzz::compareLogs(port.log, want, input, which);
    fuzz::checkNoInfOrNan(port);
    PROPERTY(port.fields == input.fields, std::string(which) + ": a typed text changed\n" + fuzz::describe(input));
    PROPERTY(!port.warningVisible(), std::string(which) + ": the main line leaves Label29 visible");
    PROPERTY(port.captionOf(fuzz::kBannerKey).rfind(banner, 0) == 0, "the banner lost text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::runTwice(data, size, checkRun, calc::CalculateSeparator, "run after a separator run");
    return 0;
}
