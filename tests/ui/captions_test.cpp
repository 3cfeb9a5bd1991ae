// Captions break at blanks only: a number is never split across lines. A
// value wider than its slot stands on one line, centred and cut at both
// sides; a caption that does not fit shows whole as a tooltip (not the
// banner) and is read whole by assistive tools.
#include "screen_test_kit.h"

#include "ui/caption_label.h"
#include "ui/form1.h"
#include "ui/form3.h"
#include "ui/graphic_button.h"
#include "ui/look.h"
#include "ui/screen_flow.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {

const QString kLongNumber = u"2,99039775127182E+19"_s;

// The words of a text, blanks and line feeds dropped.
QStringList words(const QString &text)
{
    return text.split(QRegularExpression(u"[ \n]+"_s), Qt::SkipEmptyParts);
}

// The tooltip that hovering over the widget brings up; empty for none (the
// widget then leaves the event to its parent).
QString tooltipOf(QWidget *w)
{
    const QPoint at = w->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &help);
    return help.isAccepted() ? QToolTip::text() : QString();
}

// Every control of the kind on the screens that exist, visible or hidden.
template <class T> QList<T *> onAllScreens(ui::ScreenFlow &flow)
{
    QList<T *> all;
    for (const char *name : {"Form1", "Form2", "Form3"})
        if (ui::Screen *screen = screenNamed(flow, QString::fromLatin1(name)))
            all += screen->findChildren<T *>();
    return all;
}

} // namespace

class CaptionsTest : public ScreenTest {
    Q_OBJECT
private slots:
    void wrapsAtBlanksOnly_data();
    void wrapsAtBlanksOnly();
    void longValuesOnEveryLabel();
    void wideValueIsCentredAndCutAtBothSides();
    void buttonCaptionsBreakAtBlanks();
    void longBannerShowsItsFirstLines_data();
    void longBannerShowsItsFirstLines();
};

void CaptionsTest::wrapsAtBlanksOnly_data()
{
    // Widths are given as the text whose advance they are, so that the rows
    // hold whatever font the machine has.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widthOf");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("number wider than the box") << kLongNumber << u"2,"_s << QStringList{kLongNumber};
    QTest::newRow("words that fit") << u"Участок 1"_s << u"Участок 1"_s << QStringList{u"Участок 1"_s};
    QTest::newRow("break at the blank") << u"Участок 1(прямолинейный)"_s << u"Участок"_s
                                        << QStringList{u"Участок"_s, u"1(прямолинейный)"_s};
    QTest::newRow("number after the break stays whole")
        << u"Re = "_s + kLongNumber << u"Re = 2,99"_s << QStringList{u"Re ="_s, kLongNumber};
    QTest::newRow("blanks at a break dropped")
        << u"потока    8 м/с"_s << u"потока"_s << QStringList{u"потока"_s, u"8 м/с"_s};
    QTest::newRow("leading blanks kept") << u"  8"_s << u"  8"_s << QStringList{u"  8"_s};
    QTest::newRow("trailing blanks unseen") << u"потока "_s << u"потока"_s << QStringList{u"потока"_s};
    QTest::newRow("line feed") << u"L31\nL32"_s << u"L31 L32 L33"_s << QStringList{u"L31"_s, u"L32"_s};
    QTest::newRow("empty") << QString() << u"x"_s << QStringList{QString()};
    QTest::newRow("only blanks") << u"   "_s << u"x"_s << QStringList{u"   "_s};
    QTest::newRow("three lines, the rest never fitting whole")
        << u"Сумма для основной магистрали"_s << u"Сумма для"_s
        << QStringList{u"Сумма для"_s, u"основной"_s, u"магистрали"_s};
    QTest::newRow("second line fits whole") << u"Участок 4(конфузор) Re = 22000"_s
                                            << u"Участок 4(конфузор)"_s
                                            << QStringList{u"Участок 4(конфузор)"_s, u"Re = 22000"_s};
}

void CaptionsTest::wrapsAtBlanksOnly()
{
    QFETCH(QString, text);
    QFETCH(QString, widthOf);
    QFETCH(QStringList, lines);
    const QFontMetrics metrics(ui::serifFont(15.75, false));
    const ui::CaptionLines measured = ui::measureLines(text, metrics, metrics.horizontalAdvance(widthOf));
    QCOMPARE(measured.texts, lines);
    // The paint centres each line by the width kept with it.
    QCOMPARE(measured.widths.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(measured.widths[i], metrics.horizontalAdvance(lines[i]));
}

void CaptionsTest::longValuesOnEveryLabel()
{
    ModalAnswerer answerer;
    // A row-1 speed, a row-4 diameter and a main-line speed far beyond any
    // slot, through both calculations (the main line twice): long values in
    // the slots of both screens.
    QVERIFY(run(*m_flow, {"Form3.Command1", "Form1.Text9=12345678901", "Form1.Text14=123456789012.345",
                          "Form1.Command4", "Form1.Text8=12345678901", "Form1.Command1",
                          "Form3.Command1", "Form1.Command1"}));
    QVERIFY(!answerer.watchdogFired());
    QCOMPARE(caption(*m_flow, "Form1.Label18"), regional(kLongNumber));
    QCOMPARE(caption(*m_flow, "Form3.Label31"), regional(u"123456789012,34"_s));

    int cut = 0;
    for (ui::CaptionLabel *l : onAllScreens<ui::CaptionLabel>(*m_flow)) {
        const QString where = l->window()->objectName() + u'.' + l->objectName();
        // No word, and so no number, is split across lines.
        QCOMPARE(words(l->lines().join(u' ')), words(l->text()));
        for (const QString &line : l->lines())
            QVERIFY2(words(line).size() == 1 || l->fontMetrics().horizontalAdvance(line)
                                                    <= l->contentsRect().width(),
                     qPrintable(where + u": "_s + line));
        // Assistive tools read the whole caption.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(l);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), l->text());

        if (!l->isVisible())
            continue;
        const bool banner = where == u"Form3.Label1";
        const QString tip = tooltipOf(l);
        if (l->isCut() && !banner) {
            ++cut;
            QCOMPARE(tip, l->text());
        } else {
            QVERIFY2(tip.isEmpty(), qPrintable(where + u": "_s + tip));
        }
    }
    // On the visible results screen: the six narrow main-line slots (four
    // losses, the sum, the margin), "DHS2_сопло" and Label31.
    QVERIFY2(cut >= 8, qPrintable(QString::number(cut)));
    // Two runs have made the banner longer than its box; it had no tooltip.
    auto *banner = qobject_cast<ui::CaptionLabel *>(label(*m_flow, "Form3.Label1"));
    QVERIFY2(banner->isCut(), qPrintable(banner->lines().join(u'|')));
}

void CaptionsTest::wideValueIsCentredAndCutAtBothSides()
{
    auto *slot = qobject_cast<ui::CaptionLabel *>(label(*m_flow, "Form3.Label8"));
    QVERIFY(slot);
    slot->setText(kLongNumber);
    QCOMPARE(slot->lines(), QStringList{kLongNumber});
    const QImage image = slot->grab().toImage();
    const QColor blue(0, 0, 255);
    // Text at both ends of the one line: the value runs out of both sides,
    // not one part of it on the first line and the rest below the edge.
    auto inkInColumns = [&](int from, int to) {
        int n = 0;
        for (int x = from; x <= to; ++x)
            for (int y = 0; y < image.height(); ++y)
                n += image.pixelColor(x, y) == blue;
        return n;
    };
    QVERIFY(inkInColumns(0, 3) > 0);
    QVERIFY(inkInColumns(image.width() - 4, image.width() - 1) > 0);
    // The middle of the value sits in the middle of the slot: the ink of the
    // two halves is close to even.
    const int left = inkInColumns(0, image.width() / 2 - 1);
    const int right = inkInColumns(image.width() / 2, image.width() - 1);
    QVERIFY2(qAbs(left - right) * 5 < left + right, qPrintable(u"%1 %2"_s.arg(left).arg(right)));
}

void CaptionsTest::buttonCaptionsBreakAtBlanks()
{
    QVERIFY(run(*m_flow, {"Form3.Command1", "Form1.Command3"}));
    const QList<ui::GraphicButton *> buttons = onAllScreens<ui::GraphicButton>(*m_flow);
    QCOMPARE(buttons.size(), 7);
    for (ui::GraphicButton *b : buttons) {
        QCOMPARE(words(b->captionLines().join(u' ')), words(b->text()));
        for (const QString &line : b->captionLines())
            QVERIFY2(b->fontMetrics().horizontalAdvance(line) <= b->captionRect().width(),
                     qPrintable(b->objectName() + u": "_s + line));
    }
    // The long caption takes a second line under its picture only where one
    // line is too wide for it.
    auto *mainLine = qobject_cast<ui::GraphicButton *>(button(*m_flow, "Form1.Command1"));
    QCOMPARE(mainLine->captionLines().size(), 1 + (mainLine->fontMetrics().horizontalAdvance(mainLine->text())
                                                   > mainLine->captionRect().width()));
}

void CaptionsTest::longBannerShowsItsFirstLines_data()
{
    QTest::addColumn<int>("runs");
    QTest::newRow("design caption") << 0;
    QTest::newRow("one run") << 1;
    QTest::newRow("two lines") << 3;
    QTest::newRow("below the edge") << 50;
    QTest::newRow("ten thousand runs") << 10000;
}

void CaptionsTest::longBannerShowsItsFirstLines()
{
    QFETCH(int, runs);
    auto *banner = qobject_cast<ui::CaptionLabel *>(label(*m_flow, "Form3.Label1"));
    QVERIFY(banner);
    const QString design = banner->text();
    const std::string segment = "  8 м/с Дымосос ДН-19";
    std::string tail;
    for (int i = 0; i < runs; ++i)
        tail += segment;
    m_flow->appendToCaption(calc::Screen::Form3, "Label1", tail);
    const QString text = design + QString::fromStdString(tail);
    QCOMPARE(banner->text(), text);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(banner);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), text);

    // The lines laid out are the first lines of the whole caption, and go
    // no further than the first one below the box's edge.
    const QFontMetrics metrics = banner->fontMetrics();
    const QRect area = banner->contentsRect();
    const QStringList all = ui::wrapAtBlanks(text, metrics, area.width());
    const QStringList shown = banner->lines();
    QCOMPARE(shown, all.mid(0, shown.size()));
    QVERIFY(shown.size() == all.size() || (shown.size() - 1) * metrics.lineSpacing() >= area.height());
    QCOMPARE(banner->isCut(), all.size() > 1);

    // Drawn as the same banner holding only the text of those lines.
    if (runs > 0) {
        qsizetype end = 0;
        for (const QString &line : shown)
            end = text.indexOf(line, end) + line.size();
        ui::CaptionLabel shorter(u"Short"_s, text.left(end), {}, banner->parentWidget(), false);
        shorter.setFont(banner->font());
        shorter.setPalette(banner->palette());
        shorter.setFrameStyle(banner->frameStyle());
        shorter.setLineWidth(banner->lineWidth());
        shorter.setGeometry(banner->geometry());
        QCOMPARE(shorter.lines(), shown);
        QCOMPARE(shorter.grab().toImage(), banner->grab().toImage());
    }
}

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
