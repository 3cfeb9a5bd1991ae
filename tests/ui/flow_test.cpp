// The screen flow: what is shown at start, where each press leads, the
// banner that grows on the way, and how the program ends.
#include "screen_test_kit.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {
// The design caption of Form3.Label1. It ends in one blank, and what calculations and scheme
// openings add is expected straight after it, so changing this text shifts no other expectation.
const QString kBanner = QStringLiteral("Программа в разработке !Расчет при скорости потока ");
// What one main-line run at speed 8 adds to the banner: two blanks, then a place for the sign,
// blank here and "-" for a negative speed, then the number and the fixed words.
const QString kCalcAt8 = QStringLiteral("   8 м/с Дымосос ДН-19");
} // namespace

// The tests count on m_flow standing at its start state for each data row: the step lists begin
// with a press on Form3, and the expected banners count from the design caption. Qt Test pairs
// each slot with its _data slot by name and runs it once per row.
class FlowTest : public ScreenTest {
    Q_OBJECT
private slots:
    void startShowsOnlyTheResultsScreen();
    void eachPressLeadsToOneScreen_data();
    void eachPressLeadsToOneScreen();
    void screensComeIntoBeingOnceAndKeepTheirContents();
    void bannerGrows_data();
    void bannerGrows();
    void mainLineOnTheScreens_data();
    void mainLineOnTheScreens();
    void separatorOnTheScreens();
    void faultsOnTheScreens_data();
    void faultsOnTheScreens();
    void frameCloseEndsTheProgram_data();
    void frameCloseEndsTheProgram();
    void exitEndsTheEventLoop_data();
    void exitEndsTheEventLoop();
};

void FlowTest::startShowsOnlyTheResultsScreen()
{
    QCOMPARE(visibleScreens(*m_flow), QStringList{u"Form3"_s});
    // Form1 and Form2 are made when first opened; until then their getters return null, so a test
    // must press its way there before it reads them.
    QVERIFY(!m_flow->form1());
    QVERIFY(!m_flow->form2());
    // windowState() is a set of flags, so the maximized bit is tested by itself, whatever other
    // flags are set.
    QVERIFY(m_flow->form3()->windowState() & Qt::WindowMaximized);
    QCOMPARE(m_flow->form3()->windowTitle(), u"РЕЗУЛЬТАТЫ РАСЧЕТА"_s);
    QCOMPARE(caption(*m_flow, "Form3.Label1"), kBanner);
    // Result labels show their design texts until a run writes them: the main line overwrites
    // Label3, the separator Label31.
    QCOMPARE(caption(*m_flow, "Form3.Label3"), u"Re"_s);
    QCOMPARE(caption(*m_flow, "Form3.Label31"), u"L31"_s);
}

void FlowTest::eachPressLeadsToOneScreen_data()
{
    // Each step: the press, then the one screen that must be visible after it.
    QTest::addColumn<QStringList>("steps");
    // The part before ">" is the press and the part after it the screen: "Form3.Command1>Form1"
    // presses Command1 on Form3 and expects Form1 alone to be visible.
    QTest::newRow("results close") << QStringList{"Form3.Command1>Form1"};
    QTest::newRow("main line and back")
        << QStringList{"Form3.Command1>Form1", "Form1.Command1>Form3", "Form3.Command1>Form1"};
    QTest::newRow("separator stays on input")
        << QStringList{"Form3.Command1>Form1", "Form1.Command4>Form1"};
    QTest::newRow("scheme and back")
        << QStringList{"Form3.Command1>Form1", "Form1.Command3>Form2", "Form2.Command1>Form1"};
    QTest::newRow("exhauster stays on scheme")
        << QStringList{"Form3.Command1>Form1", "Form1.Command3>Form2", "Form2.Command2>Form2",
                       "Form2.Command1>Form1"};
    // The second round opens screens that already exist, where the first one had to make them.
    QTest::newRow("all screens twice")
        << QStringList{"Form3.Command1>Form1", "Form1.Command3>Form2", "Form2.Command1>Form1",
                       "Form1.Command1>Form3", "Form3.Command1>Form1", "Form1.Command3>Form2",
                       "Form2.Command1>Form1", "Form1.Command1>Form3"};
}

void FlowTest::eachPressLeadsToOneScreen()
{
    QFETCH(QStringList, steps);
    // The separator run puts up application-modal message boxes, so the answerer has to exist
    // before the first step that may bring one up.
    ModalAnswerer answerer;
    for (const QString &step : steps) {
        const QStringList pressAndScreen = step.split(u'>');
        // Each press is a run of its own, so that visibility is checked after every step and not
        // just at the end of the path.
        QVERIFY(run(*m_flow, {pressAndScreen[0]}));
        QCOMPARE(visibleScreens(*m_flow), QStringList{pressAndScreen[1]});
    }
    QVERIFY(!answerer.watchdogFired());
}

// Keeps the pointer to each window from its first showing and compares it after a tour of all
// three screens. The tour leaves out Form1.Command4, the press that brings up message boxes, and
// so needs no answerer.
void FlowTest::screensComeIntoBeingOnceAndKeepTheirContents()
{
    ui::Form3 *results = m_flow->form3();
    QVERIFY(run(*m_flow, {"Form3.Command1"}));
    ui::Form1 *input = m_flow->form1();
    QVERIFY(input);
    QVERIFY(input->windowState() & Qt::WindowMaximized);
    // Opening the input screen must not make the scheme screen along with it.
    QVERIFY(!m_flow->form2());

    QVERIFY(run(*m_flow, {"Form1.Text5=7,5", "Form1.Command3"}));
    ui::Form2 *scheme = m_flow->form2();
    QVERIFY(scheme);
    QVERIFY(scheme->windowState() & Qt::WindowMaximized);

    // After trips to every screen: the same windows, the typed text still there.
    QVERIFY(run(*m_flow, {"Form2.Command1", "Form1.Command1", "Form3.Command1", "Form1.Command3",
                          "Form2.Command1"}));
    QCOMPARE(m_flow->form1(), input);
    QCOMPARE(m_flow->form2(), scheme);
    QCOMPARE(m_flow->form3(), results);
    // Typed text is held by the field alone, so finding "7,5" here shows that the screen was
    // hidden and shown again, not filled anew.
    QCOMPARE(field(*m_flow, "Form1.Text5")->text(), u"7,5"_s);
}

// Two presses lengthen the banner: a main-line run adds the speed with the fixed words, and
// opening the scheme adds the speed of the last main-line run alone. Additions stand in the order
// of the presses.
void FlowTest::bannerGrows_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("banner");
    const QString toInput = "Form3.Command1";
    // No main-line run has set a speed yet, so the opening adds 0, written as two blanks, the
    // sign's blank and the digit.
    QTest::newRow("scheme before any calculation")
        << QStringList{toInput, "Form1.Command3"} << kBanner + "   0";
    QTest::newRow("scheme after a calculation")
        << QStringList{toInput, "Form1.Command1", "Form3.Command1", "Form1.Command3"}
        << kBanner + kCalcAt8 + "   8";
    // Typing 12 into Text8 changes nothing until Form1.Command1 reads the field, so the opening
    // still adds the 8 of the earlier run.
    QTest::newRow("speed of the last calculation, not of the field")
        << QStringList{toInput, "Form1.Command1", "Form3.Command1", "Form1.Text8=12",
                       "Form1.Command3"}
        << kBanner + kCalcAt8 + "   8";
    QTest::newRow("separator keeps the speed")
        << QStringList{toInput, "Form1.Command1", "Form3.Command1", "Form1.Command4",
                       "Form1.Command3"}
        << kBanner + kCalcAt8 + "   8";
    // Every opening adds its own piece, and none replaces the one before.
    QTest::newRow("three openings")
        << QStringList{toInput, "Form1.Command3", "Form2.Command1", "Form1.Command3",
                       "Form2.Command1", "Form1.Command3"}
        << kBanner + "   0   0   0";
    QTest::newRow("two calculations")
        << QStringList{toInput, "Form1.Command1", "Form3.Command1", "Form1.Command1"}
        << kBanner + kCalcAt8 + kCalcAt8;
    // The minus takes the sign's place: "   8" becomes "  -8", the same width, in both the run's
    // piece and the opening's.
    QTest::newRow("negative speed has no blank")
        << QStringList{toInput, "Form1.Text8=-8", "Form1.Command1", "Form3.Command1",
                       "Form1.Command3"}
        << kBanner + "  -8 м/с Дымосос ДН-19  -8";
    QTest::newRow("opening, then calculation")
        << QStringList{toInput, "Form1.Command3", "Form2.Command1", "Form1.Command1"}
        << kBanner + "   0" + kCalcAt8;
}

// Most rows end with Form3 hidden, so the banner is read from a screen that is not shown; it must
// grow there all the same.
void FlowTest::bannerGrows()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, banner);
    ModalAnswerer answerer;
    QVERIFY(run(*m_flow, steps));
    QCOMPARE(caption(*m_flow, "Form3.Label1"), banner);
    QVERIFY(!answerer.watchdogFired());
}

// The third value is speed² · density / 2. The next four are fixed multiples of it, the eighth is
// their sum, and the ninth is 452 less that sum. The first two are the same in every row.
void FlowTest::mainLineOnTheScreens_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("density");
    QTest::addColumn<QStringList>("values");   // Label3 4 7 8 12 13 16 17 20
    // A comma ends the number, so "1,36" counts as 1: 8² · 1 / 2 = 32. The losses 22,9376 +
    // 36,0448 + 18,35008 + 2,62144 give 79,95392, and 452 - 79,95392 = 372,04608.
    QTest::newRow("default texts") << "8.0" << "1,36"
        << QStringList{"22000", "0,0256", "32", "22,9376", "36,0448", "18,35008", "2,62144",
                       "79,95392", "372,04608"};
    // With a point the density is read in full: 64 · 1.36 / 2 = 43,52, and the values after it
    // grow by the same 1.36.
    QTest::newRow("density with a point") << "8" << "1.36"
        << QStringList{"22000", "0,0256", "43,52", "31,195136", "49,020928", "24,9561088",
                       "3,5651584", "108,7373312", "343,2626688"};
    // 30² · 1 / 2 = 450 gives losses of 1124,352, more than 452. The margin goes below zero, and
    // still the main line raises neither a message nor the warning.
    QTest::newRow("negative margin, no warning") << "30" << "1"
        << QStringList{"22000", "0,0256", "450", "322,56", "506,88", "258,048", "36,864",
                       "1124,352", "-672,352"};
    // An empty field counts as 0: all losses vanish and the margin is the full 452.
    QTest::newRow("empty speed") << "" << "1,36"
        << QStringList{"22000", "0,0256", "0", "0", "0", "0", "0", "0", "452"};
    // Text after the number is ignored, so the values equal those of the row with a point.
    QTest::newRow("units typed in Cyrillic") << "8 м/с" << "1.36 кг/м³"
        << QStringList{"22000", "0,0256", "43,52", "31,195136", "49,020928", "24,9561088",
                       "3,5651584", "108,7373312", "343,2626688"};
}

void FlowTest::mainLineOnTheScreens()
{
    QFETCH(QString, speed);
    QFETCH(QString, density);
    QFETCH(QStringList, values);
    ModalAnswerer answerer;
    // A warning left by the separator must go when the main line runs.
    QVERIFY(run(*m_flow, {"Form3.Command1", "Form1.Text2=0", "Form1.Command4"}));
    // isVisibleTo() asks whether the label would show if Form1 did, so the answer does not depend
    // on which screen is up.
    QVERIFY(label(*m_flow, "Form1.Label29")->isVisibleTo(m_flow->form1()));
    // The separator run has already left messages, so the main line is judged by the count staying
    // the same, not by an empty list.
    const qsizetype separatorMessages = answerer.messages().size();

    QVERIFY(run(*m_flow, {"Form1.Text8=" + speed, "Form1.Text10=" + density, "Form1.Command1"}));
    QCOMPARE(field(*m_flow, "Form1.Text8")->text(), speed);   // typed as it stands, Cyrillic too
    QCOMPARE(visibleScreens(*m_flow), QStringList{u"Form3"_s});
    // The order must match that of the values column, because the two lists are compared as
    // wholes.
    const char *valueSlots[] = {"Label3", "Label4", "Label7", "Label8", "Label12",
                           "Label13", "Label16", "Label17", "Label20"};
    QStringList shown;
    for (const char *slot : valueSlots)
        shown << caption(*m_flow, u"Form3."_s + QLatin1StringView(slot));
    for (QString &v : values)
        v = regional(v);
    QCOMPARE(shown, values);
    QCOMPARE(answerer.messages().size(), separatorMessages);   // the main line shows none

    QVERIFY(run(*m_flow, {"Form3.Command1"}));
    QVERIFY(!label(*m_flow, "Form1.Label29")->isVisibleTo(m_flow->form1()));
    // Section 1 gives 86,52 even with Text2 at 0, the same as with the design texts; the main line
    // hides the warning but leaves this label as it was.
    QCOMPARE(caption(*m_flow, "Form1.Label18"), regional("86,52"));   // separator results stay
}

void FlowTest::separatorOnTheScreens()
{
    QVERIFY(run(*m_flow, {"Form3.Command1"}));
    ModalAnswerer answerer;
    // While a box is up, its section's label and the later ones keep their old
    // texts: Label18 and Label27 at the first box, Label27 at the seventh.
    QStringList seenWhileOpen;
    QStringList visibleWhileOpen;
    // Called while a box is still open, so it catches the captions and the visible screens in the
    // middle of the calculation, once per box.
    answerer.onMessage = [&](const Message &) {
        seenWhileOpen << caption(*m_flow, "Form1.Label18") + u' ' + caption(*m_flow, "Form1.Label27");
        visibleWhileOpen << visibleScreens(*m_flow).join(u' ');
    };
    QVERIFY(run(*m_flow, {"Form1.Command4"}));
    QVERIFY(!answerer.watchdogFired());

    const QList<Message> &messages = answerer.messages();
    QCOMPARE(messages.size(), 7);
    // Box texts carry the full value with a decimal point and are compared without regional(); the
    // labels below show the same value to two places, 86,52.
    QCOMPARE(messages[0].text, u"УЧАСТОК 1 ТРУБА СОПРОТИВЛЕНИЕ =  86.5242 СКОРОСТЬ = 21"_s);
    QCOMPARE(messages[1].text,
             u"УЧАСТОК 2 ДИФФУЗОР =  165.831837784724 СКОРОСТЬ = 8"_s);
    const char *heads[] = {"УЧАСТОК 1 ТРУБА", "УЧАСТОК 2 ДИФФУЗОР", "УЧАСТОК 3 ТРУБА",
                           "УЧАСТОК 4 КОНФУЗОР", "УЧАСТОК 5 ДИФФУЗОР", "УЧАСТОК 6 КОНФУЗОР",
                           "УЧАСТОК 7 СЕПАРАЦИОННЫЙ КАНАЛ"};
    for (int i = 0; i < 7; ++i) {
        QVERIFY2(messages[i].text.startsWith(QString::fromUtf8(heads[i])), qPrintable(messages[i].text));
        QCOMPARE(messages[i].title, u"ГАЗОРАСЧЕТ"_s);
        QCOMPARE(messages[i].icon, QMessageBox::NoIcon);
        QCOMPARE(messages[i].buttons, 1);
        QCOMPARE(messages[i].modality, Qt::ApplicationModal);
    }
    // "1" and "7" are the design texts of Label18 and Label27, so the first box comes before
    // either is written.
    QCOMPARE(seenWhileOpen.first(), u"1 7"_s);
    QCOMPARE(seenWhileOpen.last(), regional("86,52 7"));
    QCOMPARE(visibleWhileOpen, QStringList(7, u"Form1"_s));

    QStringList results;
    for (const char *name : {"Label18", "Label19", "Label20", "Label21", "Label22", "Label23",
                             "Label27", "Label9", "Label25"})
        results << caption(*m_flow, u"Form1."_s + QLatin1StringView(name));
    // The seven section losses, then their sum 425,15, then what is left of 452: 452 - 425,15 =
    // 26,85.
    QStringList expected{"86,52", "165,83", "5,41", "9,79", "83,45", "9,61", "64,54", "425,15",
                         "26,85"};
    for (QString &v : expected)
        v = regional(v);
    QCOMPARE(results, expected);
    QVERIFY(!label(*m_flow, "Form1.Label29")->isVisibleTo(m_flow->form1()));
    // The separator also writes to the results screen, which stays hidden throughout.
    QCOMPARE(caption(*m_flow, "Form3.Label31"), regional("0,6"));
    QCOMPARE(visibleScreens(*m_flow), QStringList{u"Form1"_s});
}

void FlowTest::faultsOnTheScreens_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("messages");        // all boxes, the fault message last
    QTest::addColumn<QString>("boxOver");     // the screen the fault message stands over
    QTest::addColumn<QStringList>("dashed");  // captions that show "-"
    QTest::addColumn<QStringList>("kept");    // "Form1.Label21=9,79": captions written before the fault
    QTest::addColumn<bool>("warning");
    // 1E999 is beyond the range of a double. The results screen is already up when the fault
    // comes, so the box stands over Form3, and no section box precedes it.
    QTest::newRow("main-line speed too large")
        << QStringList{"Form3.Command1", "Form1.Text8=1E999", "Form1.Command1"} << 1 << "Form3"
        << QStringList{"Form3.Label3", "Form3.Label7", "Form3.Label20"} << QStringList{} << false;
    // Sections 1 to 4 show their boxes and write their labels, then section 5 fails: four boxes
    // and the fault message make 5. Labels from section 5 on show "-", and Label21 of section 4
    // keeps 9,79.
    QTest::newRow("zero diameter of section 5")
        << QStringList{"Form3.Command1", "Form1.Text15=0", "Form1.Command4"} << 5 << "Form1"
        << QStringList{"Form1.Label22", "Form1.Label27", "Form1.Label9", "Form1.Label25"}
        << QStringList{"Form1.Label21=9,79", "Form3.Label31=0,6"} << true;
}

void FlowTest::faultsOnTheScreens()
{
    QFETCH(QStringList, steps);
    QFETCH(int, messages);
    QFETCH(QString, boxOver);
    QFETCH(QStringList, dashed);
    QFETCH(QStringList, kept);
    QFETCH(bool, warning);
    ModalAnswerer answerer;
    QString lastParent;
    // Each box overwrites lastParent, so after the run it names the screen under the last box, the
    // fault message.
    answerer.onMessage = [&](const Message &) {
        QWidget *box = QApplication::activeModalWidget();
        lastParent = box && box->parentWidget() ? box->parentWidget()->objectName() : QString();
    };
    QVERIFY(run(*m_flow, steps));
    QVERIFY(!answerer.watchdogFired());

    QCOMPARE(answerer.messages().size(), messages);
    const Message &fault = answerer.messages().last();
    QCOMPARE(fault.title, u"ГАЗОРАСЧЕТ"_s);
    QVERIFY2(fault.text.startsWith(u"Расчет остановлен.\n"_s), qPrintable(fault.text));
    QCOMPARE(lastParent, boxOver);
    QCOMPARE(visibleScreens(*m_flow), QStringList{boxOver});
    for (const QString &name : dashed)
        QCOMPARE(caption(*m_flow, name), u"-"_s);
    // "Form1.Label21=9,79" splits at "=" into the label to read and the text it must show.
    for (const QString &pair : kept)
        QCOMPARE(caption(*m_flow, pair.section(u'=', 0, 0)), regional(pair.section(u'=', 1)));
    QCOMPARE(label(*m_flow, "Form1.Label29")->isVisibleTo(m_flow->form1()), warning);
    // What the user typed stays as typed.
    const QString typed = steps[1].section(u'=', 1);
    // This relies on the second step of every row being the one that types into a field; a new row
    // must keep that order.
    QCOMPARE(field(*m_flow, steps[1].section(u'=', 0, 0))->text(), typed);
}

void FlowTest::frameCloseEndsTheProgram_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::newRow("results screen at start") << QStringList{};
    QTest::newRow("input screen") << QStringList{"Form3.Command1"};
    QTest::newRow("input screen with the warning")
        << QStringList{"Form3.Command1", "Form1.Text14=0", "Form1.Command4"};
    QTest::newRow("scheme screen") << QStringList{"Form3.Command1", "Form1.Command3"};
    QTest::newRow("results screen after a calculation")
        << QStringList{"Form3.Command1", "Form1.Command1"};
}

void FlowTest::frameCloseEndsTheProgram()
{
    QFETCH(QStringList, before);
    ModalAnswerer answerer;
    QVERIFY(run(*m_flow, before));
    // The spy is attached after the opening steps, so it counts only what the close brings about.
    QSignalSpy ended(m_flow.get(), &ui::ScreenFlow::ended);
    const QStringList visible = visibleScreens(*m_flow);
    QCOMPARE(visible.size(), 1);
    ui::Screen *shown = screenNamed(*m_flow, visible.first());
    // The same way in as the close box: through the platform window.
    QVERIFY(shown->windowHandle());
    shown->windowHandle()->close();
    // Checked right after close() with no event loop in between: ended must be emitted once,
    // during the close itself.
    QCOMPARE(ended.size(), 1);
    QCOMPARE(visibleScreens(*m_flow), QStringList{});
}

// Every row has to finish with a step that ends the program, since the test waits for the whole
// program to return.
void FlowTest::exitEndsTheEventLoop_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("Выход") << QStringList{"Form3.Command1", "Form1.Command2"};
    QTest::newRow("Выход with the warning shown")
        << QStringList{"Form3.Command1", "Form1.Text7=-1", "Form1.Command4", "Form1.Command2"};
    QTest::newRow("close box of the scheme screen")
        << QStringList{"Form3.Command1", "Form1.Command3", "Form2.close"};
    QTest::newRow("close box of the results screen at start") << QStringList{"Form3.close"};
    QTest::newRow("Выход after every screen")
        << QStringList{"Form3.Command1", "Form1.Command3", "Form2.Command1", "Form1.Command1",
                       "Form3.Command1", "Form1.Command2"};
}

void FlowTest::exitEndsTheEventLoop()
{
    QFETCH(QStringList, steps);
    m_flow.reset();  // the program brings a flow of its own
    ModalAnswerer answerer;
    QCOMPARE(runWholeProgram(steps), 0);
    // The screens went with the program's flow.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->objectName().startsWith(u"Form"), qPrintable(w->objectName()));
}

// QTEST_MAIN supplies the QApplication that the widgets need. As the Q_OBJECT class is defined in
// this .cpp, its moc output has to be included below it.
QTEST_MAIN(FlowTest)
#include "flow_test.moc"
