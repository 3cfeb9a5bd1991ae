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

INSTANTIATE_TEST_SUITE_P(Table, MainLineTable, testing::ValuesIn(kMainCases),
                         [](const auto &info) { return std::string(info.param.name); });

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

INSTANTIATE_TEST_SUITE_P(Table, SeparatorTable, testing::ValuesIn(kSeparatorCases),
                         [](const auto &info) { return std::string(info.param.name); });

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
    std::string fault;                // the fault message text after "Расчет остановлен.\n"
    bool defaultMessages = true;      // the section messages before the fault are those of the defaults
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
    ASSERT_EQ(messages.size(), static_cast<std::size_t>(c.messagesBefore + 1));
    if (c.defaultMessages) {
        for (int i = 0; i < c.messagesBefore; ++i) EXPECT_EQ(messages[i], kDefaultMessages[i]);
    }
    EXPECT_EQ(messages.back(), msg("Расчет остановлен.\n" + c.fault));
    EXPECT_EQ(port.log.back(), messages.back()) << "the fault message is the run's last step";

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
};

INSTANTIATE_TEST_SUITE_P(Table, Faults, testing::ValuesIn(kFaults),
                         [](const auto &info) { return std::string(info.param.name); });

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
