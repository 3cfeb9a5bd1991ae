// The scheme screen: the exhauster toggle through all its states, by mouse
// and by Esc, the reset that happens before the input screen shows, and
// where the lines meet the drawing.
#include "screen_test_kit.h"
#include "design_colours.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/graphic_button.h"
#include "ui/picture_box.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {

// A snapshot of everything the exhauster button changes, copied by value so that it stays as taken
// when the form moves on.
struct Toggle {
    int line1Width;
    bool line1Visible;
    bool line2Visible;
    QColor face;
    bool enabled;
};

Toggle toggleOf(ui::Form2 *form)
{
    auto *line1 = form->findChild<ui::PictureLine *>("Line1");
    auto *line2 = form->findChild<ui::PictureLine *>("Line2");
    auto *exhauster = form->control<ui::GraphicButton>("Command2");
    // The lines' isVisible() has to answer for the line itself and not for the window: the reset
    // test expects Line1 visible while the form is hidden.
    return {line1->borderWidth(), line1->isVisible(), line2->isVisible(), exhauster->faceColor(),
            exhauster->isEnabled()};
}

// Turning the state into text lets QCOMPARE print both sides in words, so one failure shows which
// part differs. A state of width 4 with both lines shown begins "Line1 4 wide, Line2 shown".
QString describe(const Toggle &t)
{
    return QStringLiteral("Line1 %1 wide%2, Line2 %3, Command2 %4 %5")
        .arg(t.line1Width)
        .arg(t.line1Visible ? "" : " hidden")
        .arg(t.line2Visible ? "shown" : "hidden")
        .arg(t.face.name(), t.enabled ? "enabled" : "disabled");
}


} // namespace

// The two constructor steps pass through the input screen to reach the scheme, so each test begins
// with the scheme's first opening, before any reset.
class Form2Test : public ScreenTest {
    Q_OBJECT
public:
    Form2Test() : ScreenTest({"Form3.Command1", "Form1.Command3"}) {}

private slots:
    void exhausterToggle_data();
    void exhausterToggle();
    void resetBeforeTheInputScreenShows();
    void focusRing();
    void linesMeetTheDrawing();
    void windowAndPicture();

private:
    // Steps of the flow script, plus "Esc" and "Enter" (the key to whatever
    // has the focus) and "focus:Name".
    bool act(const QStringList &steps);
    ui::Form2 *form() const { return m_flow->form2(); }
};

// Handles keys and focus changes itself and passes other steps to run() one at a time, which keeps
// mixed lists in their written order. Stops with false at the first step run() rejects.
bool Form2Test::act(const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step == u"Esc" || step == u"Enter") {
            // Uses the focus the window remembers, falling back to the form when no child has it,
            // so the key has a target even if the window isn't active.
            QWidget *target = form()->focusWidget() ? form()->focusWidget() : form();
            QTest::keyClick(target, step == u"Esc" ? Qt::Key_Escape : Qt::Key_Return);
        } else if (step.startsWith(u"focus:")) {
            // Skips the six characters of "focus:", so "focus:Command1" gives "Command1".
            form()->control<QWidget>(qPrintable(step.mid(6)))->setFocus();
        } else if (!run(*m_flow, {step})) {
            return false;
        }
    }
    return true;
}

void Form2Test::exhausterToggle_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("line1Width");
    QTest::addColumn<bool>("line2Visible");
    QTest::addColumn<bool>("pressedLook");   // green and disabled, else red and enabled

    const QString press = "Form2.Command2";
    const QStringList closeAndOpen{"Form2.Command1", "Form1.Command3"};
    // Line2 is shown on the first opening only; the reset on closing hides it, so this state and
    // the later "never pressed" ones differ.
    QTest::newRow("first opening") << QStringList{} << 4 << true << false;
    QTest::newRow("pressed") << QStringList{press} << 1 << true << true;
    QTest::newRow("Esc on the first opening") << QStringList{"Esc"} << 1 << true << true;
    QTest::newRow("Esc with the focus on Закрыть")
        << QStringList{"focus:Command1", "Esc"} << 1 << true << true;
    // The first press disables the button, so neither a second click nor Esc may change anything
    // more.
    QTest::newRow("pressed, then click and Esc do nothing")
        << QStringList{press, press, "Esc"} << 1 << true << true;
    QTest::newRow("reset, never pressed") << closeAndOpen << 4 << false << false;
    QTest::newRow("reset twice, never pressed") << closeAndOpen + closeAndOpen << 4 << false << false;
    // The reset restores the red, enabled button and hides Line2 but leaves Line1's width alone: 1
    // after a press, against 4 when never pressed.
    QTest::newRow("reset after a press")
        << QStringList{press} + closeAndOpen << 1 << false << false;
    QTest::newRow("pressed again after the reset")
        << QStringList{press} + closeAndOpen + QStringList{press} << 1 << true << true;
    QTest::newRow("Esc after the reset") << closeAndOpen + QStringList{"Esc"} << 1 << true << true;
    QTest::newRow("Enter on ДЫМОСОС") << QStringList{"focus:Command2", "Enter"} << 1 << true << true;
    QTest::newRow("Enter in the picture box does nothing")
        << QStringList{"focus:Picture1", "Enter"} << 4 << true << false;
    // Closing leaves the input screen in front, so the last step reopens the scheme for the state
    // to be read and the visibility check to hold.
    QTest::newRow("Enter on Закрыть closes")
        << QStringList{"focus:Command1", "Enter", "Form1.Command3"} << 4 << false << false;
    QTest::newRow("a trip to the results screen keeps the reset state")
        << QStringList{press, "Form2.Command1", "Form1.Command1", "Form3.Command1", "Form1.Command3"}
        << 1 << false << false;
}

void Form2Test::exhausterToggle()
{
    QFETCH(QStringList, steps);
    QFETCH(int, line1Width);
    QFETCH(bool, line2Visible);
    QFETCH(bool, pressedLook);
    QVERIFY(act(steps));
    // Line1 is expected visible in every row. One flag gives both colour and enabled state, since
    // green goes with disabled and red with enabled.
    const Toggle expected{line1Width, true, line2Visible, pressedLook ? kGreen : kRed, !pressedLook};
    QCOMPARE(describe(toggleOf(form())), describe(expected));
    QCOMPARE(visibleScreens(*m_flow), QStringList{u"Form2"_s});
}

void Form2Test::resetBeforeTheInputScreenShows()
{
    // At the moment the input screen shows, the scheme screen is already hidden and reset.
    struct ShowSpy : QObject {
        ui::Form2 *scheme;
        QStringList seen;
        bool eventFilter(QObject *, QEvent *e) override
        {
            // An event filter runs before the watched widget handles the event, so this catches
            // the scheme at the very moment of the switch. Returning false lets the show go on.
            if (e->type() == QEvent::Show)
                seen << QString::fromLatin1(scheme->isVisible() ? "visible " : "hidden ")
                            + describe(toggleOf(scheme));
            return false;
        }
    } spy;
    // Must be set before the filter is installed, because the filter reads it on the first Show
    // event.
    spy.scheme = form();
    m_flow->form1()->installEventFilter(&spy);
    QVERIFY(run(*m_flow, {"Form2.Command2", "Form2.Command1"}));
    m_flow->form1()->removeEventFilter(&spy);
    // The list must hold exactly one entry, so a second show of the input screen would fail too.
    // Width 1 comes from the press before closing.
    QCOMPARE(spy.seen, QStringList{"hidden " + describe({1, true, false, kRed, true})});
}

void Form2Test::focusRing()
{
    QVERIFY(QTest::qWaitForWindowActive(form()));
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Picture1"_s);
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // Three Tabs return to Picture1, the starting point, so these are all the stops in the ring.
    QCOMPARE(visited, (QStringList{"Command1", "Command2", "Picture1"}));
}

void Form2Test::linesMeetTheDrawing()
{
    // In pixels of the plan: Line1 from below ДЫМОСОС to the exhauster, Line2
    // from under the button to the foot of the gas-cleaning column.
    auto *line1 = form()->findChild<ui::PictureLine *>("Line1");
    auto *line2 = form()->findChild<ui::PictureLine *>("Line2");
    QCOMPARE(line1->pixels(), QLine(712, 336, 480, 616));
    QCOMPARE(line2->pixels(), QLine(696, 328, 312, 424));
    QCOMPARE(line1->borderColor(), kRed);
    QCOMPARE(line2->borderColor(), kGreen);

    // Line1 starts a pixel or two below the button, Line2 under the button
    // itself, which lies above the picture.
    auto *picture = form()->control<ui::PictureBox>("Picture1");
    auto *exhauster = form()->control<QWidget>("Command2");
    // Line coordinates count from the inside of the picture's frame. Adding this offset turns them
    // into form coordinates, in which the button's geometry is given.
    const QPoint inner = picture->geometry().topLeft() + picture->contentsRect().topLeft();
    // QRect::bottom() is the button's last row of pixels, so 1 means the line starts on the very
    // next row.
    const int below = line1->pixels().p1().y() + inner.y() - exhauster->geometry().bottom();
    QVERIFY2(below >= 1 && below <= 2, qPrintable(QString::number(below)));
    // Line2 starts 8 pixels higher than Line1, at 328 against 336, which puts its end behind the
    // button. The hit test must therefore find the button there.
    QCOMPARE(form()->childAt(line2->pixels().p1() + inner), exhauster);
}

void Form2Test::windowAndPicture()
{
    QCOMPARE(form()->windowTitle(), u"Основная схема"_s);
    const Qt::WindowFlags flags = form()->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(form()->testAttribute(Qt::WA_SetWindowIcon));
    // Opened maximized; restored, the frame keeps the design client size.
    QVERIFY(form()->windowState() & Qt::WindowMaximized);
    // No minimum applies while maximized. The fixed size arrives with the change to the normal
    // state, so the order of these checks matters.
    QCOMPARE(form()->minimumSize(), QSize(0, 0));
    form()->setWindowState(Qt::WindowNoState);
    QCOMPARE(form()->minimumSize(), QSize(875, 696));
    // Equal minimum and maximum keep the restored window from being resized.
    QCOMPARE(form()->maximumSize(), QSize(875, 696));
    // The plan at its own size; the box's frame cuts off its lowest rows.
    auto *picture = form()->control<ui::PictureBox>("Picture1");
    QCOMPARE(picture->picture().size(), QSize(817, 697));
    QVERIFY(picture->contentsRect().width() > 817);
    QVERIFY(picture->contentsRect().height() < 697);
}

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
