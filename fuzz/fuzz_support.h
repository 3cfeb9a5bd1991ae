// Shared helpers of the fuzz targets: a property check that aborts (so
// libFuzzer keeps the input), "C"-locale reference conversions, and the
// split of an input into the 23 field texts of the input screen.
//
// The targets run the core under a Russian C locale, as the program does
// once the toolkit has set it; the reference conversions use an explicit
// "C" locale, so a rule that leaned on the C locale would disagree.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

[[noreturn]] inline void fail(const char *file, int line, const char *what, const std::string &detail)
{
    std::fprintf(stderr, "\n%s:%d: property failed: %s\n%s\n", file, line, what, detail.c_str());
    std::abort();
}

// PROPERTY(condition, detail): detail is only built when the property fails.
#define PROPERTY(cond, detail)                                 \
    do {                                                       \
        if (!(cond)) ::fuzz::fail(__FILE__, __LINE__, #cond, (detail)); \
    } while (0)

inline locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// strtod of a text that holds only the number, in the "C" locale.
inline double referenceStrtod(const std::string &text)
{
    return strtod_l(text.c_str(), nullptr, cLocale());
}

// printf("%.14e") in the "C" locale: x to 15 significant digits.
inline std::string referenceScientific14(double x)
{
    const locale_t previous = uselocale(cLocale());
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.14e", x);
    uselocale(previous);
    return buffer.data();
}

// Case-insensitive search for the ASCII words no caption may show.
inline bool showsInfOrNan(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

// A double for a failure report: shortest decimal and exact hexadecimal form.
inline std::string show(double x)
{
    std::array<char, 64> decimal{}, hex{};
    const auto d = std::to_chars(decimal.data(), decimal.data() + decimal.size(), x);
    const auto h = std::to_chars(hex.data(), hex.data() + hex.size(), x, std::chars_format::hex);
    return std::string(decimal.data(), d.ptr) + " (" + std::string(hex.data(), h.ptr) + ")";
}

// Printable form of a text for a failure report.
inline std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The input screen's fields in the order the fuzz inputs hold them (the
// order of the default texts in tests/recording_port.cpp).
inline constexpr std::array<std::string_view, 23> kFieldOrder = {
    "Text8",  "Text10", "Text1",  "Text2",  "Text3",  "Text4",  "Text5",  "Text6",
    "Text7",  "Text11", "Text12", "Text13", "Text14", "Text15", "Text16", "Text17",
    "Text9",  "Text18", "Text19", "Text20", "Text21", "Text22", "Text24"};

struct FieldInput {
    std::string separator;                     // the regional decimal separator
    std::map<std::string, std::string> fields; // all 23, missing ones empty
};

// Input format of the calculation targets, one text per line: the first
// line picks the decimal separator ("," or "." as written, anything else a
// multi-byte one), the next 23 lines are the field texts in kFieldOrder.
// Lines past the 23rd are ignored. A line feed cannot occur inside a
// field here; TextToNumber's own target covers it.
inline FieldInput splitFields(std::string_view data)
{
    std::vector<std::string_view> lines;
    while (true) {
        const std::size_t end = data.find('\n');
        lines.push_back(data.substr(0, end));
        if (end == std::string_view::npos) break;
        data.remove_prefix(end + 1);
    }
    FieldInput input;
    const std::string_view head = lines[0];
    if (head == "," || head == ".")
        input.separator = std::string(head);
    else
        // Arabic decimal separator (2 bytes) or fullwidth comma (3 bytes).
        input.separator = head.size() % 2 == 0 ? "\u066B" : "\uFF0C";
    for (std::size_t i = 0; i < kFieldOrder.size(); ++i)
        input.fields[std::string(kFieldOrder[i])] = i + 1 < lines.size() ? std::string(lines[i + 1]) : "";
    return input;
}

} // namespace fuzz
