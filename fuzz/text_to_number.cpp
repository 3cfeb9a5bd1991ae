// TextToNumber against a plain reference reading of the same text: blanks,
// tabs and line feeds removed; "&H"/"&O" digits as a non-negative integer
// rounded to the nearest double; otherwise the longest prefix [sign] digits
// [. digits] [E [sign] digits] read by the C library's strtod in the "C"
// locale. The two must give the same double, zero's sign included, and
// infinity exactly when the number does not fit in a double.
#include "calc/number_text.h"
#include "fuzz_support.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c, int base)
{
    int v = -1;
    if (isDigit(c)) v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v >= 0 && v < base ? v : -1;
}

// An integer given as binary digits (most significant first) rounded to
// the nearest double, ties to even: 53 bits, a guard bit and a sticky bit.
double roundBits(const std::string &bits)
{
    const std::size_t first = bits.find('1');
    if (first == std::string::npos) return 0.0;
    const std::string_view b(bits.data() + first, bits.size() - first);
    std::uint64_t mantissa = 0;
    for (std::size_t i = 0; i < b.size() && i < 53; ++i) mantissa = mantissa * 2 + (b[i] == '1');
    if (b.size() <= 53) return static_cast<double>(mantissa);
    const bool guard = b[53] == '1';
    const bool sticky = b.find('1', 54) != std::string_view::npos;
    if (guard && (sticky || (mantissa & 1))) ++mantissa;  // 2^53 is still exact
    return std::ldexp(static_cast<double>(mantissa), static_cast<int>(b.size() - 53));
}

double referenceInteger(std::string_view digits, int base)
{
    const int width = base == 16 ? 4 : 3;
    std::string bits;
    for (char c : digits) {
        const int v = digitValue(c, base);
        for (int k = width - 1; k >= 0; --k) bits.push_back(((v >> k) & 1) ? '1' : '0');
    }
    return roundBits(bits);
}

double reference(std::string_view text)
{
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);

    if (s.size() >= 2 && s[0] == '&') {
        const char kind = s[1];
        const int base = (kind == 'H' || kind == 'h') ? 16 : (kind == 'O' || kind == 'o') ? 8 : 0;
        if (base != 0) {
            std::size_t end = 2;
            while (end < s.size() && digitValue(s[end], base) >= 0) ++end;
            return referenceInteger(std::string_view(s).substr(2, end - 2), base);
        }
    }

    std::size_t i = 0;
    std::string sign;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) sign = s[i++];
    std::string whole, fraction;
    while (i < s.size() && isDigit(s[i])) whole += s[i++];
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) fraction += s[i++];
    }
    if (whole.empty() && fraction.empty()) return 0.0;  // no digits: an empty prefix
    std::string exponent;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        std::string expSign;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expSign = s[j++];
        std::string expDigits;
        while (j < s.size() && isDigit(s[j])) expDigits += s[j++];
        if (!expDigits.empty()) exponent = "e" + expSign + expDigits;
    }
    // A canonical text that strtod reads whole: no hex, inf or nan forms.
    return fuzz::referenceStrtod(sign + (whole.empty() ? "0" : whole) + "." +
                                 (fraction.empty() ? "0" : fraction) + exponent);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const double got = calc::TextToNumber(text);
    const double want = reference(text);
    const auto detail = [&] {
        return "text " + fuzz::quoted(text) + "\n got " + fuzz::show(got) + "\nwant " + fuzz::show(want);
    };
    PROPERTY(!std::isnan(got), detail());
    PROPERTY(std::isinf(got) == std::isinf(want), detail());
    PROPERTY(got == want, detail());
    PROPERTY(std::signbit(got) == std::signbit(want), detail());
    return 0;
}
