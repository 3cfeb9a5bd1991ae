// Tables of the number text rules. The whole binary runs under a Russian
// C locale (see LocaleEnvironment), so a rule that leaned on strtod or
// printf would read or write commas here and fail.
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace {

// GoogleTest runs SetUp before the first test, and a fatal failure there keeps the tests from
// running at all. The locale belongs to the whole process and nothing here restores it, so the
// suites in this binary run under whatever SetUp leaves in force.
class LocaleEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // The Windows C runtime names the same setting in its own way.
        const char *set = std::setlocale(LC_ALL, "ru_RU.UTF-8");
        // A failed setlocale returns null and leaves the locale as it was, so a second name can be
        // tried at once.
        if (!set)
            set = std::setlocale(LC_ALL, "Russian_Russia.1251");
        ASSERT_NE(set, nullptr)
            << "the ru_RU.UTF-8 locale is missing: generate it with locale-gen";
        char buffer[16];
        // A locale name that setlocale accepts does not prove that the decimal separator changed.
        // Formatting 1.5 through the C library shows it: "1,5" means the comma is in force, while
        // "1.5" would let a rule built on printf or strtod pass unnoticed.
        std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
        ASSERT_STREQ(buffer, "1,5") << "the Russian locale is not in force";
    }
};
// Registration has to happen before RUN_ALL_TESTS, and the initializer of a namespace-scope
// variable does it during program start-up. The variable is there only to make that call run.
// GoogleTest takes ownership of the environment, so it must not be deleted here.
const auto *const kLocale = testing::AddGlobalTestEnvironment(new LocaleEnvironment);

constexpr double kInf = std::numeric_limits<double>::infinity();

// One row of the reading table. The text is a std::string rather than a literal pointer so that
// rows can build inputs of hundreds of digits, such as a 1 followed by std::string(400, '0').
struct ReadCase {
    // Becomes part of the test's name, so it must be unique within the table and hold only ASCII
    // letters, digits and underscores.
    const char *name;
    std::string text;
    double expected;
};

// Adds nothing to the base class except the row type that GetParam returns.
class TextToNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(TextToNumberTest, ReadsTheNumberAtTheHead)
{
    const ReadCase &c = GetParam();
    // The text lies in a heap block that ends exactly where the text does:
    // a std::string's terminating NUL would hide a read one byte past the
    // end, which AddressSanitizer reports only here.
    const std::unique_ptr<char[]> exact(new char[c.text.size()]);
    std::copy(c.text.begin(), c.text.end(), exact.get());
    // The length travels in the view alone, since the block has no terminator. For the empty row
    // the block has zero length, the copy does nothing and the view has size 0, so reading even
    // one character would already be out of bounds.
    const double got = calc::TextToNumber(std::string_view(exact.get(), c.text.size()));
    // The comparison is exact, with no tolerance, because the rounding rows differ from their
    // neighbours by a single step of a double. Infinity equals itself, so the overflow rows need
    // no separate check.
    EXPECT_EQ(got, c.expected) << "text \"" << c.text << "\"";
    // -0.0 compares equal to 0.0, so the sign needs its own check. It separates "-1E-999", a
    // number that underflows to -0.0, from a lone "-", which is no number and gives plain 0.
    EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << "sign of \"" << c.text << "\"";
}

// Worked examples for the less obvious rows. "1E99 9" loses its blank first and becomes 1E999,
// hence infinity. "9007199254740993" is 2^53 + 1, halfway between two doubles, and goes to the
// even one, 2^53; &H20000000000001 and &O400000000000000001 spell the same value. With 300 zeros,
// a 1 and E-301 after those digits, the value lies just above the tie and must go up to
// 9007199254740994, so no digit may be dropped. The literal "1\xC2\xA0" "2" is split because a hex
// escape would otherwise take in the 2.
const ReadCase kReads[] = {
    // Only the point is a decimal separator: a comma ends the number.
    {"comma_ends_density", "1,36", 1},
    {"comma_ends_length", "5,7", 5},
    {"comma_then_zero", "1,0", 1},
    {"point_fraction", "8.0", 8},
    {"trailing_point", "21.", 21},
    {"leading_point", ".5", 0.5},
    {"signed_leading_point", "-.25", -0.25},
    {"plus_sign", "+7", 7},
    {"minus_sign", "-3.5", -3.5},
    {"negative_zero", "-0", -0.0},
    // Blanks, tabs and line feeds are removed everywhere, even between digits.
    {"blanks_join_digits", "2 45 7", 2457},
    {"tab_and_line_feed", "\t1\n2 ", 12},
    {"blank_after_sign", "- 4", -4},
    {"blank_inside_exponent", "1e 5", 100000},
    {"blank_after_exponent_sign", "1E+ 5", 100000},
    {"blank_after_point", ". 5", 0.5},
    {"blank_between_digits_after_number", "12 3", 123},
    {"blank_joins_exponent_digits_past_range", "1E99 9", kInf},
    {"out_of_range_then_blank_digits", "1E400 5", kInf},
    {"underflow_then_blank_digits", "-1e-400 7", -0.0},
    {"out_of_range_then_comma", "1E999,5", kInf},
    {"overflow_brought_back_by_exponent_after_blank", "1" + std::string(400, '0') + " E-100", 1e300},
    {"underflow_brought_back_by_exponent_after_tab", "0." + std::string(400, '0') + "1\te400", 0.1},
    {"overflow_with_bare_e_then_blank_exponent", std::string(400, '9') + "E -300", 1e100},
    {"carriage_return_is_not_blank", "1\r2", 1},
    {"no_break_space_is_not_blank", "1\xC2\xA0" "2", 1},
    {"digits_then_word", "12 метров", 12},
    {"cyrillic_unit", "8м/с", 8},
    // Exponents.
    {"lower_e", "1e2", 100},
    {"upper_e", "1E2", 100},
    {"negative_exponent", "25E-1", 2.5},
    {"exponent_after_trailing_point", "5.e3", 5000},
    {"e_without_digits", "1e", 1},
    {"e_with_sign_only", "1e+", 1},
    {"fraction_then_bare_e", "1.5e", 1.5},
    {"leading_point_exponent", ".5e-1", 0.05},
    {"exponent_then_letter", "1e5x", 100000},
    {"d_is_not_an_exponent", "1D2", 1},
    {"huge_exponent_digits", "0e99999999999999999999", 0},
    // Nothing that reads as a number gives 0.
    {"empty", "", 0},
    {"only_blanks", "   ", 0},
    {"letters", "abc", 0},
    {"lone_minus", "-", 0},
    {"lone_point", ".", 0},
    {"point_then_exponent", ".e5", 0},
    {"comma_first", ",5", 0},
    {"minus_point", "-.", 0},
    {"minus_point_exponent", "-.e5", 0},
    {"infinity_word", "inf", 0},
    {"negative_infinity_word", "-inf", 0},
    {"nan_word", "nan", 0},
    {"c_hex_prefix", "0x1A", 0},
    // Hexadecimal and octal integers.
    {"hex_upper", "&H1F", 31},
    {"hex_lower_prefix", "&hff", 255},
    {"hex_stops_at_non_digit", "&H1G", 1},
    {"hex_lower_digits", "&hab", 171},
    {"hex_one_letter_digit", "&HA", 10},
    {"hex_digit_then_letter_digit", "&H1A", 26},
    {"hex_mixed_case_digits", "&HaBc", 2748},
    {"hex_binary_exponent_letter_ends_digits", "&H1P4", 1},
    {"hex_letter_past_f_first", "&Hg1", 0},
    {"hex_no_digits", "&H", 0},
    {"hex_blanks_removed", "& H 10", 16},
    {"hex_no_sign", "&H-1", 0},
    {"octal", "&O17", 15},
    {"octal_lower", "&o777", 511},
    {"octal_stops_at_8", "&O78", 7},
    {"octal_no_digits", "&O8", 0},
    {"octal_all_digits_whole_hex_groups", "&O12345670", 2739128},
    {"octal_digits_padded_to_hex_group", "&O1234567", 342391},
    {"ampersand_alone", "&12", 0},
    // Correct rounding to the nearest double.
    {"tie_to_even_above_2_53", "9007199254740993", 9007199254740992.0},
    {"hex_tie_to_even_above_2_53", "&H20000000000001", 9007199254740992.0},
    {"octal_above_2_53", "&O400000000000000001", 9007199254740992.0},
    {"hard_decimal", "2.2250738585072011e-308", 2.2250738585072011e-308},
    {"subnormal", "4.9e-324", 4.9e-324},
    {"one_tenth", "0.1", 0.1},
    {"many_digits", "3.14159265358979323846264338327950288", 3.14159265358979323846},
    // Out of a double's range: too large reads as infinity, too small as 0.
    {"overflow", "1E999", kInf},
    {"negative_overflow", "-1E999", -kInf},
    {"four_hundred_digits", std::string(400, '9'), kInf},
    {"hex_overflow", "&H" + std::string(300, 'F'), kInf},
    {"underflow", "1E-999", 0},
    {"negative_underflow", "-1E-999", -0.0},
    {"underflow_long_fraction", "0." + std::string(400, '0') + "1", 0},
    // The same without a whole part: the fraction's leading zeros tell the size.
    {"overflow_bare_point", ".5E400", kInf},
    {"negative_overflow_bare_point", "-.5E400", -kInf},
    {"overflow_zero_whole", "0.5E999", kInf},
    {"overflow_fraction_zeros_fewer_than_exponent", "0.00000000001E400", kInf},
    {"underflow_zero_whole_zeros_more_than_exponent", "0." + std::string(600, '0') + "1E-500", 0},
    {"negative_underflow_zero_whole", "-0." + std::string(600, '0') + "1E-500", -0.0},
    // More than 300 digits with an exponent: every digit counts, wherever the
    // exponent brings the value back into range.
    {"many_digits_exponent_back_to_one", "1" + std::string(400, '0') + "E-400", 1},
    {"many_digits_exponent_to_a_tenth", "1" + std::string(400, '0') + "E-401", 0.1},
    {"many_digits_to_largest_range", "1" + std::string(400, '0') + "E-92", 1e308},
    {"many_digits_just_past_range", "1" + std::string(400, '0') + "E-91", kInf},
    {"many_digits_to_smallest_subnormal", "4" + std::string(400, '0') + "E-724", 4.9406564584124654e-324},
    {"many_digits_below_half_the_smallest", "2" + std::string(400, '0') + "E-724", 0},
    {"many_ones_scaled_down", std::string(350, '1') + "E-349", 1.1111111111111112},
    {"many_sevens_negative", "-" + std::string(350, '7') + "E-349", -7.7777777777777777},
    {"many_nines_round_up_to_one", std::string(310, '9') + "E-310", 1},
    {"last_of_many_digits_breaks_a_tie", "9007199254740993" + std::string(300, '0') + "1E-301",
     9007199254740994.0},
    {"many_zeros_keep_the_tie", "9007199254740993" + std::string(300, '0') + "E-300",
     9007199254740992.0},
    {"many_digits_then_fraction", "2.5" + std::string(400, '0') + "1E0", 2.5},
    {"long_whole_and_fraction_zeros", std::string(400, '0') + "." + std::string(400, '0') + "123E402",
     12.3},
    {"fraction_zeros_brought_back", "0." + std::string(320, '0') + "1E300", 1e-21},
    {"leading_zeros_then_exponent", std::string(301, '0') + "1E2", 100},
    {"many_zeros_with_huge_exponent", std::string(401, '0') + "E400", 0},
    {"exponent_of_many_leading_zeros", "1E" + std::string(300, '0') + "5", 100000},
    {"negative_exponent_of_many_zeros", "1E-" + std::string(400, '0') + "2", 0.01},
    {"exponent_of_300_digits", "1E" + std::string(300, '1'), kInf},
    {"negative_exponent_of_300_digits", "1E-" + std::string(300, '1'), 0},
    {"many_digits_exponent_then_letter", "1" + std::string(330, '0') + "E-30x", 1e300},
};

// The lambda names each test after its row, so a failure reads like
// TextToNumberTest.ReadsTheNumberAtTheHead/comma_ends_density with the prefix Table/ in front,
// instead of ending in an index that shifts when rows are inserted.
INSTANTIATE_TEST_SUITE_P(Table, TextToNumberTest, testing::ValuesIn(kReads),
                         [](const auto &info) { return std::string(info.param.name); });

// One value with both of its written forms. They differ in three ways: the plain form takes a
// separator from the caller and keeps the zero before it, while the signed form uses a point,
// drops that zero and puts a blank where a minus would stand. So 0.0256 is "0,0256" in one and "
// .0256" in the other.
struct WriteCase {
    const char *name;
    double x;
    const char *plain;   // NumberToText with ","
    const char *signed_; // NumberToSignedText
};

class NumberTextTest : public testing::TestWithParam<WriteCase> {};

TEST_P(NumberTextTest, WritesBothForms)
{
    const WriteCase &c = GetParam();
    EXPECT_EQ(calc::NumberToText(c.x, ","), c.plain);
    EXPECT_EQ(calc::NumberToSignedText(c.x), c.signed_);
}

// The rows fix 15 significant digits: 2/3 ends in 7 after rounding. Fixed notation covers
// magnitudes from 0.0001 up to 999999999999999, and the choice follows the rounded value:
// 999999999999999.9 rounds to 10^15 at 15 digits and so is written "1E+15". Exponents carry a sign
// and at least two digits, as in "1E-09". Negative zero loses its sign. Infinity and NaN give a
// bare "-" in both forms, without the leading blank of the signed one.
const WriteCase kWrites[] = {
    {"whole_number", 22000, "22000", " 22000"},
    {"small_fraction", 0.0256, "0,0256", " .0256"},
    {"one_third", 1.0 / 3, "0,333333333333333", " .333333333333333"},
    {"two_thirds_rounds_up", 2.0 / 3, "0,666666666666667", " .666666666666667"},
    {"negative", -672.352, "-672,352", "-672.352"},
    {"negative_below_one", -0.5, "-0,5", "-.5"},
    {"zero", 0.0, "0", " 0"},
    {"negative_zero", -0.0, "0", " 0"},
    {"section_two_loss", 165.831837784724, "165,831837784724", " 165.831837784724"},
    {"fifteen_digits_whole", 123456789012345.6, "123456789012346", " 123456789012346"},
    {"rounds_up_into_exponent", 999999999999999.9, "1E+15", " 1E+15"},
    {"largest_fixed", 999999999999999.0, "999999999999999", " 999999999999999"},
    {"exponent_from_15", 1e15, "1E+15", " 1E+15"},
    {"exponent_with_fraction", 1.5e20, "1,5E+20", " 1.5E+20"},
    {"three_digit_exponent", 1e300, "1E+300", " 1E+300"},
    // Exponents from 10 on have two digits or three, never a padded third.
    {"exponent_minus_10", 1e-10, "1E-10", " 1E-10"},
    {"exponent_minus_10_with_fraction", -1.5e-10, "-1,5E-10", "-1.5E-10"},
    {"exponent_minus_9", 1e-9, "1E-09", " 1E-09"},
    {"exponent_plus_16", 1e16, "1E+16", " 1E+16"},
    {"exponent_plus_99", 2.5e99, "2,5E+99", " 2.5E+99"},
    {"exponent_minus_99", 1e-99, "1E-99", " 1E-99"},
    {"exponent_plus_100", 1e100, "1E+100", " 1E+100"},
    {"exponent_minus_100", -1e-100, "-1E-100", "-1E-100"},
    {"ten_digits_stay_fixed", 1e10, "10000000000", " 10000000000"},
    {"smallest_fixed", 0.0001, "0,0001", " .0001"},
    {"exponent_below_minus_4", 0.00001, "1E-05", " 1E-05"},
    {"negative_small_exponent", -1.25e-7, "-1,25E-07", "-1.25E-07"},
    {"subnormal", 4.9406564584124654e-324, "4,94065645841247E-324", " 4.94065645841247E-324"},
    {"largest_double", 1.7976931348623157e308, "1,79769313486232E+308", " 1.79769313486232E+308"},
    {"not_finite", std::numeric_limits<double>::infinity(), "-", "-"},
    {"not_a_number", std::nan(""), "-", "-"},
};

INSTANTIATE_TEST_SUITE_P(Table, NumberTextTest, testing::ValuesIn(kWrites),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(NumberToText, UsesTheGivenSeparatorWhateverItIs)
{
    EXPECT_EQ(calc::NumberToText(22.9376, "."), "22.9376");
    // The separator may be longer than one byte. The literal is split after \xAB because 9376 are
    // hex digits too and would be read as part of the escape.
    EXPECT_EQ(calc::NumberToText(22.9376, "\xD9\xAB"), "22\xD9\xAB" "9376");  // Arabic separator
    // The separator also applies to the mantissa in exponent form, not just to fixed notation.
    EXPECT_EQ(calc::NumberToText(1.5e-5, "."), "1.5E-05");
}

// One rounding: x is rounded to n decimal places, where n = 0 means a whole number.
struct RoundCase {
    const char *name;
    double x;
    int n;
    double expected;
};

class RoundHalfEvenTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, RoundsHalvesToEven)
{
    const RoundCase &c = GetParam();
    // Exact equality asks for the very double that the literal in the table denotes, so a result
    // one step away from 0.12 fails. Zero is the exception: -0.0 would pass for 0 here, and the
    // caption tests below cover how such a result is shown.
    EXPECT_EQ(calc::RoundHalfEven(c.x, c.n), c.expected);
}

const RoundCase kRounds[] = {
    {"half_down_to_even", 0.125, 2, 0.12},
    {"half_up_to_even", 0.375, 2, 0.38},
    {"whole_half_to_even", 2.5, 0, 2},
    {"whole_half_up", 3.5, 0, 4},
    {"negative_half", -0.125, 2, -0.12},
    {"negative_whole_half", -2.5, 0, -2},
    {"negative_above_half", -0.126, 2, -0.13},
    {"binary_below_half", 1.005, 2, 1},  // 1.005 * 100 is just below 100.5
    {"friction_coefficient", 0.025569, 4, 0.0256},
    {"already_rounded", 0.0256, 4, 0.0256},
    {"already_two_places", 86.52, 2, 86.52},
    {"below_half", 165.831837784724, 2, 165.83},
    {"product_overflows", 1e307, 2, 1e307},
    {"huge_has_no_fraction", 1e300, 4, 1e300},
    // Negative values below one unit of the last place: the whole part is 0,
    // and only the fraction decides.
    {"negative_below_half_unit", -0.0049, 2, 0},
    {"negative_half_unit_to_even_zero", -0.005, 2, 0},
    {"negative_just_above_half_unit", -0.0051, 2, -0.01},
    {"negative_between_half_and_one_unit", -0.007, 2, -0.01},
    {"negative_just_below_one_unit", -0.0099, 2, -0.01},
    {"negative_one_and_a_half_units", -0.015, 2, -0.02},
    {"negative_two_and_a_half_units", -0.025, 2, -0.02},
    {"negative_below_half_unit_4", -0.00005, 4, 0},
    {"negative_above_half_unit_4", -0.00007, 4, -0.0001},
    {"positive_between_half_and_one_unit", 0.007, 2, 0.01},
    {"positive_half_unit_to_even_zero", 0.005, 2, 0},
    {"negative_fraction_to_whole", -0.7, 0, -1},
};

INSTANTIATE_TEST_SUITE_P(Table, RoundHalfEvenTest, testing::ValuesIn(kRounds),
                         [](const auto &info) { return std::string(info.param.name); });

// Input for rounding and writing taken together: x and n go to RoundHalfEven, and the two texts
// are what its result must look like.
struct ShownRoundCase {
    const char *name;
    double x;
    int n;
    const char *plain;    // NumberToText with ","
    const char *signed_;  // NumberToSignedText
};

class RoundedCaptionTest : public testing::TestWithParam<ShownRoundCase> {};

// A rounded loss as the captions show it: a negative one that rounds to 0
// reads "0", one past half a unit reads a whole unit with its sign.
TEST_P(RoundedCaptionTest, ShowsTheRoundedValue)
{
    const ShownRoundCase &c = GetParam();
    // Both forms are written from the same rounded value, so they cannot disagree about the
    // rounding. For -0.007 at two places r is -0.01, which must show as "-0,01" and "-.01".
    const double r = calc::RoundHalfEven(c.x, c.n);
    EXPECT_EQ(calc::NumberToText(r, ","), c.plain);
    EXPECT_EQ(calc::NumberToSignedText(r), c.signed_);
}

// The pairs sit on either side of half a unit. At four places -0.00004 is -0.4 units and shows as
// "0", while -0.00007 is -0.7 units and becomes a whole unit, "-0,0001".
const ShownRoundCase kShownRounds[] = {
    {"negative_below_half_unit", -0.0049, 2, "0", " 0"},
    {"negative_half_unit", -0.005, 2, "0", " 0"},
    {"negative_between_half_and_one_unit", -0.007, 2, "-0,01", "-.01"},
    {"negative_just_below_one_unit", -0.0099, 2, "-0,01", "-.01"},
    {"positive_between_half_and_one_unit", 0.007, 2, "0,01", " .01"},
    {"positive_half_unit", 0.005, 2, "0", " 0"},
    {"negative_four_places", -0.00007, 4, "-0,0001", "-.0001"},
    {"negative_four_places_below_half", -0.00004, 4, "0", " 0"},
};

INSTANTIATE_TEST_SUITE_P(Table, RoundedCaptionTest, testing::ValuesIn(kShownRounds),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RoundHalfEven, TinyNegativeRoundsToZeroThatShowsWithoutSign)
{
    const double r = calc::RoundHalfEven(-0.001, 2);
    // This holds for either sign of zero, so it proves only the magnitude. The two text checks
    // after it make sure that no minus reaches the reader.
    EXPECT_EQ(r, 0.0);
    EXPECT_EQ(calc::NumberToText(r, ","), "0");
    EXPECT_EQ(calc::NumberToSignedText(r), " 0");
}

} // namespace
