// The keyboard on the three screens: every control that takes the focus
// shows that it has it, Enter presses only a focused button, Esc keeps its
// meaning per screen; and the sunken edges of fields and picture boxes.
#include "screen_test_kit.h"
#include "design_colours.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {


// The controls of the screen that the Tab key can reach: visible and enabled.
QList<QWidget *> focusable(ui::Screen *screen)
{
    QList<QWidget *> all;
    for (QWidget *w : screen->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(screen) && w->isEnabled())
            all << w;
    return all;
}

} // namespace

class KeyboardTest : public ScreenTest {
    Q_OBJECT
private slots:
    void initTestCase();

    void focusShows_data();
    void focusShows();
    void enterAndEscOnTheResultsScreen();
    void escOnTheInputScreenDoesNothing();
    void sunkenEdges_data();
    void sunkenEdges();
};

void KeyboardTest::initTestCase()
{
    // A caret that blinks would make a focused field differ at random.
    steadyForShots();
}

void KeyboardTest::focusShows_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("screen");
    QTest::newRow("results") << QStringList{} << u"Form3"_s;
    QTest::newRow("input") << QStringList{"Form3.Command1"} << u"Form1"_s;
    QTest::newRow("scheme") << QStringList{"Form3.Command1", "Form1.Command3"} << u"Form2"_s;
}

void KeyboardTest::focusShows()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, screen);
    QVERIFY(run(*m_flow, steps));
    ui::Screen *s = screenNamed(*m_flow, screen);
    QVERIFY(QTest::qWaitForWindowActive(s));
    const QList<QWidget *> controls = focusable(s);
    QVERIFY(controls.size() >= 2);
    for (QWidget *w : controls) {
        // Focus elsewhere, then on it: the control must look different.
        QWidget *other = controls.first() == w ? controls.last() : controls.first();
        other->setFocus();
        QVERIFY(!w->hasFocus());
        const QImage without = w->grab().toImage();
        w->setFocus();
        QVERIFY(w->hasFocus());
        QVERIFY2(w->grab().toImage() != without, qPrintable(screen + u'.' + w->objectName()));
    }
}

void KeyboardTest::enterAndEscOnTheResultsScreen()
{
    ui::Form3 *results = m_flow->form3();
    QVERIFY(QTest::qWaitForWindowActive(results));
    // Esc has no meaning here, nor Enter in the picture box.
    for (const char *name : {"Command1", "Picture1"}) {
        QWidget *w = results->control<QWidget>(name);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(visibleScreens(*m_flow), QStringList{u"Form3"_s});
    }
    QTest::keyClick(results->control<QWidget>("Picture1"), Qt::Key_Return);
    QCOMPARE(visibleScreens(*m_flow), QStringList{u"Form3"_s});
    // Enter on "Закрыть" presses it.
    QWidget *close = results->control<QWidget>("Command1");
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Return);
    QCOMPARE(visibleScreens(*m_flow), QStringList{u"Form1"_s});
}

void KeyboardTest::escOnTheInputScreenDoesNothing()
{
    ModalAnswerer answerer;
    QVERIFY(run(*m_flow, {"Form3.Command1"}));
    ui::Form1 *input = m_flow->form1();
    QVERIFY(QTest::qWaitForWindowActive(input));
    for (QWidget *w : focusable(input)) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(visibleScreens(*m_flow), QStringList{u"Form1"_s});
    }
    QVERIFY(answerer.messages().isEmpty());
}

void KeyboardTest::sunkenEdges_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("control");
    const QStringList input{"Form3.Command1"};
    QTest::newRow("top field") << input << u"Form1.Text8"_s;
    QTest::newRow("grid field") << input << u"Form1.Text1"_s;
    QTest::newRow("speed field") << input << u"Form1.Text24"_s;
    QTest::newRow("input picture") << input << u"Form1.Picture1"_s;
    QTest::newRow("results picture") << QStringList{} << u"Form3.Picture1"_s;
    QTest::newRow("scheme picture") << QStringList{"Form3.Command1", "Form1.Command3"}
                                    << u"Form2.Picture1"_s;
}

void KeyboardTest::sunkenEdges()
{
    // Two pixels: grey over black at the top and left, white over light
    // grey at the bottom and right, as classic desktop fields have them.
    QFETCH(QStringList, steps);
    QFETCH(QString, control);
    QVERIFY(run(*m_flow, steps));
    QWidget *w = uitest::control(*m_flow, control);
    QVERIFY(w);
    w->clearFocus();
    const QImage image = w->grab().toImage();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    const int x = image.width() / 2;
    const int y = image.height() / 2;
    QCOMPARE(image.pixelColor(x, 0), kGrey);
    QCOMPARE(image.pixelColor(x, 1), kBlack);
    QCOMPARE(image.pixelColor(0, y), kGrey);
    QCOMPARE(image.pixelColor(1, y), kBlack);
    QCOMPARE(image.pixelColor(x, bottom), kWhite);
    QCOMPARE(image.pixelColor(x, bottom - 1), kLightGrey);
    QCOMPARE(image.pixelColor(right, y), kWhite);
    QCOMPARE(image.pixelColor(right - 1, y), kLightGrey);
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
