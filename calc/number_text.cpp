// Number text rules. Conversions go through std::from_chars/std::to_chars,
// which never consult the C locale; the toolkit sets that locale from the
// user's environment, and strtod/printf would then read and write commas.
#include "number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace calc {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hexadecimal digits to the nearest double; from_chars' hex form rounds
// correctly however many digits there are.
double hexDigitsToNumber(std::string_view digits)
{
    if (digits.empty()) return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                        std::chars_format::hex);
    if (result.ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    return value;
}

// Octal digits are regrouped bit by bit into hexadecimal ones, so the same
// correctly rounded conversion serves both.
double octalDigitsToNumber(std::string_view digits)
{
    std::string bits;
    bits.reserve(digits.size() * 3 + 3);
    for (char c : digits) {
        const int v = c - '0';
        bits.push_back(static_cast<char>('0' + ((v >> 2) & 1)));
        bits.push_back(static_cast<char>('0' + ((v >> 1) & 1)));
        bits.push_back(static_cast<char>('0' + (v & 1)));
    }
    bits.insert(0, (4 - bits.size() % 4) % 4, '0');
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bits.size() / 4);
    for (std::size_t i = 0; i < bits.size(); i += 4) {
        const int v = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 +
                      (bits[i + 3] - '0');
        hex.push_back(kHex[v]);
    }
    return hexDigitsToNumber(hex);
}

// Saturating read of exponent digits; anything past a billion is out of
// every double's range anyway.
std::int64_t readExponent(std::string_view digits)
{
    std::int64_t e = 0;
    for (char c : digits) {
        e = e * 10 + (c - '0');
        if (e > 1'000'000'000) return 1'000'000'000;
    }
    return e;
}

// from_chars reports both overflow and underflow as out of range; the
// decimal magnitude of the text tells which one it was.
double outOfRange(bool negative, std::string_view whole, std::string_view fraction,
                  std::int64_t exponent)
{
    std::int64_t magnitude = 0;
    std::size_t lead = whole.find_first_not_of('0');
    if (lead != std::string_view::npos) {
        magnitude = static_cast<std::int64_t>(whole.size() - lead);
    } else {
        const std::size_t firstFraction = fraction.find_first_not_of('0');
        magnitude = -static_cast<std::int64_t>(firstFraction == std::string_view::npos ? 0 : firstFraction);
    }
    const double big = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -big : big;
}

struct Decimal {
    bool negative = false;
    std::string digits;   // 15 significant digits, trailing zeros removed, never empty
    int exponent = 0;     // decimal exponent of the first digit
};

// Round to 15 significant digits; to_chars rounds the exact binary value.
Decimal toDecimal(double x)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                      std::chars_format::scientific, 14);
    std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    Decimal d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (isDigit(c)) d.digits.push_back(c);
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    d.exponent);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string format(double x, std::string_view separator, bool zeroBeforeSeparator)
{
    const Decimal d = toDecimal(x);
    std::string out;
    if (d.negative) out.push_back('-');
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < -4 || d.exponent >= 15) {
        out.push_back(d.digits[0]);
        if (count > 1) {
            out.append(separator);
            out.append(d.digits, 1);
        }
        out.push_back('E');
        out.push_back(d.exponent < 0 ? '-' : '+');
        const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
        if (magnitude < 10) out.push_back('0');
        std::array<char, 8> digits{};
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
        out.append(digits.data(), written.ptr);
    } else if (d.exponent < 0) {
        if (zeroBeforeSeparator) out.push_back('0');
        out.append(separator);
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.digits);
    } else if (count <= d.exponent + 1) {
        out.append(d.digits);
        out.append(static_cast<std::size_t>(d.exponent + 1 - count), '0');
    } else {
        out.append(d.digits, 0, static_cast<std::size_t>(d.exponent + 1));
        out.append(separator);
        out.append(d.digits, static_cast<std::size_t>(d.exponent + 1));
    }
    return out;
}

} // namespace

double TextToNumber(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);

    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const bool hex = s[1] == 'H' || s[1] == 'h';
        std::size_t end = 2;
        while (end < s.size() && (hex ? hexValue(s[end]) >= 0 : (s[end] >= '0' && s[end] <= '7'))) ++end;
        const std::string_view digits(s.data() + 2, end - 2);
        return hex ? hexDigitsToNumber(digits) : octalDigitsToNumber(digits);
    }

    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t wholeStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    const std::string_view whole(s.data() + wholeStart, i - wholeStart);
    std::string_view fraction;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        fraction = std::string_view(s.data() + fractionStart, i - fractionStart);
    }
    if (whole.empty() && fraction.empty()) return 0.0;

    bool negativeExponent = false;
    std::string_view exponentDigits;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        bool minus = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) minus = s[j++] == '-';
        const std::size_t digitsStart = j;
        while (j < s.size() && isDigit(s[j])) ++j;
        if (j > digitsStart) {  // "1E" without digits is just 1
            negativeExponent = minus;
            exponentDigits = std::string_view(s.data() + digitsStart, j - digitsStart);
        }
    }

    // from_chars wants neither a leading "+" nor an empty whole part.
    std::string number;
    number.reserve(whole.size() + fraction.size() + exponentDigits.size() + 6);
    if (negative) number.push_back('-');
    number.append(whole.empty() ? std::string_view("0") : whole);
    if (!fraction.empty()) {
        number.push_back('.');
        number.append(fraction);
    }
    if (!exponentDigits.empty()) {
        number.push_back('e');
        if (negativeExponent) number.push_back('-');
        number.append(exponentDigits);
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        const std::int64_t e = readExponent(exponentDigits);
        return outOfRange(negative, whole, fraction, negativeExponent ? -e : e);
    }
    return value;
}

std::string NumberToText(double x, std::string_view decimalSeparator)
{
    if (!std::isfinite(x)) return "-";
    if (x == 0.0) return "0";  // also -0: a rounded -0.001 must not read "-0"
    return format(x, decimalSeparator, true);
}

std::string NumberToSignedText(double x)
{
    if (!std::isfinite(x)) return "-";
    if (x == 0.0) return " 0";
    std::string text = format(x, ".", false);
    if (x > 0) text.insert(text.begin(), ' ');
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
