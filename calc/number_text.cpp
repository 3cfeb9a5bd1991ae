// Number text rules. Conversions go through std::from_chars/std::to_chars,
// which never consult the C locale; the toolkit sets that locale from the
// user's environment, and strtod/printf would then read and write commas.
#include "number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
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

// Writes x, rounded to 15 significant digits, into out; returns the end.
// to_chars rounds the exact binary value, so the digits are those of the
// correctly rounded decimal. Everything is built in one stack buffer: the
// caller makes a single string of it.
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

// Longest output: sign, 15 digits, 19 zeros of a fixed form, exponent.
constexpr std::size_t kFixedRoom = 48;

} // namespace

namespace {

// The whole field rule over a text without blanks. outOfRangeKnown: the
// plain reading already found the number too large or too small.
double readNumber(std::string_view s, bool outOfRangeKnown)
{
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
    std::size_t end = i;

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
            end = j;
        }
    }

    // from_chars reads exactly this form, a bare leading or trailing point
    // included, except for a leading "+", which is skipped.
    if (!outOfRangeKnown) {
        const char *first = s.data() + (negative ? wholeStart - 1 : wholeStart);
        double value = 0.0;
        const auto result = std::from_chars(first, s.data() + end, value, std::chars_format::general);
        if (result.ec != std::errc::result_out_of_range) return value;
    }
    const std::int64_t e = readExponent(exponentDigits);
    return outOfRange(negative, whole, fraction, negativeExponent ? -e : e);
}

constexpr auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };

} // namespace

double TextToNumber(std::string_view text)
{
    // The common case, a plain decimal number: from_chars reads exactly the
    // field's form (a bare point, "1e" as 1, no "inf"), so it takes the text
    // as it stands. Its reading holds unless blanks join more to it: "12 3"
    // is 123 and "1e 5" 100000. A leading blank, hex and octal, and such
    // joins take the whole rule.
    const char *begin = text.data();
    const char *end = begin + text.size();
    const bool plus = begin != end && *begin == '+';  // from_chars takes no "+"
    const char *digit = begin != end && (*begin == '-' || plus) ? begin + 1 : begin;
    if (digit < end && (isDigit(*digit) || *digit == '.')) {
        double value = 0.0;
        const auto result = std::from_chars(plus ? digit : begin, end, value, std::chars_format::general);
        const char *stop = result.ptr;
        // What blanks could still join to the part read: after them a digit,
        // a point or an exponent letter; or digits parted by blanks from an
        // "E" that was left unread.
        bool stands = stop == end;
        if (!stands && isBlank(*stop)) {
            const char *next = std::find_if_not(stop, end, isBlank);
            stands = next == end || !(isDigit(*next) || *next == '.' || *next == 'e' || *next == 'E');
        } else if (!stands) {
            stands = (*stop != 'e' && *stop != 'E') || std::none_of(stop, end, isBlank);
        }
        if (stands && result.ec == std::errc()) return value;
        // Too large or too small: only the direction is left to find, from the part read.
        if (stands && result.ec == std::errc::result_out_of_range)
            return readNumber(text.substr(0, static_cast<std::size_t>(stop - begin)), true);
    } else if (begin != end && !isBlank(*begin) && *begin != '+' && *begin != '-' && *begin != '&') {
        return 0.0;  // starts with a letter or a comma: no number, wherever blanks stand
    }
    if (std::none_of(begin, end, isBlank))
        return readNumber(text, false);
    // Blanks count nowhere, not even between digits. A field's text fits
    // the stack buffer; a pasted paragraph goes to the heap.
    auto notBlank = [](char c) { return !isBlank(c); };
    std::array<char, 256> buffer;
    if (text.size() <= buffer.size()) {
        const char *last = std::copy_if(begin, end, buffer.data(), notBlank);
        return readNumber(std::string_view(buffer.data(), static_cast<std::size_t>(last - buffer.data())), false);
    }
    std::string stripped;
    stripped.reserve(text.size());
    std::copy_if(begin, end, std::back_inserter(stripped), notBlank);
    return readNumber(stripped, false);
}

std::string NumberToText(double x, std::string_view decimalSeparator)
{
    if (!std::isfinite(x)) return "-";
    if (x == 0.0) return "0";  // also -0: a rounded -0.001 must not read "-0"
    if (decimalSeparator.size() > 8) {  // no region has such a separator; stay safe anyway
        std::string out(kFixedRoom + 2 * decimalSeparator.size(), '\0');
        out.resize(static_cast<std::size_t>(format(out.data(), x, decimalSeparator, true) - out.data()));
        return out;
    }
    std::array<char, kFixedRoom + 8> buffer;
    char *end = format(buffer.data(), x, decimalSeparator, true);
    return std::string(buffer.data(), end);
}

std::string NumberToSignedText(double x)
{
    if (!std::isfinite(x)) return "-";
    if (x == 0.0) return " 0";
    std::array<char, kFixedRoom + 2> buffer;
    char *begin = buffer.data();
    if (x > 0) *begin = ' ';
    char *end = format(begin + (x > 0 ? 1 : 0), x, ".", false);
    return std::string(buffer.data(), end);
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
