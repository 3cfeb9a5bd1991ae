// The input screen: its texts at first show, the warning over the grid and
// what stays usable above it, focus, and the fields' lack of a length limit.
#include "screen_test_kit.h"

#include "ui/form1.h"
#include "ui/graphic_button.h"
#include "ui/picture_box.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {
// Design places are in twips, 15 to a pixel.
QPoint px(int xTwips, int yTwips) { return {xTwips / 15, yTwips / 15}; }
} // namespace

// ScreenTest runs the constructor's steps to bring the input screen up, and the slots work on that
// live window. The expected numbers assume default texts in the fields a row doesn't set, so
// nothing typed by one test or data row may carry over to the next.
class Form1Test : public ScreenTest {
    Q_OBJECT
public:
    Form1Test() : ScreenTest({"Form3.Command1"}) {}

private slots:
    void firstShowHoldsTheDesignTexts();
    void gridRowsFollowTheirPitch();
    void tabRingAndFirstFocus();
    void warning_data();
    void warning();
    void whatLiesOnTop_data();
    void whatLiesOnTop();
    void controlsAboveTheWarningStayUsable();
    void labelsLieBeneathInTheirOrder();
    void enterPressesOnlyAFocusedButton_data();
    void enterPressesOnlyAFocusedButton();
    void fieldsTakeTextOfAnyLength();
    void fontsResolveWithCyrillic_data();
    void fontsResolveWithCyrillic();
    void logoStandsCentredAboveTheCaption_data();
    void logoStandsCentredAboveTheCaption();

private:
    // The form belongs to the flow, so tests fetch it through here and must not delete it.
    ui::Form1 *form() const { return m_flow->form1(); }
};

// Reads the screen before any calculation has run, so the result captions still hold their
// design-time texts.
void Form1Test::firstShowHoldsTheDesignTexts()
{
    // Commas, the trailing point and all: these are what the engineers type over.
    const QStringList fields{"Text1=1.0",  "Text2=4.6",   "Text3=1",     "Text4=5,7",
                             "Text5=1,0",  "Text6=1.0",   "Text7=0.25",  "Text8=8.0",
                             "Text10=1,36", "Text11=1.25", "Text12=2.9", "Text13=2.9",
                             "Text14=0.6", "Text15=1.0",  "Text16=0.38", "Text17=0.38",
                             "Text9=21.",  "Text18=8",    "Text19=8",    "Text20=80",
                             "Text21=60",  "Text22=80",   "Text24=20"};
    // Each entry is cut at its first equals sign: "Text4=5,7" gives the name "Text4" and the text
    // "5,7". The texts are compared as strings, so "1.0" and "1,0" count as different.
    for (const QString &f : fields)
        QCOMPARE(form()->control<QLineEdit>(qPrintable(f.section(u'=', 0, 0)))->text(),
                 f.section(u'=', 1));
    QStringList results;
    for (const char *name : {"Label18", "Label19", "Label20", "Label21", "Label22", "Label23",
                             "Label27", "Label9", "Label25"})
        results << form()->control<QLabel>(name)->text();
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(results, (QStringList{"1", "2", "3", "4", "5", "6", "7", "-", "452"}));
    // isVisibleTo() asks whether the label would show along with the form, so a form that isn't on
    // screen cannot make this pass by itself.
    QVERIFY(!form()->control<QLabel>("Label29")->isVisibleTo(form()));
    QCOMPARE(form()->windowTitle(), u"РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ"_s);
    // windowIcon() can fall back on the application's icon. The attribute shows that this window
    // was given its own.
    QVERIFY(form()->testAttribute(Qt::WA_SetWindowIcon));
    // value(0) yields an invalid size when the icon is empty, so that case fails the comparison
    // instead of reading past the list.
    QCOMPARE(form()->windowIcon().availableSizes().value(0), QSize(64, 64));
}

// Checks 35 cells against a formula rather than a table of rectangles, so a control moved out of
// its row or column is reported at once.
void Form1Test::gridRowsFollowTheirPitch()
{
    // Row n of the grid stands at 3480 + 480 (n - 1) twips, every cell 375 high.
    const char *rows[7][5] = {
        {"Label1", "Text1", "Label11", "Text11", "Text9"},
        {"Label2", "Text2", "Label12", "Text12", "Text18"},
        {"Label3", "Text3", "Label13", "Text13", "Text19"},
        {"Label4", "Text4", "Label14", "Text14", "Text20"},
        {"Label5", "Text5", "Label15", "Text15", "Text21"},
        {"Label6", "Text6", "Label16", "Text16", "Text22"},
        {"Label7", "Text7", "Label17", "Text17", "Text24"},
    };
    // Left edges and widths in twips, one entry per column of the table above. All are multiples
    // of 15, so the division to pixels loses nothing: 3960 becomes 264 and 615 becomes 41.
    const int lefts[5] = {3960, 4800, 5640, 6480, 7320};
    const int widths[5] = {615, 735, 615, 735, 735};
    for (int n = 0; n < 7; ++n) {
        for (int c = 0; c < 5; ++c) {
            // For Text4, n is 3 and c is 1: the left edge is 4800 / 15 = 320, the top (3480 +
            // 1440) / 15 = 328, and the size 49 by 25.
            const QRect expected(px(lefts[c], 3480 + 480 * n), QSize(widths[c] / 15, 375 / 15));
            QCOMPARE(form()->control<QWidget>(rows[n][c])->geometry(), expected);
        }
    }
}

void Form1Test::tabRingAndFirstFocus()
{
    // Without an active window QApplication::focusWidget() is null, and the next line would
    // dereference it.
    QVERIFY(QTest::qWaitForWindowActive(form()));
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Text1"_s);
    // Starts with the stop after Text1 and ends with Text1 itself, so the comparison also proves
    // that the ring closes after 28 steps.
    const QStringList ring{"Text2",  "Text3",    "Text4",    "Text5",    "Text6",  "Text7",
                           "Text8",  "Command1", "Command2", "Command3", "Text10", "Text11",
                           "Text12", "Text13",   "Text14",   "Text15",   "Text16", "Text17",
                           "Command4", "Picture1", "Text9",  "Text18",   "Text19", "Text20",
                           "Text21", "Text22",   "Text24",   "Text1"};
    QStringList visited;
    for (qsizetype i = 0; i < ring.size(); ++i) {
        // The key goes to whichever widget has the focus now, so each step starts where the last
        // one landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, ring);
    // The loop has brought the focus back to Text1, so one step backwards must cross the seam of
    // the ring to Text24.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Text24"_s);
}

void Form1Test::warning_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("atFirstMessage");   // the warning while section 1's box is up
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<QStringList>("captions");  // name=caption, commas regional

    // In the rows that list both, Label9 and Label25 add up to the initial 452: here 425,15 +
    // 26,85.
    QTest::newRow("default texts pass") << QStringList{"Form1.Command4"} << false << false
        << QStringList{"Label9=425,15", "Label25=26,85"};
    // The totals are those of the default row and the margin is still positive, so here the
    // warning comes from the input and not from the result.
    QTest::newRow("length 0 warns before the first box")
        << QStringList{"Form1.Text2=0", "Form1.Command4"} << true << true
        << QStringList{"Label9=425,15", "Label25=26,85"};
    // The losses exceed the 452 available: 452 - 687,81 = -235,81. That is known only once the
    // sections are summed, hence no warning at the first box.
    QTest::newRow("negative margin warns only at the end")
        << QStringList{"Form1.Text9=30", "Form1.Command4"} << false << true
        << QStringList{"Label18=176,58", "Label19=338,43", "Label9=687,81", "Label25=-235,81"};
    // The negative loss in Label27 lowers the total, so the margin stays positive at 155,93. The
    // warning must remain all the same.
    QTest::newRow("negative diameter warns and runs on")
        << QStringList{"Form1.Text17=-0.38", "Form1.Command4"} << true << true
        << QStringList{"Label27=-64,54", "Label9=296,07", "Label25=155,93"};
    // Text11 now equals the default 2.9 of Text12, and Label19 comes to 0. A zero loss must not
    // count as bad input.
    QTest::newRow("equal diameters pass")
        << QStringList{"Form1.Text11=2.9", "Form1.Command4"} << false << false
        << QStringList{"Label18=37,29", "Label19=0", "Label9=210,09", "Label25=241,91"};
    // Two runs give 14 messages. The expected values describe the second, after Text6 is put back
    // to 1.0.
    QTest::newRow("a passing run clears an earlier warning")
        << QStringList{"Form1.Text6=-1", "Form1.Command4", "Form1.Text6=1.0", "Form1.Command4"}
        << false << false << QStringList{"Label25=26,85"};
    QTest::newRow("the warning survives a trip to the scheme")
        << QStringList{"Form1.Text4=0", "Form1.Command4", "Form1.Command3", "Form2.Command1"}
        << true << true << QStringList{"Label21=9,79"};
    // Differs from the row before in the screen visited: this trip clears the warning but leaves
    // the computed Label21 in place.
    QTest::newRow("the main line hides the warning")
        << QStringList{"Form1.Text4=0", "Form1.Command4", "Form1.Command1", "Form3.Command1"}
        << true << false << QStringList{"Label21=9,79"};
}

void Form1Test::warning()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, atFirstMessage);
    QFETCH(bool, atEnd);
    QFETCH(QStringList, captions);
    QLabel *warning = form()->control<QLabel>("Label29");
    // Must exist before run(), because the calculation puts up message boxes that have to be
    // answered for the steps to go on.
    ModalAnswerer answerer;
    QList<bool> seen;
    // Samples the label while a box is still up. Looking after run() would show only the final
    // state and miss when the warning appeared.
    answerer.onMessage = [&](const Message &) { seen << warning->isVisibleTo(form()); };
    QVERIFY(run(*m_flow, steps));
    QVERIFY(!answerer.watchdogFired());
    // One run adds seven entries, so after a single run the entry compared next is index 0, and
    // after two runs it is index 14 - 7 = 7.
    QVERIFY(!seen.isEmpty());
    // The last run's first box: the seven boxes of one run come together.
    QCOMPARE(seen.value(seen.size() - 7), atFirstMessage);
    QCOMPARE(warning->isVisibleTo(form()), atEnd);
    QCOMPARE(visibleScreens(*m_flow), QStringList{u"Form1"_s});
    for (const QString &c : captions)
        QCOMPARE(form()->control<QLabel>(qPrintable(c.section(u'=', 0, 0)))->text(),
                 regional(c.section(u'=', 1)));
}

void Form1Test::whatLiesOnTop_data()
{
    QTest::addColumn<bool>("warningShown");
    QTest::addColumn<QPoint>("point");   // twips
    QTest::addColumn<QString>("top");

    // The warning covers the grid captions (L1 and D7 of them), the margin
    // value and the band above the grid ...
    QTest::newRow("L1 covered") << true << QPoint(4260, 3660) << "Label29";
    // D7 is Label17, whose cell spans 5640 to 6255 across and 6360 to 6735 down, so the point
    // falls well inside it.
    QTest::newRow("D7 covered") << true << QPoint(5940, 6540) << "Label29";
    QTest::newRow("margin value covered") << true << QPoint(10080, 5940) << "Label29";
    QTest::newRow("free band above the grid") << true << QPoint(6000, 3000) << "Label29";
    // ... but the margin heading, the fields and three buttons stand above it.
    QTest::newRow("margin heading on top") << true << QPoint(9000, 5460) << "Label30";
    QTest::newRow("length field above") << true << QPoint(5160, 3660) << "Text1";
    QTest::newRow("speed field above") << true << QPoint(7680, 6540) << "Text24";
    // px() drops the remainder, so points need not be multiples of 15: 4180 / 15 gives 278.
    QTest::newRow("Основная схема above") << true << QPoint(1980, 4180) << "Command3";
    QTest::newRow("Расчет основной схемы above") << true << QPoint(2000, 5740) << "Command1";
    QTest::newRow("Расчет сепаратора above") << true << QPoint(10100, 4180) << "Command4";
    // Outside its rectangle nothing changes.
    QTest::newRow("section loss outside") << true << QPoint(700, 7500) << "Label18";
    QTest::newRow("Выход outside") << true << QPoint(10400, 8100) << "Command2";
    QTest::newRow("top caption outside") << true << QPoint(2000, 420) << "Label8";
    QTest::newRow("picture outside") << true << QPoint(7800, 1400) << "Picture1";
    // Hidden, it leaves the grid captions and the margin value in view.
    QTest::newRow("L1 without warning") << false << QPoint(4260, 3660) << "Label1";
    // The same point as in the covered row, so the pair shows that the warning alone changes what
    // is hit.
    QTest::newRow("margin without warning") << false << QPoint(10080, 5940) << "Label25";
}

void Form1Test::whatLiesOnTop()
{
    QFETCH(bool, warningShown);
    QFETCH(QPoint, point);
    QFETCH(QString, top);
    // A negative length is enough to raise the warning. Rows without it run no calculation, which
    // leaves the label in its initial hidden state.
    if (warningShown) {
        ModalAnswerer answerer;
        QVERIFY(run(*m_flow, {"Form1.Text1=-1", "Form1.Command4"}));
        QVERIFY(!answerer.watchdogFired());
    }
    // Confirms the starting state first; otherwise a wrong hit below could be blamed on the
    // stacking when the warning was never raised.
    QCOMPARE(form()->control<QLabel>("Label29")->isVisibleTo(form()), warningShown);
    // childAt() passes over hidden widgets, which is why the same point can give the label beneath
    // when the warning isn't shown.
    QWidget *hit = form()->childAt(px(point.x(), point.y()));
    QVERIFY(hit);
    QCOMPARE(hit->objectName(), top);
}

// Complements the stacking test by sending real clicks with the warning up: into a field, onto the
// calculation button, then onto the scheme button.
void Form1Test::controlsAboveTheWarningStayUsable()
{
    ModalAnswerer answerer;
    QVERIFY(run(*m_flow, {"Form1.Text3=0", "Form1.Command4"}));
    QVERIFY(form()->control<QLabel>("Label29")->isVisible());
    // A window manager gives the activation back when a box closes; offscreen does not.
    form()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form()));

    // Clicks go in through the window, so the topmost control under the pointer takes them.
    QWindow *window = form()->windowHandle();
    // The middle of Text3's cell, whose top is 3480 + 2 * 480 = 4440 twips.
    QTest::mouseClick(window, Qt::LeftButton, {}, px(5160, 4620));
    QCOMPARE(QApplication::focusWidget(), form()->control<QWidget>("Text3"));
    // A click may leave the cursor on either side of the 0. End fixes it, so the typed 5 gives
    // "05" and not "50".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), "5");
    QCOMPARE(form()->control<QLineEdit>("Text3")->text(), u"05"_s);

    // The run that raised the warning has already left messages here, so the next check counts the
    // increase and not the total.
    const qsizetype before = answerer.messages().size();
    QTest::mouseClick(window, Qt::LeftButton, {}, px(10100, 4180));   // Расчет сепаратора
    QCOMPARE(answerer.messages().size(), before + 7);
    QVERIFY(!form()->control<QLabel>("Label29")->isVisible());        // 05 reads as 5

    QTest::mouseClick(window, Qt::LeftButton, {}, px(1980, 4180));    // Основная схема
    QCOMPARE(visibleScreens(*m_flow), QStringList{u"Form2"_s});
    QVERIFY(!answerer.watchdogFired());
}

void Form1Test::labelsLieBeneathInTheirOrder()
{
    // Stacking from the bottom up, as the window's child list keeps it.
    const QStringList bottomUp{
        "Label2",  "Label3",  "Label4",  "Label5",  "Label6",  "Label7",  "Label8",
        "Label10", "Label11", "Label12", "Label13", "Label14", "Label15", "Label16",
        "Label17", "Label18", "Label20", "Label21", "Label22", "Label23", "Label24",
        "Label19", "Label1",  "Label9",  "Label25", "Label26", "Label27", "Label28",
        "Label29", "Label30"};
    // children() lists siblings in stacking order, the last on top, and raise() or lower() changes
    // it. Label30 comes after Label29, which keeps the margin heading above the warning.
    QStringList labels;
    bool otherSeen = false;
    for (QObject *child : form()->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w)
            continue;
        if (qobject_cast<QLabel *>(w)) {
            // Once a control has been met, no label may follow. A label later in the list would be
            // drawn over that control and could take its clicks.
            QVERIFY2(!otherSeen, qPrintable(w->objectName() + u" above a control"_s));
            labels << w->objectName();
        } else {
            otherSeen = true;
        }
    }
    QCOMPARE(labels, bottomUp);
}

void Form1Test::enterPressesOnlyAFocusedButton_data()
{
    // The focused control, the key, and what must follow: the screens then
    // visible, the section messages answered, whether the program ended.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("ended");
    const QStringList input{u"Form1"_s};
    // Qt reports the main Enter key and the one on the keypad as different codes, so each case is
    // run with both. The key's name in the row title keeps the titles distinct.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        const char *k = key == Qt::Key_Return ? "Return" : "keypad Enter";
        // No default button: in a field, Enter does nothing.
        QTest::addRow("%s in Text8", k) << u"Text8"_s << key << input << 0 << false;
        QTest::addRow("%s in Text24", k) << u"Text24"_s << key << input << 0 << false;
        QTest::addRow("%s on Command1", k) << u"Command1"_s << key << QStringList{u"Form3"_s} << 0 << false;
        QTest::addRow("%s on Command4", k) << u"Command4"_s << key << input << 7 << false;
        QTest::addRow("%s on Command3", k) << u"Command3"_s << key << QStringList{u"Form2"_s} << 0 << false;
        // Leaving the program closes its last visible screen, hence the empty list along with the
        // ended signal.
        QTest::addRow("%s on Command2", k) << u"Command2"_s << key << QStringList() << 0 << true;
    }
}

void Form1Test::enterPressesOnlyAFocusedButton()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(QStringList, visible);
    QFETCH(int, messages);
    QFETCH(bool, ended);
    ModalAnswerer answerer;
    // Has to be connected before the key is sent, since a signal emitted earlier would not be
    // counted.
    QSignalSpy end(m_flow.get(), &ui::ScreenFlow::ended);
    QVERIFY(QTest::qWaitForWindowActive(form()));
    auto *w = form()->control<QWidget>(qPrintable(name));
    w->setFocus();
    QCOMPARE(QApplication::focusWidget(), w);
    // A real keypad Enter arrives with the keypad modifier, so the simulated one carries it too.
    QTest::keyClick(w, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(visibleScreens(*m_flow), visible);
    QCOMPARE(answerer.messages().size(), messages);
    QCOMPARE(end.count(), ended ? 1 : 0);
    // An auto-default button in a dialog is pressed by Enter even when the focus is in a field.
    // Both flags must stay off on the push buttons for the field rows to hold.
    for (auto *b : form()->findChildren<QPushButton *>()) {
        QVERIFY(!b->autoDefault());
        QVERIFY(!b->isDefault());
    }
}

void Form1Test::fieldsTakeTextOfAnyLength()
{
    // Past Qt's usual limit of 32767 characters the field still takes keys.
    QLineEdit *edit = form()->control<QLineEdit>("Text8");
    // setText() cuts its argument to maxLength(), so under the usual limit the next line would
    // find 32767 characters and not 40000.
    edit->setText(QString(40000, u'7'));
    QCOMPARE(edit->text().size(), 40000);
    edit->setFocus();
    // Moves the cursor to the end without selecting, so the keys add to the text and don't replace
    // it.
    edit->end(false);
    QTest::keyClicks(edit, ".5");
    QCOMPARE(edit->text().size(), 40002);
    // Ties the last original digit to the typed characters, proving they were appended after it.
    QVERIFY(edit->text().endsWith(u"7.5"));
}

void Form1Test::fontsResolveWithCyrillic_data()
{
    QTest::addColumn<QString>("name");
    // The family Qt really draws with, not the one requested, so a silent font substitution fails
    // the test.
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::newRow("top caption") << "Label8" << kSerifDrawn << 12.0 << true << false;
    QTest::newRow("name caption") << "Label1" << kSerifDrawn << 14.25 << true << false;
    QTest::newRow("value") << "Label25" << kSerifDrawn << 14.25 << true << false;
    QTest::newRow("header") << "Label24" << kSansDrawn << 8.25 << true << false;
    QTest::newRow("warning") << "Label29" << kSansDrawn << 24.0 << true << false;
    QTest::newRow("grid field") << "Text1" << kSansDrawn << 13.5 << false << false;
    QTest::newRow("top field") << "Text8" << kSansDrawn << 12.0 << true << false;
    QTest::newRow("big button") << "Command3" << kSerifDrawn << 18.0 << true << false;
    QTest::newRow("main-line button") << "Command1" << kSerifDrawn << 14.25 << true << false;
    QTest::newRow("Выход") << "Command2" << kSerifDrawn << 18.0 << true << true;
}

void Form1Test::fontsResolveWithCyrillic()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    const QFont font = form()->control<QWidget>(qPrintable(name))->font();
    // QFontInfo describes the font after matching, while the size is read from the QFont as
    // requested. pointSizeF() is needed because pointSize() cannot express 14.25.
    const QFontInfo resolved(font);
    QCOMPARE(resolved.family(), family);
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(resolved.bold(), bold);
    QCOMPARE(resolved.underline(), underline);
    // A family may match by name and still lack Cyrillic glyphs, which the captions need.
    QVERIFY(QFontMetrics(font).inFontUcs4(U'Ж'));
}

void Form1Test::logoStandsCentredAboveTheCaption_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Основная схема") << "Command3";
    QTest::newRow("Расчет основной схемы") << "Command1";
    QTest::newRow("Расчет сепаратора") << "Command4";
}

// Takes the button's own layout rectangles instead of rendering it, so the result doesn't hang on
// pixel colours.
void Form1Test::logoStandsCentredAboveTheCaption()
{
    QFETCH(QString, name);
    auto *b = form()->control<ui::GraphicButton>(qPrintable(name));
    QCOMPARE(b->picture().size(), QSize(64, 64));
    const QRect logo = b->pictureRect();
    const QRect caption = b->captionRect();
    // The picture is 64 pixels wide but may be drawn smaller; half its size is the least accepted.
    QVERIFY(logo.width() >= 32);
    QVERIFY(b->rect().contains(logo));
    QVERIFY(b->rect().contains(caption));
    QVERIFY(logo.bottom() < caption.top());
    // QRect::center() rounds to whole pixels, so an odd width inside an even one can be a pixel
    // off and still be centred.
    QVERIFY(qAbs(logo.center().x() - b->rect().center().x()) <= 1);
    // The caption fits on one line at these widths.
    QVERIFY(caption.height() < 2 * b->fontMetrics().height());
}

// The generated moc code is included below because a Q_OBJECT class declared in a .cpp file has no
// header from which it would be built separately.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
