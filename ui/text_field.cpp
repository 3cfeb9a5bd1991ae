#include "ui/text_field.h"

#include "ui/look.h"

#include <QPainter>
#include <qdrawutil.h>

#include <limits>

namespace ui {

namespace {
constexpr int kEdge = 2;
} // namespace

TextField::TextField(const QString &name, const QString &text, const QFont &font, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    // The text after the font: a field lays its text out on every change.
    setFont(font);
    setText(text);
    setAlignment(Qt::AlignCenter);
    setMaxLength(std::numeric_limits<int>::max());
    // The style's own frame is a flat line; the edge is drawn here instead,
    // and the text keeps clear of it.
    setFrame(false);
    setTextMargins(kEdge, kEdge, kEdge, kEdge);
    QPalette pal = palette();
    setClassicEdges(pal);
    setPalette(pal);
}

void TextField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true);
}

} // namespace ui
