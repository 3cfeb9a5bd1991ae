// The results window on a desktop with a window manager: restored from
// maximized it takes its design size in the middle of the screen, once;
// from then on it stays where the user puts it, whatever size or state the
// user gives it, and across a trip to the input screen and back. Restored
// from maximized again, it is centred again. And centred once whichever of
// the restored size and the restored state the window manager sends first:
// openbox sends the state first, other managers the size, which a manager
// of the test's own sends on a desktop without one.
#include "screen_test_kit.h"

#include "ui/form3.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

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

// Restores the maximized window: "program" as Qt's showNormal asks the
// window manager, "title bar" by a double click on its title bar, as a user
// does (X input through xdotool); openbox then restores it itself.
bool restore(QWidget *w, const QString &how)
{
    if (how == u"program") {
        w->showNormal();
        return true;
    }
    // The title bar is where the manager has put the maximized frame, which
    // may come a moment after the maximized size.
    if (!QTest::qWaitFor([w] { return w->frameGeometry() == w->screen()->availableGeometry(); }))
        return false;
    const QRect frame = w->frameGeometry();
    const QPoint title(frame.center().x(), (frame.top() + w->geometry().top()) / 2);
    const int status = QProcess::execute(
        u"xdotool"_s, {u"mousemove"_s, QString::number(title.x()),
                       QString::number(title.y()), u"click"_s, u"--repeat"_s, u"2"_s,
                       u"--delay"_s, u"100"_s, u"1"_s});
    return status == 0;
}

// A window manager's part in a restore, played by a client of its own on an
// X server without one: the window's place and size through a configure
// request, its state through _NET_WM_STATE, each told to the program in the
// order the manager sends them. (A real manager also reparents the window
// into a frame; here the frame is the window itself.)
class StandInManager {
public:
    StandInManager() : m_x(xcb_connect(nullptr, nullptr)) {}
    ~StandInManager() { xcb_disconnect(m_x); }
    StandInManager(const StandInManager &) = delete;
    StandInManager &operator=(const StandInManager &) = delete;

    bool connected() const { return !xcb_connection_has_error(m_x); }

    void place(QWidget *w, const QRect &r)
    {
        const uint32_t values[] = {uint32_t(r.x()), uint32_t(r.y()), uint32_t(r.width()),
                                   uint32_t(r.height())};
        xcb_configure_window(m_x, xcb_window_t(w->winId()),
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        xcb_flush(m_x);
    }

    void setMaximized(QWidget *w, bool maximized)
    {
        std::vector<xcb_atom_t> states;
        if (maximized)
            states = {atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ")};
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, xcb_window_t(w->winId()),
                            atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                            states.data());
        xcb_flush(m_x);
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_x, xcb_intern_atom(m_x, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }

    xcb_connection_t *m_x;
};

// Long enough for a window manager to have answered a move the program
// might have asked for on its own.
void letTheDesktopSettle() { QTest::qWait(400); }

} // namespace

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void resultsWindowCentresOnceThenStays_data();
    void resultsWindowCentresOnceThenStays();
    void centredOnceWhicheverComesFirst_data();
    void centredOnceWhicheverComesFirst();
};

void WindowTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    steadyForShots();
}

void WindowTest::resultsWindowCentresOnceThenStays_data()
{
    QTest::addColumn<QString>("restoredBy");
    QTest::newRow("by the program") << u"program"_s;
    QTest::newRow("from the title bar") << u"title bar"_s;
}

void WindowTest::resultsWindowCentresOnceThenStays()
{
    QFETCH(QString, restoredBy);
    auto flow = startedFlow();
    ModalAnswerer answerer;
    QWidget *results = flow->form3();
    QVERIFY(QTest::qWaitForWindowExposed(results));
    QTRY_VERIFY(results->windowState() & Qt::WindowMaximized);
    QTRY_VERIFY(results->width() > kRestored.width());

    // Restored: the design size, centred.
    QVERIFY(restore(results, restoredBy));
    QTRY_COMPARE(results->size(), kRestored);
    QTRY_VERIFY2(offCentre(results) <= 1, qPrintable(where(results)));
    letTheDesktopSettle();
    QVERIFY2(offCentre(results) <= 1, qPrintable(where(results)));
    keep(restoredBy == u"program" ? "restored" : "restored_from_title_bar");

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
    QVERIFY(restore(results, restoredBy));
    QTRY_COMPARE(results->size(), kRestored);
    QTRY_VERIFY2(offCentre(results) <= 1, qPrintable(where(results)));
    QVERIFY(!answerer.watchdogFired());
}

void WindowTest::centredOnceWhicheverComesFirst_data()
{
    QTest::addColumn<bool>("sizeFirst");
    QTest::newRow("state, then size") << false;
    QTest::newRow("size, then state") << true;
}

void WindowTest::centredOnceWhicheverComesFirst()
{
    QFETCH(bool, sizeFirst);
    auto flow = startedFlow();
    QWidget *results = flow->form3();
    QVERIFY(QTest::qWaitForWindowExposed(results));
    QVERIFY(results->windowState() & Qt::WindowMaximized);
    StandInManager manager;
    QVERIFY(manager.connected());

    // Maximized over the whole screen, as a manager maximizes it.
    const QRect screen = results->screen()->geometry();
    manager.place(results, screen);
    QTRY_COMPARE(results->size(), screen.size());

    // Restored to its design size where it stood before, the top left.
    const QRect before(QPoint(0, 0), kRestored);
    if (sizeFirst)
        manager.place(results, before);
    manager.setMaximized(results, false);
    if (!sizeFirst)
        manager.place(results, before);
    QTRY_COMPARE(results->windowState(), Qt::WindowNoState);
    QTRY_COMPARE(results->size(), kRestored);
    QTRY_VERIFY2(offCentre(results) <= 1, qPrintable(where(results)));
    letTheDesktopSettle();
    QVERIFY2(offCentre(results) <= 1, qPrintable(where(results)));

    // Moved by the user, it stays where it was put.
    const QPoint put(60, 40);
    manager.place(results, QRect(put, kRestored));
    QTRY_COMPARE(results->pos(), put);
    letTheDesktopSettle();
    QCOMPARE(results->pos(), put);
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
