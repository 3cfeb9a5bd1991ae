// NumberToText, NumberToSignedText and RoundHalfEven on arbitrary doubles.
//
// The first 8 bytes are the bits of one double (so subnormals, huge values,
// negative zero, infinities and NaNs all come up); byte 9 picks the n of
// RoundHalfEven (0 to 9), byte 10 the decimal separator; the rest is read
// through TextToNumber as a second value, which brings the short decimals
// and exact halves that rounding cares about. Properties, for both values
// and for their rounded values:
// - a caption read back through TextToNumber (separator turned back into a
//   point, the sign blank ignored) is the value rounded to 15 significant
//   digits, i.e. from_chars of its %.14e rendering;
// - captions never show "inf" or "nan", "-" stands exactly for a non-finite
//   value, zero is "0" and " 0", the signed form starts with " " or "-" and
//   is the plain form with a point, without the "0" before it;
// - the plain form has at most 15 significant digits, no trailing zeros,
//   and exponent form exactly for a decimal exponent below -4 or from 15;
// - RoundHalfEven is w / 10^n with w = x * 10^n rounded to the nearest
//   integer, ties to even; it is idempotent and within half a unit, and its
//   caption has at most n decimals, for moderate values.
#include "calc/number_text.h"
#include "fuzz_support.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::string_view kSeparators[] = {",", ".", "\u066B", "\uFF0C"};

// x rounded to 15 significant digits, by to_chars; cross-checked against
// the C library's printf and strtod, so the reference itself is checked.
struct Rounded15 {
    double value;
    int exponent;  // decimal exponent of the first significant digit
};

Rounded15 rounded15(double x)
{
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                   std::chars_format::scientific, 14).ptr;
    const std::string text(buffer.data(), end);
    PROPERTY(text == fuzz::referenceScientific14(x),
             "to_chars " + text + " printf " + fuzz::referenceScientific14(x));
    Rounded15 r{};
    // Just below the largest double, 15 digits round up past it; that
    // rounded value is then infinity, which from_chars only reports.
    const auto read = std::from_chars(text.data(), text.data() + text.size(), r.value);
    if (read.ec == std::errc::result_out_of_range) r.value = std::copysign(HUGE_VAL, x);
    PROPERTY(r.value == fuzz::referenceStrtod(text), "from_chars and strtod disagree on " + text);
    r.exponent = std::atoi(text.c_str() + text.find('e') + 1);
    return r;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the shape of a plain caption of the finite, non-zero x and
// returns how many decimal places it shows.
int checkPlainShape(const std::string &t, std::string_view sep, double x, int exponent)
{
    const auto detail = [&] { return "caption " + fuzz::quoted(t) + " of " + fuzz::show(x); };
    std::size_t i = 0;
    if (x < 0) {
        PROPERTY(t.size() > 1 && t[0] == '-', detail());
        i = 1;
    }
    std::string whole, fraction;
    while (i < t.size() && isDigit(t[i])) whole += t[i++];
    if (t.compare(i, sep.size(), sep) == 0) {
        i += sep.size();
        while (i < t.size() && isDigit(t[i])) fraction += t[i++];
        PROPERTY(!fraction.empty() && fraction.back() != '0', detail());  // no trailing zeros
    }
    int shownExponent = 0;
    const bool exponentForm = i < t.size();
    if (exponentForm) {
        PROPERTY(t[i] == 'E' && i + 1 < t.size() && (t[i + 1] == '+' || t[i + 1] == '-'), detail());
        const std::string digits = t.substr(i + 2);
        PROPERTY(digits.size() >= 2 && digits.find_first_not_of("0123456789") == std::string::npos,
                 detail());
        shownExponent = std::atoi(digits.c_str()) * (t[i + 1] == '-' ? -1 : 1);
        PROPERTY(shownExponent == exponent, detail());
        PROPERTY(whole.size() == 1 && whole != "0", detail());
    }
    PROPERTY(exponentForm == (exponent < -4 || exponent >= 15), detail());
    PROPERTY(!whole.empty() && (whole.size() == 1 || whole[0] != '0'), detail());
    const std::string digits = whole + fraction;
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    PROPERTY(firstSignificant != std::string::npos, detail());
    const std::size_t lastSignificant = digits.find_last_not_of('0');
    PROPERTY(lastSignificant - firstSignificant + 1 <= 15, detail());
    return std::max(0, static_cast<int>(fraction.size()) - shownExponent);
}

// The properties of both captions of x; gives the decimal places shown
// (or -1 for a non-finite x).
int checkCaptions(double x, std::string_view sep)
{
    const std::string plain = calc::NumberToText(x, sep);
    const std::string withPoint = calc::NumberToText(x, ".");
    const std::string sign = calc::NumberToSignedText(x);
    const auto detail = [&] {
        return "x " + fuzz::show(x) + " separator " + fuzz::quoted(sep) + "\nplain " +
               fuzz::quoted(plain) + "\nsigned " + fuzz::quoted(sign);
    };
    PROPERTY(!fuzz::showsInfOrNan(plain) && !fuzz::showsInfOrNan(sign), detail());
    if (!std::isfinite(x)) {
        PROPERTY(plain == "-" && sign == "-", detail());
        return -1;
    }
    PROPERTY(plain != "-" && sign != "-", detail());
    if (x == 0) {  // negative zero too
        PROPERTY(plain == "0" && sign == " 0", detail());
        return 0;
    }

    const Rounded15 want = rounded15(x);
    const int decimals = checkPlainShape(plain, sep, x, want.exponent);

    // Read back with the separator turned into a point.
    std::string reread = plain;
    if (const std::size_t at = reread.find(sep); at != std::string::npos) reread.replace(at, sep.size(), ".");
    PROPERTY(reread == withPoint, detail());
    const double back = calc::TextToNumber(reread);
    PROPERTY(back == want.value, detail() + "\nread back " + fuzz::show(back) + "\nwant " + fuzz::show(want.value));

    // The signed form: the plain form with a point, a sign place, no "0." lead.
    PROPERTY(sign[0] == (x > 0 ? ' ' : '-'), detail());
    std::string body = x < 0 ? withPoint.substr(1) : withPoint;
    if (body.rfind("0.", 0) == 0) body.erase(0, 1);
    PROPERTY(sign == (x > 0 ? " " : "-") + body, detail());
    const double signedBack = calc::TextToNumber(std::string_view(sign).substr(sign[0] == ' ' ? 1 : 0));
    PROPERTY(signedBack == want.value, detail() + "\nread back " + fuzz::show(signedBack));
    return decimals;
}

// x to n decimals: x * 10^n to the nearest integer by the FPU (its default
// mode, ties to even), divided by 10^n again.
double referenceRound(double x, int n)
{
    double s = 1;
    for (int k = 0; k < n; ++k) s *= 10;  // exact for n up to 22
    const double y = x * s;
    if (!std::isfinite(y)) return x;  // as the program does: nothing left to round
    return std::nearbyint(y) / s;
}

void checkRounding(double x, int n, std::string_view sep)
{
    const double r = calc::RoundHalfEven(x, n);
    const double want = referenceRound(x, n);
    const auto detail = [&] {
        return "RoundHalfEven(" + fuzz::show(x) + ", " + std::to_string(n) + ") = " + fuzz::show(r) +
               "\nwant " + fuzz::show(want);
    };
    PROPERTY((std::isnan(r) && std::isnan(want)) || (r == want && std::signbit(r) == std::signbit(want)),
             detail());
    const int decimals = checkCaptions(r, sep);

    const double s = std::pow(10.0, n);
    const double y = x * s;
    if (std::isfinite(y) && std::fabs(y) < 1e15) {
        PROPERTY(calc::RoundHalfEven(r, n) == r, detail());
        PROPERTY(std::fabs(std::nearbyint(r * s) - y) <= 0.5, detail());
        PROPERTY(decimals <= n, detail() + "\ncaption " + calc::NumberToText(r, sep));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::uint8_t bytes[10] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    double raw = 0;
    std::memcpy(&raw, bytes, sizeof raw);
    const int n = bytes[8] % 10;
    const std::string_view sep = kSeparators[bytes[9] % 4];
    const std::string_view rest = size > 10 ? std::string_view(reinterpret_cast<const char *>(data) + 10, size - 10)
                                            : std::string_view();
    const double typed = calc::TextToNumber(rest);

    for (double x : {raw, typed}) {
        checkCaptions(x, sep);
        checkRounding(x, n, sep);
    }
    return 0;
}
