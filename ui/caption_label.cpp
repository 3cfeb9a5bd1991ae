#include "ui/caption_label.h"

namespace ui {

CaptionLabel::CaptionLabel(const QString &name, const QString &caption, const LabelLook &look,
                           QWidget *parent)
    : QLabel(parent)
{
    setObjectName(name);
    // Captions come from calculations and may hold any character; never rich text.
    setTextFormat(Qt::PlainText);
    setText(caption);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, look.back);
    pal.setColor(QPalette::WindowText, look.text);
    setPalette(pal);
    setFont(look.font);
    if (look.framed) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
        // QLabel indents a framed caption by half an "x" on its aligned
        // sides, which would push the text down from the top edge.
        setIndent(0);
    }
}

} // namespace ui
