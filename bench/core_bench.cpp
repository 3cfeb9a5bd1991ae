// Speed of the number text rules against the standard conversions they are
// built on, and of one whole separator run through a port that answers at once.
//
// Each TextToNumber case carries the prefix that std::from_chars is given as
// its reference: the number TextToNumber reads, in the form from_chars takes.
// The pairs are checked to agree before anything is timed, so a reference
// never times easier work than the rule it is compared with.
#include "calc/calculations.h"
#include "calc/number_text.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <numbers>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct TextCase {
    std::string_view text;       // what a field holds
    std::string_view prefix;     // what from_chars reads for the same number
    std::chars_format format = std::chars_format::general;
};

// The input screen's default texts, in the order of its fields.
constexpr TextCase kDefaults[] = {
    {"8.0", "8.0"}, {"1,36", "1"},  {"1.0", "1.0"},   {"4.6", "4.6"},   {"1", "1"},
    {"5,7", "5"},   {"1,0", "1"},   {"1.0", "1.0"},   {"0.25", "0.25"}, {"1.25", "1.25"},
    {"2.9", "2.9"}, {"2.9", "2.9"}, {"0.6", "0.6"},   {"1.0", "1.0"},   {"0.38", "0.38"},
    {"0.38", "0.38"}, {"21.", "21."}, {"8", "8"},     {"8", "8"},       {"80", "80"},
    {"60", "60"},   {"80", "80"},   {"20", "20"},
};

// What users type besides: blanks inside, signs, a bare point, exponents with
// and without digits, words after the number, hexadecimal, no number at all,
// long digit strings, and magnitudes outside a double.
constexpr TextCase kAwkward[] = {
    {" 2 45 7", "2457"},
    {"\t8.0 \n", "8.0"},
    {"12 метров", "12"},
    {"+7.25", "7.25"},
    {"-3.5", "-3.5"},
    {".5", "0.5"},
    {"21.", "21."},
    {"1e2", "1e2"},
    {"1E", "1"},
    {"1,5E-05", "1"},
    {"2.5E+3", "2.5e3"},
    {"0.1234567890123456789", "0.1234567890123456789"},
    {"123456789012345678901234567890", "123456789012345678901234567890"},
    {"1E999", "1e999"},
    {"1E-999", "1e-999"},
    {"&H1F", "1F", std::chars_format::hex},
    {"скорость", ""},
    {"", ""},
};

double fromChars(const TextCase &c)
{
    double value = 0.0;
    const auto r = std::from_chars(c.prefix.data(), c.prefix.data() + c.prefix.size(), value, c.format);
    if (r.ec == std::errc::result_out_of_range) return 0.0;  // value then holds nothing useful
    return value;
}

// Out-of-range prefixes are left out of the agreement check: from_chars has
// no value for them, TextToNumber its own saturation.
void checkReferences(std::span<const TextCase> cases, const char *set)
{
    for (const TextCase &c : cases) {
        double value = 0.0;
        const auto r = std::from_chars(c.prefix.data(), c.prefix.data() + c.prefix.size(), value, c.format);
        if (r.ec == std::errc::result_out_of_range) continue;
        const double rule = calc::TextToNumber(c.text);
        if (rule != value) {
            std::fprintf(stderr, "%s: \"%.*s\" reads %.17g, its reference \"%.*s\" %.17g\n", set,
                         int(c.text.size()), c.text.data(), rule, int(c.prefix.size()),
                         c.prefix.data(), value);
            std::exit(1);
        }
    }
}

template <std::size_t N> void textToNumber(benchmark::State &state, const TextCase (&cases)[N])
{
    for (auto _ : state)
        for (const TextCase &c : cases) benchmark::DoNotOptimize(calc::TextToNumber(c.text));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * N);
}

template <std::size_t N> void fromCharsOn(benchmark::State &state, const TextCase (&cases)[N])
{
    for (auto _ : state)
        for (const TextCase &c : cases) benchmark::DoNotOptimize(fromChars(c));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * N);
}

void BM_TextToNumber_Defaults(benchmark::State &s) { textToNumber(s, kDefaults); }
void BM_FromChars_Defaults(benchmark::State &s) { fromCharsOn(s, kDefaults); }
void BM_TextToNumber_Awkward(benchmark::State &s) { textToNumber(s, kAwkward); }
void BM_FromChars_Awkward(benchmark::State &s) { fromCharsOn(s, kAwkward); }
BENCHMARK(BM_TextToNumber_Defaults);
BENCHMARK(BM_FromChars_Defaults);
BENCHMARK(BM_TextToNumber_Awkward);
BENCHMARK(BM_FromChars_Awkward);

// Values of the kinds the captions and messages show: whole, short and
// repeating fractions, small and large magnitudes in exponent form, signs.
const std::vector<double> &numbers()
{
    static const std::vector<double> values = {
        22000,   0.0256, 1.0 / 3, 452,    -3.5,    21,     0.05,   8,
        12.34,   -0.12,  1e15,    1.5e-5, 439.66,  3.0279, 1e-300, 6.02214076e23,
        0.0479,  2.9,    -452.75, 100,    0.125,   7.5e-4, 1234.5, std::numbers::pi,
    };
    return values;
}

// Times write over all the values, once per iteration.
template <class Write> void overNumbers(benchmark::State &state, Write write)
{
    for (auto _ : state)
        for (double x : numbers()) write(x);
    state.SetItemsProcessed(std::int64_t(state.iterations() * numbers().size()));
}

void BM_NumberToText(benchmark::State &state)
{
    overNumbers(state, [](double x) { benchmark::DoNotOptimize(calc::NumberToText(x, ",")); });
}

void BM_NumberToSignedText(benchmark::State &state)
{
    overNumbers(state, [](double x) { benchmark::DoNotOptimize(calc::NumberToSignedText(x)); });
}

// The reference: 15 significant digits into a buffer on the stack.
void BM_ToChars15(benchmark::State &state)
{
    std::array<char, 64> buffer{};
    overNumbers(state, [&buffer](double x) {
        auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::general, 15);
        benchmark::DoNotOptimize(r.ptr);
        benchmark::ClobberMemory();
    });
}

// The same, handed out as a std::string as the rules return their texts.
void BM_ToChars15_String(benchmark::State &state)
{
    std::array<char, 64> buffer{};
    overNumbers(state, [&buffer](double x) {
        auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::general, 15);
        benchmark::DoNotOptimize(std::string(buffer.data(), r.ptr));
    });
}

BENCHMARK(BM_NumberToText);
BENCHMARK(BM_NumberToSignedText);
BENCHMARK(BM_ToChars15);
BENCHMARK(BM_ToChars15_String);

// A port with the input screen's default texts that answers every call at
// once: the run's own cost, without widgets or message boxes.
class InstantPort final : public calc::ScreenPort {
public:
    std::string fieldText(calc::Screen, std::string_view field) override
    {
        for (const auto &[name, text] : kFields)
            if (name == field) return std::string(text);
        return {};
    }
    std::string caption(calc::Screen, std::string_view) override { return {}; }
    void setCaption(calc::Screen, std::string_view, std::string_view text) override
    {
        benchmark::DoNotOptimize(text.data());
    }
    void appendToCaption(calc::Screen, std::string_view, std::string_view text) override
    {
        benchmark::DoNotOptimize(text.data());
    }
    void setLabelVisible(calc::Screen, std::string_view, bool visible) override
    {
        benchmark::DoNotOptimize(visible);
    }
    void showMessage(std::string_view, std::string_view text) override
    {
        benchmark::DoNotOptimize(text.data());
    }
    void showScreen(calc::Screen) override {}
    void hideScreen(calc::Screen) override {}
    std::string decimalSeparator() override { return ","; }

private:
    static constexpr std::pair<std::string_view, std::string_view> kFields[] = {
        {"Text8", "8.0"},   {"Text10", "1,36"}, {"Text1", "1.0"},   {"Text11", "1.25"},
        {"Text9", "21."},   {"Text2", "4.6"},   {"Text12", "2.9"},  {"Text18", "8"},
        {"Text3", "1"},     {"Text13", "2.9"},  {"Text19", "8"},    {"Text4", "5,7"},
        {"Text14", "0.6"},  {"Text20", "80"},   {"Text5", "1,0"},   {"Text15", "1.0"},
        {"Text21", "60"},   {"Text6", "1.0"},   {"Text16", "0.38"}, {"Text22", "80"},
        {"Text7", "0.25"},  {"Text17", "0.38"}, {"Text24", "20"},
    };
};

void BM_CalculateSeparator(benchmark::State &state)
{
    InstantPort port;
    for (auto _ : state) {
        calc::CalculationState calculation;
        calc::CalculateSeparator(calculation, port);
        benchmark::DoNotOptimize(calculation.zapas);
    }
}
BENCHMARK(BM_CalculateSeparator)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each benchmark's time per iteration (the median
// when repeated) for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration ? r.repetitions <= 1 : r.aggregate_name == "median")
                m_ns[r.run_name.function_name] = r.GetAdjustedRealTime() * unitNs(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    double ns(const std::string &name) const
    {
        const auto it = m_ns.find(name);
        return it == m_ns.end() ? 0.0 : it->second;
    }

private:
    static double unitNs(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1.0;
        }
    }

    std::map<std::string, double> m_ns;
};

void ratio(const RatioReporter &r, const char *what, const char *rule, const char *reference,
           double guard)
{
    const double a = r.ns(rule), b = r.ns(reference);
    if (a <= 0 || b <= 0) return;
    std::printf("  %-44s %8.1f ns / %8.1f ns = %5.2f   guard  <= %.2f   %s\n", what, a, b, a / b, guard,
                a / b <= guard ? "within" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    checkReferences(kDefaults, "defaults");
    checkReferences(kAwkward, "awkward");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // A guard, not a goal: a click costs milliseconds, these rules nanoseconds.
    constexpr double guard = 3.0;
    std::printf("\nRatios (medians, whole set of texts or numbers per iteration)\n");
    ratio(reporter, "TextToNumber / from_chars, default texts", "BM_TextToNumber_Defaults",
          "BM_FromChars_Defaults", guard);
    ratio(reporter, "TextToNumber / from_chars, awkward texts", "BM_TextToNumber_Awkward",
          "BM_FromChars_Awkward", guard);
    ratio(reporter, "NumberToText / to_chars 15 digits", "BM_NumberToText", "BM_ToChars15", guard);
    ratio(reporter, "NumberToSignedText / to_chars 15 digits", "BM_NumberToSignedText", "BM_ToChars15", guard);
    ratio(reporter, "NumberToText / to_chars 15 digits + string", "BM_NumberToText", "BM_ToChars15_String", guard);
    if (const double us = reporter.ns("BM_CalculateSeparator") / 1e3; us > 0)
        std::printf("  %-44s %8.2f us                       target <  20      %s\n", "CalculateSeparator, whole run",
                    us, us < 20 ? "met" : "MISSED");
    return 0;
}
