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

const std::string kBanner = "Программа в разработке !Расчет при скорости потока ";
const std::string kTitle = "[ГАЗОРАСЧЕТ] ";

std::string msg(const std::string &text) { return "message " + kTitle + "\"" + text + "\""; }

// Table rows are named by their name field.
constexpr auto byName = [](const auto &info) { return std::string(info.param.name); };

struct Fixture : testing::Test {
    RecordingPort port;
    calc::CalculationState state;

    void mainLine() { calc::CalculateMainLine(state, port); }
    void separator() { calc::CalculateSeparator(state, port); }
    std::string form1(const std::string &label) const { return port.captionOf("Form1." + label); }
    std::string form3(const std::string &label) const { return port.captionOf("Form3." + label); }
};

// ---- main line ----

using MainLine = Fixture;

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
    EXPECT_EQ(state.lamda, 0.0256);
    EXPECT_EQ(state.Re, 22000);
    EXPECT_EQ(state.DHDN19, 452);
}

struct MainCase {
    const char *name;
    const char *speed;
    const char *density;
    const char *banner;  // what the run appends
    std::vector<std::string> values;  // Label7, 8, 12, 13, 16, 17, 20
};

class MainLineTable : public testing::TestWithParam<MainCase> {};

TEST_P(MainLineTable, Captions)
{
    const MainCase &c = GetParam();
    RecordingPort port;
    calc::CalculationState state;
    port.fields["Text8"] = c.speed;
    port.fields["Text10"] = c.density;
    port.visible["Form1.Label29"] = true;
    calc::CalculateMainLine(state, port);

    EXPECT_EQ(port.captionOf("Form3.Label1"), kBanner + c.banner);
    EXPECT_EQ(port.captionOf("Form3.Label3"), "22000");
    EXPECT_EQ(port.captionOf("Form3.Label4"), "0,0256");
    const char *labels[] = {"Label7", "Label8", "Label12", "Label13", "Label16", "Label17", "Label20"};
    ASSERT_EQ(c.values.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(port.captionOf(std::string("Form3.") + labels[i]), c.values[i]) << labels[i];
    EXPECT_FALSE(port.warningVisible()) << "the main line never raises the warning";
    EXPECT_TRUE(port.messages().empty());
}

const MainCase kMainCases[] = {
    {"density_with_point", "8", "1.36", "   8 м/с Дымосос ДН-19",
     {"43,52", "31,195136", "49,020928", "24,9561088", "3,5651584", "108,7373312", "343,2626688"}},
    {"negative_margin_shown_plainly", "30", "1", "   30 м/с Дымосос ДН-19",
     {"450", "322,56", "506,88", "258,048", "36,864", "1124,352", "-672,352"}},
    {"empty_speed_is_zero", "", "1,36", "   0 м/с Дымосос ДН-19", {"0", "0", "0", "0", "0", "0", "452"}},
    {"speed_of_letters_is_zero", "abc", "1,36", "   0 м/с Дымосос ДН-19",
     {"0", "0", "0", "0", "0", "0", "452"}},
    {"zero_density", "8", "0", "   8 м/с Дымосос ДН-19", {"0", "0", "0", "0", "0", "0", "452"}},
    {"negative_density", "8", "-1", "   8 м/с Дымосос ДН-19",
     {"-32", "-22,9376", "-36,0448", "-18,35008", "-2,62144", "-79,95392", "531,95392"}},
    {"negative_speed_same_losses", "-8", "1,36", "  -8 м/с Дымосос ДН-19",
     {"32", "22,9376", "36,0448", "18,35008", "2,62144", "79,95392", "372,04608"}},
    {"comma_in_speed", "8,5", "1,36", "   8 м/с Дымосос ДН-19",
     {"32", "22,9376", "36,0448", "18,35008", "2,62144", "79,95392", "372,04608"}},
};

INSTANTIATE_TEST_SUITE_P(Table, MainLineTable, testing::ValuesIn(kMainCases), byName);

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
    const auto first = port.captions;
    port.clearLog();
    mainLine();
    for (const char *label : {"Label3", "Label4", "Label7", "Label8", "Label12", "Label13", "Label16",
                              "Label17", "Label20"})
        EXPECT_EQ(port.captions.at(std::string("Form3.") + label), first.at(std::string("Form3.") + label));
}

TEST_F(MainLine, UndoesWhatTheSeparatorLeftInTheSharedQuantities)
{
    separator();
    EXPECT_EQ(state.lamda, 0.05);
    EXPECT_EQ(state.L1, 1.0);
    EXPECT_EQ(state.D3, 2.9);
    EXPECT_DOUBLE_EQ(state.zapas, 452 - state.sum_delta);
    port.visible["Form1.Label29"] = true;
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

// ---- scheme opening ----

using Scheme = Fixture;

TEST_F(Scheme, BeforeAnyMainLineTheEmptySpeedCountsAsZero)
{
    EXPECT_TRUE(state.skorost.isEmpty());
    calc::OpenScheme(state, port);
    EXPECT_EQ(port.log, (std::vector<std::string>{"caption Form3.Label1 = \"" + kBanner + "   0\"",
                                                  "hide Form1", "show Form2"}));
}

TEST_F(Scheme, AppendsTheLastMainLineSpeedNotTheFieldText)
{
    mainLine();
    port.fields["Text8"] = "12";
    separator();  // leaves the speed alone
    calc::OpenScheme(state, port);
    calc::OpenScheme(state, port);
    EXPECT_EQ(form3("Label1"), kBanner + "   8 м/с Дымосос ДН-19" + "   8" + "   8");
}

// ---- separator ----

using Separator = Fixture;

const std::vector<std::string> kDefaultMessages = {
    msg("УЧАСТОК 1 ТРУБА СОПРОТИВЛЕНИЕ =  86.5242 СКОРОСТЬ = 21"),
    msg("УЧАСТОК 2 ДИФФУЗОР =  165.831837784724 СКОРОСТЬ = 8"),
    msg("УЧАСТОК 3 ТРУБА СОПРОТИВЛЕНИЕ =  5.41241379310345 СКОРОСТЬ = 8"),
    msg("УЧАСТОК 4 КОНФУЗОР СОПРОТИВЛЕНИЕ =  9.79270240899254 СКОРОСТЬ = 80"),
    msg("УЧАСТОК 5 ДИФФУЗОР =  83.4466769550645 СКОРОСТЬ = 60"),
    msg("УЧАСТОК 6 КОНФУЗОР СОПРОТИВЛЕНИЕ =  9.60611319272039 СКОРОСТЬ = 80"),
    msg("УЧАСТОК 7 СЕПАРАЦИОННЫЙ КАНАЛ =  64.5394736842105 СКОРОСТЬ = 20"),
};

TEST_F(Separator, DefaultTextsGiveTheWholeSequence)
{
    separator();
    std::vector<std::string> expected = {"visible Form1.Label29 = false"};
    for (const char *f : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text11", "Text12",
                          "Text13", "Text14"})
        expected.push_back(std::string("read Form1.") + f);
    expected.push_back("caption Form3.Label31 = \"0,6\"");
    for (const char *f : {"Text15", "Text16", "Text17", "Text9"}) expected.push_back(std::string("read Form1.") + f);
    const char *reads[] = {nullptr, "Text18", "Text19", "Text20", "Text21", "Text22", "Text24"};
    const char *labels[] = {"Label18", "Label19", "Label20", "Label21", "Label22", "Label23", "Label27"};
    const char *values[] = {"86,52", "165,83", "5,41", "9,79", "83,45", "9,61", "64,54"};
    for (int i = 0; i < 7; ++i) {
        if (reads[i]) expected.push_back(std::string("read Form1.") + reads[i]);
        expected.push_back(kDefaultMessages[i]);
        expected.push_back("caption Form1." + std::string(labels[i]) + " = \"" + values[i] + "\"");
    }
    expected.push_back("caption Form1.Label9 = \"425,15\"");
    expected.push_back("caption Form1.Label25 = \"26,85\"");
    EXPECT_EQ(port.log, expected);
    EXPECT_EQ(state.PISHEM, "УЧАСТОК 7 СЕПАРАЦИОННЫЙ КАНАЛ =  64.5394736842105 СКОРОСТЬ = 20");
    EXPECT_EQ(state.lamda, 0.05);
    EXPECT_EQ(state.DHDN19, 452);
}

TEST_F(Separator, WhileAMessageIsOpenLaterLabelsHoldThePreviousRun)
{
    const std::vector<std::string> labels = {"Label18", "Label19", "Label20", "Label21",
                                             "Label22", "Label23", "Label27", "Label9", "Label25"};
    for (const auto &l : labels) port.captions["Form1." + l] = "old " + l;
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
    EXPECT_EQ(open, 7);
}

struct SeparatorCase {
    const char *name;
    std::map<std::string, std::string> fields;
    std::vector<std::string> labels;  // Label18..23, 27, 9, 25
    bool warning;
    int changedMessage = 0;           // a message that differs from the defaults, 1-based
    std::string message = {};
    std::string label31 = "0,6";
};

class SeparatorTable : public testing::TestWithParam<SeparatorCase> {};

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

const SeparatorCase kSeparatorCases[] = {
    {"row2_speed_only_changes_its_message", {{"Text18", "100"}}, {}, false, 2,
     "УЧАСТОК 2 ДИФФУЗОР =  165.831837784724 СКОРОСТЬ = 100"},
    {"row1_speed_30_negative_margin", {{"Text9", "30"}},
     {"176,58", "338,43", "5,41", "9,79", "83,45", "9,61", "64,54", "687,81", "-235,81"}, true},
    {"zero_length_only_warns", {{"Text2", "0"}}, {}, true},
    {"negative_length_only_warns", {{"Text6", "-1"}}, {}, true},
    {"empty_length_reads_zero", {{"Text5", ""}}, {}, true},
    {"negative_row7_diameter", {{"Text17", "-0.38"}},
     {"86,52", "165,83", "5,41", "9,79", "83,45", "9,61", "-64,54", "296,07", "155,93"}, true},
    {"negative_row6_diameter_changes_nothing_else", {{"Text16", "-0.38"}}, {}, true},
    {"equal_diameters_no_diffuser_loss", {{"Text11", "2.9"}},
     {"37,29", "0", "5,41", "9,79", "83,45", "9,61", "64,54", "210,09", "241,91"}, false, 2,
     "УЧАСТОК 2 ДИФФУЗОР =  0 СКОРОСТЬ = 8"},
    {"length_with_point_same_result", {{"Text4", "5.7"}}, {}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, SeparatorTable, testing::ValuesIn(kSeparatorCases), byName);

// The flow areas themselves: a wrong constant in the area formula cancels
// in every area ratio, so only the areas show it to the last digit.
struct AreaCase {
    const char *name;
    std::map<std::string, std::string> diameters;
    double f1, f2, F3, f4, f5, F6;
};

class SeparatorAreas : public Fixture, public testing::WithParamInterface<AreaCase> {};

TEST_P(SeparatorAreas, AreThreePointFourteenTimesTheSquareOverFour)
{
    const AreaCase &c = GetParam();
    for (const auto &[field, text] : c.diameters) port.fields[field] = text;
    separator();
    EXPECT_EQ(state.f1, c.f1);
    EXPECT_EQ(state.f2, c.f2);
    EXPECT_EQ(state.F3, c.F3);
    EXPECT_EQ(state.f4, c.f4);
    EXPECT_EQ(state.f5, c.f5);
    EXPECT_EQ(state.F6, c.F6);
}

const AreaCase kAreaCases[] = {
    {"default_diameters", {}, 1.2265625, 6.601850000000001, 6.601850000000001, 0.2826, 0.785, 0.11335400000000001},
    {"every_row_different",
     {{"Text11", "0.7"}, {"Text12", "1.3"}, {"Text13", "2.2"}, {"Text14", "0.45"}, {"Text15", "1.75"},
      {"Text16", "0.9"}},
     0.38465, 1.32665, 3.7994000000000008, 0.1589625, 2.4040625, 0.63585},
    {"wide_and_narrow_rows",
     {{"Text11", "3"}, {"Text12", "0.15"}, {"Text13", "12.5"}, {"Text14", "0.026"}, {"Text15", "7.2"},
      {"Text16", "1.1"}},
     7.065, 0.0176625, 122.65625, 0.00053066, 40.6944, 0.9498500000000002},
};

INSTANTIATE_TEST_SUITE_P(Table, SeparatorAreas, testing::ValuesIn(kAreaCases), byName);

// ---- the warning: a length or diameter of 0 or less in any row ----

struct WarningCase {
    const char *name;
    const char *field;
    const char *text;
};

class SeparatorWarning : public Fixture, public testing::WithParamInterface<WarningCase> {};

TEST_P(SeparatorWarning, ShowsBeforeTheFirstMessageAndStays)
{
    const WarningCase &c = GetParam();
    port.fields[c.field] = c.text;
    int checked = 0;
    port.onMessage = [&](const std::string &) {
        if (checked++ == 0) EXPECT_TRUE(port.warningVisible()) << "at the first message";
    };
    separator();
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(port.warningVisible()) << "at the end";
}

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

TEST_F(Separator, APositiveLengthHoweverSmallRaisesNoWarning)
{
    port.fields["Text2"] = "4.9e-324";
    separator();
    EXPECT_FALSE(port.warningVisible());
    EXPECT_EQ(port.messages(), kDefaultMessages);
}

TEST_F(Separator, AWarningIsRaisedBeforeTheFirstMessage)
{
    port.fields["Text2"] = "0";
    port.onMessage = [&](const std::string &) { EXPECT_TRUE(port.warningVisible()); };
    separator();
}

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
    // Only section 1 loses pressure (equal diameters 1 and 2, no speed
    // after it), and its length is the double that makes that loss 452.
    port.fields["Text1"] = "1843.0173292558611";
    port.fields["Text9"] = "1";
    port.fields["Text11"] = "1";
    port.fields["Text12"] = "1";
    for (const char *f : {"Text19", "Text20", "Text21", "Text22", "Text24"}) port.fields[f] = "0";
    separator();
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

TEST_F(Separator, CaptionsFollowTheSeparatorGiven)
{
    port.separator = ".";
    separator();
    EXPECT_EQ(form1("Label9"), "425.15");
    EXPECT_EQ(form3("Label31"), "0.6");
    EXPECT_EQ(port.messages()[0], kDefaultMessages[0]) << "messages always use a point";
}

// ---- faults: a value that cannot be computed stops the run ----

struct FaultCase {
    const char *name;
    bool mainLine;
    std::map<std::string, std::string> fields;
    int messagesBefore;               // section messages shown before the fault
    std::vector<std::string> dashed;  // captions that show "-", "Form1.Label22" style
    bool warning;
    std::string fault;                // the fault message text after "Расчет остановлен.\n"; "" for none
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
    const auto typed = port.fields;
    if (c.mainLine) calc::CalculateMainLine(state, port);
    else calc::CalculateSeparator(state, port);

    const auto messages = port.messages();
    const std::size_t faults = c.fault.empty() ? 0 : 1;
    ASSERT_EQ(messages.size(), static_cast<std::size_t>(c.messagesBefore) + faults);
    if (c.defaultMessages) {
        for (int i = 0; i < c.messagesBefore; ++i) EXPECT_EQ(messages[i], kDefaultMessages[i]);
    }
    if (faults) {
        EXPECT_EQ(messages.back(), msg("Расчет остановлен.\n" + c.fault));
        EXPECT_EQ(port.log.back(), messages.back()) << "the fault message is the run's last step";
    } else {
        for (const auto &[key, caption] : port.captions) EXPECT_NE(caption, "-") << key;
    }
    for (const auto &[key, caption] : c.shown) EXPECT_EQ(port.captionOf(key), caption) << key;

    for (const auto &key : c.dashed) {
        const std::string expected = key == "Form3.Label1" ? kBanner + "  - м/с Дымосос ДН-19" : "-";
        EXPECT_EQ(port.captionOf(key), expected) << key;
    }
    EXPECT_EQ(port.warningVisible(), c.warning);
    EXPECT_EQ(port.fields, typed) << "no typed text changes";
    for (const auto &[key, caption] : port.captions)
        for (const char *bad : {"inf", "nan", "INF", "NAN"})
            EXPECT_EQ(caption.find(bad), std::string::npos) << key << " = " << caption;
}

const std::vector<std::string> kAllSeparatorCaptions = {
    "Form3.Label31", "Form1.Label18", "Form1.Label19", "Form1.Label20", "Form1.Label21",
    "Form1.Label22", "Form1.Label23", "Form1.Label27", "Form1.Label9",  "Form1.Label25"};

std::vector<std::string> from(std::size_t first)
{
    return {kAllSeparatorCaptions.begin() + static_cast<long>(first), kAllSeparatorCaptions.end()};
}

std::string tooLarge(const std::string &field)
{
    return "Число в поле «" + field + "» слишком велико по модулю: оно не помещается в диапазон чисел.";
}

std::string notComputed(const std::string &what, const std::string &why)
{
    return "Не удалось вычислить " + what + ": " + why + ".";
}

const std::string kTooLargeValues = "значения слишком велики, результат не помещается в диапазон чисел";
const std::string kAreaTooLarge = " слишком велик: площадь сечения не помещается в диапазон чисел";
const std::string kAreaZero = " слишком мал: площадь сечения равна нулю";

std::vector<std::pair<std::string, std::string>> sectionLabels(const std::vector<std::string> &values)
{
    const char *labels[] = {"Label18", "Label19", "Label20", "Label21", "Label22",
                            "Label23", "Label27", "Label9",  "Label25"};
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i < values.size(); ++i) out.emplace_back(std::string("Form1.") + labels[i], values[i]);
    return out;
}

const FaultCase kFaults[] = {
    {"zero_row5_diameter", false, {{"Text15", "0"}}, 4, from(5), true,
     "Не удалось вычислить сопротивление участка 5: диаметр участка 5 равен нулю (деление на ноль)."},
    {"zero_row1_diameter", false, {{"Text11", "0"}}, 0, from(1), true,
     "Не удалось вычислить сопротивление участка 1: диаметр участка 1 равен нулю (деление на ноль)."},
    {"zero_row2_diameter", false, {{"Text12", "0"}}, 1, from(2), true,
     "Не удалось вычислить сопротивление участка 2: диаметр участка 2 равен нулю (деление на ноль)."},
    {"zero_row4_diameter_in_confuser", false, {{"Text14", "0"}}, 3, from(4), true,
     "Не удалось вычислить сопротивление участка 4: диаметр участка 4 равен нулю (деление на ноль)."},
    {"zero_row7_diameter_and_length", false, {{"Text17", "0"}, {"Text7", "0"}}, 6, from(7), true,
     "Не удалось вычислить сопротивление участка 7: диаметр участка 7 равен нулю (деление на ноль)."},
    {"empty_diameter_field", false, {{"Text13", ""}}, 2, from(3), true,
     "Не удалось вычислить сопротивление участка 3: диаметр участка 3 равен нулю (деление на ноль)."},
    {"non_numeric_diameter", false, {{"Text16", "ноль"}}, 5, from(6), true,
     "Не удалось вычислить сопротивление участка 6: диаметр участка 6 равен нулю (деление на ноль)."},
    {"diameter_so_small_its_area_is_zero", false, {{"Text14", "1e-170"}}, 3, from(4), false,
     "Не удалось вычислить сопротивление участка 4: диаметр участка 4 слишком мал: площадь сечения равна нулю."},
    // A pipe diameter so small that length over diameter does not fit (rows 1, 3, 7).
    {"pipe_row1_diameter_too_small", false, {{"Text11", "4.9E-324"}}, 0, from(1), false,
     "Не удалось вычислить сопротивление участка 1: диаметр участка 1 слишком мал: отношение длины к "
     "диаметру не помещается в диапазон чисел."},
    {"pipe_row3_diameter_too_small", false, {{"Text13", "4.9E-324"}}, 2, from(3), false,
     "Не удалось вычислить сопротивление участка 3: диаметр участка 3 слишком мал: отношение длины к "
     "диаметру не помещается в диапазон чисел."},
    {"pipe_row7_negative_diameter_too_small", false, {{"Text17", "-4.9E-324"}}, 6, from(7), true,
     "Не удалось вычислить сопротивление участка 7: диаметр участка 7 слишком мал: отношение длины к "
     "диаметру не помещается в диапазон чисел."},
    {"diameter_so_large_its_area_overflows", false, {{"Text15", "1e200"}}, 4, from(5), false,
     "Не удалось вычислить сопротивление участка 5: диаметр участка 5 слишком велик: площадь сечения не "
     "помещается в диапазон чисел."},
    {"length_field_too_large", false, {{"Text5", "1E999"}}, 0, from(0), false,
     "Число в поле «Длина участка 5» слишком велико по модулю: оно не помещается в диапазон чисел."},
    {"row4_diameter_field_too_large", false, {{"Text14", std::string(400, '7')}}, 0, from(0), false,
     "Число в поле «Диаметр участка 4» слишком велико по модулю: оно не помещается в диапазон чисел."},
    {"row5_diameter_field_too_large_after_label31", false, {{"Text15", "-1e400"}}, 0, from(1), false,
     "Число в поле «Диаметр участка 5» слишком велико по модулю: оно не помещается в диапазон чисел."},
    {"speed_field_too_large_in_section_3", false, {{"Text19", "1e309"}}, 2, from(3), false,
     "Число в поле «Скорость участка 3» слишком велико по модулю: оно не помещается в диапазон чисел."},
    {"speed_whose_square_overflows", false, {{"Text9", "1e200"}}, 0, from(1), false,
     "Не удалось вычислить сопротивление участка 1: значения слишком велики, результат не помещается в "
     "диапазон чисел."},
    {"sum_overflows", false, {{"Text1", "1e306"}, {"Text7", "6e305"}}, 7, from(8), false,
     "Не удалось вычислить сумму сопротивлений: значения слишком велики, результат не помещается в "
     "диапазон чисел.",
     false},
    {"main_speed_field_too_large", true, {{"Text8", "1E999"}}, 0,
     {"Form3.Label1", "Form3.Label3", "Form3.Label4", "Form3.Label7", "Form3.Label8", "Form3.Label12",
      "Form3.Label13", "Form3.Label16", "Form3.Label17", "Form3.Label20"},
     false, "Число в поле «Скорость входящего потока» слишком велико по модулю: оно не помещается в диапазон чисел."},
    {"main_density_field_too_large", true, {{"Text10", std::string(400, '1')}}, 0,
     {"Form3.Label7", "Form3.Label8", "Form3.Label12", "Form3.Label13", "Form3.Label16", "Form3.Label17",
      "Form3.Label20"},
     false, "Число в поле «Плотность» слишком велико по модулю: оно не помещается в диапазон чисел."},
    {"main_speed_whose_square_overflows", true, {{"Text8", "1.35e154"}, {"Text10", "1"}}, 0,
     {"Form3.Label7", "Form3.Label8", "Form3.Label12", "Form3.Label13", "Form3.Label16", "Form3.Label17",
      "Form3.Label20"},
     false, "Не удалось вычислить динамический напор: скорость или плотность слишком велики, результат не "
            "помещается в диапазон чисел."},
    {"main_infinite_times_zero_density", true, {{"Text8", "1e200"}, {"Text10", "0"}}, 0,
     {"Form3.Label7", "Form3.Label8", "Form3.Label12", "Form3.Label13", "Form3.Label16", "Form3.Label17",
      "Form3.Label20"},
     false, "Не удалось вычислить динамический напор: скорость или плотность слишком велики, результат не "
            "помещается в диапазон чисел."},
    {"main_sum_overflows_after_finite_losses", true, {{"Text8", "1.3e154"}, {"Text10", "1"}}, 0,
     {"Form3.Label17", "Form3.Label20"},
     false, "Не удалось вычислить сумму для основной магистрали: скорость или плотность слишком велики, "
            "результат не помещается в диапазон чисел.", false},

    // Every field a run reads, each with a text too large for a double:
    // the field is named, and the run stops right at its reading.
    {"row1_length_field_too_large", false, {{"Text1", "-1E999"}}, 0, from(0), false, tooLarge("Длина участка 1")},
    {"row2_length_field_too_large", false, {{"Text2", ".5E400"}}, 0, from(0), false, tooLarge("Длина участка 2")},
    {"row3_length_field_too_large", false, {{"Text3", "0.5E999"}}, 0, from(0), false, tooLarge("Длина участка 3")},
    {"row4_length_field_too_large", false, {{"Text4", "0.00000000001E400"}}, 0, from(0), false,
     tooLarge("Длина участка 4")},
    {"row6_length_field_too_large", false, {{"Text6", "&H" + std::string(300, 'F')}}, 0, from(0), false,
     tooLarge("Длина участка 6")},
    {"row7_length_field_too_large", false, {{"Text7", "2e308"}}, 0, from(0), false, tooLarge("Длина участка 7")},
    {"row1_diameter_field_too_large", false, {{"Text11", "1E999"}}, 0, from(0), false,
     tooLarge("Диаметр участка 1")},
    {"row2_diameter_field_too_large", false, {{"Text12", "1E999"}}, 0, from(0), false,
     tooLarge("Диаметр участка 2")},
    {"row3_diameter_field_too_large", false, {{"Text13", "1E999"}}, 0, from(0), false,
     tooLarge("Диаметр участка 3")},
    {"row6_diameter_field_too_large", false, {{"Text16", "1E999"}}, 0, from(1), false,
     tooLarge("Диаметр участка 6"), true, {{"Form3.Label31", "0,6"}}},
    {"row7_diameter_field_too_large", false, {{"Text17", "1E999"}}, 0, from(1), false,
     tooLarge("Диаметр участка 7"), true, {{"Form3.Label31", "0,6"}}},
    {"row1_speed_field_too_large", false, {{"Text9", "1E999"}}, 0, from(1), false, tooLarge("Скорость участка 1")},
    {"row2_speed_field_too_large", false, {{"Text18", "1E999"}}, 1, from(2), false, tooLarge("Скорость участка 2"),
     true, {{"Form1.Label18", "86,52"}}},
    {"row4_speed_field_too_large", false, {{"Text20", "1E999"}}, 3, from(4), false, tooLarge("Скорость участка 4")},
    {"row5_speed_field_too_large", false, {{"Text21", "1E999"}}, 4, from(5), false, tooLarge("Скорость участка 5"),
     true, {{"Form1.Label21", "9,79"}}},
    {"row6_speed_field_too_large", false, {{"Text22", "1E999"}}, 5, from(6), false, tooLarge("Скорость участка 6")},
    {"row7_speed_field_too_large", false, {{"Text24", "1E999"}}, 6, from(7), false, tooLarge("Скорость участка 7"),
     true, {{"Form1.Label23", "9,61"}}},
    // A value that reads but makes its section overflow.
    {"row1_length_overflows_section_1", false, {{"Text1", "1e308"}}, 0, from(1), false,
     notComputed("сопротивление участка 1", kTooLargeValues)},
    {"row3_length_overflows_section_3", false, {{"Text3", "1e308"}}, 2, from(3), false,
     notComputed("сопротивление участка 3", kTooLargeValues)},
    {"row7_length_overflows_section_7", false, {{"Text7", "1e306"}}, 6, from(7), false,
     notComputed("сопротивление участка 7", kTooLargeValues)},
    {"row1_diameter_area_too_large", false, {{"Text11", "1e200"}}, 1, from(2), false,
     notComputed("сопротивление участка 2", "диаметр участка 1" + kAreaTooLarge), false,
     {{"Form1.Label18", "0"}}},
    {"row2_diameter_area_too_large", false, {{"Text12", "-1e200"}}, 1, from(2), true,
     notComputed("сопротивление участка 2", "диаметр участка 2" + kAreaTooLarge)},
    {"row3_diameter_area_too_large", false, {{"Text13", "1e200"}}, 3, from(4), false,
     notComputed("сопротивление участка 4", "диаметр участка 3" + kAreaTooLarge), false,
     {{"Form1.Label20", "0"}}},
    {"row4_diameter_area_too_large", false, {{"Text14", "1e200"}}, 3, from(4), false,
     notComputed("сопротивление участка 4", "диаметр участка 4" + kAreaTooLarge), true,
     {{"Form3.Label31", "1E+200"}}},
    {"row6_diameter_area_too_large", false, {{"Text16", "1e200"}}, 5, from(6), false,
     notComputed("сопротивление участка 6", "диаметр участка 6" + kAreaTooLarge)},
    {"row1_speed_fits_section_1_overflows_section_2", false, {{"Text9", "5.5e153"}}, 1, from(2), false,
     notComputed("сопротивление участка 2", kTooLargeValues), false},
    {"row3_speed_overflows_section_3", false, {{"Text19", "1e200"}}, 2, from(3), false,
     notComputed("сопротивление участка 3", kTooLargeValues)},
    {"row4_speed_overflows_section_4", false, {{"Text20", "1e200"}}, 3, from(4), false,
     notComputed("сопротивление участка 4", kTooLargeValues)},
    {"row5_speed_overflows_section_5", false, {{"Text21", "-1e200"}}, 4, from(5), false,
     notComputed("сопротивление участка 5", kTooLargeValues)},
    {"row6_speed_overflows_section_6", false, {{"Text22", "1e200"}}, 5, from(6), false,
     notComputed("сопротивление участка 6", kTooLargeValues)},
    {"row7_speed_overflows_section_7", false, {{"Text24", "1e200"}}, 6, from(7), false,
     notComputed("сопротивление участка 7", kTooLargeValues)},
    // A diameter so small that its area is 0, in a diffuser or confuser.
    {"row1_diameter_area_zero", false, {{"Text11", "1e-170"}}, 1, from(2), false,
     notComputed("сопротивление участка 2", "диаметр участка 1" + kAreaZero), false},
    {"row2_diameter_area_zero", false, {{"Text12", "1e-170"}}, 1, from(2), false,
     notComputed("сопротивление участка 2", "диаметр участка 2" + kAreaZero)},
    {"row3_diameter_area_zero", false, {{"Text13", "1e-170"}}, 3, from(4), false,
     notComputed("сопротивление участка 4", "диаметр участка 3" + kAreaZero), false},
    {"row5_diameter_area_zero", false, {{"Text15", "1e-170"}}, 4, from(5), false,
     notComputed("сопротивление участка 5", "диаметр участка 5" + kAreaZero)},
    {"row6_diameter_area_zero", false, {{"Text16", "-1e-170"}}, 5, from(6), true,
     notComputed("сопротивление участка 6", "диаметр участка 6" + kAreaZero)},
    // Values that make no fault: the run completes with no stop message.
    {"row1_length_zero_only_warns", false, {{"Text1", "0"}}, 7, {}, true, "", false,
     sectionLabels({"0", "165,83", "5,41", "9,79", "83,45", "9,61", "64,54", "338,63", "113,37"})},
    {"row7_length_zero_only_warns", false, {{"Text7", "0"}}, 7, {}, true, "", false,
     sectionLabels({"86,52", "165,83", "5,41", "9,79", "83,45", "9,61", "0", "360,61", "91,39"})},
    {"unused_length_however_large", false, {{"Text4", "1e308"}}, 7, {}, false, "", true, sectionLabels(kDefaultLabels)},
    {"row7_diameter_however_large", false, {{"Text17", "1e200"}}, 7, {}, false, "", false,
     sectionLabels({"86,52", "165,83", "5,41", "9,79", "83,45", "9,61", "0", "360,61", "91,39"})},
    {"row1_speed_zero", false, {{"Text9", "0"}}, 7, {}, false, "", false,
     sectionLabels({"0", "0", "5,41", "9,79", "83,45", "9,61", "64,54", "172,8", "279,2"})},
    {"row2_speed_however_large_only_in_its_message", false, {{"Text18", "1e308"}}, 7, {}, false, "", false,
     sectionLabels(kDefaultLabels)},
    {"row4_speed_zero", false, {{"Text20", "0"}}, 7, {}, false, "", false,
     sectionLabels({"86,52", "165,83", "5,41", "0", "83,45", "9,61", "64,54", "415,36", "36,64"})},
    {"row7_speed_zero", false, {{"Text24", "0"}}, 7, {}, false, "", false,
     sectionLabels({"86,52", "165,83", "5,41", "9,79", "83,45", "9,61", "0", "360,61", "91,39"})},
    {"main_density_whose_product_overflows", true, {{"Text10", "1e307"}}, 0,
     {"Form3.Label7", "Form3.Label8", "Form3.Label12", "Form3.Label13", "Form3.Label16", "Form3.Label17",
      "Form3.Label20"},
     false, notComputed("динамический напор", "скорость или плотность слишком велики, результат не помещается в "
                                              "диапазон чисел"),
     true, {{"Form3.Label3", "22000"}, {"Form3.Label4", "0,0256"}}},
};

INSTANTIATE_TEST_SUITE_P(Table, Faults, testing::ValuesIn(kFaults), byName);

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

TEST_F(MainLine, ASpeedThatDoesNotFitLeavesTheStoredSpeedAlone)
{
    mainLine();
    port.fields["Text8"] = "1E999";
    mainLine();
    calc::OpenScheme(state, port);
    EXPECT_EQ(form3("Label1"), kBanner + "   8 м/с Дымосос ДН-19" + "  - м/с Дымосос ДН-19" + "   8");
}

} // namespace
