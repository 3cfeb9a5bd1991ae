#include "ui/form2.h"

#include "ui/graphic_button.h"
#include "ui/look.h"
#include "ui/picture_box.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>

namespace ui {

namespace {

constexpr Place kPlaces[] = {
    {"Picture1", 840, 120, 13455, 10455},
    {"Command1", 10560, 3720, 2535, 615},
    {"Command2", 10560, 4560, 2535, 615},
};

// In twips of the picture box's inner area; both seem to issue from the
// lower edge of "ДЫМОСОС".
struct LinePlace {
    const char *name;
    int x1, y1, x2, y2;
};
constexpr LinePlace kLine1{"Line1", 10680, 5040, 7200, 9240};   // to the exhauster
constexpr LinePlace kLine2{"Line2", 10440, 4920, 4680, 6360};   // to the column's foot

constexpr const char *kTabChain[] = {"Picture1", "Command1", "Command2"};

constexpr Spoken kSpoken[] = {
    {"Picture1", "План установки",
     "План газоотборной установки: цеха с печами, газоход к газоочистной колонне, "
     "выходной газоход через дымосос к дымовой трубе."},
};

const QSize kClientSize(twipsToPixels(13125), twipsToPixels(10440));

constexpr int kStartWidth = 4;
constexpr int kPressedWidth = 1;

QLine twips(const LinePlace &p) { return {p.x1, p.y1, p.x2, p.y2}; }

} // namespace

Form2::Form2()
    : Screen(QStringLiteral("Form2"), QStringLiteral("Основная схема"), colour::white,
             kClientSize,
             // A fixed frame: close box only, no minimize or maximize box.
             Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                 | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowIcon(QIcon(ownPixmap(QStringLiteral(":/logo.png"), "png")));

    auto *picture = new PictureBox(QStringLiteral("Picture1"), colour::white,
                                   ownPixmap(QStringLiteral(":/installation_plan.jpg"), "jpeg"), this);
    m_line1 = picture->addLine(QString::fromLatin1(kLine1.name), twips(kLine1), colour::red,
                               kStartWidth);
    m_line2 = picture->addLine(QString::fromLatin1(kLine2.name), twips(kLine2), colour::green,
                               kStartWidth);

    // The buttons stand inside the picture box's area, above it.
    const QFont font = serifFont(14.25, true);
    new GraphicButton(QStringLiteral("Command1"), QStringLiteral("Закрыть"), colour::red, font, this);
    m_exhauster = new GraphicButton(QStringLiteral("Command2"), QStringLiteral("ДЫМОСОС"),
                                    colour::red, font, this);

    applyPlaces(this, kPlaces);
    setTabChain(this, kTabChain);
    applySpoken(this, kSpoken);
    picture->setFocus();
}

void Form2::pressExhauster()
{
    m_line1->setBorderWidth(kPressedWidth);
    m_line2->setVisible(true);
    m_exhauster->setFaceColor(colour::green);
    m_exhauster->setEnabled(false);
}

void Form2::resetExhauster()
{
    m_exhauster->setEnabled(true);
    m_line1->setVisible(true);
    m_line2->setVisible(false);
    m_exhauster->setFaceColor(colour::red);
}

void Form2::changeEvent(QEvent *event)
{
    // A fixed frame: it opens maximized, and once restored it keeps its
    // design size. X11 has no frame that is maximized yet not resizable, so
    // the size is fixed only when the window leaves the maximized state.
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMaximized))
        setFixedSize(kClientSize);
    Screen::changeEvent(event);
}

void Form2::keyPressEvent(QKeyEvent *event)
{
    // "ДЫМОСОС" is the window's cancel button; click() does nothing while it is disabled.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_exhauster->click();
        return;
    }
    Screen::keyPressEvent(event);
}

} // namespace ui
