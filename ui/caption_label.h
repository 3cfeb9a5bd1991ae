// A label as the screens draw them: an opaque box of fixed size whose
// caption is centred, laid out from the top, wrapped at blanks and cut off
// at the box's edges.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

namespace ui {

struct LabelLook {
    QColor back;
    QColor text;
    QFont font;
    bool framed = false;   // thin sunken frame
};

class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    CaptionLabel(const QString &name, const QString &caption, const LabelLook &look,
                 QWidget *parent);
};

} // namespace ui
