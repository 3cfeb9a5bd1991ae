#include "ui/screen_flow.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/window_role.h"

#include "calc/calculations.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalBlocker>

#include <vector>

namespace ui {

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

template <class T> T *named(QWidget *screen, std::string_view name)
{
    if (!screen)
        return nullptr;
    T *found = screen->findChild<T *>(qs(name));
    Q_ASSERT_X(found, "ScreenFlow", std::string(name).c_str());
    return found;
}

QPushButton *button(Screen *screen, const char *name) { return screen->control<QPushButton>(name); }

// While a message is open it is the only thing the user can answer. The
// window system keeps input from the screens, but an assistive tool's
// "Press" or text change reaches a control directly: so the screens'
// buttons and frame closes reach no handler, and a field text changed that
// way is put back at once (a run still has fields to read).
class ScreensHeld {
public:
    explicit ScreensHeld(std::initializer_list<Screen *> screens)
    {
        for (Screen *screen : screens) {
            if (!screen)
                continue;
            m_silenced.emplace_back(screen);
            for (QAbstractButton *b : screen->findChildren<QAbstractButton *>())
                if (b->window() == screen)
                    m_silenced.emplace_back(b);
            for (QLineEdit *field : screen->findChildren<QLineEdit *>())
                m_kept.push_back(QObject::connect(field, &QLineEdit::textChanged, field,
                                                  [field, text = field->text()] {
                                                      if (field->text() != text)
                                                          field->setText(text);
                                                  }));
        }
    }
    ~ScreensHeld()
    {
        for (const QMetaObject::Connection &c : m_kept)
            QObject::disconnect(c);
    }
    ScreensHeld(const ScreensHeld &) = delete;
    ScreensHeld &operator=(const ScreensHeld &) = delete;

private:
    std::vector<QSignalBlocker> m_silenced;
    std::vector<QMetaObject::Connection> m_kept;
};

// The application's style, except that standard dialog buttons get no icon.
// Asking the style for the OK button's icon walks the icon themes, which is
// most of the cost of the first message; the box would drop the icon anyway.
class NoButtonIcons : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

ScreenFlow::ScreenFlow(QObject *parent) : QObject(parent) { announceScreensAsWindows(); }

ScreenFlow::~ScreenFlow() = default;

void ScreenFlow::start(StartUpWork *prepared)
{
    bringIntoBeing(calc::Screen::Form3, prepared);
    m_form3->open();
    // While the window manager frames the window.
    m_form3->prepareFirstPaint();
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

Screen *ScreenFlow::bringIntoBeing(calc::Screen which, StartUpWork *prepared)
{
    if (Screen *existing = screen(which))
        return existing;
    switch (which) {
    case calc::Screen::Form3:
        m_form3 = std::make_unique<Form3>(prepared);
        connect(button(m_form3.get(), "Command1"), &QPushButton::clicked, this,
                &ScreenFlow::closeResults);
        break;
    case calc::Screen::Form1: {
        m_form1 = std::make_unique<Form1>();
        Form1 *form = m_form1.get();
        connect(button(form, "Command1"), &QPushButton::clicked, this,
                [this, form] { calc::CalculateMainLine(form->state(), *this); });
        connect(button(form, "Command4"), &QPushButton::clicked, this,
                [this, form] { calc::CalculateSeparator(form->state(), *this); });
        connect(button(form, "Command3"), &QPushButton::clicked, this,
                [this, form] { calc::OpenScheme(form->state(), *this); });
        connect(button(form, "Command2"), &QPushButton::clicked, this, &ScreenFlow::endProgram);
        break;
    }
    case calc::Screen::Form2:
        m_form2 = std::make_unique<Form2>();
        connect(button(m_form2.get(), "Command1"), &QPushButton::clicked, this,
                &ScreenFlow::closeScheme);
        connect(button(m_form2.get(), "Command2"), &QPushButton::clicked, m_form2.get(),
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
    const ScreensHeld held{screen(calc::Screen::Form1), screen(calc::Screen::Form2),
                           screen(calc::Screen::Form3)};
    // Stands over the visible screen (the input screen for the section
    // messages, the results screen for a main-line fault) and holds every
    // window until it is dismissed.
    QWidget *over = m_form1.get();
    for (Screen *s : {screen(calc::Screen::Form1), screen(calc::Screen::Form3), screen(calc::Screen::Form2)})
        if (s && s->isVisible()) {
            over = s;
            break;
        }
    QMessageBox box(QMessageBox::NoIcon, qs(title), qs(text), QMessageBox::NoButton, over);
    // No icon at all, not even the one some styles put on the OK button: the
    // button row's style says buttons have none, so none is looked up. The
    // button itself keeps the application's style.
    if (!m_messageButtons)
        m_messageButtons = std::make_unique<NoButtonIcons>();
    auto *row = box.findChild<QDialogButtonBox *>();
    const bool styleGivesIcons =
        row && row->style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, row);
    if (row)
        row->setStyle(m_messageButtons.get());
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    if (styleGivesIcons) {
        // The OK button has always been as tall as it is with the style's
        // icon (which was taken off before the box was shown); any icon
        // gives a button that height.
        QPixmap blank(1, 1);
        blank.fill(Qt::transparent);
        ok->setIcon(QIcon(blank));
        const int height = ok->sizeHint().height();
        ok->setIcon(QIcon());
        ok->setMinimumHeight(height);
    }
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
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
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace ui
