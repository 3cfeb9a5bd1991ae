// The log that a calculation run must leave in test::RecordingPort, built
// step by step from the method of each calculation and the fault rule:
// a value that cannot be computed stops the run at that step,
// every caption the run had still to write shows "-", and one message
// titled "ГАЗОРАСЧЕТ" beginning "Расчет остановлен.\n" ends the log.
// The targets build it with their own transcription of the formulas and
// compare it with the log line by line; only the reason after the fault
// message's first line is left to the core.
#pragma once

#include "calc/number_text.h"
#include "fuzz_support.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {

inline const std::string kTitle = "ГАЗОРАСЧЕТ";
inline const std::string kFaultStart = "message [" + kTitle + "] \"Расчет остановлен.\n";
inline const std::string kBannerKey = "Form3.Label1";
inline const std::string kBannerUnit = " м/с Дымосос ДН-19";

class ExpectedRun {
public:
    // targets: every caption the run writes, in order ("Form1.Label18").
    ExpectedRun(const FieldInput &input, std::vector<std::string> targets, std::string banner = "")
        : m_input(input), m_targets(std::move(targets)), m_banner(std::move(banner))
    {
    }

    bool stopped() const { return m_stopped; }
    bool faulted() const { return m_faulted; }
    const std::vector<std::string> &lines() const { return m_lines; }

    void step(const std::string &line)
    {
        if (!m_stopped) m_lines.push_back(line);
    }

    // A field's number; a number too large for a double stops the run.
    std::optional<double> read(const std::string &field)
    {
        if (m_stopped) return std::nullopt;
        step("read Form1." + field);
        const double v = calc::TextToNumber(m_input.fields.at(field));
        if (!std::isfinite(v)) {
            fault();
            return std::nullopt;
        }
        return v;
    }

    // Stops the run when any of the quantities of a step is not finite.
    bool computed(std::initializer_list<double> quantities)
    {
        if (m_stopped) return false;
        for (double q : quantities)
            if (!std::isfinite(q)) {
                fault();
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

    void fault()
    {
        for (; m_next < m_targets.size(); ++m_next)
            step("caption " + m_targets[m_next] + " = \"" + (m_targets[m_next] == kBannerKey ? banner("-") : "-") + "\"");
        step(kFaultStart);  // compared as a prefix
        m_stopped = true;
        m_faulted = true;
    }

    const FieldInput &m_input;
    std::vector<std::string> m_targets;
    std::string m_banner;
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
    bool m_stopped = false;
    bool m_faulted = false;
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
        const bool faultLine = want.faulted() && i + 1 == lines.size();
        if (faultLine) {
            PROPERTY(got[i].rfind(lines[i], 0) == 0 && got[i].size() > lines[i].size() + 1 && got[i].back() == '"',
                     detail(i));
        } else {
            PROPERTY(got[i] == lines[i], detail(i));
        }
    }
    PROPERTY(got.size() == lines.size(), detail(lines.size()));
}

// No caption, field-independent text or message of the port shows inf/nan.
template <typename Port>
void checkNoInfOrNan(const Port &port)
{
    for (const auto &[key, text] : port.captions)
        PROPERTY(!showsInfOrNan(text), "caption " + key + " = " + quoted(text));
    for (const auto &line : port.messages()) PROPERTY(!showsInfOrNan(line), quoted(line));
}

} // namespace fuzz
