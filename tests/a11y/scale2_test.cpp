// The screens at twice the pixel density (run with QT_SCALE_FACTOR=2) on a
// real X server: each window is twice its design size, every place lies at
// twice its 96-dpi pixel place, and the pictures are drawn twice as large,
// whole, not cut at their 96-dpi size.
//
// Points are given in 96-dpi pixels; each stands for the 2 x 2 device pixels
// at twice its place. Without a window manager the windows keep their
// restored size, so every point lies inside the restored client areas.
#include "../ui/screen_test_kit.h"
#include "../ui/design_colours.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/picture_box.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {

constexpr int kFactor = 2;


// The colour of the 2 x 2 block that a 96-dpi pixel became, or "mixed".
QString blockColour(const QImage &image, QPoint p)
{
    const QColor first = image.pixelColor(p * kFactor);
    for (int dy = 0; dy < kFactor; ++dy)
        for (int dx = 0; dx < kFactor; ++dx)
            if (image.pixelColor(p * kFactor + QPoint(dx, dy)) != first)
                return u"mixed"_s;
    return first.name();
}

// Device pixels of the area that differ from the picture drawn at twice its size.
int differencesFromDoubled(const QImage &shot, QPoint innerTopLeft, const QImage &picture,
                           const QRect &part)
{
    const QImage doubled = picture.copy(part)
                               .scaled(part.size() * kFactor, Qt::IgnoreAspectRatio,
                                       Qt::FastTransformation)
                               .convertToFormat(QImage::Format_RGB32);
    const QPoint origin = (innerTopLeft + part.topLeft()) * kFactor;
    int n = 0;
    for (int y = 0; y < doubled.height(); ++y)
        for (int x = 0; x < doubled.width(); ++x)
            n += shot.pixel(origin + QPoint(x, y)) != doubled.pixel(x, y);
    return n;
}

// For a person to look at: saved only where the run asks for it.
void keep(const QImage &shot, const QString &name)
{
    const QString dir = qEnvironmentVariable("GAZ_SHOTS_DIR");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        shot.save(dir + u"/"_s + name + u"_x2.png"_s);
}

} // namespace

class Scale2Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowsAreTwiceTheirSize_data();
    void windowsAreTwiceTheirSize();
    void placesAreTwiceTheirPixels_data();
    void placesAreTwiceTheirPixels();
    void picturesAreDrawnTwiceTheirSize_data();
    void picturesAreDrawnTwiceTheirSize();

private:
    // Shows the screen the way a user gets there and waits until the server has it.
    ui::Screen *bringForward(const QString &name);

    std::unique_ptr<ui::ScreenFlow> m_flow;
    ModalAnswerer *m_answerer = nullptr;
};

void Scale2Test::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    QVERIFY(QGuiApplication::primaryScreen()->depth() >= 24);
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), qreal(kFactor));
    m_flow = startedFlow();
    m_answerer = new ModalAnswerer(this);
}

void Scale2Test::cleanupTestCase()
{
    QVERIFY(!m_answerer->watchdogFired());
    m_flow.reset();
}

ui::Screen *Scale2Test::bringForward(const QString &name)
{
    const QStringList now = visibleScreens(*m_flow);
    if (now != QStringList{name}) {
        // Every road leads through the input screen.
        if (now == QStringList{u"Form3"_s})
            run(*m_flow, {"Form3.Command1"});
        else if (now == QStringList{u"Form2"_s})
            run(*m_flow, {"Form2.Command1"});
        if (name == u"Form2")
            run(*m_flow, {"Form1.Command3"});
        else if (name == u"Form3")
            run(*m_flow, {"Form1.Command1"});
    }
    ui::Screen *screen = screenNamed(*m_flow, name);
    if (!screen || !QTest::qWaitForWindowExposed(screen))
        return nullptr;
    return screen;
}

void Scale2Test::windowsAreTwiceTheirSize_data()
{
    QTest::addColumn<QSize>("design");   // restored client area, 96-dpi pixels
    QTest::newRow("Form3") << QSize(792, 573);
    QTest::newRow("Form1") << QSize(792, 599);
    QTest::newRow("Form2") << QSize(875, 696);
}

void Scale2Test::windowsAreTwiceTheirSize()
{
    QFETCH(QSize, design);
    ui::Screen *screen = bringForward(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(screen);
    QCOMPARE(screen->size(), design);
    QTRY_COMPARE(grabFromServer(screen).size(), design * kFactor);
    keep(grabFromServer(screen), QString::fromLatin1(QTest::currentDataTag()));
}

void Scale2Test::placesAreTwiceTheirPixels_data()
{
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<QPoint>("at");   // 96-dpi pixels
    QTest::addColumn<QColor>("colour");

    // Corners of two unframed labels each, just inside and just outside:
    // a place or a size off by one device pixel shows as a mixed block.
    auto corners = [](const char *what, const QString &screen, QRect r, const QColor &inside,
                      const QColor &around) {
        QTest::addRow("%s top left", what) << screen << r.topLeft() << inside;
        QTest::addRow("%s above left", what) << screen << r.topLeft() - QPoint(1, 1) << around;
        QTest::addRow("%s bottom right", what) << screen << r.bottomRight() << inside;
        QTest::addRow("%s below right", what) << screen << r.bottomRight() + QPoint(1, 1) << around;
    };
    const QString results = u"Form3"_s, input = u"Form1"_s, scheme = u"Form2"_s;
    corners("Form3 Label8", results, {312, 200, 100, 25}, kLightCyan, kLightGreen);
    corners("Form3 Label31", results, {616, 520, 100, 25}, kLightCyan, kLightGreen);
    QTest::newRow("Form3 Command1 face") << results << QPoint(648, 567) << kRed;

    corners("Form1 Label1", input, {264, 232, 41, 25}, kLightYellow, kLightGreen);
    corners("Form1 Label18", input, {8, 488, 81, 25}, kLightYellow, kLightGreen);
    QTest::newRow("Form1 Command2 face") << input << QPoint(613, 525) << kRed;
    QTest::newRow("Form1 Picture1 right of the drawing") << input << QPoint(705, 100) << kLightGreen;

    // The picture box's outer corner; its inner corner holds the plan (checked below).
    QTest::newRow("Form2 above left of Picture1") << scheme << QPoint(55, 7) << kWhite;
    QTest::newRow("Form2 Command1 face") << scheme << QPoint(709, 253) << kRed;
    QTest::newRow("Form2 Command2 face") << scheme << QPoint(709, 309) << kRed;
    // Its lines are placed in twips and drawn 4 pixels wide.
    QTest::newRow("Form2 Line1 middle") << scheme << QPoint(58 + 596, 10 + 476) << kRed;
}

void Scale2Test::placesAreTwiceTheirPixels()
{
    QFETCH(QString, screenName);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    ui::Screen *screen = bringForward(screenName);
    QVERIFY(screen);
    // The server may still show a box that has just closed: retried until the
    // block shows its colour.
    QTRY_COMPARE(blockColour(grabFromServer(screen), at), colour.name());
}

void Scale2Test::picturesAreDrawnTwiceTheirSize_data()
{
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<QPoint>("inner");         // the box's inner top-left, 96-dpi pixels
    QTest::addColumn<QList<QRect>>("parts");   // of the picture, within the restored window

    QTest::newRow("separator drawing, whole") << u"Form1"_s << QPoint(330, 2)
                                              << QList<QRect>{{0, 0, 371, 171}};
    // The window's right edge cuts the chart; nothing lies over it.
    QTest::newRow("exhauster chart, left part") << u"Form3"_s << QPoint(530, 58)
                                                << QList<QRect>{{0, 0, 262, 450}};
    // Clear of the buttons and the lines: the band above them across the
    // whole width, and the band left of them down to the window's edge.
    QTest::newRow("installation plan, two bands") << u"Form2"_s << QPoint(58, 10)
        << QList<QRect>{{0, 0, 817, 236}, {0, 0, 300, 686}};
}

void Scale2Test::picturesAreDrawnTwiceTheirSize()
{
    QFETCH(QString, screenName);
    QFETCH(QPoint, inner);
    QFETCH(QList<QRect>, parts);
    ui::Screen *screen = bringForward(screenName);
    QVERIFY(screen);
    auto *box = screen->control<ui::PictureBox>("Picture1");
    QCOMPARE(box->mapTo(screen, box->contentsRect().topLeft()), inner);
    const QImage picture = box->picture().toImage();
    for (const QRect &part : parts) {
        QVERIFY(picture.rect().contains(part));
        QTRY_COMPARE(differencesFromDoubled(grabFromServer(screen), inner, picture, part), 0);
    }
}

QTEST_MAIN(Scale2Test)
#include "scale2_test.moc"
