// The screens as a real X server shows them: back colours, label boxes, the
// warning's red area over the grid, button faces and the two lines of the
// scheme, read from the server's own pixels at known layout points.
//
// Without a window manager the windows keep their restored size, so every
// point lies inside the restored client areas.
#include "screen_test_kit.h"
#include "design_colours.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {


QString colourAt(QWidget *screen, QPoint p)
{
    return grabFromServer(screen).pixelColor(p).name();
}

// Pixels of the colour on the segment of 2 * reach + 1 pixels through p along step.
int countAlong(const QImage &image, QPoint p, QPoint step, const QColor &colour, int reach = 10)
{
    int n = 0;
    for (int i = -reach; i <= reach; ++i)
        n += image.pixelColor(p + i * step) == colour;
    return n;
}

int countIn(const QImage &image, const QRect &area, const QColor &colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// The server may still show a box that has just closed until the window
// under it has handled its exposure: every check retries until the pixel
// shows its colour.
#define EXPECT_PIXEL(screen, x, y, colour) QTRY_COMPARE(colourAt(screen, {x, y}), (colour).name())

// For a person to look at: saved only where the run asks for it.
void keep(QWidget *screen, const char *name)
{
    const QString dir = qEnvironmentVariable("GAZ_SHOTS_DIR");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        grabFromServer(screen).save(dir + u"/"_s + QLatin1StringView(name) + u".png"_s);
}

// Line1 and Line2 at the middle of their runs, in Form2 pixels: the picture
// box's inner area starts at (58, 10).
const QPoint kLine1Middle(58 + 596, 10 + 476);
const QPoint kLine2Middle(58 + 504, 10 + 376);

} // namespace

class XvfbPixelsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void screensOnARealServer();
};

void XvfbPixelsTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    QVERIFY(QGuiApplication::primaryScreen()->depth() >= 24);
}

void XvfbPixelsTest::screensOnARealServer()
{
    auto flow = startedFlow();
    ModalAnswerer answerer;

    // Results screen at start.
    ui::Form3 *results = flow->form3();
    QVERIFY(QTest::qWaitForWindowExposed(results));
    EXPECT_PIXEL(results, 3, 40, kLightGreen);
    EXPECT_PIXEL(results, 18, 46, kYellow);        // banner, under its text
    EXPECT_PIXEL(results, 2, 74, kCyan);           // row title "Число Рейнольдса"
    EXPECT_PIXEL(results, 314, 74, kLightCyan);    // value slot "Re"
    EXPECT_PIXEL(results, 618, 522, kLightCyan);   // Label31
    EXPECT_PIXEL(results, 648, 567, kRed);         // "Закрыть" face, inside its focus rectangle
    QImage shot = grabFromServer(results);
    keep(results, "form3_start");
    QVERIFY(countIn(shot, {300, 72, 280, 25}, QColor(0, 0, 255)) > 20);   // blue "Re"

    // Input screen, no warning.
    QVERIFY(run(*flow, {"Form3.Command1"}));
    ui::Form1 *input = flow->form1();
    QVERIFY(QTest::qWaitForWindowExposed(input));
    EXPECT_PIXEL(input, 10, 60, kLightGreen);
    EXPECT_PIXEL(input, 34, 38, kLightYellow);   // Label8
    EXPECT_PIXEL(input, 705, 100, kLightGreen);  // Picture1 right of the drawing
    EXPECT_PIXEL(input, 266, 254, kLightYellow); // L1
    EXPECT_PIXEL(input, 634, 406, kLightYellow); // margin value
    EXPECT_PIXEL(input, 563, 374, kLightCyan);   // margin heading
    EXPECT_PIXEL(input, 22, 318, kLightCyan);    // "Основная схема" face
    EXPECT_PIXEL(input, 22, 422, kLightCyan);    // "Расчет основной схемы" face
    EXPECT_PIXEL(input, 566, 318, kLightCyan);   // "Расчет сепаратора" face
    EXPECT_PIXEL(input, 613, 525, kRed);         // "Выход" face
    shot = grabFromServer(input);
    keep(input, "form1_start");
    QCOMPARE(countIn(shot, {8, 192, 785, 40}, kRed), 0);

    // The warning over the grid.
    QVERIFY(run(*flow, {"Form1.Text2=0", "Form1.Command4"}));
    QVERIFY(!answerer.watchdogFired());
    EXPECT_PIXEL(input, 100, 215, kRed);
    EXPECT_PIXEL(input, 780, 440, kRed);         // lower right of its area
    EXPECT_PIXEL(input, 266, 254, kRed);         // L1 covered
    EXPECT_PIXEL(input, 634, 406, kRed);         // margin value covered
    EXPECT_PIXEL(input, 563, 374, kLightCyan);   // margin heading above it
    EXPECT_PIXEL(input, 323, 250, kWhite);       // Text1 above it
    EXPECT_PIXEL(input, 22, 318, kLightCyan);    // buttons above it
    EXPECT_PIXEL(input, 566, 318, kLightCyan);
    EXPECT_PIXEL(input, 34, 38, kLightYellow);   // the top area unaffected
    shot = grabFromServer(input);
    keep(input, "form1_warning");
    QVERIFY(countIn(shot, {200, 192, 400, 40}, kYellow) > 100);   // its caption, at the top

    // Scheme screen, first opening: both lines 4 pixels wide.
    QVERIFY(run(*flow, {"Form1.Command3"}));
    ui::Form2 *scheme = flow->form2();
    QVERIFY(QTest::qWaitForWindowExposed(scheme));
    EXPECT_PIXEL(scheme, 709, 309, kRed);
    EXPECT_PIXEL(scheme, 10, 10, kWhite);
    EXPECT_PIXEL(scheme, 709, 253, kRed);         // "Закрыть" face
    shot = grabFromServer(scheme);
    keep(scheme, "form2_first");
    const int red4 = countAlong(shot, kLine1Middle, {1, 0}, kRed);
    const int green4 = countAlong(shot, kLine2Middle, {0, 1}, kGreen);
    QVERIFY2(red4 >= 4 && red4 <= 7, qPrintable(QString::number(red4)));
    QVERIFY2(green4 >= 4 && green4 <= 6, qPrintable(QString::number(green4)));
    QVERIFY(shot.pixelColor(754, 338) != kGreen);      // Line2 under the button

    // Pressed: the red line thin, the button green.
    QVERIFY(run(*flow, {"Form2.Command2"}));
    EXPECT_PIXEL(scheme, 709, 309, kGreen);
    shot = grabFromServer(scheme);
    keep(scheme, "form2_pressed");
    const int red1 = countAlong(shot, kLine1Middle, {1, 0}, kRed);
    QVERIFY2(red1 >= 1 && red1 <= 2, qPrintable(QString::number(red1)));
    QCOMPARE(countAlong(shot, kLine2Middle, {0, 1}, kGreen), green4);

    // Closed and opened again: the green line gone, the red one stays thin.
    QVERIFY(run(*flow, {"Form2.Command1", "Form1.Command3"}));
    QVERIFY(QTest::qWaitForWindowExposed(scheme));
    EXPECT_PIXEL(scheme, 709, 309, kRed);
    shot = grabFromServer(scheme);
    keep(scheme, "form2_reopened");
    QCOMPARE(countAlong(shot, kLine1Middle, {1, 0}, kRed), red1);
    QCOMPARE(countAlong(shot, kLine2Middle, {0, 1}, kGreen), 0);
}

QTEST_MAIN(XvfbPixelsTest)
#include "xvfb_pixels_test.moc"
