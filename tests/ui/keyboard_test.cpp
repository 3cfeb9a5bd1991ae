// The keyboard on the three screens: every control that takes the focus
// shows that it has it (a picture box by a dotted rectangle), Enter presses only a focused button, Esc keeps its
// meaning per screen; and the sunken edges of fields and picture boxes.
#include "screen_test_kit.h"
#include "design_colours.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/picture_box.h"

#include <QApplication>
#include <QSet>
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

// Where the focus shows on a picture box: the sides along which the pixels
// that the focus changed make a dotted line, each with how many pixels in
// from its side it runs ("top 3, bottom 3, left 3, right 3"), and how many
// changed pixels lie elsewhere. Over the picture a dot on a dark pixel of
// its own changes nothing, so a line counts as dotted when at least a sixth
// of it changed, never more than two pixels in a row.
QString focusLines(const QImage &without, const QImage &with)
{
    const int w = with.width();
    const int h = with.height();
    auto changed = [&](QPoint p) { return with.pixel(p) != without.pixel(p); };
    QStringList found;
    QSet<int> rows, columns;   // of the lines found, corners included
    auto side = [&](const char *name, int in, QPoint from, QPoint step, int length) {
        const QPoint start = from;
        int n = 0, run = 0, longest = 0;
        for (int i = 0; i < length; ++i, from += step) {
            const bool c = changed(from);
            n += c;
            run = c ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (n * 6 >= length && longest <= 2) {
            found << QStringLiteral("%1 %2").arg(QLatin1StringView(name)).arg(in);
            (step.x() ? rows : columns).insert(step.x() ? start.y() : start.x());
        }
    };
    for (int in = 2; in <= 6; ++in) {
        side("top", in, {6, in}, {1, 0}, w - 12);
        side("bottom", in, {6, h - 1 - in}, {1, 0}, w - 12);
        side("left", in, {in, 6}, {0, 1}, h - 12);
        side("right", in, {w - 1 - in, 6}, {0, 1}, h - 12);
    }
    int elsewhere = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            elsewhere += changed({x, y}) && !rows.contains(y) && !columns.contains(x);
    if (elsewhere)
        found << QStringLiteral("%1 pixels elsewhere").arg(elsewhere);
    return found.join(u", ");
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
        const QImage with = w->grab().toImage();
        QVERIFY2(with != without, qPrintable(screen + u'.' + w->objectName()));
        // A picture box shows a dotted rectangle a pixel inside its frame,
        // as the buttons do, and changes nothing else.
        if (qobject_cast<ui::PictureBox *>(w))
            QCOMPARE(focusLines(without, with), u"top 3, bottom 3, left 3, right 3"_s);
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
