// Every control of the three screens as the user first sees it: its place
// and size, its text letter for letter, its font as the desktop resolves it,
// its colours and its frame, the last two read from the pixels it draws.
// The expected values are the design's, written out here; places are in
// twips, 15 to a pixel.
#include "screen_test_kit.h"
#include "design_colours.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {

// The kind picks the branch of checks in everyControlAsDesigned, and labelColoursAndFrames_data
// takes only the Label rows. A new kind needs its own case in that switch, or its controls get
// only the checks common to all.
enum class Kind { Label, Field, Button, Picture };

// Read for labels alone. Fields and picture boxes carry None in kLooks although they do have an
// edge: theirs is two pixels deep and is checked by compareSunkenEdge.
enum class Frame {
    None,
    ThinSunken,   // one pixel: dark at the top and left, light at the bottom and right
};


// Times New Roman and MS Sans Serif as the desktop draws them (kSerifDrawn,
// kSansDrawn): the metric-compatible Liberation families on Linux.

struct Look {
    // The key that Row::look refers to. It has to be unique, because look() stops at the first
    // match.
    const char *name;
    Kind kind;
    QColor back;   // a label's or picture box's back, a field's base, a button's face
    QColor text;
    QString family;   // empty: no font
    // 15 twips to a pixel means 96 pixels to an inch, and at that scale each font size used below
    // is a whole number of pixels: 14.25 points is 19, 15.75 is 21, 8.25 is 11. This is why the
    // resolved size can be held to the same figure as the requested one.
    qreal points;
    bool bold;
    bool italic;
    bool underline;
    Frame frame;
};

// A look is shared by all the rows that name it, so changing one here changes what is expected of
// each of those controls. A control that differs in a single property needs a look of its own, as
// "value" and "framed value" differ only in the frame.
const Look kLooks[] = {
    // The input screen.
    {"grid field", Kind::Field, kWhite, kBlack, kSansDrawn, 13.5, false, false, false, Frame::None},
    {"top field", Kind::Field, kWhite, kBlack, kSansDrawn, 12, true, false, false, Frame::None},
    {"top caption", Kind::Label, kLightYellow, kRed, kSerifDrawn, 12, true, false, false, Frame::ThinSunken},
    {"name caption", Kind::Label, kLightYellow, kRed, kSerifDrawn, 14.25, true, false, false, Frame::None},
    {"value", Kind::Label, kLightYellow, kRed, kSerifDrawn, 14.25, true, false, false, Frame::None},
    {"framed value", Kind::Label, kLightYellow, kRed, kSerifDrawn, 14.25, true, false, false,
     Frame::ThinSunken},
    {"header", Kind::Label, kLightCyan, kBlack, kSansDrawn, 8.25, true, false, false, Frame::None},
    {"framed header", Kind::Label, kLightCyan, kBlack, kSansDrawn, 8.25, true, false, false,
     Frame::ThinSunken},
    {"warning", Kind::Label, kRed, kYellow, kSansDrawn, 24, true, false, false, Frame::None},
    {"big button", Kind::Button, kLightCyan, kBlack, kSerifDrawn, 18, true, false, false, Frame::None},
    {"main-line button", Kind::Button, kLightCyan, kBlack, kSerifDrawn, 14.25, true, false, false,
     Frame::None},
    {"exit button", Kind::Button, kRed, kBlack, kSerifDrawn, 18, true, false, true, Frame::None},
    {"separator picture", Kind::Picture, kLightGreen, kBlack, {}, 0, false, false, false,
     Frame::None},
    // The results screen.
    {"results header", Kind::Label, kYellow, kRed, kSerifDrawn, 15.75, true, true, false,
     Frame::ThinSunken},
    {"row title", Kind::Label, kCyan, kBlue, kSerifDrawn, 15.75, false, false, false, Frame::None},
    {"value slot", Kind::Label, kLightCyan, kBlue, kSerifDrawn, 15.75, false, false, false, Frame::None},
    {"chart picture", Kind::Picture, kLightGreen, kBlack, {}, 0, false, false, false,
     Frame::None},
    {"close button", Kind::Button, kRed, kBlack, kSerifDrawn, 18, true, true, false, Frame::None},
    // The scheme screen.
    {"plan picture", Kind::Picture, kWhite, kBlack, {}, 0, false, false, false, Frame::None},
    {"scheme button", Kind::Button, kRed, kBlack, kSerifDrawn, 14.25, true, false, false, Frame::None},
};

// Finds a look by its name, or returns null. Each look named in kRows has to exist in kLooks:
// everyControlAsDesigned checks the result, while labelColoursAndFrames_data reads its kind
// straight away as it builds its rows.
const Look *look(const char *name)
{
    for (const Look &l : kLooks)
        if (qstrcmp(l.name, name) == 0)
            return &l;
    return nullptr;
}

// One control of one screen. The name is the widget's object name, by which reach() finds it and
// nothingElseOnTheScreens accounts for it, so it has to match the form's letter for letter.
struct Row {
    const char *screen;
    const char *name;
    // Relative to the screen, not to the desktop. Left may be negative: Label10 of Form3 starts at
    // -360, 24 pixels outside the window.
    int left, top, width, height;   // twips
    // A null here becomes a null QString in the data table; the Picture branch never compares it.
    const char *text;               // caption or field text; null for a picture box
    const char *look;
};

// The complete list of the screens' direct child widgets, hidden ones included. Adding a control
// to a form or removing one needs the same change here, or nothingElseOnTheScreens fails. The
// order of the rows is free, since the names are sorted before they are compared.
const Row kRows[] = {
    // The input screen: the top area.
    {"Form1", "Label8", 480, 240, 3135, 375, "Скорость входящего потока", "top caption"},
    {"Form1", "Text8", 3720, 240, 735, 375, "8.0", "top field"},
    {"Form1", "Label10", 480, 1200, 3135, 375, "Плотность", "top caption"},
    {"Form1", "Text10", 3720, 1200, 735, 375, "1,36", "top field"},
    {"Form1", "Picture1", 4920, 0, 5775, 2775, nullptr, "separator picture"},
    // The grid, row by row: length caption, length, diameter caption, diameter, speed.
    {"Form1", "Label1", 3960, 3480, 615, 375, "L1", "name caption"},
    {"Form1", "Text1", 4800, 3480, 735, 375, "1.0", "grid field"},
    {"Form1", "Label11", 5640, 3480, 615, 375, "D1", "name caption"},
    {"Form1", "Text11", 6480, 3480, 735, 375, "1.25", "grid field"},
    {"Form1", "Text9", 7320, 3480, 735, 375, "21.", "grid field"},
    {"Form1", "Label2", 3960, 3960, 615, 375, "L2", "name caption"},
    {"Form1", "Text2", 4800, 3960, 735, 375, "4.6", "grid field"},
    {"Form1", "Label12", 5640, 3960, 615, 375, "D2", "name caption"},
    {"Form1", "Text12", 6480, 3960, 735, 375, "2.9", "grid field"},
    {"Form1", "Text18", 7320, 3960, 735, 375, "8", "grid field"},
    {"Form1", "Label3", 3960, 4440, 615, 375, "L3", "name caption"},
    {"Form1", "Text3", 4800, 4440, 735, 375, "1", "grid field"},
    {"Form1", "Label13", 5640, 4440, 615, 375, "D3", "name caption"},
    {"Form1", "Text13", 6480, 4440, 735, 375, "2.9", "grid field"},
    {"Form1", "Text19", 7320, 4440, 735, 375, "8", "grid field"},
    {"Form1", "Label4", 3960, 4920, 615, 375, "L4", "name caption"},
    {"Form1", "Text4", 4800, 4920, 735, 375, "5,7", "grid field"},
    {"Form1", "Label14", 5640, 4920, 615, 375, "D4", "name caption"},
    {"Form1", "Text14", 6480, 4920, 735, 375, "0.6", "grid field"},
    {"Form1", "Text20", 7320, 4920, 735, 375, "80", "grid field"},
    {"Form1", "Label5", 3960, 5400, 615, 375, "L5", "name caption"},
    {"Form1", "Text5", 4800, 5400, 735, 375, "1,0", "grid field"},
    {"Form1", "Label15", 5640, 5400, 615, 375, "D5", "name caption"},
    {"Form1", "Text15", 6480, 5400, 735, 375, "1.0", "grid field"},
    {"Form1", "Text21", 7320, 5400, 735, 375, "60", "grid field"},
    {"Form1", "Label6", 3960, 5880, 615, 375, "L6", "name caption"},
    {"Form1", "Text6", 4800, 5880, 735, 375, "1.0", "grid field"},
    {"Form1", "Label16", 5640, 5880, 615, 375, "D6", "name caption"},
    {"Form1", "Text16", 6480, 5880, 735, 375, "0.38", "grid field"},
    {"Form1", "Text22", 7320, 5880, 735, 375, "80", "grid field"},
    {"Form1", "Label7", 3960, 6360, 615, 375, "L7", "name caption"},
    {"Form1", "Text7", 4800, 6360, 735, 375, "0.25", "grid field"},
    {"Form1", "Label17", 5640, 6360, 615, 375, "D7", "name caption"},
    {"Form1", "Text17", 6480, 6360, 735, 375, "0.38", "grid field"},
    {"Form1", "Text24", 7320, 6360, 735, 375, "20", "grid field"},
    // Buttons.
    {"Form1", "Command3", 240, 3480, 3495, 1400, "Основная схема", "big button"},
    {"Form1", "Command1", 240, 5040, 3525, 1400, "Расчет основной схемы", "main-line button"},
    {"Form1", "Command4", 8400, 3480, 3400, 1400, "Расчет сепаратора", "big button"},
    {"Form1", "Command2", 9120, 7800, 2655, 615, "Выход", "exit button"},
    // Separator results.
    {"Form1", "Label24", 120, 6960, 5535, 255, "СОПРОТИВЛЕНИЯ ПО УЧАСТКАМ СЕПАРАТОРА", "header"},
    {"Form1", "Label18", 120, 7320, 1215, 375, "1", "value"},
    {"Form1", "Label19", 1440, 7320, 1215, 375, "2", "value"},
    {"Form1", "Label20", 2760, 7320, 1215, 375, "3", "value"},
    {"Form1", "Label21", 4080, 7320, 1215, 375, "4", "value"},
    {"Form1", "Label22", 5400, 7320, 1215, 375, "5", "value"},
    {"Form1", "Label23", 6720, 7320, 1215, 375, "6", "value"},
    {"Form1", "Label26", 120, 7920, 5535, 255, "СЕПАРАЦИОННЫЙ КАНАЛ", "header"},
    {"Form1", "Label27", 4320, 8280, 1215, 375, "7", "value"},
    {"Form1", "Label28", 7680, 6840, 1935, 375, "СУММА", "header"},
    {"Form1", "Label9", 8160, 7320, 1215, 375, "-", "value"},
    {"Form1", "Label30", 8400, 5280, 3375, 375, "ЗАПАС ПО ДАВЛЕНИЮ", "framed header"},
    {"Form1", "Label25", 9480, 5760, 1215, 375, "452", "framed value"},
    // The warning, hidden at first.
    {"Form1", "Label29", 120, 2880, 11775, 3855, "НЕ ПРОХОДИТ !", "warning"},

    // The results screen: headers.
    {"Form3", "Label1", 240, 240, 13335, 495, "Программа в разработке !Расчет при скорости потока ",
     "results header"},
    {"Form3", "Label10", -360, 2520, 8295, 375, "Сопротивления основной магистрали",
     "results header"},
    {"Form3", "Label21", 0, 5880, 7935, 855,
     "Сопротивления сепаратора (расчитываются по температуре выхода", "results header"},
    // Rows: the title, then its slot or slots.
    {"Form3", "Label2", 0, 1080, 4455, 375, "Число Рейнольдса", "row title"},
    {"Form3", "Label3", 4680, 1080, 3975, 375, "Re", "value slot"},
    {"Form3", "Label5", 0, 1560, 4455, 375, "коэф. сопротивления", "row title"},
    {"Form3", "Label4", 4680, 1560, 3975, 375, "lamda", "value slot"},
    {"Form3", "Label6", 0, 2040, 4455, 375, "Динамический напор", "row title"},
    {"Form3", "Label7", 4680, 2040, 3975, 375, "напор", "value slot"},
    {"Form3", "Label9", 0, 3000, 4455, 375, "Участок 1", "row title"},
    {"Form3", "Label8", 4680, 3000, 1500, 375, "1", "value slot"},
    {"Form3", "Label11", 0, 3480, 4455, 375, "Участок 2", "row title"},
    {"Form3", "Label12", 4680, 3480, 1500, 375, "2", "value slot"},
    {"Form3", "Label14", 0, 3960, 4455, 375, "Участок 3", "row title"},
    {"Form3", "Label13", 4680, 3960, 1500, 375, "3", "value slot"},
    {"Form3", "Label15", 0, 4440, 4455, 375, "Повороты 90 град", "row title"},
    {"Form3", "Label16", 4680, 4440, 1500, 375, "4", "value slot"},
    {"Form3", "Label18", 0, 4920, 4455, 375, "Сумма для основной магистрали", "row title"},
    {"Form3", "Label17", 4680, 4920, 1500, 375, "сум", "value slot"},
    {"Form3", "Label19", 0, 5400, 4455, 375, "Запас по давлению", "row title"},
    {"Form3", "Label20", 4680, 5400, 1500, 375, "zapas", "value slot"},
    {"Form3", "Label22", 0, 6840, 4455, 375, "Участок 1(прямолинейный)", "row title"},
    {"Form3", "Label23", 4680, 6840, 1500, 375, "DHS1", "value slot"},
    {"Form3", "Label25", 0, 7320, 4455, 375, "Участок 2(Диффузор)", "row title"},
    {"Form3", "Label24", 4680, 7320, 1500, 375, "DHS2", "value slot"},
    {"Form3", "Label26", 6360, 7320, 1500, 375, "DHS2_сопло", "value slot"},
    {"Form3", "Label28", 0, 7800, 4455, 375, "Участок 3(прямолинейный)", "row title"},
    {"Form3", "Label27", 4680, 7800, 1500, 375, "DHS3", "value slot"},
    {"Form3", "Label29", 0, 8280, 4455, 375, "Участок 4(конфузор)", "row title"},
    {"Form3", "Label30", 4680, 8280, 1500, 375, "DHS4", "value slot"},
    // Other controls.
    {"Form3", "Label31", 9240, 7800, 1500, 375, "L31", "value slot"},
    {"Form3", "Picture1", 7920, 840, 7335, 6855, nullptr, "chart picture"},
    {"Form3", "Command1", 9600, 8400, 2535, 615, "Закрыть", "close button"},

    // The scheme screen.
    {"Form2", "Picture1", 840, 120, 13455, 10455, nullptr, "plan picture"},
    {"Form2", "Command1", 10560, 3720, 2535, 615, "Закрыть", "scheme button"},
    {"Form2", "Command2", 10560, 4560, 2535, 615, "ДЫМОСОС", "scheme button"},
};

// Rounds to the nearest pixel, where an integer division would cut. It matters for sizes that are
// no multiple of 15: the 3400 twips of Command4 are 226.67 pixels and give 227, and a height of
// 1400 is 93.33 and gives 93.
int pixels(int twips) { return int(std::lround(twips / 15.0)); }

// Position and size are rounded separately, so a control's pixel size doesn't depend on where it
// stands. Label10 of Form3, at -360, 2520 and 8295 by 375 twips, becomes -24, 168 and 553 by 25
// pixels.
QRect pixelRect(int left, int top, int width, int height)
{
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

// Colours are often compared through this text, so that a failure prints the red, green and blue
// values. Alpha is left out of it.
QString describe(const QColor &c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// QColor's equality looks at the colour model as well as the numbers, so the pixel is brought to
// RGB before it is compared with a constant.
QColor at(const QImage &image, int x, int y) { return image.pixelColor(x, y).toRgb(); }

// Counts exact matches only: the smoothed pixels at the edge of a letter belong neither to the
// text colour nor to the back. The area is clipped to the image first, and an empty one counts 0.
int count(const QImage &image, const QRect &area, const QColor &colour)
{
    int n = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += at(image, x, y) == colour;
    return n;
}

// The colours of a one-pixel line of the picture, from p along step.
QList<QColor> line(const QImage &image, QPoint p, QPoint step, int length)
{
    QList<QColor> colours;
    // The length is a number of pixels, the starting one included: from (1, 0) along (1, 0) for
    // wide - 2 pixels covers columns 1 to wide - 2. Nothing is clipped here, so the caller keeps
    // the whole line inside the image.
    for (int i = 0; i < length; ++i, p += step)
        colours << at(image, p.x(), p.y());
    return colours;
}

// A line drawn in one colour, that colour; otherwise an invalid one.
QColor uniform(const QList<QColor> &colours)
{
    for (const QColor &c : colours)
        if (c != colours.first())
            return {};
    // An empty list gets here without a comparison; value(0) then returns a default colour, where
    // first() would need an element.
    return colours.value(0);
}

// The picture as drawn: a widget renders itself whole, hidden or not.
QImage rendering(QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The clicks that lead from the results screen, where the program starts, to the wanted one:
// closing Form3 brings up Form1, and Form1.Command3 opens Form2. Any other name gives the empty
// list, which is right for Form3. The lists are static because a reference to them is returned.
const QStringList &stepsTo(const QString &screen)
{
    static const QStringList none;
    static const QStringList input{u"Form3.Command1"_s};
    static const QStringList scheme{u"Form3.Command1"_s, u"Form1.Command3"_s};
    return screen == u"Form1" ? input : screen == u"Form2" ? scheme : none;
}

} // namespace

// The tests are driven by tables: the _data slots turn kRows, or a short list of their own, into
// one run per control or screen. Each run brings its screen up through stepsTo(), whose steps
// begin on the results screen, so each has to start with the flow there. Some tests read widget
// properties, others the pixels of rendering(), which also draws a control that is hidden or lies
// under another.
class LayoutTest : public ScreenTest {
    Q_OBJECT
private slots:
    void everyControlAsDesigned_data();
    void everyControlAsDesigned();
    void labelColoursAndFrames_data();
    void labelColoursAndFrames();
    void nothingElseOnTheScreens_data();
    void nothingElseOnTheScreens();
    void fieldEdgeAndText_data();
    void fieldEdgeAndText();
    void longTextRunsToTheEdge();
    void picturesAtTheirOwnSize_data();
    void picturesAtTheirOwnSize();
    void windows_data();
    void windows();

private:
    // The control of the screen, the screen brought up the way a user gets there.
    QWidget *reach(const QString &screen, const QString &name);
};

// Gives null if a step fails, the screen isn't found or it has no such control, so callers check
// the result. It can't use QVERIFY itself, as that macro returns without a value. Call it once in
// a run: it performs the steps each time, and they start from the results screen.
QWidget *LayoutTest::reach(const QString &screen, const QString &name)
{
    if (!run(*m_flow, stepsTo(screen)))
        return nullptr;
    QWidget *form = screenNamed(*m_flow, screen);
    return form ? form->findChild<QWidget *>(name) : nullptr;
}

void LayoutTest::everyControlAsDesigned_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");   // pixels
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("look");
    // The row's tag is screen and name, such as "Form1.Label8", which is also how a single control
    // can be picked on the command line. Captions go through fromUtf8 because they are Cyrillic;
    // the names are plain ASCII.
    for (const Row &r : kRows)
        QTest::addRow("%s.%s", r.screen, r.name)
            << QString::fromLatin1(r.screen) << QString::fromLatin1(r.name)
            << pixelRect(r.left, r.top, r.width, r.height) << QString::fromUtf8(r.text)
            << QString::fromLatin1(r.look);
}

// Checks what the widget says of itself: place, font, text, alignment and focus policy. Only
// buttons are also judged by their pixels here. The colours and frames of labels are left to
// labelColoursAndFrames, the edges of fields to fieldEdgeAndText and the contents of picture boxes
// to picturesAtTheirOwnSize.
void LayoutTest::everyControlAsDesigned()
{
    QFETCH(QString, screen);
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(QString, look);
    // The local QString hides the function of the same name, hence the "::".
    const Look *l = ::look(qPrintable(look));
    QVERIFY(l);
    QWidget *w = reach(screen, name);
    QVERIFY2(w, "no such control");
    // findChild() searches the whole tree below the screen, and geometry() is relative to the
    // parent. Only with the screen itself as the parent does the place compared next mean a place
    // on the screen.
    QCOMPARE(w->parentWidget(), screenNamed(*m_flow, screen));
    QCOMPARE(w->geometry(), place);

    if (!l->family.isEmpty()) {
        const QFont font = w->font();
        // The QFont only repeats what was asked for, while QFontInfo tells which font was found
        // for it. A missing family would go unnoticed in the first and shows in the second.
        // Picture boxes have no family in kLooks and skip the whole block.
        const QFontInfo resolved(font);
        QCOMPARE(resolved.family(), l->family);
        QCOMPARE(font.pointSizeF(), l->points);
        QCOMPARE(resolved.pointSizeF(), l->points);
        QCOMPARE(resolved.bold(), l->bold);
        QCOMPARE(resolved.italic(), l->italic);
        QCOMPARE(resolved.underline(), l->underline);
        // Cyrillic captions in the font itself, not from a fallback.
        QVERIFY(QFontMetrics(font).inFontUcs4(U'Ж'));
    }
    // Each branch first casts to the expected widget class, and the cast gives null for any other,
    // so a control of the wrong type fails there, before its text is read.
    switch (l->kind) {
    case Kind::Label: {
        auto *label = qobject_cast<QLabel *>(w);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(label->alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        break;
    }
    case Kind::Field: {
        auto *field = qobject_cast<QLineEdit *>(w);
        QVERIFY(field);
        QCOMPARE(field->text(), text);
        QCOMPARE(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The colours of a field are taken from its palette; the white around its text and its
        // edge are compared as pixels in fieldEdgeAndText.
        QCOMPARE(field->palette().color(QPalette::Base), l->back);
        QCOMPARE(field->palette().color(QPalette::Text), l->text);
        QVERIFY(!field->isReadOnly());
        break;
    }
    case Kind::Button: {
        auto *button = qobject_cast<QAbstractButton *>(w);
        QVERIFY(button);
        QCOMPARE(button->text(), text);   // no access key either: no "&"
        QVERIFY(button->isEnabled());
        // The face in its colour: most of the button shows it.
        const QImage image = rendering(button);
        // A third of the area leaves room for the edge, the caption and, on some buttons, a logo:
        // Command3 of Form1 is 233 by 93 pixels, 21669 in all, and needs more than 7223 in the
        // face colour. The caption is then counted three pixels in from the border, so that black
        // pixels of the edge don't pass for letters.
        QVERIFY2(count(image, image.rect(), l->back) > image.width() * image.height() / 3,
                 qPrintable(describe(at(image, 6, image.height() / 2))));
        // The caption is drawn in black.
        QVERIFY(count(image, image.rect().adjusted(3, 3, -3, -3), l->text) > 20);
        break;
    }
    case Kind::Picture: {
        auto *frame = qobject_cast<QFrame *>(w);
        QVERIFY(frame);
        QVERIFY(frame->focusPolicy() & Qt::TabFocus);
        break;
    }
    }

    // Shown with its screen, except the warning, hidden until a run shows it.
    QCOMPARE(w->isVisibleTo(w->parentWidget()), !(screen == u"Form1" && name == u"Label29"));
}

void LayoutTest::labelColoursAndFrames_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("look");
    // Only rows with a label's look pass, and the test relies on it when it casts the widget to
    // QLabel without a check.
    for (const Row &r : kRows)
        if (look(r.look)->kind == Kind::Label)
            QTest::addRow("%s.%s", r.screen, r.name)
                << QString::fromLatin1(r.screen) << QString::fromLatin1(r.name)
                << QString::fromLatin1(r.look);
}

// Judges a label by its drawing, in three steps: the share of back and text colour, the place of
// the caption's ink against the font's metrics, and the border pixels. The warning label, hidden
// at first, is tested like the rest, since rendering() draws hidden widgets too.
void LayoutTest::labelColoursAndFrames()
{
    QFETCH(QString, screen);
    QFETCH(QString, name);
    QFETCH(QString, look);
    const Look *l = ::look(qPrintable(look));
    QWidget *w = reach(screen, name);
    QVERIFY(w);
    const QImage image = rendering(w);
    const int wide = image.width();
    const int high = image.height();

    // Opaque in the back colour, the caption in the text colour.
    QVERIFY2(count(image, image.rect(), l->back) > wide * high / 2,
             qPrintable(describe(at(image, wide / 2, high - 3))));
    // The limit is low because a caption may be as small as the "-" of Label9, and smoothed pixels
    // don't count as the exact text colour.
    QVERIFY(count(image, image.rect(), l->text) > 3);

    // The caption from the top edge down, centred across the box: where it
    // fits on one line, its ink lies where the font puts it on a line at the
    // top, in the middle.
    // Blanks at the end of a line take no room in it (the banner ends in one).
    QString text = static_cast<QLabel *>(w)->text();
    while (text.endsWith(u' '))
        text.chop(1);
    const QFontMetrics metrics(w->font());
    // The thickness of the frame moves everything below: the search for ink starts inside it, or
    // its lines would count as letters, and the first text line starts under it.
    const int frame = l->frame == Frame::ThinSunken ? 1 : 0;
    auto distance = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
               + std::abs(a.blue() - b.blue());
    };
    // A pixel is ink if its colour is nearer to the text's than to the back's, which takes in the
    // darker half of the smoothing. For red (255, 0, 0) on yellow (255, 255, 0), a pixel (255,
    // 100, 0) is 100 away from the text and 155 from the back, so it is ink; at (255, 200, 0) it
    // is 200 against 55 and is not. The rectangle starts out null and grows by each such pixel, so
    // it stays invalid if there are none.
    QRect ink;
    for (int y = frame; y < high - frame; ++y)
        for (int x = frame; x < wide - frame; ++x)
            if (const QColor c = at(image, x, y); distance(c, l->text) < distance(c, l->back))
                ink |= QRect(x, y, 1, 1);
    QVERIFY(ink.isValid());
    // Only a caption that fits on one line has a place that can be worked out from the metrics.
    // One that is wrapped or cut has other columns, so for it just the first row of ink is
    // checked.
    if (metrics.horizontalAdvance(text) < wide - 2 * frame) {
        // The tight rectangle is measured from the text's origin on the baseline, so its top is
        // negative, and its left is the blank before the first letter. Adding start and baseline
        // turns it into pixels of the label. A caption 180 pixels long in a box of 209 starts at
        // column 14.
        const QRect tight = metrics.tightBoundingRect(text);
        const int start = (wide - metrics.horizontalAdvance(text)) / 2;
        const int baseline = frame + metrics.ascent();
        const QString found = QStringLiteral("caption ink at %1,%2 to %3,%4, not %5,%6 to %7,%8")
                                  .arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())
                                  .arg(start + tight.left()).arg(baseline + tight.top())
                                  .arg(start + tight.right()).arg(baseline + tight.bottom());
        QVERIFY2(qAbs(ink.left() - (start + tight.left())) <= 1 + kInkSlack, qPrintable(found));
        // The range is lopsided because the metrics' rectangle may reach a little past the real
        // ink: with 120 expected, anything from 117 to 121 passes.
        QVERIFY2(ink.right() <= start + tight.right() + 1 && ink.right() >= start + tight.right() - 3,
                 qPrintable(found));
        QVERIFY2(qAbs(ink.top() - (baseline + tight.top())) <= 1 + kInkSlack, qPrintable(found));
    } else {
        // Capitals begin ascent minus cap height below the top of their line. With a frame of 1,
        // an ascent of 19 and a cap height of 14, the ink has to begin by row 7, one row of
        // tolerance included. A caption placed lower in its box would start later.
        QVERIFY2(ink.top() <= frame + metrics.ascent() - metrics.capHeight() + 1,
                 qPrintable(QStringLiteral("caption from row %1").arg(ink.top())));
    }

    // Edges: the frame where there is one, else the back colour to the border.
    const QList<QColor> left = line(image, {0, 1}, {0, 1}, high - 2);
    // All four side lines leave out the corner pixels. In a framed label the dark and the light
    // sides meet there, and a single pixel of the other colour would keep uniform() from finding
    // one colour.
    const QList<QColor> top = line(image, {1, 0}, {1, 0}, wide - 2);
    const QList<QColor> right = line(image, {wide - 1, 1}, {0, 1}, high - 2);
    const QList<QColor> bottom = line(image, {1, high - 1}, {1, 0}, wide - 2);
    if (l->frame == Frame::ThinSunken) {
        const QColor shade = uniform(left);
        const QColor light = uniform(right);
        QVERIFY2(shade.isValid() && uniform(top) == shade, "the top and left edges differ");
        QVERIFY2(light.isValid() && uniform(bottom) == light, "the bottom and right edges differ");
        // The frame's exact colours are not fixed, only their order: the shade is darker than the
        // back, and the light is lighter than the shade. It isn't required to be lighter than the
        // back, only different from it.
        QVERIFY2(qGray(shade.rgb()) < qGray(l->back.rgb()), qPrintable(describe(shade)));
        QVERIFY2(qGray(light.rgb()) > qGray(shade.rgb()), qPrintable(describe(light)));
        QVERIFY2(shade != l->back && light != l->back, "no frame drawn");
        // One pixel thin: the back colour right inside it.
        QCOMPARE(describe(at(image, 1, high - 2)), describe(l->back));
        // The two points lie just inside the bottom corners, away from a caption that is centred
        // and starts at the top.
        QCOMPARE(describe(at(image, wide - 2, high - 2)), describe(l->back));
    } else {
        // The side lines skip the corners, so these are looked at one by one. They are tested even
        // where the caption is too wide for the sides to be.
        for (const QPoint corner : {QPoint(0, 0), QPoint(wide - 1, 0), QPoint(0, high - 1),
                                    QPoint(wide - 1, high - 1)})
            QCOMPARE(describe(at(image, corner.x(), corner.y())), describe(l->back));
        // A caption wider than its box is cut at both sides; any other
        // leaves the sides in the back colour.
        if (metrics.horizontalAdvance(text) < wide) {
            QCOMPARE(describe(uniform(left)), describe(l->back));
            QCOMPARE(describe(uniform(right)), describe(l->back));
        }
    }
}

void LayoutTest::nothingElseOnTheScreens_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("names");
    for (const char *screen : {"Form1", "Form3", "Form2"}) {
        QStringList names;
        for (const Row &r : kRows)
            if (qstrcmp(r.screen, screen) == 0)
                names << QString::fromLatin1(r.name);
        // The test sorts the names it finds as well, so neither the order of kRows nor the order
        // in which a form creates its controls matters.
        names.sort();
        QTest::newRow(screen) << QString::fromLatin1(screen) << names;
    }
}

void LayoutTest::nothingElseOnTheScreens()
{
    // Every control a screen shows is one of the rows above.
    QFETCH(QString, screen);
    QFETCH(QStringList, names);
    QVERIFY(run(*m_flow, stepsTo(screen)));
    QStringList found;
    // Direct children only, so widgets inside a control are not counted, and windows owned by the
    // screen are passed over. Hidden controls do count, which is why the warning has its row. A
    // control without an object name, or a second one with the same name, makes the lists differ
    // too.
    for (QObject *child : screenNamed(*m_flow, screen)->children())
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
            found << w->objectName();
    found.sort();
    QCOMPARE(found, names);
}

// The classic sunken edge of fields and picture boxes, two pixels deep:
// grey over black at the top and left, white over light grey at the bottom
// and right.

static void compareSunkenEdge(const QImage &image)
{
    // Each corner pixel belongs to one line only, and the lengths say to which. In a field 49
    // pixels wide, grey runs over columns 0 to 47 of the top row, as column 48 is already the
    // white right side; black runs from 1 to 46 in the row below, and light grey from 1 to 47 near
    // the bottom. A failed QCOMPARE leaves just this function: the test is marked as failed, but
    // its caller goes on.
    const int w = image.width();
    const int h = image.height();
    QCOMPARE(describe(uniform(line(image, {0, 0}, {1, 0}, w - 1))), describe(kGrey));
    QCOMPARE(describe(uniform(line(image, {0, 0}, {0, 1}, h - 1))), describe(kGrey));
    QCOMPARE(describe(uniform(line(image, {1, 1}, {1, 0}, w - 3))), describe(kBlack));
    QCOMPARE(describe(uniform(line(image, {1, 1}, {0, 1}, h - 3))), describe(kBlack));
    QCOMPARE(describe(uniform(line(image, {0, h - 1}, {1, 0}, w))), describe(kWhite));
    QCOMPARE(describe(uniform(line(image, {w - 1, 0}, {0, 1}, h))), describe(kWhite));
    QCOMPARE(describe(uniform(line(image, {1, h - 2}, {1, 0}, w - 2))), describe(kLightGrey));
    QCOMPARE(describe(uniform(line(image, {w - 2, 1}, {0, 1}, h - 2))), describe(kLightGrey));
}

// Dark pixels of a text: its smoothed edges included.
static QRect inkIn(const QImage &image, const QRect &area)
{
    // The area isn't clipped to the image, unlike in count(), and has to leave out the two-pixel
    // edge, whose black would be taken for text. Any pixel with a grey value below 160 is ink, so
    // paler smoothing is ignored.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

void LayoutTest::fieldEdgeAndText_data()
{
    // The ink of the default text, in pixels of the field: centred across
    // it, the digits standing in the rows of the middle.
    QTest::addColumn<QString>("name");
    // Rows of a field 25 pixels high, counted from 0. The digits of the larger grid font take rows
    // 6 to 18, those of the top fields 6 to 17. A point stands on the baseline and changes
    // nothing, while the comma of "1,36" hangs below it and moves the last row to 20.
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::newRow("grid field") << "Text1" << 6 << 18;
    QTest::newRow("grid field, trailing point") << "Text9" << 6 << 18;
    QTest::newRow("top field") << "Text8" << 6 << 17;
    QTest::newRow("top field with a comma") << "Text10" << 6 << 20;
}

void LayoutTest::fieldEdgeAndText()
{
    QFETCH(QString, name);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QWidget *w = reach(u"Form1"_s, name);
    QVERIFY(w);
    // A field with the focus may show its caret, which would count as ink and shift the measured
    // rectangle.
    QVERIFY(!w->hasFocus());
    const QImage image = rendering(w);
    compareSunkenEdge(image);
    const QRect inside = image.rect().adjusted(2, 2, -2, -2);
    const QRect ink = inkIn(image, inside);
    QVERIFY(ink.isValid());
    // White around the text.
    QCOMPARE(describe(at(image, 2, 2)), describe(kWhite));
    QCOMPARE(describe(at(image, image.width() - 3, image.height() - 3)), describe(kWhite));
    QVERIFY2(qAbs(ink.top() - top) <= kInkSlack && qAbs(ink.bottom() - bottom) <= kInkSlack,
             qPrintable(QStringLiteral("ink from row %1 to %2").arg(ink.top()).arg(ink.bottom())));
    // Centred: the text's advance stands in the middle of the field.
    const QFontMetrics metrics(w->font());
    const QString text = static_cast<QLineEdit *>(w)->text();
    // Half of the room left over by the text's advance, plus the blank before the first digit. The
    // left side is enough to prove the centring, since the font fixes the width of the text.
    const int left = (image.width() - metrics.horizontalAdvance(text)) / 2
                     + metrics.tightBoundingRect(text).left();
    QVERIFY2(qAbs(ink.left() - left) <= 1, qPrintable(QStringLiteral("%1, not %2").arg(ink.left()).arg(left)));
}

void LayoutTest::longTextRunsToTheEdge()
{
    // A text longer than the field: from its start, it begins two pixels
    // inside the edge and runs on under it at the right.
    QVERIFY(run(*m_flow, stepsTo(u"Form1"_s)));
    // The key presses below move the cursor and then the focus, and the focus is only real in an
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(m_flow->form1()));
    QVERIFY(run(*m_flow, {u"Form1.Text1=88888888888888888888"_s}));
    QWidget *field = m_flow->form1()->findChild<QWidget *>(u"Text1"_s);
    // After typing, the field shows the end of the text. Home scrolls it back to the first digit,
    // and Tab then takes the caret away while the cursor stays at the start.
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(!field->hasFocus());
    const QImage image = rendering(field);
    compareSunkenEdge(image);
    const QRect ink = inkIn(image, image.rect().adjusted(2, 2, -2, -2));
    // Columns 0 and 1 are the edge and 2 and 3 the margin, so the text begins at column 4; the
    // first digit's own blank side puts its ink at 5.
    QCOMPARE(ink.left(), 5);
    // The last column inside the edge, 46 in a field of 49: there is no margin on this side when
    // the text is too long. The check needs a digit, not a gap between two, to fall on that
    // column, so it depends on the text and the font chosen.
    QCOMPARE(ink.right(), image.width() - 3);
    QVERIFY2(qAbs(ink.top() - 6) <= kInkSlack && qAbs(ink.bottom() - 18) <= kInkSlack,
             qPrintable(QStringLiteral("ink from row %1 to %2").arg(ink.top()).arg(ink.bottom())));
}

void LayoutTest::picturesAtTheirOwnSize_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<int>("rows");   // the rows of the picture compared: above the lines
    QTest::newRow("separator drawing") << "Form1" << "separator.png" << kLightGreen << 171;
    QTest::newRow("exhauster chart") << "Form3" << "exhauster_chart.jpg" << kLightGreen << 450;
    QTest::newRow("installation plan") << "Form2" << "installation_plan.jpg" << kWhite << 320;
}

void LayoutTest::picturesAtTheirOwnSize()
{
    QFETCH(QString, screen);
    QFETCH(QString, file);
    QFETCH(QColor, back);
    QFETCH(int, rows);
    QWidget *box = reach(screen, u"Picture1"_s);
    QVERIFY(box);
    // On the input screen the picture box must not be the control that starts with the focus. On
    // the other two it may be, and then Tab moves the focus on.
    QVERIFY(!box->hasFocus() || screen != u"Form1");
    if (box->hasFocus())
        QTest::keyClick(box, Qt::Key_Tab);   // no focus rectangle in the way
    QVERIFY(!box->hasFocus());
    const QImage image = rendering(box);
    compareSunkenEdge(image);
    // The same file decoded again, in the same format as rendering() returns, so that raw pixel
    // values can be compared for equality.
    const QImage picture = QImage(QStringLiteral(GAZ_ASSET_DIR "/") + file)
                               .convertToFormat(QImage::Format_RGB32);
    QVERIFY(!picture.isNull());
    // Drawn at its own size from the inner top-left corner, cut by the frame.
    const QRect inner = image.rect().adjusted(2, 2, -2, -2);
    // The part of the picture that can be seen. The separator box is 385 by 185 pixels and has 381
    // by 181 inside its edge, so anything beyond that is cut off and not compared.
    const QRect drawn = QRect(inner.topLeft(), picture.size()) & inner;
    int differ = 0;
    for (int y = 0; y < std::min(rows, drawn.height()); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            differ += image.pixel(drawn.left() + x, drawn.top() + y) != picture.pixel(x, y);
    QCOMPARE(differ, 0);
    // The rest of the box shows its back colour.
    const QRect right(drawn.right() + 1, inner.top(), inner.right() - drawn.right(), inner.height());
    // May have no height, when the picture reaches the bottom of the box; both sides of its
    // comparison are then 0. It shares its right end with the strip beside the picture, which does
    // no harm as each strip is compared on its own.
    const QRect below(inner.left(), drawn.bottom() + 1, inner.width(), inner.bottom() - drawn.bottom());
    QCOMPARE(count(image, right, back), right.width() * right.height());
    QCOMPARE(count(image, below, back), std::max(0, below.width() * below.height()));
    // Without this, a picture as wide as its box would leave the strip beside it empty, and its
    // comparison would prove nothing.
    QVERIFY(right.width() > 0);
}

void LayoutTest::windows_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QPoint>("free");   // a pixel that no control covers
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QSize>("restored");   // client area, pixels
    // The restored client areas come to 792 by 599 pixels here, 792 by 573 for the results and 875
    // by 696 for the scheme. The free pixel has to stay clear of all the places in kRows: here it
    // lies left of column 16, where the leftmost buttons begin.
    QTest::newRow("input") << "Form1" << "РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ" << kLightGreen
                           << QPoint(10, 60) << true << QSize(pixels(11880), pixels(8985));
    QTest::newRow("results") << "Form3" << "РЕЗУЛЬТАТЫ РАСЧЕТА" << kLightGreen << QPoint(3, 40)
                             << false << QSize(pixels(11880), pixels(8595));
    QTest::newRow("scheme") << "Form2" << "Основная схема" << kWhite << QPoint(10, 10) << true
                            << QSize(pixels(13125), pixels(10440));
}

void LayoutTest::windows()
{
    QFETCH(QString, screen);
    QFETCH(QString, title);
    QFETCH(QColor, back);
    QFETCH(QPoint, free);
    QFETCH(bool, icon);
    QFETCH(QSize, restored);
    QVERIFY(run(*m_flow, stepsTo(screen)));
    QWidget *form = screenNamed(*m_flow, screen);
    // Moving to a screen also hides the one before it, so exactly one may be visible.
    QCOMPARE(visibleScreens(*m_flow), QStringList{screen});
    QCOMPARE(form->windowTitle(), title);
    QVERIFY(form->windowState() & Qt::WindowMaximized);
    QCOMPARE(form->testAttribute(Qt::WA_SetWindowIcon), icon);
    const QImage image = rendering(form);
    QCOMPARE(describe(at(image, free.x(), free.y())), describe(back));
    form->showNormal();
    // The window system applies the change from maximized to normal in its own time, so the size
    // is polled until it fits or the wait runs out. The rendering is taken before, while the
    // window is still maximized.
    QTRY_COMPARE(form->size(), restored);
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
