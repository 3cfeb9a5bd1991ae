// Both calculations and the scheme opening, run through the recording
// port: the exact captions, the exact messages and the order of steps.
#include "calc/calculations.h"

#include "recording_port.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using test::RecordingPort;

// Starting text of Form3.Label1. The calculation and OpenScheme append to that caption and do not
// reset it, so expectations are built as kBanner plus one segment per run. The spaces inside a
// segment are part of the contract.
const std::string kBanner = "Программа в разработке !Расчет при скорости потока ";
// Sits between the word "message" and the quoted text in a logged message. It has to be defined
// above kDefaultMessages and kFaults, because both call msg while the globals are being
// initialised, and that happens in order of definition.
const std::string kTitle = "[ГАЗОРАСЧЕТ] ";

// Builds a message in the form the port logs it, so the result can be compared both with entries
// of port.log and with port.messages().
std::string msg(const std::string &text) { return "message " + kTitle + "\"" + text + "\""; }

// Shared by the parameterised suites, so each case struct needs a member called name. GoogleTest
// accepts only letters, digits and underscores here, and names must be unique within a suite.
constexpr auto byName = [](const auto &info) { return std::string(info.param.name); };

// GoogleTest builds a new fixture for each test, so a test starts with the default texts and an
// unused state. Runs inside one test share both objects, and the tests about repeated runs,
// leftovers and recovery depend on that. The suite names below are aliases of this struct, which
// keeps the reports grouped by calculation.
struct Fixture : testing::Test {
    RecordingPort port;
    // Outlives a single run: it carries the speed that OpenScheme shows later and the quantities
    // that both calculations overwrite.
    calc::CalculationState state;

    void mainLine() { calc::CalculateMainLine(state, port); }
    void separator() { calc::CalculateSeparator(state, port); }
    // Form1 and Form3 both have a Label20, so captions are looked up with the form name in front.
    // These two helpers keep the tests from mixing the forms up.
    std::string form1(const std::string &label) const { return port.captionOf("Form1." + label); }
    std::string form3(const std::string &label) const { return port.captionOf("Form3." + label); }
};

using MainLine = Fixture;

// Pins the order as well as the values. The warning is hidden and the forms are switched before
// the first field is read, and Label1, Label3 and Label4 are written before the density is read. A
// density fault therefore leaves those three captions filled in, which the fault table relies on
// with mainFrom(3).
TEST_F(MainLine, DefaultTextsGiveTheWholeSequence)
{
    mainLine();
    const std::vector<std::string> expected = {
        "visible Form1.Label29 = false",
        "hide Form1",
        "show Form3",
        "read Form1.Text8",
        "caption Form3.Label1 = \"" + kBanner + "   8 м/с Дымосос ДН-19\"",
        "caption Form3.Label3 = \"22000\"",
        "caption Form3.Label4 = \"0,0256\"",
        "read Form1.Text10",
        "caption Form3.Label7 = \"32\"",
        "caption Form3.Label8 = \"22,9376\"",
        "caption Form3.Label12 = \"36,0448\"",
        "caption Form3.Label13 = \"18,35008\"",
        "caption Form3.Label16 = \"2,62144\"",
        "caption Form3.Label17 = \"79,95392\"",
        "caption Form3.Label20 = \"372,04608\"",
    };
    EXPECT_EQ(port.log, expected);
    // Exact comparison works here because these are plain constants, not results of arithmetic.
    // The losses are subtracted from 452 to give the margin: 452 - 79.95392 = 372.04608.
    EXPECT_EQ(state.lamda, 0.0256);
    EXPECT_EQ(state.Re, 22000);
    EXPECT_EQ(state.DHDN19, 452);
}

struct MainCase {
    const char *name;
    const char *speed;
    const char *density;
    const char *banner;  // what the run appends
    // Label7 is density times speed squared over two, the next four are losses proportional to it,
    // Label17 is their sum and Label20 is 452 minus that sum. For speed 8 and density 1.36: 1.36 *
    // 64 / 2 = 43.52, the losses add up to 108.7373312, and the margin is 343.2626688.
    std::vector<std::string> values;  // Label7, 8, 12, 13, 16, 17, 20
};

// Takes no Fixture: the test body makes its own port and state, so no case sees what another one
// left behind.
class MainLineTable : public testing::TestWithParam<MainCase> {};

TEST_P(MainLineTable, Captions)
{
    const MainCase &c = GetParam();
    RecordingPort port;
    calc::CalculationState state;
    port.fields["Text8"] = c.speed;
    port.fields["Text10"] = c.density;
    // Starts with the warning showing, so the check at the end proves that the run hides it and
    // not merely that nobody raised it.
    port.visible["Form1.Label29"] = true;
    calc::CalculateMainLine(state, port);

    EXPECT_EQ(port.captionOf("Form3.Label1"), kBanner + c.banner);
    EXPECT_EQ(port.captionOf("Form3.Label3"), "22000");
    EXPECT_EQ(port.captionOf("Form3.Label4"), "0,0256");
    const char *labels[] = {"Label7", "Label8", "Label12", "Label13", "Label16", "Label17", "Label20"};
    // An ASSERT, because the loop below indexes seven values and must not run on a shorter list.
    ASSERT_EQ(c.values.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(port.captionOf(std::string("Form3.") + labels[i]), c.values[i]) << labels[i];
    EXPECT_FALSE(port.warningVisible()) << "the main line never raises the warning";
    EXPECT_TRUE(port.messages().empty());
}

// Number texts are read up to the first character that does not fit, with a point as the decimal
// mark. So "1,36" counts as 1 and "8,5" as 8, and both give 1 * 64 / 2 = 32, while an empty text
// or letters give 0. A negative speed changes the banner but not the losses, since the speed is
// squared. A negative margin is shown as it is: 452 - 1124.352 = -672.352.
const MainCase kMainCases[] = {
    {.name = "density_with_point", .speed = "8", .density = "1.36", .banner = "   8 м/с Дымосос ДН-19",
     .values = {"43,52", "31,195136", "49,020928", "24,9561088", "3,5651584", "108,7373312", "343,2626688"}},
    {.name = "negative_margin_shown_plainly", .speed = "30", .density = "1",
     .banner = "   30 м/с Дымосос ДН-19",
     .values = {"450", "322,56", "506,88", "258,048", "36,864", "1124,352", "-672,352"}},
    {.name = "empty_speed_is_zero", .speed = "", .density = "1,36", .banner = "   0 м/с Дымосос ДН-19",
     .values = {"0", "0", "0", "0", "0", "0", "452"}},
    {.name = "speed_of_letters_is_zero", .speed = "abc", .density = "1,36",
     .banner = "   0 м/с Дымосос ДН-19", .values = {"0", "0", "0", "0", "0", "0", "452"}},
    {.name = "zero_density", .speed = "8", .density = "0", .banner = "   8 м/с Дымосос ДН-19",
     .values = {"0", "0", "0", "0", "0", "0", "452"}},
    {.name = "negative_density", .speed = "8", .density = "-1", .banner = "   8 м/с Дымосос ДН-19",
     .values = {"-32", "-22,9376", "-36,0448", "-18,35008", "-2,62144", "-79,95392", "531,95392"}},
    {.name = "negative_speed_same_losses", .speed = "-8", .density = "1,36",
     .banner = "  -8 м/с Дымосос ДН-19",
     .values = {"32", "22,9376", "36,0448", "18,35008", "2,62144", "79,95392", "372,04608"}},
    {.name = "comma_in_speed", .speed = "8,5", .density = "1,36", .banner = "   8 м/с Дымосос ДН-19",
     .values = {"32", "22,9376", "36,0448", "18,35008", "2,62144", "79,95392", "372,04608"}},
};

INSTANTIATE_TEST_SUITE_P(Table, MainLineTable, testing::ValuesIn(kMainCases), byName);

// The second press reads the new speed 12 and adds its segment behind the old one, so the caption
// is a history of the runs.
TEST_F(MainLine, EveryPressAppendsOneMoreSegment)
{
    mainLine();
    port.fields["Text8"] = "12";
    mainLine();
    EXPECT_EQ(form3("Label1"), kBanner + "   8 м/с Дымосос ДН-19" + "   12 м/с Дымосос ДН-19");
}

TEST_F(MainLine, RepeatedRunGivesIdenticalValues)
{
    mainLine();
    // A copy, because the second run writes into the same map.
    const auto first = port.captions;
    port.clearLog();
    mainLine();
    // Label1 is left out on purpose: it grows with each run, so it differs between the two.
    for (const char *label : {"Label3", "Label4", "Label7", "Label8", "Label12", "Label13", "Label16",
                              "Label17", "Label20"})
        EXPECT_EQ(port.captions.at(std::string("Form3.") + label), first.at(std::string("Form3.") + label));
}

// Both calculations write lamda, the lengths and the diameters in the same state. The main line
// must set its own values again before it computes: with the separator's 0.05 left in lamda
// instead of 0.0256, its friction losses would nearly double.
TEST_F(MainLine, UndoesWhatTheSeparatorLeftInTheSharedQuantities)
{
    separator();
    EXPECT_EQ(state.lamda, 0.05);
    EXPECT_EQ(state.L1, 1.0);
    EXPECT_EQ(state.D3, 2.9);
    // The margin is a computed value, so this comparison allows a few units in the last place,
    // unlike the assigned constants around it.
    EXPECT_DOUBLE_EQ(state.zapas, 452 - state.sum_delta);
    port.visible["Form1.Label29"] = true;
    // Copied before the main line runs, to show below that it leaves the separator's results on
    // Form1 untouched.
    const auto separatorCaptions = port.captions;

    mainLine();
    EXPECT_EQ(state.lamda, 0.0256);
    EXPECT_EQ(state.L1, 35);
    EXPECT_EQ(state.L2, 55);
    EXPECT_EQ(state.L3, 28);
    EXPECT_EQ(state.D1, 1.25);
    EXPECT_EQ(state.D3, 1.25);
    EXPECT_EQ(form3("Label20"), "372,04608");
    EXPECT_FALSE(port.warningVisible());
    for (const char *label : {"Label18", "Label19", "Label9", "Label25"})
        EXPECT_EQ(form1(label), separatorCaptions.at(std::string("Form1.") + label));
}

using Scheme = Fixture;

// With no main line run the stored speed is empty, yet the scheme shows it as 0. The caption is
// written before the forms are switched, and the segment has neither the unit nor the fan name
// that the main line adds.
TEST_F(Scheme, BeforeAnyMainLineTheEmptySpeedCountsAsZero)
{
    EXPECT_TRUE(state.skorost.isEmpty());
    calc::OpenScheme(state, port);
    EXPECT_EQ(port.log, (std::vector<std::string>{"caption Form3.Label1 = \"" + kBanner + "   0\"",
                                                  "hide Form1", "show Form2"}));
}

// The stored speed changes when the main line reads it, not when the field is edited. So 12 in
// Text8 has no effect until the next run, and two openings append the 8 twice.
TEST_F(Scheme, AppendsTheLastMainLineSpeedNotTheFieldText)
{
    mainLine();
    port.fields["Text8"] = "12";
    separator();  // leaves the speed alone
    calc::OpenScheme(state, port);
    calc::OpenScheme(state, port);
    EXPECT_EQ(form3("Label1"), kBanner + "   8 м/с Дымосос ДН-19" + "   8" + "   8");
}

using Separator = Fixture;

// Section messages in the order they appear, for the default texts. They carry up to 15
// significant digits and a decimal point, whereas the labels show the same losses rounded to two
// places with the port's separator: 165.831837784724 becomes 165,83. The two spaces after the
// equals sign are significant.
const std::vector<std::string> kDefaultMessages = {
    msg("УЧАСТОК 1 ТРУБА СОПРОТИВЛЕНИЕ =  86.5242 СКОРОСТЬ = 21"),
    msg("УЧАСТОК 2 ДИФФУЗОР =  165.831837784724 СКОРОСТЬ = 8"),
    msg("УЧАСТОК 3 ТРУБА СОПРОТИВЛЕНИЕ =  5.41241379310345 СКОРОСТЬ = 8"),
    msg("УЧАСТОК 4 КОНФУЗОР СОПРОТИВЛЕНИЕ =  9.79270240899254 СКОРОСТЬ = 80"),
    msg("УЧАСТОК 5 ДИФФУЗОР =  83.4466769550645 СКОРОСТЬ = 60"),
    msg("УЧАСТОК 6 КОНФУЗОР СОПРОТИВЛЕНИЕ =  9.60611319272039 СКОРОСТЬ = 80"),
    msg("УЧАСТОК 7 СЕПАРАЦИОННЫЙ КАНАЛ =  64.5394736842105 СКОРОСТЬ = 20"),
};

// Rebuilds the log step by step. The lengths and the first four diameters are read first, and
// Label31 is written as soon as the fourth diameter, Text14, is known. After that come the other
// diameters and the first speed. Speeds 2 to 7 are read just before their own section, so a bad
// speed stops the run only when its section is reached.
TEST_F(Separator, DefaultTextsGiveTheWholeSequence)
{
    separator();
    std::vector<std::string> expected = {"visible Form1.Label29 = false"};
    for (const char *f : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text11", "Text12",
                          "Text13", "Text14"})
        expected.push_back(std::string("read Form1.") + f);
    expected.push_back("caption Form3.Label31 = \"0,6\"");
    for (const char *f : {"Text15", "Text16", "Text17", "Text9"}) expected.push_back(std::string("read Form1.") + f);
    // Section 1 has no entry because its speed, Text9, was already read with the block above.
    const char *reads[] = {nullptr, "Text18", "Text19", "Text20", "Text21", "Text22", "Text24"};
    const char *labels[] = {"Label18", "Label19", "Label20", "Label21", "Label22", "Label23", "Label27"};
    const char *values[] = {"86,52", "165,83", "5,41", "9,79", "83,45", "9,61", "64,54"};
    for (int i = 0; i < 7; ++i) {
        if (reads[i]) expected.push_back(std::string("read Form1.") + reads[i]);
        // The message comes before the label of the same section. The next test checks what that
        // means for a user who is looking at an open message.
        expected.push_back(kDefaultMessages[i]);
        expected.push_back("caption Form1." + std::string(labels[i]) + " = \"" + values[i] + "\"");
    }
    expected.push_back("caption Form1.Label9 = \"425,15\"");
    expected.push_back("caption Form1.Label25 = \"26,85\"");
    EXPECT_EQ(port.log, expected);
    // Keeps the text of the last section message, without the title and quotes.
    EXPECT_EQ(state.PISHEM, "УЧАСТОК 7 СЕПАРАЦИОННЫЙ КАНАЛ =  64.5394736842105 СКОРОСТЬ = 20");
    EXPECT_EQ(state.lamda, 0.05);
    EXPECT_EQ(state.DHDN19, 452);
}

// The callback runs in the middle of the calculation, at the moment a message would be on screen.
// At message n the labels of sections 1 to n - 1 are new and the rest still hold the old text.
// During message 3, for example, Label18 and Label19 are new and Label20 is not. The total and the
// margin are written after the seventh message, so they are old throughout.
TEST_F(Separator, WhileAMessageIsOpenLaterLabelsHoldThePreviousRun)
{
    const std::vector<std::string> labels = {"Label18", "Label19", "Label20", "Label21",
                                             "Label22", "Label23", "Label27", "Label9", "Label25"};
    // The marker texts cannot be mistaken for a number, so any label that a run writes is certain
    // to differ from its marker.
    for (const auto &l : labels) port.captions["Form1." + l] = "old " + l;
    // Counts the messages already closed, which equals the number of labels written so far, so
    // label i is new exactly when i is below it.
    int open = 0;
    port.onMessage = [&](const std::string &) {
        for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
            const bool written = i < open;
            EXPECT_EQ(form1(labels[i]) == "old " + labels[i], !written)
                << "message " << open + 1 << ", " << labels[i];
        }
        ++open;
    };
    separator();
    // Guards against a run that shows too few messages and would skip checks in the callback.
    EXPECT_EQ(open, 7);
}

// Describes a case by its difference from the default texts. An empty labels list means that the
// losses stay the same, and then the whole message list is compared. With labels given, only the
// message named by changedMessage is compared.
struct SeparatorCase {
    const char *name;
    std::map<std::string, std::string> fields;
    std::vector<std::string> labels = {};  // Label18..23, 27, 9, 25; those of the default texts if empty
    bool warning = false;
    // 0 means that no message differs; otherwise the index used is this number minus one.
    int changedMessage = 0;           // a message that differs from the defaults, 1-based
    std::string message = {};
    std::string label31 = "0,6";
};

class SeparatorTable : public testing::TestWithParam<SeparatorCase> {};

// Seven section losses, then their total and the margin: 452 - 425.15 = 26.85.
const std::vector<std::string> kDefaultLabels = {"86,52", "165,83", "5,41", "9,79", "83,45",
                                                 "9,61",  "64,54",  "425,15", "26,85"};

TEST_P(SeparatorTable, Captions)
{
    const SeparatorCase &c = GetParam();
    RecordingPort port;
    calc::CalculationState state;
    for (const auto &[field, text] : c.fields) port.fields[field] = text;
    calc::CalculateSeparator(state, port);

    const char *labels[] = {"Label18", "Label19", "Label20", "Label21", "Label22",
                            "Label23", "Label27", "Label9",  "Label25"};
    const auto &values = c.labels.empty() ? kDefaultLabels : c.labels;
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(port.captionOf(std::string("Form1.") + labels[i]), values[i]) << labels[i];
    EXPECT_EQ(port.captionOf("Form3.Label31"), c.label31);
    EXPECT_EQ(port.warningVisible(), c.warning);

    auto messages = kDefaultMessages;
    if (c.changedMessage) messages[c.changedMessage - 1] = msg(c.message);
    if (c.labels.empty()) {
        EXPECT_EQ(port.messages(), messages);
    } else if (c.changedMessage) {
        EXPECT_EQ(port.messages()[c.changedMessage - 1], messages[c.changedMessage - 1]);
    }
}

// The lengths of rows 2, 4, 5 and 6 raise the warning when they are 0 or less but do not enter any
// loss. Speed 2 appears in its message only, since section 2 takes the speed of row 1. Raising
// that speed to 30 scales sections 1 and 2 by 900/441, so 86.5242 becomes 176.58, and the margin
// of -235.81 raises the warning by itself. A negative row 7 diameter gives a negative loss, which
// lowers the total to 296.07.
const SeparatorCase kSeparatorCases[] = {
    {.name = "row2_speed_only_changes_its_message", .fields = {{"Text18", "100"}}, .changedMessage = 2,
     .message = "УЧАСТОК 2 ДИФФУЗОР =  165.831837784724 СКОРОСТЬ = 100"},
    {.name = "row1_speed_30_negative_margin", .fields = {{"Text9", "30"}},
     .labels = {"176,58", "338,43", "5,41", "9,79", "83,45", "9,61", "64,54", "687,81", "-235,81"},
     .warning = true},
    {.name = "zero_length_only_warns", .fields = {{"Text2", "0"}}, .warning = true},
    {.name = "negative_length_only_warns", .fields = {{"Text6", "-1"}}, .warning = true},
    {.name = "empty_length_reads_zero", .fields = {{"Text5", ""}}, .warning = true},
    {.name = "negative_row7_diameter", .fields = {{"Text17", "-0.38"}},
     .labels = {"86,52", "165,83", "5,41", "9,79", "83,45", "9,61", "-64,54", "296,07", "155,93"},
     .warning = true},
    {.name = "negative_row6_diameter_changes_nothing_else", .fields = {{"Text16", "-0.38"}}, .warning = true},
    {.name = "equal_diameters_no_diffuser_loss", .fields = {{"Text11", "2.9"}},
     .labels = {"37,29", "0", "5,41", "9,79", "83,45", "9,61", "64,54", "210,09", "241,91"},
     .changedMessage = 2, .message = "УЧАСТОК 2 ДИФФУЗОР =  0 СКОРОСТЬ = 8"},
    {.name = "length_with_point_same_result", .fields = {{"Text4", "5.7"}}},
};

INSTANTIATE_TEST_SUITE_P(Table, SeparatorTable, testing::ValuesIn(kSeparatorCases), byName);

// The flow areas themselves: a wrong constant in the area formula cancels
// in every area ratio, so only the areas show it to the last digit.
struct AreaCase {
    const char *name;
    std::map<std::string, std::string> diameters = {};  // the default texts elsewhere
    // In row order, for the diameters in Text11 to Text16. The row 7 diameter has no entry here.
    double f1, f2, F3, f4, f5, F6;
};

// Fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second testing::Test base.
class SeparatorAreas : public Fixture, public testing::WithParamInterface<AreaCase> {};

TEST_P(SeparatorAreas, AreThreePointFourteenTimesTheSquareOverFour)
{
    const AreaCase &c = GetParam();
    for (const auto &[field, text] : c.diameters) port.fields[field] = text;
    separator();
    // Exact comparison is deliberate. Rewriting the formula in a form that is equal on paper can
    // change the last bit and fail here.
    EXPECT_EQ(state.f1, c.f1);
    EXPECT_EQ(state.f2, c.f2);
    EXPECT_EQ(state.F3, c.F3);
    EXPECT_EQ(state.f4, c.f4);
    EXPECT_EQ(state.f5, c.f5);
    EXPECT_EQ(state.F6, c.F6);
}

// The default row 1 diameter gives 3.14 * 1.25 * 1.25 / 4 = 1.2265625. The factor is 3.14 and not
// a more precise pi, which would change the third decimal. Digits such as 6.601850000000001 are
// the rounding of double arithmetic and belong to the expectation.
const AreaCase kAreaCases[] = {
    {.name = "default_diameters", .f1 = 1.2265625, .f2 = 6.601850000000001, .F3 = 6.601850000000001,
     .f4 = 0.2826, .f5 = 0.785, .F6 = 0.11335400000000001},
    {.name = "every_row_different",
     .diameters = {{"Text11", "0.7"}, {"Text12", "1.3"}, {"Text13", "2.2"}, {"Text14", "0.45"},
                   {"Text15", "1.75"}, {"Text16", "0.9"}},
     .f1 = 0.38465, .f2 = 1.32665, .F3 = 3.7994000000000008, .f4 = 0.1589625, .f5 = 2.4040625, .F6 = 0.63585},
    {.name = "wide_and_narrow_rows",
     .diameters = {{"Text11", "3"}, {"Text12", "0.15"}, {"Text13", "12.5"}, {"Text14", "0.026"},
                   {"Text15", "7.2"}, {"Text16", "1.1"}},
     .f1 = 7.065, .f2 = 0.0176625, .F3 = 122.65625, .f4 = 0.00053066, .f5 = 40.6944, .F6 = 0.9498500000000002},
};

INSTANTIATE_TEST_SUITE_P(Table, SeparatorAreas, testing::ValuesIn(kAreaCases), byName);

// The warning: a length or diameter of 0 or less in any row.

struct WarningCase {
    const char *name;
    const char *field;
    const char *text;
};

class SeparatorWarning : public Fixture, public testing::WithParamInterface<WarningCase> {};

// The warning depends on the lengths and diameters, which are all read before section 1, so it can
// be up by the first message. It must also survive to the end of the run, including the case where
// a zero row 7 diameter stops the run in section 7.
TEST_P(SeparatorWarning, ShowsBeforeTheFirstMessageAndStays)
{
    const WarningCase &c = GetParam();
    port.fields[c.field] = c.text;
    int checked = 0;
    port.onMessage = [&](const std::string &) {
        // Only the first message is examined; the counter also proves afterwards that there was
        // one.
        if (checked++ == 0) {
            EXPECT_TRUE(port.warningVisible()) << "at the first message";
        }
    };
    separator();
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(port.warningVisible()) << "at the end";
}

// Covers each length and diameter once. "-0" counts as zero, "0,7" reads as 0 because reading
// stops at the comma, and an empty text is 0 too. Adding a row to the calculation means adding
// both of its fields here.
const WarningCase kWarningCases[] = {
    {"row1_length_zero", "Text1", "0"},
    {"row2_length_negative", "Text2", "-4.6"},
    {"row3_length_negative_zero", "Text3", "-0"},
    {"row4_length_zero_before_comma", "Text4", "0,7"},
    {"row5_length_negative", "Text5", "-1"},
    {"row6_length_empty", "Text6", ""},
    {"row7_length_zero", "Text7", "0"},
    {"row1_diameter_negative", "Text11", "-1.25"},
    {"row2_diameter_negative", "Text12", "-2.9"},
    {"row3_diameter_negative", "Text13", "-2.9"},
    {"row4_diameter_negative", "Text14", "-0.6"},
    {"row5_diameter_negative", "Text15", "-1"},
    {"row6_diameter_negative", "Text16", "-0.38"},
    {"row7_diameter_zero", "Text17", "0"},
};

INSTANTIATE_TEST_SUITE_P(Table, SeparatorWarning, testing::ValuesIn(kWarningCases), byName);

// 4.9e-324 is the smallest positive double, so the comparison must be with zero itself and not
// with a tolerance. The row 2 length enters no loss, which is why the messages stay those of the
// defaults.
TEST_F(Separator, APositiveLengthHoweverSmallRaisesNoWarning)
{
    port.fields["Text2"] = "4.9e-324";
    separator();
    EXPECT_FALSE(port.warningVisible());
    EXPECT_EQ(port.messages(), kDefaultMessages);
}

// Checks all messages of the run, where the table above checks the first one and the end state. A
// zero row 2 length raises the warning without stopping the run.
TEST_F(Separator, AWarningIsRaisedBeforeTheFirstMessage)
{
    port.fields["Text2"] = "0";
    port.onMessage = [&](const std::string &) { EXPECT_TRUE(port.warningVisible()); };
    separator();
}

// The first run warns because of its negative margin, with all lengths and diameters positive. The
// second run uses the same port and state, so it has to hide the warning itself. The text "21."
// with a bare trailing point reads as 21.
TEST_F(Separator, APassingRunAfterAFailingOneHidesTheWarning)
{
    port.fields["Text9"] = "30";
    separator();
    ASSERT_TRUE(port.warningVisible());
    port.fields["Text9"] = "21.";
    separator();
    EXPECT_FALSE(port.warningVisible());
    EXPECT_EQ(form1("Label25"), "26,85");
}

TEST_F(Separator, MarginOfExactlyZeroRaisesNoWarning)
{
    // Only section 1 loses pressure (rows 1 and 2 of equal diameter, rows 3
    // to 7 at speed 0), and its length is the double that makes that loss 452.
    port.fields["Text1"] = "1843.0173292558611";
    port.fields["Text9"] = "1";
    port.fields["Text11"] = "1";
    port.fields["Text12"] = "1";
    // These are the speeds of sections 3 to 7. The speed of section 2 can stay, because its loss
    // uses the speed in Text9.
    for (const char *f : {"Text19", "Text20", "Text21", "Text22", "Text24"}) port.fields[f] = "0";
    separator();
    // The exact check matters: a tiny remainder would also be shown as 0 after rounding, and then
    // the test would not reach the boundary. The warning is for a margin below zero, so zero
    // itself passes.
    EXPECT_EQ(state.sum_delta, 452);
    EXPECT_EQ(form1("Label25"), "0");
    EXPECT_FALSE(port.warningVisible());
}

TEST_F(Separator, Row4DiameterIsRoundedIntoTheResultsScreen)
{
    for (const auto &[text, caption] : std::vector<std::pair<std::string, std::string>>{
             {"0.605", "0,6"}, {"0.625", "0,62"}, {"0.675", "0,68"}, {"-0.6049", "-0,6"}, {"7", "7"}}) {
        port.fields["Text14"] = text;
        separator();
        EXPECT_EQ(form3("Label31"), caption) << text;
    }
}

// The decimal separator comes from the port and applies to captions. The section messages do not
// use it, so their texts are the same under either setting.
TEST_F(Separator, CaptionsFollowTheSeparatorGiven)
{
    port.separator = ".";
    separator();
    EXPECT_EQ(form1("Label9"), "425.15");
    EXPECT_EQ(form3("Label31"), "0.6");
    EXPECT_EQ(port.messages()[0], kDefaultMessages[0]) << "messages always use a point";
}

// Faults: a value that cannot be computed stops the run.

struct FaultCase {
    const char *name;
    bool mainLine = false;                 // else the separator
    std::map<std::string, std::string> fields;
    // Also tells where the run stops: 4 means that section 5 failed, and 7 that all sections were
    // shown. It stays 0 for the main line, which shows no section messages.
    int messagesBefore = 0;                // section messages shown before the fault
    std::vector<std::string> dashed = {};  // captions that show "-", "Form1.Label22" style
    bool warning = false;
    std::string fault = {};                // the fault message text after "Расчет остановлен.\n"; none if empty
    // Set to false when the changed text alters a loss or speed in a section that is still shown;
    // those messages are then counted but their texts are not compared.
    bool defaultMessages = true;      // the section messages before the fault are those of the defaults
    std::vector<std::pair<std::string, std::string>> shown = {};  // other captions, "Form1.Label9" style
};

class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, StopTheRunWithOneMessageAndDashes)
{
    const FaultCase &c = GetParam();
    RecordingPort port;
    calc::CalculationState state;
    for (const auto &[field, text] : c.fields) port.fields[field] = text;
    // Taken before the run, to prove below that a fault does not clear or correct what the user
    // typed.
    const auto typed = port.fields;
    if (c.mainLine) calc::CalculateMainLine(state, port);
    else calc::CalculateSeparator(state, port);

    const auto messages = port.messages();
    const std::size_t faults = c.fault.empty() ? 0 : 1;
    // An ASSERT, since the indexing and back() below need this number of messages.
    ASSERT_EQ(messages.size(), static_cast<std::size_t>(c.messagesBefore) + faults);
    if (c.defaultMessages) {
        for (int i = 0; i < c.messagesBefore; ++i) EXPECT_EQ(messages[i], kDefaultMessages[i]);
    }
    if (faults) {
        EXPECT_EQ(messages.back(), msg("Расчет остановлен.\n" + c.fault));
        // Implies that the dashes are already on screen when the message opens, so a user never
        // sees leftover results of an earlier run beside it.
        EXPECT_EQ(port.log.back(), messages.back()) << "the fault message is the run's last step";
    } else {
        // A completed run must not leave a dash in any caption.
        for (const auto &[key, caption] : port.captions) EXPECT_NE(caption, "-") << key;
    }
    for (const auto &[key, caption] : c.shown) EXPECT_EQ(port.captionOf(key), caption) << key;

    for (const auto &key : c.dashed) {
        // Label1 is a running history, so a fault does not replace it: the dash takes the place of
        // the number and the rest of the segment is kept.
        const std::string expected = key == "Form3.Label1" ? kBanner + "  - м/с Дымосос ДН-19" : "-";
        EXPECT_EQ(port.captionOf(key), expected) << key;
    }
    EXPECT_EQ(port.warningVisible(), c.warning);
    EXPECT_EQ(port.fields, typed) << "no typed text changes";
    // Looks through all captions, not just the dashed ones, so an infinite or undefined result
    // cannot reach the screen as text. Infinity times a zero density is one way to get such a
    // value.
    for (const auto &[key, caption] : port.captions)
        for (const char *bad : {"inf", "nan", "INF", "NAN"})
            EXPECT_EQ(caption.find(bad), std::string::npos) << key << " = " << caption;
}

// Order matters, because from(n) cuts this list. Index 0 is Label31, indexes 1 to 7 are sections 1
// to 7, 8 is the total and 9 the margin. A fault in section 5 therefore dashes from(5), which is
// Label22 and all after it.
const std::vector<std::string> kAllSeparatorCaptions = {
    "Form3.Label31", "Form1.Label18", "Form1.Label19", "Form1.Label20", "Form1.Label21",
    "Form1.Label22", "Form1.Label23", "Form1.Label27", "Form1.Label9",  "Form1.Label25"};

// In writing order again. Index 3 is Label7, the first caption that needs the density, and index 8
// is Label17, the sum.
const std::vector<std::string> kAllMainCaptions = {
    "Form3.Label1",  "Form3.Label3",  "Form3.Label4",  "Form3.Label7",  "Form3.Label8",
    "Form3.Label12", "Form3.Label13", "Form3.Label16", "Form3.Label17", "Form3.Label20"};

// The captions of a run from the first-th on, in the order it writes them.
std::vector<std::string> tailOf(const std::vector<std::string> &all, std::size_t first)
{
    // Needs first to be no larger than the size of the list; equal to the size gives an empty
    // list.
    return {all.begin() + static_cast<long>(first), all.end()};
}
std::vector<std::string> from(std::size_t first) { return tailOf(kAllSeparatorCaptions, first); }
std::vector<std::string> mainFrom(std::size_t first) { return tailOf(kAllMainCaptions, first); }

// For a text whose value does not fit in a double. The field is named by its meaning and row, and
// the run stops while reading it, before any arithmetic uses it.
std::string tooLarge(const std::string &field)
{
    return "Число в поле «" + field + "» слишком велико по модулю: оно не помещается в диапазон чисел.";
}

// For a fault in the arithmetic. The first part says which result failed and the second why, and
// the full stop is added here, so the reasons must not end with one.
std::string notComputed(const std::string &what, const std::string &why)
{
    return "Не удалось вычислить " + what + ": " + why + ".";
}

// A complete reason by itself. The next three constants start with a space because they are
// appended to the name of a diameter.
const std::string kTooLargeValues = "значения слишком велики, результат не помещается в диапазон чисел";
const std::string kAreaTooLarge = " слишком велик: площадь сечения не помещается в диапазон чисел";
// Meant for a diameter that is not zero but whose square is: 1e-170 squared is 1e-340, below the
// smallest double. A diameter of exactly 0 has its own text about division by zero.
const std::string kAreaZero = " слишком мал: площадь сечения равна нулю";
// For the pipe sections 1, 3 and 7, which divide the length by the diameter and do not use an
// area. With 4.9E-324 the quotient exceeds the largest double, about 1.8e308. With 1e-170 it still
// fits, so such a row 1 passes section 1 and fails in section 2, where the area is needed.
const std::string kLengthOverTooSmall =
    " слишком мал: отношение длины к диаметру не помещается в диапазон чисел";
const std::string kMainTooLarge =
    "скорость или плотность слишком велики, результат не помещается в диапазон чисел";

// Pairs values with the labels in writing order. A shorter list checks just the first labels; more
// than nine values would read past the label array.
std::vector<std::pair<std::string, std::string>> sectionLabels(const std::vector<std::string> &values)
{
    const char *labels[] = {"Label18", "Label19", "Label20", "Label21", "Label22",
                            "Label23", "Label27", "Label9",  "Label25"};
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i < values.size(); ++i) out.emplace_back(std::string("Form1.") + labels[i], values[i]);
    return out;
}

// Where a run stops depends on where the value is first needed. Text14 too large dashes from(0),
// but Text15 dashes from(1), as Label31 is written between the two. A bad row 3 area shows up in
// section 4, since section 3 is a pipe. In sum_overflows section 1 alone gives 86.5242 * 1e306,
// about 8.7e307, and still fits; the total does not. For the main line, speed 1.3e154 squares to
// 1.69e308 and fits, while 1.35e154 gives 1.82e308 and does not.
const FaultCase kFaults[] = {
    {.name = "zero_row5_diameter", .fields = {{"Text15", "0"}}, .messagesBefore = 4, .dashed = from(5),
     .warning = true,
     .fault = notComputed("сопротивление участка 5", "диаметр участка 5 равен нулю (деление на ноль)")},
    {.name = "zero_row1_diameter", .fields = {{"Text11", "0"}}, .dashed = from(1), .warning = true,
     .fault = notComputed("сопротивление участка 1", "диаметр участка 1 равен нулю (деление на ноль)")},
    {.name = "zero_row2_diameter", .fields = {{"Text12", "0"}}, .messagesBefore = 1, .dashed = from(2),
     .warning = true,
     .fault = notComputed("сопротивление участка 2", "диаметр участка 2 равен нулю (деление на ноль)")},
    {.name = "zero_row4_diameter_in_confuser", .fields = {{"Text14", "0"}}, .messagesBefore = 3,
     .dashed = from(4), .warning = true,
     .fault = notComputed("сопротивление участка 4", "диаметр участка 4 равен нулю (деление на ноль)")},
    {.name = "zero_row7_diameter_and_length", .fields = {{"Text17", "0"}, {"Text7", "0"}},
     .messagesBefore = 6, .dashed = from(7), .warning = true,
     .fault = notComputed("сопротивление участка 7", "диаметр участка 7 равен нулю (деление на ноль)")},
    {.name = "empty_diameter_field", .fields = {{"Text13", ""}}, .messagesBefore = 2, .dashed = from(3),
     .warning = true,
     .fault = notComputed("сопротивление участка 3", "диаметр участка 3 равен нулю (деление на ноль)")},
    {.name = "non_numeric_diameter", .fields = {{"Text16", "ноль"}}, .messagesBefore = 5, .dashed = from(6),
     .warning = true,
     .fault = notComputed("сопротивление участка 6", "диаметр участка 6 равен нулю (деление на ноль)")},
    {.name = "diameter_so_small_its_area_is_zero", .fields = {{"Text14", "1e-170"}}, .messagesBefore = 3,
     .dashed = from(4),
     .fault = notComputed("сопротивление участка 4", "диаметр участка 4" + kAreaZero)},
    // A pipe diameter so small that length over diameter does not fit (rows 1, 3, 7).
    {.name = "pipe_row1_diameter_too_small", .fields = {{"Text11", "4.9E-324"}}, .dashed = from(1),
     .fault = notComputed("сопротивление участка 1", "диаметр участка 1" + kLengthOverTooSmall)},
    {.name = "pipe_row3_diameter_too_small", .fields = {{"Text13", "4.9E-324"}}, .messagesBefore = 2,
     .dashed = from(3),
     .fault = notComputed("сопротивление участка 3", "диаметр участка 3" + kLengthOverTooSmall)},
    {.name = "pipe_row7_negative_diameter_too_small", .fields = {{"Text17", "-4.9E-324"}},
     .messagesBefore = 6, .dashed = from(7), .warning = true,
     .fault = notComputed("сопротивление участка 7", "диаметр участка 7" + kLengthOverTooSmall)},
    // Other faults of both calculations.
    {.name = "diameter_so_large_its_area_overflows", .fields = {{"Text15", "1e200"}}, .messagesBefore = 4,
     .dashed = from(5),
     .fault = notComputed("сопротивление участка 5", "диаметр участка 5" + kAreaTooLarge)},
    {.name = "length_field_too_large", .fields = {{"Text5", "1E999"}}, .dashed = from(0),
     .fault = tooLarge("Длина участка 5")},
    {.name = "row4_diameter_field_too_large", .fields = {{"Text14", std::string(400, '7')}},
     .dashed = from(0),
     .fault = tooLarge("Диаметр участка 4")},
    {.name = "row5_diameter_field_too_large_after_label31", .fields = {{"Text15", "-1e400"}},
     .dashed = from(1),
     .fault = tooLarge("Диаметр участка 5")},
    {.name = "speed_field_too_large_in_section_3", .fields = {{"Text19", "1e309"}}, .messagesBefore = 2,
     .dashed = from(3),
     .fault = tooLarge("Скорость участка 3")},
    {.name = "speed_whose_square_overflows", .fields = {{"Text9", "1e200"}}, .dashed = from(1),
     .fault = notComputed("сопротивление участка 1", kTooLargeValues)},
    {.name = "sum_overflows", .fields = {{"Text1", "1e306"}, {"Text7", "6e305"}}, .messagesBefore = 7,
     .dashed = from(8),
     .fault = notComputed("сумму сопротивлений", kTooLargeValues), .defaultMessages = false},
    {.name = "main_speed_field_too_large", .mainLine = true, .fields = {{"Text8", "1E999"}},
     .dashed = mainFrom(0),
     .fault = tooLarge("Скорость входящего потока")},
    {.name = "main_density_field_too_large", .mainLine = true, .fields = {{"Text10", std::string(400, '1')}},
     .dashed = mainFrom(3),
     .fault = tooLarge("Плотность")},
    {.name = "main_speed_whose_square_overflows", .mainLine = true,
     .fields = {{"Text8", "1.35e154"}, {"Text10", "1"}},
     .dashed = mainFrom(3),
     .fault = notComputed("динамический напор", kMainTooLarge)},
    {.name = "main_infinite_times_zero_density", .mainLine = true,
     .fields = {{"Text8", "1e200"}, {"Text10", "0"}},
     .dashed = mainFrom(3),
     .fault = notComputed("динамический напор", kMainTooLarge)},
    {.name = "main_sum_overflows_after_finite_losses", .mainLine = true,
     .fields = {{"Text8", "1.3e154"}, {"Text10", "1"}}, .dashed = mainFrom(8),
     .fault = notComputed("сумму для основной магистрали", kMainTooLarge), .defaultMessages = false},
    {.name = "main_density_whose_product_overflows", .mainLine = true, .fields = {{"Text10", "1e307"}},
     .dashed = mainFrom(3),
     .fault = notComputed("динамический напор", kMainTooLarge),
     .shown = {{"Form3.Label3", "22000"}, {"Form3.Label4", "0,0256"}}},

    // The other fields a run reads, each with a text too large for a double:
    // the field is named, and the run stops right at its reading.
    {.name = "row1_length_field_too_large", .fields = {{"Text1", "-1E999"}}, .dashed = from(0),
     .fault = tooLarge("Длина участка 1")},
    {.name = "row2_length_field_too_large", .fields = {{"Text2", ".5E400"}}, .dashed = from(0),
     .fault = tooLarge("Длина участка 2")},
    {.name = "row3_length_field_too_large", .fields = {{"Text3", "0.5E999"}}, .dashed = from(0),
     .fault = tooLarge("Длина участка 3")},
    {.name = "row4_length_field_too_large", .fields = {{"Text4", "0.00000000001E400"}}, .dashed = from(0),
     .fault = tooLarge("Длина участка 4")},
    {.name = "row6_length_field_too_large", .fields = {{"Text6", "&H" + std::string(300, 'F')}},
     .dashed = from(0), .fault = tooLarge("Длина участка 6")},
    {.name = "row7_length_field_too_large", .fields = {{"Text7", "2e308"}}, .dashed = from(0),
     .fault = tooLarge("Длина участка 7")},
    {.name = "row1_diameter_field_too_large", .fields = {{"Text11", "1E999"}}, .dashed = from(0),
     .fault = tooLarge("Диаметр участка 1")},
    {.name = "row2_diameter_field_too_large", .fields = {{"Text12", "1E999"}}, .dashed = from(0),
     .fault = tooLarge("Диаметр участка 2")},
    {.name = "row3_diameter_field_too_large", .fields = {{"Text13", "1E999"}}, .dashed = from(0),
     .fault = tooLarge("Диаметр участка 3")},
    {.name = "row6_diameter_field_too_large", .fields = {{"Text16", "1E999"}}, .dashed = from(1),
     .fault = tooLarge("Диаметр участка 6"), .shown = {{"Form3.Label31", "0,6"}}},
    {.name = "row7_diameter_field_too_large", .fields = {{"Text17", "1E999"}}, .dashed = from(1),
     .fault = tooLarge("Диаметр участка 7"), .shown = {{"Form3.Label31", "0,6"}}},
    {.name = "row1_speed_field_too_large", .fields = {{"Text9", "1E999"}}, .dashed = from(1),
     .fault = tooLarge("Скорость участка 1")},
    {.name = "row2_speed_field_too_large", .fields = {{"Text18", "1E999"}}, .messagesBefore = 1,
     .dashed = from(2), .fault = tooLarge("Скорость участка 2"), .shown = {{"Form1.Label18", "86,52"}}},
    {.name = "row4_speed_field_too_large", .fields = {{"Text20", "1E999"}}, .messagesBefore = 3,
     .dashed = from(4), .fault = tooLarge("Скорость участка 4")},
    {.name = "row5_speed_field_too_large", .fields = {{"Text21", "1E999"}}, .messagesBefore = 4,
     .dashed = from(5), .fault = tooLarge("Скорость участка 5"), .shown = {{"Form1.Label21", "9,79"}}},
    {.name = "row6_speed_field_too_large", .fields = {{"Text22", "1E999"}}, .messagesBefore = 5,
     .dashed = from(6), .fault = tooLarge("Скорость участка 6")},
    {.name = "row7_speed_field_too_large", .fields = {{"Text24", "1E999"}}, .messagesBefore = 6,
     .dashed = from(7), .fault = tooLarge("Скорость участка 7"), .shown = {{"Form1.Label23", "9,61"}}},
    // A value that reads but makes its section overflow.
    {.name = "row1_length_overflows_section_1", .fields = {{"Text1", "1e308"}}, .dashed = from(1),
     .fault = notComputed("сопротивление участка 1", kTooLargeValues)},
    {.name = "row3_length_overflows_section_3", .fields = {{"Text3", "1e308"}}, .messagesBefore = 2,
     .dashed = from(3), .fault = notComputed("сопротивление участка 3", kTooLargeValues)},
    {.name = "row7_length_overflows_section_7", .fields = {{"Text7", "1e306"}}, .messagesBefore = 6,
     .dashed = from(7), .fault = notComputed("сопротивление участка 7", kTooLargeValues)},
    {.name = "row1_diameter_area_too_large", .fields = {{"Text11", "1e200"}}, .messagesBefore = 1,
     .dashed = from(2), .fault = notComputed("сопротивление участка 2", "диаметр участка 1" + kAreaTooLarge),
     .defaultMessages = false, .shown = {{"Form1.Label18", "0"}}},
    {.name = "row2_diameter_area_too_large", .fields = {{"Text12", "-1e200"}}, .messagesBefore = 1,
     .dashed = from(2), .warning = true,
     .fault = notComputed("сопротивление участка 2", "диаметр участка 2" + kAreaTooLarge)},
    {.name = "row3_diameter_area_too_large", .fields = {{"Text13", "1e200"}}, .messagesBefore = 3,
     .dashed = from(4), .fault = notComputed("сопротивление участка 4", "диаметр участка 3" + kAreaTooLarge),
     .defaultMessages = false, .shown = {{"Form1.Label20", "0"}}},
    {.name = "row4_diameter_area_too_large", .fields = {{"Text14", "1e200"}}, .messagesBefore = 3,
     .dashed = from(4), .fault = notComputed("сопротивление участка 4", "диаметр участка 4" + kAreaTooLarge),
     .shown = {{"Form3.Label31", "1E+200"}}},
    {.name = "row6_diameter_area_too_large", .fields = {{"Text16", "1e200"}}, .messagesBefore = 5,
     .dashed = from(6), .fault = notComputed("сопротивление участка 6", "диаметр участка 6" + kAreaTooLarge)},
    {.name = "row1_speed_fits_section_1_overflows_section_2", .fields = {{"Text9", "5.5e153"}},
     .messagesBefore = 1, .dashed = from(2), .fault = notComputed("сопротивление участка 2", kTooLargeValues),
     .defaultMessages = false},
    {.name = "row3_speed_overflows_section_3", .fields = {{"Text19", "1e200"}}, .messagesBefore = 2,
     .dashed = from(3), .fault = notComputed("сопротивление участка 3", kTooLargeValues)},
    {.name = "row4_speed_overflows_section_4", .fields = {{"Text20", "1e200"}}, .messagesBefore = 3,
     .dashed = from(4), .fault = notComputed("сопротивление участка 4", kTooLargeValues)},
    {.name = "row5_speed_overflows_section_5", .fields = {{"Text21", "-1e200"}}, .messagesBefore = 4,
     .dashed = from(5), .fault = notComputed("сопротивление участка 5", kTooLargeValues)},
    {.name = "row6_speed_overflows_section_6", .fields = {{"Text22", "1e200"}}, .messagesBefore = 5,
     .dashed = from(6), .fault = notComputed("сопротивление участка 6", kTooLargeValues)},
    {.name = "row7_speed_overflows_section_7", .fields = {{"Text24", "1e200"}}, .messagesBefore = 6,
     .dashed = from(7), .fault = notComputed("сопротивление участка 7", kTooLargeValues)},
    // A diameter so small that its area is 0, in a diffuser or confuser.
    {.name = "row1_diameter_area_zero", .fields = {{"Text11", "1e-170"}}, .messagesBefore = 1,
     .dashed = from(2), .fault = notComputed("сопротивление участка 2", "диаметр участка 1" + kAreaZero),
     .defaultMessages = false},
    {.name = "row2_diameter_area_zero", .fields = {{"Text12", "1e-170"}}, .messagesBefore = 1,
     .dashed = from(2), .fault = notComputed("сопротивление участка 2", "диаметр участка 2" + kAreaZero)},
    {.name = "row3_diameter_area_zero", .fields = {{"Text13", "1e-170"}}, .messagesBefore = 3,
     .dashed = from(4), .fault = notComputed("сопротивление участка 4", "диаметр участка 3" + kAreaZero),
     .defaultMessages = false},
    {.name = "row5_diameter_area_zero", .fields = {{"Text15", "1e-170"}}, .messagesBefore = 4,
     .dashed = from(5), .fault = notComputed("сопротивление участка 5", "диаметр участка 5" + kAreaZero)},
    {.name = "row6_diameter_area_zero", .fields = {{"Text16", "-1e-170"}}, .messagesBefore = 5,
     .dashed = from(6), .warning = true,
     .fault = notComputed("сопротивление участка 6", "диаметр участка 6" + kAreaZero)},
    // Values that make no fault: the run completes with no stop message.
    {.name = "row1_length_zero_only_warns", .fields = {{"Text1", "0"}}, .messagesBefore = 7, .warning = true,
     .defaultMessages = false,
     .shown = sectionLabels({"0", "165,83", "5,41", "9,79", "83,45", "9,61", "64,54", "338,63", "113,37"})},
    {.name = "row7_length_zero_only_warns", .fields = {{"Text7", "0"}}, .messagesBefore = 7, .warning = true,
     .defaultMessages = false,
     .shown = sectionLabels({"86,52", "165,83", "5,41", "9,79", "83,45", "9,61", "0", "360,61", "91,39"})},
    {.name = "unused_length_however_large", .fields = {{"Text4", "1e308"}}, .messagesBefore = 7,
     .shown = sectionLabels(kDefaultLabels)},
    {.name = "row7_diameter_however_large", .fields = {{"Text17", "1e200"}}, .messagesBefore = 7,
     .defaultMessages = false,
     .shown = sectionLabels({"86,52", "165,83", "5,41", "9,79", "83,45", "9,61", "0", "360,61", "91,39"})},
    {.name = "row1_speed_zero", .fields = {{"Text9", "0"}}, .messagesBefore = 7, .defaultMessages = false,
     .shown = sectionLabels({"0", "0", "5,41", "9,79", "83,45", "9,61", "64,54", "172,8", "279,2"})},
    {.name = "row2_speed_however_large_only_in_its_message", .fields = {{"Text18", "1e308"}},
     .messagesBefore = 7, .defaultMessages = false, .shown = sectionLabels(kDefaultLabels)},
    {.name = "row4_speed_zero", .fields = {{"Text20", "0"}}, .messagesBefore = 7, .defaultMessages = false,
     .shown = sectionLabels({"86,52", "165,83", "5,41", "0", "83,45", "9,61", "64,54", "415,36", "36,64"})},
    {.name = "row7_speed_zero", .fields = {{"Text24", "0"}}, .messagesBefore = 7, .defaultMessages = false,
     .shown = sectionLabels({"86,52", "165,83", "5,41", "9,79", "83,45", "9,61", "0", "360,61", "91,39"})},
};

INSTANTIATE_TEST_SUITE_P(Table, Faults, testing::ValuesIn(kFaults), byName);

// A fault in section 5 leaves Label31 and the results of sections 1 to 4 readable, and the warning
// for the zero diameter stays up. The second run on the same state shows that nothing from the
// stopped run blocks or distorts a later one.
TEST_F(Separator, AFaultKeepsEverythingDoneBeforeIt)
{
    port.fields["Text15"] = "0";
    separator();
    EXPECT_TRUE(port.warningVisible());
    EXPECT_EQ(form3("Label31"), "0,6");
    for (const auto &[label, value] : std::vector<std::pair<std::string, std::string>>{
             {"Label18", "86,52"}, {"Label19", "165,83"}, {"Label20", "5,41"}, {"Label21", "9,79"}})
        EXPECT_EQ(form1(label), value) << label;
    // The next run with the diameter mended completes normally.
    port.fields["Text15"] = "1.0";
    separator();
    EXPECT_EQ(form1("Label25"), "26,85");
    EXPECT_FALSE(port.warningVisible());
}

// The new speed must be checked before it is stored. After the failed run the history has a dashed
// segment, while the scheme still appends the 8 from the last run whose speed could be read.
TEST_F(MainLine, ASpeedThatDoesNotFitLeavesTheStoredSpeedAlone)
{
    mainLine();
    port.fields["Text8"] = "1E999";
    mainLine();
    calc::OpenScheme(state, port);
    EXPECT_EQ(form3("Label1"), kBanner + "   8 м/с Дымосос ДН-19" + "  - м/с Дымосос ДН-19" + "   8");
}

} // namespace
