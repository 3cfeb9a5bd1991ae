// The results screen: placeholders at start, the banner that grows inside a
// box that never does, the picture box over the wide slots, and focus.
#include "screen_test_kit.h"

#include "ui/form3.h"
#include "ui/look.h"
#include "ui/picture_box.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace uitest;

class Form3Test : public ScreenTest {
    Q_OBJECT
private slots:
    void placeholdersAtStart();
    void bannerWrapsInsideItsBox();
    void separatorWritesWhileHidden();
    void pictureBoxCoversTheRightEnds_data();
    void pictureBoxCoversTheRightEnds();
    void headerStartsLeftOfTheWindow();
    void framedCaptionStartsAtTheTopEdge();
    void focusRing();
    void looks_data();
    void looks();
    void everyControlDrawsItsDesignFamily();

private:
    ui::Form3 *form() const { return m_flow->form3(); }
};

void Form3Test::placeholdersAtStart()
{
    QStringList shown;
    for (const char *name : {"Label3", "Label4", "Label7", "Label8", "Label12", "Label13",
                             "Label16", "Label17", "Label20", "Label31", "Label23", "Label24",
                             "Label26", "Label27", "Label30"})
        shown << form()->control<QLabel>(name)->text();
    QCOMPARE(shown, (QStringList{"Re", "lamda", "напор", "1", "2", "3", "4", "сум", "zapas", "L31",
                                 "DHS1", "DHS2", "DHS2_сопло", "DHS3", "DHS4"}));
    QCOMPARE(form()->control<QLabel>("Label21")->text(),
             u"Сопротивления сепаратора (расчитываются по температуре выхода"_s);
    QVERIFY(!form()->testAttribute(Qt::WA_SetWindowIcon));   // no icon of its own
}

void Form3Test::bannerWrapsInsideItsBox()
{
    auto *banner = form()->control<QLabel>("Label1");
    const QSize box = banner->size();
    QVERIFY(run(*m_flow, {"Form3.Command1"}));
    for (int i = 0; i < 12; ++i)
        QVERIFY(run(*m_flow, {"Form1.Command1", "Form3.Command1", "Form1.Command3", "Form2.Command1"}));
    QVERIFY(run(*m_flow, {"Form1.Command1"}));

    // Thirteen calculations and twelve openings: wrapped onto more lines than the box shows.
    QCOMPARE(banner->text().count(u"Дымосос"), 13);
    QCOMPARE(banner->size(), box);
    QVERIFY(banner->heightForWidth(box.width()) > 2 * box.height());
    QCOMPARE(banner->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    // Assistive tools read the whole caption.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(banner);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), banner->text());
}

void Form3Test::separatorWritesWhileHidden()
{
    ModalAnswerer answerer;
    QVERIFY(run(*m_flow, {"Form3.Command1", "Form1.Text14=0.75", "Form1.Command4"}));
    QVERIFY(!form()->isVisible());
    QCOMPARE(form()->control<QLabel>("Label31")->text(), regional("0,75"));
    QCOMPARE(form()->control<QLabel>("Label23")->text(), u"DHS1"_s);
    QVERIFY(run(*m_flow, {"Form1.Command1"}));
    QCOMPARE(form()->control<QLabel>("Label31")->text(), regional("0,75"));
    QVERIFY(!answerer.watchdogFired());
}

void Form3Test::pictureBoxCoversTheRightEnds_data()
{
    // The box begins at 7920 twips (pixel 528): the wide slots and the two
    // headers run under it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lastVisibleX");
    QTest::newRow("Re") << "Label3" << 527;
    QTest::newRow("lamda") << "Label4" << 527;
    QTest::newRow("напор") << "Label7" << 527;
    QTest::newRow("main-line header") << "Label10" << 527;
    QTest::newRow("separator header") << "Label21" << 527;
}

void Form3Test::pictureBoxCoversTheRightEnds()
{
    QFETCH(QString, name);
    QFETCH(int, lastVisibleX);
    auto *l = form()->control<QLabel>(qPrintable(name));
    const int y = l->geometry().center().y();
    QCOMPARE(form()->childAt(lastVisibleX, y), l);
    QCOMPARE(form()->childAt(lastVisibleX + 1, y)->objectName(), u"Picture1"_s);
    QVERIFY(l->geometry().right() > lastVisibleX);
}

void Form3Test::headerStartsLeftOfTheWindow()
{
    // Left -360 twips: its caption is centred on the whole label, part of which is outside.
    auto *header = form()->control<QLabel>("Label10");
    QCOMPARE(header->geometry(), QRect(-24, 168, 553, 25));
    QCOMPARE(header->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

void Form3Test::framedCaptionStartsAtTheTopEdge()
{
    // A framed header is one text line high: its capitals must begin right
    // under the frame, or the line is cut off at the bottom.
    auto *header = form()->control<QLabel>("Label10");
    const QImage image = header->grab().toImage();
    int firstRed = -1;
    for (int y = 0; y < image.height() && firstRed < 0; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90) {
                firstRed = y;
                break;
            }
        }
    const QFontMetrics metrics(header->font());
    QVERIFY(firstRed >= 0);
    QVERIFY2(firstRed <= header->frameWidth() + metrics.ascent() - metrics.capHeight() + 1,
             qPrintable(QString::number(firstRed)));
}

void Form3Test::focusRing()
{
    QVERIFY(QTest::qWaitForWindowActive(form()));
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Command1"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Picture1"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Command1"_s);
}

void Form3Test::looks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("framed");
    QTest::newRow("header") << "Label1" << QColor(255, 255, 0) << QColor(255, 0, 0) << true << true << true;
    QTest::newRow("row title") << "Label18" << QColor(0, 255, 255) << QColor(0, 0, 255) << false << false << false;
    QTest::newRow("value slot") << "Label31" << QColor(128, 255, 255) << QColor(0, 0, 255) << false << false << false;
}

void Form3Test::looks()
{
    QFETCH(QString, name);
    QFETCH(QColor, back);
    QFETCH(QColor, text);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, framed);
    auto *l = form()->control<QLabel>(qPrintable(name));
    QVERIFY(l->autoFillBackground());
    QCOMPARE(l->palette().color(QPalette::Window), back);
    QCOMPARE(l->palette().color(QPalette::WindowText), text);
    const QFontInfo font(l->font());
    QCOMPARE(font.family(), kSerifDrawn);
    QCOMPARE(l->font().pointSizeF(), 15.75);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(l->frameWidth() > 0, framed);
}

void Form3Test::everyControlDrawsItsDesignFamily()
{
    // The design asks for Times New Roman or MS Sans Serif; the family drawn
    // must be the one meant for it on this system, on every control of every
    // screen, or the captions would no longer fit their boxes as designed. A
    // font that is not found falls back to whatever the system lists first,
    // which is how a Windows without the sans-serif twin drew a serif.
    QVERIFY(run(*m_flow, {"Form3.Command1", "Form1.Command3"}));
    int serif = 0;
    int sans = 0;
    for (const char *name : {"Form1", "Form2", "Form3"}) {
        const ui::Screen *screen = screenNamed(*m_flow, QString::fromLatin1(name));
        for (const QWidget *w : screen->findChildren<QWidget *>()) {
            // The controls that write: captions, fields, buttons.
            if (!qobject_cast<const QLabel *>(w) && !qobject_cast<const QLineEdit *>(w)
                && !qobject_cast<const QAbstractButton *>(w))
                continue;
            const bool isSerif = w->font().family() == u"Times New Roman";
            ++(isSerif ? serif : sans);
            const QString drawn = QFontInfo(w->font()).family();
            QVERIFY2(drawn == (isSerif ? kSerifDrawn : kSansDrawn),
                     qPrintable(QString::fromLatin1(name) + u'.' + w->objectName() + QStringLiteral(" asks for ")
                                + w->font().family() + QStringLiteral(", draws ") + drawn));
        }
    }
    // Every label of the three screens but the sans-serif ones, and 7 buttons;
    // the input screen's fields, cyan headers and warning.
    QCOMPARE(serif, 25 + 31 + 7);
    QCOMPARE(sans, 28);
}

QTEST_MAIN(Form3Test)
#include "form3_test.moc"
