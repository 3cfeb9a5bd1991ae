// The screens as a user sees them on a desktop: after every move of the
// flow, the pixels the X server shows of the visible screen must be those of
// a fresh rendering of it. Read from the root window with nothing repainted
// first, so that a part Qt failed to refresh shows as it would to a user.
//
// Run under openbox (an EWMH window manager: windows maximized, shrunk to
// their restored size while hidden), under no window manager (windows keep
// the size the server gives them) and on Wayland, where no client reads the
// compositor's pixels and the backing store Qt hands it is compared
// instead; see desktop_session.sh. GAZ_SHOTS_DIR, if set, receives a PNG
// of every step.
#include "screen_test_kit.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {

struct Move {
    const char *tag;
    QStringList steps;
    const char *shown;   // the screen visible after the move
    // What the user then does with that window through its frame: "restore" or "maximize".
    const char *frame = nullptr;
};

// Every move of the flow, in the orders that used to leave old pixels: two
// main-line runs (the banner grows while the results screen is hidden), a
// failing then passing separator run, and a main-line run that hides the
// warning while the input screen is hidden.
const QList<Move> &walk()
{
    static const QList<Move> moves = {
        {"start", {}, "Form3"},
        {"results closed", {"Form3.Command1"}, "Form1"},
        {"main line 1", {"Form1.Command1"}, "Form3"},
        {"back from main line 1", {"Form3.Command1"}, "Form1"},
        {"main line 2", {"Form1.Command1"}, "Form3"},
        {"back from main line 2", {"Form3.Command1"}, "Form1"},
        {"separator fails", {"Form1.Text2=0", "Form1.Command4"}, "Form1"},
        {"separator passes", {"Form1.Text2=4.6", "Form1.Command4"}, "Form1"},
        {"separator fails again", {"Form1.Text2=0", "Form1.Command4"}, "Form1"},
        {"main line hides the warning", {"Form1.Command1"}, "Form3"},
        {"back without the warning", {"Form3.Command1"}, "Form1"},
        {"scheme", {"Form1.Command3"}, "Form2"},
        {"exhauster", {"Form2.Command2"}, "Form2"},
        {"scheme closed", {"Form2.Command1"}, "Form1"},
        {"scheme again", {"Form1.Command3"}, "Form2"},
        {"scheme closed again", {"Form2.Command1"}, "Form1"},
        {"long values, separator",
         {"Form1.Text2=4.6", "Form1.Text9=12345678901", "Form1.Text14=123456789012.345",
          "Form1.Command4"},
         "Form1"},
        {"long values, main line", {"Form1.Text8=12345678901", "Form1.Command1"}, "Form3"},
        {"back from long values", {"Form3.Command1"}, "Form1"},
        {"main line 3", {"Form1.Text8=8.0", "Form1.Command1"}, "Form3"},
        // Restored by the user, the results screen stands in the middle of
        // the screen with its frame; it comes back restored or maximized,
        // and either way fresh.
        {"results restored", {}, "Form3", "restore"},
        {"back from the restored results", {"Form3.Command1"}, "Form1"},
        {"main line on the restored results", {"Form1.Command1"}, "Form3"},
        {"results maximized again", {}, "Form3", "maximize"},
        {"back for good", {"Form3.Command1"}, "Form1"},
    };
    return moves;
}

QString describe(const PixelDiff &d)
{
    if (d.pixels == 0)
        return u"0"_s;
    return QStringLiteral("%1 in %2,%3 %4x%5")
        .arg(d.pixels)
        .arg(d.bounds.x())
        .arg(d.bounds.y())
        .arg(d.bounds.width())
        .arg(d.bounds.height());
}

bool onX11()
{
    return QGuiApplication::platformName() == u"xcb";
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyMoveShowsFreshPixels();
    void threeScreensToAFolder();
};

void DesktopTest::initTestCase()
{
    const QString platform = QGuiApplication::platformName();
    QVERIFY2(platform == u"xcb" || platform == u"wayland", qPrintable(platform));
    QVERIFY(QGuiApplication::primaryScreen()->depth() >= 24);
    steadyForShots();
}

void DesktopTest::everyMoveShowsFreshPixels()
{
    auto flow = startedFlow();
    ModalAnswerer answerer;
    const QString shots = qEnvironmentVariable("GAZ_SHOTS_DIR");
    QVERIFY(shots.isEmpty() || QDir().mkpath(shots));

    QStringList stale;
    int total = 0;
    int index = 0;
    for (const Move &move : walk()) {
        QVERIFY(run(*flow, move.steps));
        QVERIFY(!answerer.watchdogFired());
        QCOMPARE(visibleScreens(*flow), QStringList{QString::fromLatin1(move.shown)});
        ui::Screen *screen = screenNamed(*flow, QString::fromLatin1(move.shown));
        if (move.frame)
            qstrcmp(move.frame, "restore") == 0 ? screen->showNormal() : screen->showMaximized();
        const QImage shown = settledShot(screen);
        QVERIFY2(!shown.isNull(), move.tag);
        if (!shots.isEmpty()) {
            const QString name = QStringLiteral("%1-%2").arg(++index, 2, 10, QChar(u'0'))
                                     .arg(QString::fromLatin1(move.tag).replace(u' ', u'_')
                                              .remove(u','));
            QVERIFY(shown.save(shots + u'/' + name + u".png"_s));
        }
        const PixelDiff diff = staleInClientArea(screen, shown);
        // On Wayland the compositor places windows.
        if (onX11() && screen == flow->form3() && screen->windowState() == Qt::WindowNoState) {
            auto offCentre = [screen] {
                const QPoint off = screen->frameGeometry().center()
                                   - screen->screen()->availableGeometry().center();
                return qMax(qAbs(off.x()), qAbs(off.y()));
            };
            QTRY_VERIFY2(offCentre() <= 1, qPrintable(QStringLiteral("%1: frame %2 px off centre")
                                                          .arg(QString::fromLatin1(move.tag))
                                                          .arg(offCentre())));
        }
        qInfo("%s (%s %dx%d): %s", move.tag, move.shown, screen->width(), screen->height(),
              qPrintable(describe(diff)));
        total += diff.pixels;
        if (diff.pixels)
            stale << QString::fromLatin1(move.tag) + u": "_s + describe(diff);
    }
    qInfo("differing pixels over the walk: %d", total);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(u"; "_s)));

    // Still up on its plug-in at the end of the walk, and "Выход" ends it.
    QCOMPARE(QGuiApplication::platformName(), onX11() ? u"xcb"_s : u"wayland"_s);
    QSignalSpy ended(flow.get(), &ui::ScreenFlow::ended);
    QVERIFY(run(*flow, {"Form1.Command2"}));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(visibleScreens(*flow), QStringList());
}

void DesktopTest::threeScreensToAFolder()
{
    // For a person to look at the screens: one PNG each, none smaller than
    // the results screen's restored client area.
    auto flow = startedFlow();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList files = saveThreeScreens(*flow, dir.path());
    QCOMPARE(files.size(), 3);
    for (const QString &file : files) {
        const QImage shot(file);
        QVERIFY2(shot.width() >= 792 && shot.height() >= 573, qPrintable(file));
    }
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
