// The results window on a desktop with a window manager: restored from
// maximized it takes its design size in the middle of the screen, once;
// from then on it stays where the user puts it, whatever size or state the
// user gives it, and across a trip to the input screen and back. Restored
// from maximized again, it is centred again.
#include "screen_test_kit.h"

#include "ui/form3.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {

// The restored client area: 11880 x 8595 twips.
const QSize kRestored(792, 573);

QString where(QWidget *w)
{
    const QRect f = w->frameGeometry();
    return QStringLiteral("frame %1,%2 %3x%4, client %5x%6")
        .arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height())
        .arg(w->width()).arg(w->height());
}

int offCentre(QWidget *w)
{
    const QPoint off = w->frameGeometry().center() - w->screen()->availableGeometry().center();
    return std::max(std::abs(off.x()), std::abs(off.y()));
}

// For a person to look at: the whole desktop, where the run asks for it.
void keep(const char *name)
{
    const QString dir = qEnvironmentVariable("GAZ_SHOTS_DIR");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        rootShot().save(dir + u'/' + QLatin1StringView(name) + u".png"_s);
}

// Long enough for a window manager to have answered a move the program
// might have asked for on its own.
void letTheDesktopSettle() { QTest::qWait(400); }

} // namespace

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void resultsWindowCentresOnceThenStays();
};

void WindowTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    steadyForShots();
}

void WindowTest::resultsWindowCentresOnceThenStays()
{
    auto flow = startedFlow();
    ModalAnswerer answerer;
    QWidget *results = flow->form3();
    QVERIFY(QTest::qWaitForWindowExposed(results));
    QTRY_VERIFY(results->windowState() & Qt::WindowMaximized);
    QTRY_VERIFY(results->width() > kRestored.width());

    // Restored through the frame: the design size, centred.
    results->showNormal();
    QTRY_COMPARE(results->size(), kRestored);
    QTRY_VERIFY2(offCentre(results) <= 1, qPrintable(where(results)));
    letTheDesktopSettle();
    QVERIFY2(offCentre(results) <= 1, qPrintable(where(results)));
    keep("restored");

    // The user drags it to the upper left.
    const QPoint put(60, 40);
    results->move(put);
    QTRY_COMPARE(results->frameGeometry().topLeft(), put);
    letTheDesktopSettle();
    QCOMPARE(results->frameGeometry().topLeft(), put);

    // Makes it larger, then gives it its design size back: it stays.
    results->resize(kRestored + QSize(120, 90));
    QTRY_COMPARE(results->size(), kRestored + QSize(120, 90));
    letTheDesktopSettle();
    QVERIFY2(results->frameGeometry().topLeft() == put, qPrintable(where(results)));
    results->resize(kRestored);
    QTRY_COMPARE(results->size(), kRestored);
    letTheDesktopSettle();
    QVERIFY2(results->frameGeometry().topLeft() == put, qPrintable(where(results)));

    // Minimizes it and brings it back: still where it was.
    results->showMinimized();
    QTRY_VERIFY(results->windowState() & Qt::WindowMinimized);
    results->showNormal();
    QTRY_COMPARE(results->windowState(), Qt::WindowNoState);
    QVERIFY(QTest::qWaitForWindowExposed(results));
    letTheDesktopSettle();
    QVERIFY2(results->frameGeometry().topLeft() == put, qPrintable(where(results)));

    // To the input screen and back through a main-line run: it comes back
    // where the user left it.
    QVERIFY(run(*flow, {"Form3.Command1", "Form1.Command1"}));
    QVERIFY(QTest::qWaitForWindowExposed(results));
    QCOMPARE(results->windowState(), Qt::WindowNoState);
    letTheDesktopSettle();
    QVERIFY2(results->frameGeometry().topLeft() == put, qPrintable(where(results)));
    QCOMPARE(results->size(), kRestored);
    keep("back_where_put");

    // Maximized and restored once more: centred again.
    results->showMaximized();
    QTRY_VERIFY(results->width() > kRestored.width());
    results->showNormal();
    QTRY_COMPARE(results->size(), kRestored);
    QTRY_VERIFY2(offCentre(results) <= 1, qPrintable(where(results)));
    QVERIFY(!answerer.watchdogFired());
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
