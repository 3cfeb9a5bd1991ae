/*
 * Moves the program between its three screens and gives the calculations access to them. A screen
 * is built and wired on its first showing, and after that only hidden and shown. Form1's buttons
 * pass the form's state and this object to a calculation, which can reach any screen through the
 * ScreenPort overrides; these look the control up by name at each call. Form1's Command2 and a
 * frame close on any screen both lead to endProgram, which hides the screens and signals the end.
 */
#include "ui/screen_flow.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/message_box.h"
#include "ui/start_up.h"
#include "ui/window_role.h"

#include "calc/calculations.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace ui {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A control of a screen that may not exist yet.
template <class T> T *named(Screen *screen, std::string_view name)
{
    // A missing screen gives null, which the callers turn into an empty string or no action. Text
    // set on a screen not yet built is therefore dropped, not kept for later. On an existing
    // screen a wrong name trips the assertion in control().
    return screen ? screen->control<T>(name) : nullptr;
}

} // namespace

ScreenFlow::ScreenFlow(QObject *parent)
    : QObject(parent), m_startUp(std::make_unique<StartUpWork>()),
      m_messages(std::make_unique<MessageBoxes>())
{
    announceScreensAsWindows();
}

// Defined here, where the screen types are complete; the header only declares them, and unique_ptr
// needs the full type to delete.
ScreenFlow::~ScreenFlow() = default;

void ScreenFlow::start()
{
    bringIntoBeing(calc::Screen::Form3);
    // Meant to run once: takeChart moves the image out of the start-up work.
    m_form3->setChart(m_startUp->takeChart());
    m_form3->open();
    // While the window manager frames the window.
    m_startUp->waitForFonts();
    // Must follow waitForFonts, since laying out captions needs the font database that the thread
    // is filling.
    layOutForFirstPaint(*m_form3);
}

Screen *ScreenFlow::screen(calc::Screen which) const
{
    switch (which) {
    case calc::Screen::Form1: return m_form1.get();
    case calc::Screen::Form2: return m_form2.get();
    case calc::Screen::Form3: return m_form3.get();
    }
    return nullptr;
}

Screen *ScreenFlow::bringIntoBeing(calc::Screen which)
{
    // Returning early keeps the connections below from being made twice, which would run a
    // calculation twice for one click.
    if (Screen *existing = screen(which))
        return existing;
    // Each case has to fill the member that screen() returns for the same value, because
    // showScreen uses the result without a null check.
    switch (which) {
    case calc::Screen::Form3:
        m_form3 = std::make_unique<Form3>();
        connect(m_form3->control<QPushButton>("Command1"), &QPushButton::clicked, this,
                &ScreenFlow::closeResults);
        break;
    case calc::Screen::Form1: {
        m_form1 = std::make_unique<Form1>();
        Form1 *form = m_form1.get();
        // The captured pointer cannot outlive its form, as the button that fires the lambda is a
        // child of that form.
        connect(form->control<QPushButton>("Command1"), &QPushButton::clicked, this,
                [this, form] { calc::CalculateMainLine(form->state(), *this); });
        connect(form->control<QPushButton>("Command4"), &QPushButton::clicked, this,
                [this, form] { calc::CalculateSeparator(form->state(), *this); });
        connect(form->control<QPushButton>("Command3"), &QPushButton::clicked, this,
                [this, form] { calc::OpenScheme(form->state(), *this); });
        connect(form->control<QPushButton>("Command2"), &QPushButton::clicked, this,
                &ScreenFlow::endProgram);
        break;
    }
    case calc::Screen::Form2:
        m_form2 = std::make_unique<Form2>();
        connect(m_form2->control<QPushButton>("Command1"), &QPushButton::clicked, this,
                &ScreenFlow::closeScheme);
        connect(m_form2->control<QPushButton>("Command2"), &QPushButton::clicked, m_form2.get(),
                &Form2::pressExhauster);
        break;
    }
    Screen *created = screen(which);
    connect(created, &Screen::closeRequested, this, &ScreenFlow::endProgram);
    return created;
}

void ScreenFlow::closeResults()
{
    hideScreen(calc::Screen::Form3);
    showScreen(calc::Screen::Form1);
}

void ScreenFlow::closeScheme()
{
    // Reset while hidden, so that the next opening never shows the old state.
    hideScreen(calc::Screen::Form2);
    m_form2->resetExhauster();
    showScreen(calc::Screen::Form1);
}

void ScreenFlow::endProgram()
{
    // The flag is set before anything is hidden, so a repeated call stops here and ended is
    // emitted at most once.
    if (m_ended)
        return;
    m_ended = true;
    for (Screen *s : {screen(calc::Screen::Form1), screen(calc::Screen::Form2),
                      screen(calc::Screen::Form3)}) {
        if (s)
            s->hide();
    }
    emit ended();
}

std::string ScreenFlow::fieldText(calc::Screen which, std::string_view field)
{
    auto *edit = named<QLineEdit>(screen(which), field);
    return edit ? edit->text().toStdString() : std::string();
}

std::string ScreenFlow::caption(calc::Screen which, std::string_view label)
{
    auto *l = named<QLabel>(screen(which), label);
    return l ? l->text().toStdString() : std::string();
}

void ScreenFlow::setCaption(calc::Screen which, std::string_view label, std::string_view text)
{
    if (auto *l = named<QLabel>(screen(which), label))
        l->setText(qs(text));
}

void ScreenFlow::appendToCaption(calc::Screen which, std::string_view label, std::string_view text)
{
    // The label's present text is the only store of what came before, so "12" followed by "3"
    // shows "123".
    if (auto *l = named<QLabel>(screen(which), label))
        l->setText(l->text() + qs(text));
}

void ScreenFlow::setLabelVisible(calc::Screen which, std::string_view label, bool visible)
{
    if (auto *l = named<QLabel>(screen(which), label))
        l->setVisible(visible);
}

void ScreenFlow::showMessage(std::string_view title, std::string_view text)
{
    // Over the visible screen: the input screen for the section messages,
    // the results screen for a main-line fault.
    m_messages->show({screen(calc::Screen::Form1), screen(calc::Screen::Form3),
                      screen(calc::Screen::Form2)},
                     qs(title), qs(text));
}

void ScreenFlow::showScreen(calc::Screen which)
{
    bringIntoBeing(which)->open();
}

void ScreenFlow::hideScreen(calc::Screen which)
{
    if (Screen *s = screen(which))
        s->hide();
}

std::string ScreenFlow::decimalSeparator()
{
    // Asks the system locale at each call, not QLocale's default, which a program can override.
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace ui
