// Driving the real screens from a test: presses and typing as a user does
// them, the section messages answered as they come, and a watchdog that
// fails a test instead of letting it hang at a modal box.
#pragma once

#include "ui/screen_flow.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace uitest {

// The families the screens' fonts resolve to: Linux draws the metric twins
// of the design's fonts; Windows its own Times New Roman and, for the raster
// MS Sans Serif, its outline twin Microsoft Sans Serif (the Wine prefix of
// the tests has both as Windows does, with the Liberation fonts under these
// names).
#ifdef _WIN32
inline const QString kSerifDrawn = QStringLiteral("Times New Roman");
inline const QString kSansDrawn = QStringLiteral("Microsoft Sans Serif");
#else
inline const QString kSerifDrawn = QStringLiteral("Liberation Serif");
inline const QString kSansDrawn = QStringLiteral("Liberation Sans");
#endif

// Linux draws text through FreeType, Windows (and Wine) through its own
// renderer: the same glyphs' ink may stand a pixel further in there.
#ifdef _WIN32
inline constexpr int kInkSlack = 1;
#else
inline constexpr int kInkSlack = 0;
#endif

// What a modal message box showed when it was answered.
struct Message {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    Qt::WindowModality modality = Qt::NonModal;
};

// Answers every modal message box with its OK button, as soon as it is up.
// Lets the test look at the screens while each box is open. If a box cannot
// be answered for a long time, closes whatever is modal and records that,
// so the test fails at its check instead of hanging.
class ModalAnswerer : public QObject {
    Q_OBJECT
public:
    explicit ModalAnswerer(QObject *parent = nullptr);
    ~ModalAnswerer() override;

    // Called while the box is still open, with the message it shows.
    std::function<void(const Message &)> onMessage;

    const QList<Message> &messages() const { return m_messages; }
    QStringList texts() const;
    bool watchdogFired() const { return m_watchdogFired; }

private:
    void poll();
    void bark();

    QTimer m_poll;
    QTimer m_watchdog;
    QList<Message> m_messages;
    QPointer<QMessageBox> m_answered;
    // The box last seen up and since when, for the pace of a person.
    QPointer<QMessageBox> m_seen;
    QElapsedTimer m_seenFor;
    bool m_watchdogFired = false;
};

// A fresh program state: a flow that has started, with the results screen up.
std::unique_ptr<ui::ScreenFlow> startedFlow();

// The fixture of the screen tests. Before each test: a fresh program state,
// taken by the steps toScreen (as run() takes them) to the screen the test
// is about. After it: the program gone, and no modal box and no window
// (a tooltip aside) left up.
class ScreenTest : public QObject {
    Q_OBJECT
protected:
    explicit ScreenTest(QStringList toScreen = {}) : m_toScreen(std::move(toScreen)) {}

    std::unique_ptr<ui::ScreenFlow> m_flow;

private slots:
    void init();
    void cleanup();

private:
    QStringList m_toScreen;
};

ui::Screen *screenNamed(ui::ScreenFlow &flow, const QString &name);
QWidget *control(ui::ScreenFlow &flow, const QString &screenDotControl);
QLabel *label(ui::ScreenFlow &flow, const QString &screenDotControl);
QLineEdit *field(ui::ScreenFlow &flow, const QString &screenDotControl);
QPushButton *button(ui::ScreenFlow &flow, const QString &screenDotControl);
QString caption(ui::ScreenFlow &flow, const QString &screenDotControl);

// Clicks the button with the mouse.
void press(ui::ScreenFlow &flow, const QString &screenDotButton);
// Replaces the field's text by typing: select all, then the new keys.
void type(ui::ScreenFlow &flow, const QString &screenDotField, const QString &text);

// Runs steps of a little script, one per string:
//   "Form1.Command1"       press that button
//   "Form1.Text8=12"       type 12 into that field (an empty right side clears it)
// Returns false (with a test failure) if a step names no field or no
// visible button.
bool run(ui::ScreenFlow &flow, const QStringList &steps);

// Runs the program as main() does once Qt is up (ui::runProgram, with the
// screen flow of its own), taking the steps on the screens it finds by
// their windows: "Form1.Command2" presses, "Form1.Text8=12" sets a field's
// text, "Form2.close" closes the window through its frame. Returns the
// program's exit status, or -1 if it had not ended within a minute.
int runWholeProgram(const QStringList &steps);

// Names of the screens now visible, in the order Form1, Form2, Form3.
QStringList visibleScreens(ui::ScreenFlow &flow);

// What the window system shows of the screen's window once the events
// already queued are handled; nothing is repainted on purpose, so a part Qt
// failed to refresh shows (only meaningful on a real X server).
QImage grabFromServer(QWidget *screen);

// Shots as a user sees them: no caret blink, the pointer away from every
// control so that no tooltip or hover shows.
void steadyForShots();

// The whole X screen as the server holds it now, read from the root window.
// Nothing is repainted first, so pixels that Qt failed to refresh show.
QImage rootShot();

// Waits until the window system has placed the screen, Qt has painted what
// it will paint and the server's pixels have stopped changing; returns the
// last root shot.
QImage settledRootShot(QWidget *screen);

// The screen's client area as it stands in a root shot, clipped to the shot.
QImage clientAreaIn(const QImage &root, QWidget *screen);

// Where a shot of a screen differs from a fresh rendering of it.
struct PixelDiff {
    int pixels = 0;
    QRect bounds;      // in the screen's own coordinates
};
// Compares the screen's client area in a root shot with QWidget::grab
// taken now; the two must match pixel for pixel.
PixelDiff staleAgainstFresh(QWidget *screen, const QImage &root);

// What Qt last handed the window system for the screen: its backing store,
// as it stands, with nothing repainted. On Wayland, where no client can read
// the compositor's pixels, this is the picture the compositor shows.
QImage backingStoreImage(QWidget *screen);

// Waits as settledRootShot does, watching the backing store instead.
QImage settledBackingStore(QWidget *screen);

// Compares a picture of the screen's client area (its top-left corner at
// the picture's) with QWidget::grab taken now.
PixelDiff staleInClientArea(QWidget *screen, const QImage &clientArea);

// The screen's client area as the user sees it once it has settled: from
// the X server's root window, or on Wayland from the backing store.
QImage settledShot(QWidget *screen);

// Writes the screen's client area, as the server shows it, to dir/name.png.
bool saveShot(QWidget *screen, const QString &dir, const QString &name);

// From a flow just started: the results screen, "Закрыть", the input screen,
// "Основная схема", the scheme screen, each shot as settledShot gives it and
// written as dir/Form3.png, dir/Form1.png, dir/Form2.png. Returns the files
// written, in that order; fewer where a move or a write failed.
QStringList saveThreeScreens(ui::ScreenFlow &flow, const QString &dir);

// The caption as it reads under the system locale: commas of the written
// expectation become the regional separator.
QString regional(QString commaText);

} // namespace uitest
