/*
 * Drives the program's real screens for the tests, answers the modal boxes they raise, and takes
 * and compares pictures of the screens. Controls are addressed as "Screen.Control" strings: run()
 * checks each step and hands it to press() or type(), and lookups all go through control(). Boxes
 * are answered from a timer, because the code that opened one is still waiting inside its own
 * event loop; an answerer must therefore exist before a step that raises a box. Settled pictures
 * come from one polling loop fed by either the root window or the backing store, and both stale
 * checks share one pixel comparison.
 */
#include "screen_test_kit.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace uitest {

namespace {
// Long enough for any machine to put a box up; it only matters when a test is broken.
constexpr int kWatchdogMs = 60'000;
// Qt 6.4's Wayland client hides a window while the compositor's answer to
// its first frame may be arriving on Qt's frame thread, and both free that
// answer (a double free that aborts the program). A person never answers a
// box within a frame; on Wayland the kit waits as long as one would.
int answerAfterMs()
{
    // The platform cannot change while the application lives, so it is asked for once. With 0 the
    // elapsed-time test in poll() never holds a box back; with 150 a box stays up for about thirty
    // polls of 5 ms.
    static const int ms = QGuiApplication::platformName() == u"wayland"_s ? 150 : 0;
    return ms;
}
} // namespace

ModalAnswerer::ModalAnswerer(QObject *parent) : QObject(parent)
{
    m_poll.setInterval(5);
    connect(&m_poll, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_poll.start();
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &ModalAnswerer::bark);
}

ModalAnswerer::~ModalAnswerer() = default;

QStringList ModalAnswerer::texts() const
{
    QStringList all;
    for (const Message &m : m_messages)
        all << m.text;
    return all;
}

// Each tick ends in one of three ways: nothing modal, so the watchdog rests; something modal that
// cannot be answered, so the watchdog runs; or a box that is ready, which is recorded and
// answered.
void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) {
        m_watchdog.stop();
        return;
    }
    auto *box = qobject_cast<QMessageBox *>(modal);
    // Anything else modal, a box not yet exposed (a press on it now could
    // land where its layout has not put the button yet), or a box that did
    // not go away when answered.
    const bool exposed = box && box->isVisible() && box->windowHandle()
                         && box->windowHandle()->isExposed();
    if (!exposed || box == m_answered) {
        // Started only when idle: restarting it on each 5 ms tick would push the deadline away
        // forever.
        if (!m_watchdog.isActive())
            m_watchdog.start(kWatchdogMs);
        return;
    }
    // The wait counts from the first poll that finds this box exposed, so every new box gets its
    // full pause.
    if (box != m_seen) {
        m_seen = box;
        m_seenFor.start();
    }
    if (m_seenFor.elapsed() < answerAfterMs())
        return;
    m_watchdog.stop();
    Message m{box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
              box->windowModality()};
    m_messages << m;
    // Marked before the callback and the click, since both may run events and bring poll() back
    // in; the second entry then sees an answered box and does not record it twice. The QPointer
    // clears when the box is destroyed, so a later box at the same address still counts as new.
    m_answered = box;
    // The callback must leave the box alive, as it is used again right below.
    if (onMessage)
        onMessage(m);
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box->done(0);
}

// Modal boxes can be stacked, and closing the top one makes the next active, hence the loop. The
// flag is not reset, so a test can check it at its end.
void ModalAnswerer::bark()
{
    m_watchdogFired = true;
    while (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
}

std::unique_ptr<ui::ScreenFlow> startedFlow()
{
    auto flow = std::make_unique<ui::ScreenFlow>();
    flow->start();
    return flow;
}

void ScreenTest::init()
{
    m_flow = startedFlow();
    QVERIFY(run(*m_flow, m_toScreen));
}

void ScreenTest::cleanup()
{
    // The flow goes first, so the checks below see only what outlived it. A tooltip is tolerated
    // because hideText() may take a moment to hide it.
    m_flow.reset();
    QToolTip::hideText();
    QVERIFY2(!QApplication::activeModalWidget(), "a modal box was left open");
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible() || w->windowType() == Qt::ToolTip,
                 qPrintable(u"stray window "_s + w->objectName()));
}

ui::Screen *screenNamed(ui::ScreenFlow &flow, const QString &name)
{
    if (name == u"Form1")
        return flow.form1();
    if (name == u"Form2")
        return flow.form2();
    if (name == u"Form3")
        return flow.form3();
    return nullptr;
}

QWidget *control(ui::ScreenFlow &flow, const QString &screenDotControl)
{
    // Exactly one dot is expected: "Form1.Text8" gives two parts, while "Form1" or "A.B.C" gives a
    // null control, which the typed lookups pass on as null.
    const QStringList parts = screenDotControl.split(u'.');
    ui::Screen *screen = parts.size() == 2 ? screenNamed(flow, parts[0]) : nullptr;
    return screen ? screen->findChild<QWidget *>(parts[1]) : nullptr;
}

QLabel *label(ui::ScreenFlow &flow, const QString &name)
{
    return qobject_cast<QLabel *>(control(flow, name));
}

QLineEdit *field(ui::ScreenFlow &flow, const QString &name)
{
    return qobject_cast<QLineEdit *>(control(flow, name));
}

QPushButton *button(ui::ScreenFlow &flow, const QString &name)
{
    return qobject_cast<QPushButton *>(control(flow, name));
}

QString caption(ui::ScreenFlow &flow, const QString &name)
{
    QLabel *l = label(flow, name);
    // A missing label yields a text that names it, so a comparison fails with a readable message
    // instead of a crash.
    return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
}

void press(ui::ScreenFlow &flow, const QString &name)
{
    if (QPushButton *b = button(flow, name))
        QTest::mouseClick(b, Qt::LeftButton);
}

void type(ui::ScreenFlow &flow, const QString &name, const QString &text)
{
    QLineEdit *edit = field(flow, name);
    if (!edit)
        return;
    edit->setFocus();
    // The old text is removed by keys even when the new text is empty, which is how "Form1.Text8="
    // clears a field.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    // keyClicks drops every character outside Latin-1; those go as key
    // events that carry the character, a surrogate pair as one.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 256) {
            QTest::keyClick(edit, c.toLatin1());
            continue;
        }
        // A high surrogate with a unit after it is sent as two units, and the index then skips the
        // second. "м" (U+043C, 1084) is past 255 but a single unit, so it goes alone and the index
        // moves by one.
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

bool run(ui::ScreenFlow &flow, const QStringList &steps)
{
    for (const QString &step : steps) {
        // The first '=' divides the step: in "Form1.Text8=8.5" it is at index 11, so the name is
        // the first 11 characters and the text starts at 12.
        const qsizetype eq = step.indexOf(u'=');
        if (eq >= 0) {
            const QString name = step.left(eq);
            if (!field(flow, name)) {
                // qFail is called directly because the QFAIL macro returns without a value, which
                // a bool function cannot do.
                QTest::qFail(qPrintable(QStringLiteral("no field ") + name), __FILE__, __LINE__);
                return false;
            }
            type(flow, name, step.mid(eq + 1));
        } else {
            QPushButton *b = button(flow, step);
            if (!b || !b->isVisible()) {
                QTest::qFail(qPrintable(QStringLiteral("no visible button ") + step), __FILE__, __LINE__);
                return false;
            }
            press(flow, step);
        }
    }
    return true;
}

int runWholeProgram(const QStringList &steps)
{
    // Queued before the program starts, so the steps run once its event loop turns. The visible
    // windows are searched anew for each step, as the one before may have changed the screen.
    QTimer::singleShot(0, qApp, [steps] {
        for (const QString &step : steps) {
            const QStringList parts = step.split(u'.');
            QWidget *screen = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == parts[0] && w->isVisible())
                    screen = w;
            // A missing screen ends the script without a message; if the program then stays up,
            // the guard below ends it and the result is -1.
            if (!screen)
                return;
            if (parts[1] == u"close") {
                screen->windowHandle()->close();
            } else if (auto *edit = screen->findChild<QLineEdit *>(parts[1].section(u'=', 0, 0));
                       edit && parts[1].contains(u'=')) {
                // Sets the text directly, unlike type(), so no key events reach the field.
                edit->setText(parts[1].section(u'=', 1));
            } else if (auto *b = screen->findChild<QPushButton *>(parts[1])) {
                QTest::mouseClick(b, Qt::LeftButton);
            }
        }
    });
    bool watchdog = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [&] {
        watchdog = true;
        QCoreApplication::exit(1);
    });
    guard.start(60'000);
    const int code = ui::runProgram(*qApp);
    return watchdog ? -1 : code;
}

QStringList visibleScreens(ui::ScreenFlow &flow)
{
    QStringList names;
    for (const char *name : {"Form1", "Form2", "Form3"}) {
        ui::Screen *s = screenNamed(flow, QString::fromLatin1(name));
        if (s && s->isVisible())
            names << QString::fromLatin1(name);
    }
    return names;
}

QString regional(QString commaText)
{
    // Every comma is replaced: "22,9376" becomes "22.9376" where the separator is a point.
    return commaText.replace(u',', QLocale::system().decimalPoint());
}

QImage grabFromServer(QWidget *screen)
{
    // The event loop's turn, as a user's program gets it: pending updates
    // are painted and flushed, and nothing else is repainted.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return screen->screen()->grabWindow(screen->winId()).toImage();
}

void steadyForShots()
{
    // A blinking caret would make two shots of an unchanged screen differ.
    QApplication::setCursorFlashTime(0);
    // A Wayland client cannot move the pointer; the compositor keeps it.
    if (QGuiApplication::platformName() == u"wayland")
        return;
    if (QScreen *where = QGuiApplication::primaryScreen())
        QCursor::setPos(where, where->geometry().bottomRight());
}

QImage rootShot()
{
    QScreen *where = QGuiApplication::primaryScreen();
    return where ? where->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

namespace {

// Polls a picture until it has been steady for a few steps, after the
// screen is exposed; a steady picture ends the wait early.
template <class Take> QImage settled(QWidget *screen, Take take)
{
    // The first take has nothing to match, so the earliest end is the sixth take, at least 240 ms
    // in. A picture still changing after 5 seconds is returned as it last stood; a window never
    // exposed gives a null image.
    constexpr int kMaxMs = 5000;
    constexpr int kStepMs = 40;
    constexpr int kSteadySteps = 5;
    if (!QTest::qWaitForWindowExposed(screen))
        return {};
    QImage last;
    QRect lastPlace;
    int steady = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kMaxMs) {
        QTest::qWait(kStepMs);
        const QImage now = take();
        // The position counts too: a window can be moved while its own pixels stay the same.
        const QRect place(screen->mapToGlobal(QPoint()), screen->size());
        steady = now == last && place == lastPlace ? steady + 1 : 0;
        if (steady == kSteadySteps)
            break;
        last = now;
        lastPlace = place;
    }
    return last;
}

} // namespace

QImage settledRootShot(QWidget *screen)
{
    return settled(screen, [] { return rootShot(); });
}

QImage backingStoreImage(QWidget *screen)
{
    QBackingStore *store = screen->backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    // The cast below is valid only for a store that paints into a QImage; any other kind gives a
    // null image.
    if (!device || device->devType() != QInternal::Image)
        return {};
    return static_cast<QImage *>(device)->convertToFormat(QImage::Format_RGB32);
}

QImage settledBackingStore(QWidget *screen)
{
    return settled(screen, [screen] { return backingStoreImage(screen); });
}

QImage clientAreaIn(const QImage &root, QWidget *screen)
{
    const QRect place(screen->mapToGlobal(QPoint()), screen->size());
    // Clipped first, because QImage::copy would fill the part outside the shot with blank pixels.
    return root.copy(place & root.rect());
}

namespace {

// Counts the pixels of `area` (in the picture's coordinates) that differ
// from the fresh rendering at `area` moved by -origin.
PixelDiff compareWithFresh(QWidget *screen, const QImage &picture, QPoint origin)
{
    const QImage fresh = screen->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // With origin (100, 50), picture pixel (103, 52) is compared with fresh pixel (3, 2). Parts
    // outside the picture are not counted, so a null picture reports no differences and callers
    // must check for one themselves.
    const QRect area = QRect(origin, fresh.size()) & picture.rect();
    PixelDiff diff;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint own(x - origin.x(), y - origin.y());
            // RGB only: the server's pixels carry no alpha.
            if ((picture.pixel(x, y) & 0xffffffu) != (fresh.pixel(own) & 0xffffffu)) {
                ++diff.pixels;
                diff.bounds |= QRect(own, QSize(1, 1));
            }
        }
    }
    return diff;
}

} // namespace

PixelDiff staleAgainstFresh(QWidget *screen, const QImage &root)
{
    return compareWithFresh(screen, root, screen->mapToGlobal(QPoint()));
}

PixelDiff staleInClientArea(QWidget *screen, const QImage &clientArea)
{
    return compareWithFresh(screen, clientArea, QPoint());
}

QImage settledShot(QWidget *screen)
{
    if (QGuiApplication::platformName() == u"wayland")
        return settledBackingStore(screen);
    return clientAreaIn(settledRootShot(screen), screen);
}

bool saveShot(QWidget *screen, const QString &dir, const QString &name)
{
    // Takes the root window at once, without waiting for the screen to settle.
    return QDir().mkpath(dir) && clientAreaIn(rootShot(), screen).save(dir + u'/' + name + u".png"_s);
}

QStringList saveThreeScreens(ui::ScreenFlow &flow, const QString &dir)
{
    QStringList written;
    if (!QDir().mkpath(dir))
        return written;
    // Each press starts from the screen before it, so the order matters and the first failure ends
    // the tour. A null press means the screen is already up.
    const struct {
        const char *press;   // what leads to the screen
        const char *screen;
    } tour[] = {{nullptr, "Form3"}, {"Form3.Command1", "Form1"}, {"Form1.Command3", "Form2"}};
    for (const auto &stop : tour) {
        if (stop.press && !run(flow, {QString::fromLatin1(stop.press)}))
            break;
        ui::Screen *screen = screenNamed(flow, QString::fromLatin1(stop.screen));
        const QString file = dir + u'/' + QString::fromLatin1(stop.screen) + u".png"_s;
        if (!screen || !screen->isVisible() || !settledShot(screen).save(file))
            break;
        written << file;
    }
    return written;
}

} // namespace uitest
