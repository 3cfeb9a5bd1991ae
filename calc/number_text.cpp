// Number text rules. Conversions go through std::from_chars/std::to_chars,
// which never consult the C locale; the toolkit sets that locale from the
// user's environment, and strtod/printf would then read and write commas.
#include "number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

namespace calc {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Octal digits regrouped as hexadecimal ones, four octal digits (12 bits)
// to three hexadecimal, so that one correctly rounded conversion serves both.
std::string octalAsHex(std::string_view octal)
{
    const std::string padded = std::string((4 - octal.size() % 4) % 4, '0') + std::string(octal);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < padded.size(); i += 4) {
        const int bits = (padded[i] - '0') << 9 | (padded[i + 1] - '0') << 6 |
                         (padded[i + 2] - '0') << 3 | (padded[i + 3] - '0');
        hex += {kHex[bits >> 8], kHex[(bits >> 4) & 15], kHex[bits & 15]};
    }
    return hex;
}

// Writes x, rounded to 15 significant digits, at out; returns the end.
// to_chars rounds the exact binary value, so the digits are those of the
// correctly rounded decimal.
char *format(char *out, double x, std::string_view separator, bool zeroBeforeSeparator)
{
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                      std::chars_format::scientific, 14);
    const char *p = buffer.data();
    if (*p == '-') {
        *out++ = '-';
        ++p;
    }
    // "d.dddddddddddddde+XX": the first digit, then fourteen after the point.
    std::array<char, 15> digits;
    digits[0] = p[0];
    std::copy(p + 2, p + 16, digits.begin() + 1);
    int count = 15;
    while (count > 1 && digits[count - 1] == '0') --count;
    int exponent = 0;
    const char *e = p + 17;  // past "e"
    std::from_chars(e + (*e == '+' ? 1 : 0), result.ptr, exponent);

    auto put = [&out](std::string_view text) { out = std::copy(text.begin(), text.end(), out); };
    const std::string_view all(digits.data(), static_cast<std::size_t>(count));
    if (exponent < -4 || exponent >= 15) {
        *out++ = digits[0];
        if (count > 1) {
            put(separator);
            put(all.substr(1));
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) *out++ = '0';
        out = std::to_chars(out, out + 4, magnitude).ptr;
    } else if (exponent < 0) {
        if (zeroBeforeSeparator) *out++ = '0';
        put(separator);
        out = std::fill_n(out, -exponent - 1, '0');
        put(all);
    } else if (count <= exponent + 1) {
        put(all);
        out = std::fill_n(out, exponent + 1 - count, '0');
    } else {
        put(all.substr(0, static_cast<std::size_t>(exponent + 1)));
        put(separator);
        put(all.substr(static_cast<std::size_t>(exponent + 1)));
    }
    return out;
}

// The longest text format writes besides its separator: a sign, 15 digits
// and an exponent ("-1,23456789012345E-308"), or a sign, "0", three zeros
// and 15 digits ("-0,000123456789012345").
constexpr std::size_t kLongest = 21;

} // namespace

double TextToNumber(std::string_view text)
{
    // Blanks count nowhere, not even between digits: "2 45 7" is 2457. A
    // text with any is read from a copy without them.
    const bool blanks = std::any_of(text.begin(), text.end(), isBlank);
    std::string withoutBlanks;
    if (blanks) std::copy_if(text.begin(), text.end(), std::back_inserter(withoutBlanks), std::not_fn(isBlank));
    const std::string_view s = blanks ? std::string_view(withoutBlanks) : text;

    std::size_t i = 0;
    auto at = [&](char c) { return i < s.size() && s[i] == c; };
    auto skip = [&](bool (*isPart)(char)) {
        const std::size_t from = i;
        while (i < s.size() && isPart(s[i])) ++i;
        return s.substr(from, i - from);
    };

    // "&H1F", "&o17": an unsigned integer, as large as the digits make it.
    if (at('&')) {
        ++i;
        const bool hex = at('H') || at('h');
        if (!hex && !at('O') && !at('o')) return 0.0;
        ++i;
        const std::string digits = hex ? std::string(skip(isHexDigit)) : octalAsHex(skip(isOctalDigit));
        double value = 0.0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::hex);
        // More than 1024 bits is out of range, and only ever too large.
        return result.ec == std::errc::result_out_of_range ? std::numeric_limits<double>::infinity() : value;
    }

    // [sign] digits [. digits] [E [sign] digits]; anything else ends the number.
    const bool negative = at('-');
    if (at('-') || at('+')) ++i;
    const std::size_t first = i;
    const std::string_view whole = skip(isDigit);
    std::string_view fraction;
    if (at('.')) {
        ++i;
        fraction = skip(isDigit);
    }
    if (whole.empty() && fraction.empty()) return 0.0;
    std::size_t last = i;
    std::int64_t exponent = 0;
    if (at('E') || at('e')) {
        ++i;
        const bool minus = at('-');
        if (at('-') || at('+')) ++i;
        const std::string_view digits = skip(isDigit);
        if (!digits.empty()) {  // "1E" without digits is just 1
            last = i;
            // Saturated: past a billion every double is out of range anyway.
            for (char c : digits) exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000'000);
            if (minus) exponent = -exponent;
        }
    }

    // from_chars reads exactly this form without its sign, a bare leading or
    // trailing point included.
    double value = 0.0;
    const auto result = std::from_chars(s.data() + first, s.data() + last, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small: the number is 0.d... times 10 to the power
        // place + exponent, where place counts the whole digits from the
        // first that is not 0, or below 1 the zeros after the point, negated.
        std::int64_t place = 0;
        if (const std::size_t lead = whole.find_first_not_of('0'); lead != whole.npos)
            place = static_cast<std::int64_t>(whole.size() - lead);
        else
            place = -static_cast<std::int64_t>(std::min(fraction.find_first_not_of('0'), fraction.size()));
        value = place + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::string NumberToText(double x, std::string_view decimalSeparator)
{
    if (!std::isfinite(x)) return "-";
    if (x == 0.0) return "0";  // also -0: a rounded -0.001 must not read "-0"
    std::string text(kLongest + decimalSeparator.size(), '\0');
    text.resize(static_cast<std::size_t>(format(text.data(), x, decimalSeparator, true) - text.data()));
    return text;
}

std::string NumberToSignedText(double x)
{
    if (!std::isfinite(x)) return "-";
    if (x == 0.0) return " 0";
    // A blank holds the sign's place of a positive value.
    std::string text(1 + kLongest + 1, ' ');
    char *begin = text.data() + (x > 0 ? 1 : 0);
    text.resize(static_cast<std::size_t>(format(begin, x, ".", false) - text.data()));
    return text;
}

double RoundHalfEven(double x, int n)
{
    const double s = std::pow(10.0, n);
    const double y = x * s;
    // A value so large that the product overflows has no fraction to round.
    if (!std::isfinite(y)) return x;
    double w = std::trunc(y);
    const double f = y - w;
    const double away = y < 0 ? -1.0 : 1.0;
    if (std::fabs(f) > 0.5 || (std::fabs(f) == 0.5 && std::fmod(w, 2.0) != 0.0)) w += away;
    return w / s;
}

} // namespace calc
