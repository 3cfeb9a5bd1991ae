#include "ui/form2.h"

#include "ui/form2_controls.h"
#include "ui/graphic_button.h"
#include "ui/look.h"
#include "ui/picture_box.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>

#include <iterator>

namespace ui {

namespace {

using form2::Look;
using form2::LineRow;

constexpr const char *kTabChain[] = {"Picture1", "Command1", "Command2"};

const QSize kClientSize(twipsToPixels(13125), twipsToPixels(10440));

constexpr int kStartWidth = 4;
constexpr int kPressedWidth = 1;

QLine twips(const LineRow &p) { return {p.x1, p.y1, p.x2, p.y2}; }

} // namespace

Form2::Form2()
    : Screen(QStringLiteral("Form2"), QStringLiteral("Основная схема"), colour::white,
             kClientSize,
             // A fixed frame: close box only, no minimize or maximize box.
             Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                 | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowIcon(QIcon(ownPixmap(QStringLiteral(":/logo.png"), "png")));

    // In the order of form2::Look.
    const ControlLook looks[] = {
        {ControlLook::Picture, colour::white, {}, {}, false,
         ownPixmap(QStringLiteral(":/installation_plan.jpg"), "jpeg")},
        {ControlLook::Button, colour::red, {}, serifFont(14.25, true)},
    };
    static_assert(std::size(looks) == std::size_t(Look::Button) + 1);
    for (const auto &row : form2::kControls)
        makeControl(this, row, looks[std::size_t(row.look)]);

    auto *picture = control<PictureBox>("Picture1");
    m_line1 = picture->addLine(QString::fromLatin1(form2::kLine1.name), twips(form2::kLine1),
                               colour::red, kStartWidth);
    m_line2 = picture->addLine(QString::fromLatin1(form2::kLine2.name), twips(form2::kLine2),
                               colour::green, kStartWidth);
    m_exhauster = control<GraphicButton>("Command2");

    setTabChain(kTabChain);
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
