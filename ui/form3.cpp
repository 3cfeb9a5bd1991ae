#include "ui/form3.h"

#include "ui/form3_controls.h"
#include "ui/look.h"
#include "ui/picture_box.h"
#include "ui/start_up.h"

#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>

#include <iterator>

namespace ui {

namespace {

using form3::Look;

constexpr const char *kTabChain[] = {"Command1", "Picture1"};

// A value slot is described by the row title beside it.
struct SlotTitle {
    const char *slot;
    const char *title;
};
constexpr SlotTitle kSlotTitles[] = {
    {"Label3", "Label2"},   {"Label4", "Label5"},   {"Label7", "Label6"},   {"Label8", "Label9"},
    {"Label12", "Label11"}, {"Label13", "Label14"}, {"Label16", "Label15"}, {"Label17", "Label18"},
    {"Label20", "Label19"}, {"Label23", "Label22"}, {"Label24", "Label25"}, {"Label26", "Label25"},
    {"Label27", "Label28"}, {"Label30", "Label29"},
};

constexpr qreal kLabelPoints = 15.75;

const QSize kClientSize(twipsToPixels(11880), twipsToPixels(8595));

} // namespace

Form3::Form3()
    : Screen(QStringLiteral("Form3"), QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЕТА"), colour::lightGreen,
             kClientSize)
{
    // No window icon of its own.
    createNativeWindowFirst(*this);
    BufferPageIn pageIn(*this);

    const QFont serif = serifFont(kLabelPoints, false);
    const QFont header = serifFont(kLabelPoints, true, true);
    // In the order of form3::Look.
    const ControlLook looks[] = {
        // The banner grows without limit: a tooltip of it would cover the screen.
        {ControlLook::Label, colour::yellow, colour::red, header, true, {}, false},
        {ControlLook::Label, colour::yellow, colour::red, header, true},
        {ControlLook::Label, colour::cyan, colour::blue, serif},
        {ControlLook::Label, colour::lightCyan, colour::blue, serif},
        {ControlLook::Picture, colour::lightGreen},
        {ControlLook::Button, colour::red, {}, serifFont(18, true, true)},
    };
    static_assert(std::size(looks) == std::size_t(Look::CloseButton) + 1);
    for (const auto &row : form3::kControls)
        makeControl(this, row, looks[std::size_t(row.look)]);

    setTabChain(kTabChain);
    for (const SlotTitle &s : kSlotTitles)
        control(s.slot)->setAccessibleDescription(control<QLabel>(s.title)->text());
    // Restored from maximized, the window takes its design size in the
    // middle of the screen; before the first show there is no frame to count.
    centreOnScreen();
    control("Command1")->setFocus();
}

void Form3::setChart(const QImage &chart)
{
    control<PictureBox>("Picture1")->setPicture(QPixmap::fromImage(chart));
}

void Form3::centreOnScreen()
{
    if (const QScreen *where = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(where->availableGeometry().center());
        move(frame.topLeft());
    }
}

void Form3::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        m_centreWhenPlaced = isVisible() && (change->oldState() & Qt::WindowMaximized)
                             && windowState() == Qt::WindowNoState;
        centreOnceRestored();
    }
    Screen::changeEvent(event);
}

void Form3::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    centreOnceRestored();
}

void Form3::centreOnceRestored()
{
    // The window manager gives the restored window its size back where it
    // stood before it was maximized, placed by its client area alone; the
    // state change may come before or after that. Once both are in, the
    // frame is known.
    if (m_centreWhenPlaced && size() == kClientSize) {
        m_centreWhenPlaced = false;
        centreOnScreen();
    }
}

} // namespace ui
