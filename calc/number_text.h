// The four rules that turn field text into numbers and numbers into text.
//
// Every rule is locale-independent: the regional separator is a parameter,
// never read from the C locale, so the texts are the same whatever
// setlocale() says.
#pragma once

#include <string>
#include <string_view>

namespace calc {

// The number at the head of a field's UTF-8 text. Blanks, tabs and line
// feeds are removed first; "&H"/"&O" start a hexadecimal/octal integer;
// otherwise [sign] digits [. digits] [E [sign] digits], only "." being a
// decimal point. No number gives 0. A number too large for a double gives
// +/-infinity, which callers treat as "does not fit"; one too small gives 0.
double TextToNumber(std::string_view text);

// x to 15 significant digits, trailing zeros dropped, the given separator
// between whole part and fraction ("0,0256", "22000", "1E+15", "1,5E-05").
// A non-finite x, which no caption may show, is written as "-".
std::string NumberToText(double x, std::string_view decimalSeparator);

// As NumberToText with a point, no "0" before it, and a blank holding the
// place of the sign of a value of 0 or more (" 21", " .05", "-3.5").
std::string NumberToSignedText(double x);

// x rounded to n decimal places, halves to even, in the fixed steps
// y = x * 10^n, split into whole part and fraction, w / 10^n.
double RoundHalfEven(double x, int n);

} // namespace calc
