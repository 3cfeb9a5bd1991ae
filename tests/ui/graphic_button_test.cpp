// The graphic buttons as they are drawn: the face in its colour inside a
// raised edge, the caption centred (vertically too, where there is no
// picture), the logo above the caption, a dotted focus rectangle only on
// the button that has the focus, and a press that sinks the edge and moves
// the contents one pixel down and right without changing their colours.
#include "screen_test_kit.h"
#include "design_colours.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {


QImage rendering(QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QColor at(const QImage &image, int x, int y) { return image.pixelColor(x, y).toRgb(); }

// The bounding box of the pixels in `area` that pass.
QRect box(const QImage &image, const QRect &area, const std::function<bool(const QColor &)> &pass)
{
    QRect found;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (pass(at(image, x, y)))
                found |= QRect(x, y, 1, 1);
    return found;
}

int count(const QImage &image, const QRect &area, const std::function<bool(const QColor &)> &pass)
{
    int n = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += pass(at(image, x, y));
    return n;
}

// The pixels of `area` that pass.
QSet<QPoint> pixels(const QImage &image, const QRect &area,
                    const std::function<bool(const QColor &)> &pass)
{
    QSet<QPoint> found;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (pass(at(image, x, y)))
                found.insert({x, y});
    return found;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Black pixels along a line of the picture, and the longest unbroken run of them.
struct Dots {
    int black = 0;
    int length = 0;
    int longestRun = 0;
};

Dots dotsAlong(const QImage &image, QPoint from, QPoint step, int length)
{
    Dots d;
    d.length = length;
    int run = 0;
    for (int i = 0; i < length; ++i, from += step) {
        const bool black = at(image, from.x(), from.y()) == kBlack;
        d.black += black;
        run = black ? run + 1 : 0;
        d.longestRun = std::max(d.longestRun, run);
    }
    return d;
}

// Whether the pixels along a line of the picture make a dotted line: about
// half of them black, or a third, and never more than two in a row.
bool dotted(const Dots &d)
{
    return d.black * 4 >= d.length && d.black * 3 <= d.length * 2 && d.longestRun <= 2;
}

// The dotted lines along the four sides of the picture, from the corners'
// air inwards, each with how many pixels in from its side it runs (inside
// the two-pixel edge): "top 3, bottom 3, left 3, right 3". A side without
// one is left out; a side with two is named twice.
QString dottedSides(const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    QStringList found;
    for (int in = 2; in <= 5; ++in) {
        if (dotted(dotsAlong(image, {6, in}, {1, 0}, w - 12)))
            found << QStringLiteral("top %1").arg(in);
        if (dotted(dotsAlong(image, {6, h - 1 - in}, {1, 0}, w - 12)))
            found << QStringLiteral("bottom %1").arg(in);
        if (dotted(dotsAlong(image, {in, 6}, {0, 1}, h - 12)))
            found << QStringLiteral("left %1").arg(in);
        if (dotted(dotsAlong(image, {w - 1 - in, 6}, {0, 1}, h - 12)))
            found << QStringLiteral("right %1").arg(in);
    }
    return found.join(u", ");
}

// Any line near the edges, inside the two-pixel edge, drawn solid black.
bool solidLineNearTheEdges(const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    for (int in = 2; in <= 5; ++in)
        for (const Dots &d : {dotsAlong(image, {6, in}, {1, 0}, w - 12),
                              dotsAlong(image, {6, h - 1 - in}, {1, 0}, w - 12),
                              dotsAlong(image, {in, 6}, {0, 1}, h - 12),
                              dotsAlong(image, {w - 1 - in, 6}, {0, 1}, h - 12)})
            if (d.longestRun > d.length / 2)
                return true;
    return false;
}

bool isBlack(const QColor &c) { return c == kBlack; }

// The outermost ring of the button: one colour at the top and left, another
// at the bottom and right.
void compareEdge(const QImage &image, const QColor &topLeft, const QColor &bottomRight)
{
    const int w = image.width();
    const int h = image.height();
    QCOMPARE(at(image, w / 2, 0), topLeft);
    QCOMPARE(at(image, 0, h / 2), topLeft);
    QCOMPARE(at(image, w / 2, h - 1), bottomRight);
    QCOMPARE(at(image, w - 1, h / 2), bottomRight);
}

// The pixels of `area` in `after` that differ from those of `before` at
// `shift` up and left of them.
QRect differing(const QImage &after, const QImage &before, const QRect &area, QPoint shift, int *n)
{
    QRect found;
    *n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (at(after, x, y) != at(before, x - shift.x(), y - shift.y())) {
                ++*n;
                found |= QRect(x, y, 1, 1);
            }
    return found;
}

// The caption's ink, its smoothed edges included: dark on any face colour.
bool isInk(const QColor &c) { return std::max({c.red(), c.green(), c.blue()}) < 110; }

// The colours of a dark desktop theme: light text on dark buttons and
// windows, and a light grey for disabled text.
QPalette darkDesktop()
{
    QPalette p(QColor(49, 54, 59), QColor(42, 46, 50));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(role, QColor(252, 252, 252));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(161, 169, 177));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(161, 169, 177));
    return p;
}

// The application's colours for as long as it lives: a desktop's theme,
// which reaches every control that has not set the colour itself.
class DesktopColours {
public:
    explicit DesktopColours(bool dark) : m_before(QApplication::palette())
    {
        if (dark)
            QApplication::setPalette(darkDesktop());
    }
    ~DesktopColours() { QApplication::setPalette(m_before); }
    DesktopColours(const DesktopColours &) = delete;
    DesktopColours &operator=(const DesktopColours &) = delete;

private:
    QPalette m_before;
};

} // namespace

class GraphicButtonTest : public ScreenTest {
    Q_OBJECT
private slots:
    void faceEdgeAndCaption_data();
    void faceEdgeAndCaption();
    void logoAboveTheCaption_data();
    void logoAboveTheCaption();
    void focusRectangleOnlyWithTheFocus_data();
    void focusRectangleOnlyWithTheFocus();
    void pressSinksTheFaceByOnePixel_data();
    void pressSinksTheFaceByOnePixel();
    void disabledCaptionIsGreyed_data();
    void disabledCaptionIsGreyed();

private:
    QPushButton *reach(const QString &screenDotButton);
    // Tab until the button has the focus, as a user reaches it by keyboard.
    bool tabTo(QPushButton *button);
    // The results screen starts with the focus on its button: Tab moves it on.
    bool tabAway(QPushButton *button);
};

QPushButton *GraphicButtonTest::reach(const QString &screenDotButton)
{
    const QString screen = screenDotButton.section(u'.', 0, 0);
    QStringList steps;
    if (screen != u"Form3")
        steps << u"Form3.Command1"_s;
    if (screen == u"Form2")
        steps << u"Form1.Command3"_s;
    if (!run(*m_flow, steps))
        return nullptr;
    return button(*m_flow, screenDotButton);
}

bool GraphicButtonTest::tabTo(QPushButton *button)
{
    if (!QTest::qWaitForWindowActive(button->window()))
        return false;
    for (int i = 0; i < 40 && QApplication::focusWidget() != button; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return button->hasFocus();
}

bool GraphicButtonTest::tabAway(QPushButton *button)
{
    if (button->hasFocus())
        QTest::keyClick(button, Qt::Key_Tab);
    return !button->hasFocus();
}

// Every graphic button of the screens, with its face colour, whether it
// shows the logo, and the desktop's colours it is drawn under.
static void buttonRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("darkDesktop");
    QTest::newRow("Основная схема") << "Form1.Command3" << kLightCyan << true << false;
    QTest::newRow("Расчет основной схемы") << "Form1.Command1" << kLightCyan << true << false;
    QTest::newRow("Расчет сепаратора") << "Form1.Command4" << kLightCyan << true << false;
    QTest::newRow("Выход") << "Form1.Command2" << kRed << false << false;
    QTest::newRow("Закрыть, results") << "Form3.Command1" << kRed << false << false;
    QTest::newRow("Закрыть, scheme") << "Form2.Command1" << kRed << false << false;
    QTest::newRow("ДЫМОСОС") << "Form2.Command2" << kRed << false << false;
}

void GraphicButtonTest::faceEdgeAndCaption_data()
{
    buttonRows();
    // A dark colour scheme of the desktop gives buttons light text; the
    // design's captions are black on their own faces whatever the desktop.
    QTest::newRow("Основная схема, dark desktop") << "Form1.Command3" << kLightCyan << true << true;
    QTest::newRow("Выход, dark desktop") << "Form1.Command2" << kRed << false << true;
}

void GraphicButtonTest::faceEdgeAndCaption()
{
    QFETCH(QString, name);
    QFETCH(QColor, face);
    QFETCH(bool, logo);
    QFETCH(bool, darkDesktop);
    const DesktopColours desktop(darkDesktop);
    QPushButton *b = reach(name);
    QVERIFY(b);
    QVERIFY(tabAway(b));
    const QImage image = rendering(b);
    const int w = image.width();
    const int h = image.height();

    // A raised edge: light at the top and left, black at the bottom and right.
    compareEdge(image, kWhite, kBlack);
    // Inside it, the face in its colour up to the edge.
    QCOMPARE(at(image, 2, 2), face);
    QCOMPARE(at(image, w - 3, h - 3), face);
    QVERIFY(count(image, image.rect(), [&](const QColor &c) { return c == face; }) > w * h / 3);

    // The caption, black, centred across the face.
    const QRect inner = image.rect().adjusted(2, 2, -2, -2);
    QVERIFY(count(image, inner, isBlack) > 20);
    const QRect ink = box(image, inner, isInk);
    QVERIFY(ink.isValid());
    const QFontMetrics metrics(b->font());
    const QRect tight = metrics.tightBoundingRect(b->text());
    const int start = (w - metrics.horizontalAdvance(b->text())) / 2;
    // The tight rectangle of the metrics may be a pixel or two wider than the ink.
    const int right = start + tight.right();
    QVERIFY2(qAbs(ink.left() - (start + tight.left())) <= 1 && ink.right() <= right + 1
                 && ink.right() >= right - 3,
             qPrintable(describe(ink) + QStringLiteral(" columns %1 to %2")
                                            .arg(start + tight.left()).arg(start + tight.right())));
    if (!logo) {
        // Without a picture, the caption's line stands in the middle of the face.
        const int baseline = (h - metrics.height()) / 2 + metrics.ascent();
        const int top = baseline + tight.top();
        const int bottom = baseline + tight.bottom();
        QVERIFY2(qAbs(ink.top() - top) <= 1 && qAbs(ink.bottom() - bottom) <= 1,
                 qPrintable(describe(ink) + QStringLiteral(" rows %1 to %2").arg(top).arg(bottom)));
    }
}

void GraphicButtonTest::logoAboveTheCaption_data()
{
    buttonRows();
}

void GraphicButtonTest::logoAboveTheCaption()
{
    QFETCH(QString, name);
    QFETCH(QColor, face);
    QFETCH(bool, logo);
    QPushButton *b = reach(name);
    QVERIFY(b);
    QVERIFY(tabAway(b));
    const QImage image = rendering(b);
    const QRect inner = image.rect().adjusted(2, 2, -2, -2);
    const QRect caption = box(image, inner, isBlack);
    QVERIFY(caption.isValid());
    // What is neither face nor caption nor their smoothing: the logo's white
    // ground and its blue emblem.
    const QRect above(inner.left(), inner.top(), inner.width(), caption.top() - inner.top() - 1);
    auto picture = [&](const QColor &c) {
        return c == kWhite || (c.blue() > c.red() + 40 && c.green() < 240 && c != face);
    };
    const QRect drawn = box(image, above, picture);
    if (!logo) {
        QVERIFY2(!drawn.isValid(), qPrintable(describe(drawn)));
        return;
    }
    QVERIFY2(drawn.isValid(), "no logo");
    // A square emblem, centred across the button, whole inside its face.
    QVERIFY2(drawn.width() >= 32 && qAbs(drawn.width() - drawn.height()) <= 2, qPrintable(describe(drawn)));
    QVERIFY2(qAbs((drawn.left() + drawn.right()) - (image.width() - 1)) <= 2, qPrintable(describe(drawn)));
    QVERIFY(inner.contains(drawn));
    QVERIFY(drawn.bottom() < caption.top());
    const int white = count(image, drawn, [](const QColor &c) { return c == kWhite; });
    const int blue = count(image, drawn, [&](const QColor &c) { return picture(c) && c != kWhite; });
    const int area = drawn.width() * drawn.height();
    QVERIFY2(white > area / 5 && blue > area / 5, qPrintable(QStringLiteral("%1 white, %2 blue of %3")
                                                                 .arg(white).arg(blue).arg(area)));
}

void GraphicButtonTest::focusRectangleOnlyWithTheFocus_data()
{
    buttonRows();
}

void GraphicButtonTest::focusRectangleOnlyWithTheFocus()
{
    QFETCH(QString, name);
    QPushButton *b = reach(name);
    QVERIFY(b);
    QVERIFY(tabAway(b));
    const QImage without = rendering(b);
    QCOMPARE(dottedSides(without), QString());
    QVERIFY(!solidLineNearTheEdges(without));

    QVERIFY(tabTo(b));
    const QImage with = rendering(b);
    // All four sides dotted, each a pixel inside the two-pixel edge; none solid.
    QCOMPARE(dottedSides(with), u"top 3, bottom 3, left 3, right 3"_s);
    QVERIFY(!solidLineNearTheEdges(with));

    // Away again, the rectangle goes with the focus.
    QTest::keyClick(b, Qt::Key_Tab);
    QVERIFY(!b->hasFocus());
    QCOMPARE(rendering(b), without);
}

void GraphicButtonTest::pressSinksTheFaceByOnePixel_data()
{
    buttonRows();
}

void GraphicButtonTest::pressSinksTheFaceByOnePixel()
{
    QFETCH(QString, name);
    QFETCH(QColor, face);
    QPushButton *b = reach(name);
    QVERIFY(b);
    QVERIFY(tabTo(b));
    const QImage up = rendering(b);
    const QStringList visible = visibleScreens(*m_flow);

    // The mouse goes down on the button and stays down.
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    QVERIFY(b->isDown());
    const QImage down = rendering(b);
    // Let go outside it: no click.
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-20, -20));
    QVERIFY(!b->isDown());
    QCOMPARE(visibleScreens(*m_flow), visible);

    // A sunken edge: black at the top and left, light at the bottom and right.
    compareEdge(down, kBlack, kWhite);
    QCOMPARE(at(down, down.width() - 3, down.height() - 3), face);

    // Inside the focus rectangle, every pixel is the one above and left of
    // it before the press: the caption and the logo moved by one pixel and
    // kept their colours.
    const QRect inside = down.rect().adjusted(6, 6, -6, -6);
    int moved = 0;
    const QRect differ = differing(down, up, inside, {1, 1}, &moved);
    QVERIFY2(moved == 0, qPrintable(QString::number(moved) + u" pixels differ in "_s + describe(differ)));
    // And it did move: the same comparison without the shift finds the caption.
    int still = 0;
    differing(down, up, inside, {0, 0}, &still);
    QVERIFY(still > 20);
    QVERIFY(count(down, inside, isBlack) > 20);
    // The focus rectangle stays where it was (a long caption's descenders
    // may reach its lower side).
    const QString sides = dottedSides(down);
    QVERIFY2(sides == u"top 3, bottom 3, left 3, right 3"_s || sides == u"top 3, left 3, right 3"_s,
             qPrintable(sides));
}

void GraphicButtonTest::disabledCaptionIsGreyed_data()
{
    QTest::addColumn<bool>("darkDesktop");
    QTest::newRow("plain desktop") << false;
    QTest::newRow("dark desktop") << true;
}

void GraphicButtonTest::disabledCaptionIsGreyed()
{
    // Pressed, "ДЫМОСОС" turns green and is disabled: its caption's letters
    // grey where they were black, over the same letters in white one pixel
    // down and right, and no black left.
    QFETCH(bool, darkDesktop);
    const DesktopColours desktop(darkDesktop);
    QPushButton *b = reach(u"Form2.Command2"_s);
    QVERIFY(b);
    const QRect inner = b->rect().adjusted(2, 2, -2, -2);
    const QImage enabled = rendering(b);
    const QSet<QPoint> letters = pixels(enabled, inner, isBlack);
    QVERIFY(letters.size() > 20);
    QVERIFY(run(*m_flow, {u"Form2.Command2"_s}));
    QVERIFY(!b->isEnabled());
    const QImage image = rendering(b);
    QCOMPARE(at(image, 2, 2), kGreen);
    QCOMPARE(count(image, inner, isBlack), 0);
    // Every pixel of the letters grey, within their bounds (a smoothed edge
    // may come out grey too).
    auto isGrey = [](const QColor &c) { return c == kGrey; };
    QVERIFY(pixels(image, inner, isGrey).contains(letters));
    QCOMPARE(box(image, inner, isGrey), box(enabled, inner, isBlack));
    // The white letters show where the grey ones leave them uncovered.
    QSet<QPoint> below;
    for (const QPoint &p : letters)
        below.insert(p + QPoint(1, 1));
    const QSet<QPoint> white = pixels(image, inner, [](const QColor &c) { return c == kWhite; });
    QVERIFY2(white.size() > 10, qPrintable(QString::number(white.size())));
    QVERIFY(below.contains(white));
}

QTEST_MAIN(GraphicButtonTest)
#include "graphic_button_test.moc"
