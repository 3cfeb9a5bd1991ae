// The log that a calculation run must leave in test::RecordingPort, built
// step by step from the method of each calculation and from what a fault
// does: a value that cannot be computed stops the run at that step,
// every caption the run had still to write shows "-", and one message
// titled "ГАЗОРАСЧЕТ", "Расчет остановлен.\n" and the reason, ends the log.
// The targets build it with their own copy of the formulas and decide on
// their own which field, row and cause a fault must name; the sentences
// that say so are the program's (calc/fault_texts.h). They compare the
// model with the log line by line, the fault message whole: a reason that
// names the wrong field, row or cause is a finding.
#pragma once

#include "calc/calculations.h"
#include "calc/fault_texts.h"
#include "calc/number_text.h"
#include "fuzz_support.h"
#include "tests/recording_port.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {

inline const std::string kTitle = "ГАЗОРАСЧЕТ";
inline const std::string kFaultStart = "message [" + kTitle + "] \"" + std::string(calc::fault::kStopped);
inline const std::string kBannerKey = "Form3.Label1";
inline const std::string kBannerUnit = " м/с Дымосос ДН-19";

class ExpectedRun {
public:
    // targets: every caption the run writes, in order ("Form1.Label18").
    ExpectedRun(const FieldInput &input, std::vector<std::string> targets, std::string banner = "")
        : m_input(input), m_targets(std::move(targets)), m_banner(std::move(banner))
    {
    }

    const std::vector<std::string> &lines() const { return m_lines; }

    void step(const std::string &line)
    {
        if (!m_stopped) m_lines.push_back(line);
    }

    // A field's number; a number too large for a double stops the run with
    // a message that names the field as the user knows it.
    std::optional<double> read(const std::string &field, const std::string &name)
    {
        if (m_stopped) return std::nullopt;
        step("read Form1." + field);
        const double v = calc::TextToNumber(m_input.fields.at(field));
        if (!std::isfinite(v)) {
            fault(calc::fault::fieldTooLarge(name));
            return std::nullopt;
        }
        return v;
    }

    // Stops the run when any of the quantities of a step is not finite;
    // reason() gives the fault message's reason, built only then.
    template <typename Reason>
    bool computed(std::initializer_list<double> quantities, Reason reason)
    {
        if (m_stopped) return false;
        for (double q : quantities)
            if (!std::isfinite(q)) {
                fault(reason());
                return false;
            }
        return true;
    }

    void caption(const std::string &key, const std::string &text)
    {
        if (m_stopped) return;
        PROPERTY(m_next < m_targets.size() && m_targets[m_next] == key, "the model writes " + key + " out of order");
        ++m_next;
        step("caption " + key + " = \"" + (key == kBannerKey ? banner(text) : text) + "\"");
    }

    void number(const std::string &key, double value)
    {
        caption(key, calc::NumberToText(value, m_input.separator));
    }

    void rounded(const std::string &key, double value)
    {
        number(key, calc::RoundHalfEven(value, 2));
    }

    void message(const std::string &text) { step("message [" + kTitle + "] \"" + text + "\""); }

    void warning(bool visible) { step(std::string("visible Form1.Label29 = ") + (visible ? "true" : "false")); }

    void finish() { m_stopped = true; }

private:
    std::string banner(const std::string &number) const { return m_banner + "  " + number + kBannerUnit; }

    void fault(const std::string &reason)
    {
        for (; m_next < m_targets.size(); ++m_next)
            step("caption " + m_targets[m_next] + " = \"" + (m_targets[m_next] == kBannerKey ? banner("-") : "-") + "\"");
        step(kFaultStart + reason + "\"");
        m_stopped = true;
    }

    const FieldInput &m_input;
    std::vector<std::string> m_targets;
    std::string m_banner;
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
    bool m_stopped = false;
};

inline std::string describe(const FieldInput &input)
{
    std::string out = "separator " + quoted(input.separator) + "\n";
    for (auto name : kFieldOrder) out += "  " + std::string(name) + " " + quoted(input.fields.at(std::string(name))) + "\n";
    return out;
}

// The log of a run against the model's, line by line.
inline void compareLogs(const std::vector<std::string> &got, const ExpectedRun &want, const FieldInput &input,
                        const char *run)
{
    const auto &lines = want.lines();
    const auto detail = [&](std::size_t at) {
        std::string out = std::string(run) + ": first difference at log line " + std::to_string(at) + "\n" +
                          describe(input) + "log:\n";
        for (std::size_t i = 0; i < got.size(); ++i) out += (i == at ? "> " : "  ") + quoted(got[i]) + "\n";
        out += "model:\n";
        for (std::size_t i = 0; i < lines.size(); ++i) out += (i == at ? "> " : "  ") + quoted(lines[i]) + "\n";
        return out;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PROPERTY(i < got.size(), detail(i));
        PROPERTY(got[i] == lines[i], detail(i));
    }
    PROPERTY(got.size() == lines.size(), detail(lines.size()));
}

// No caption or message of the port shows inf or nan.
template <typename Port>
void checkNoInfOrNan(const Port &port)
{
    for (const auto &[key, text] : port.captions)
        PROPERTY(!showsInfOrNan(text), "caption " + key + " = " + quoted(text));
    for (const auto &line : port.messages()) PROPERTY(!showsInfOrNan(line), quoted(line));
}

// One input of a calculation target: checkRun on a fresh state, then again
// after the other calculation ran over it. The two share quantities (lamda,
// L1..L3, D1..D3, DHDN19, zapas), and neither may depend on the other.
template <typename CheckRun>
void runTwice(const std::uint8_t *data, std::size_t size, CheckRun checkRun,
              void (*other)(calc::CalculationState &, calc::ScreenPort &), const char *afterOther)
{
    const FieldInput input = splitFields(std::string_view(reinterpret_cast<const char *>(data), size));
    test::RecordingPort port;
    port.fields = input.fields;
    port.separator = input.separator;
    calc::CalculationState state;
    checkRun(port, state, input, "first run");
    other(state, port);
    checkRun(port, state, input, afterOther);
}

} // namespace fuzz
