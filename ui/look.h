// What the three screens share: the controls made from their tables, the
// fonts and the colours. Each screen keeps its controls in one table
// (ui/control_table.h), read once when it is built.
#pragma once

#include "ui/control_table.h"
#include "ui/font_families.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPalette>
#include <QRect>

class QWidget;

namespace ui {

inline QRect toRect(const PixelRect &r) { return {r.left, r.top, r.width, r.height}; }

// How a control looks and of which kind it is.
struct ControlLook {
    enum Kind { Label, Field, Button, Picture } kind = Label;
    QColor back{};            // a button's face
    QColor text{};            // labels only
    QFont font{};
    bool framed = false;      // labels: a thin sunken frame
    QPixmap picture{};        // buttons and picture boxes
    bool tipWhenCut = true;   // labels: a caption that does not fit shows whole as a tooltip
};

// Makes the control of a row on the screen, at its place and of a fixed
// size there: nothing is laid out again when the window changes size.
QWidget *makeControl(QWidget *screen, const char *name, const Place &place, const char *text,
                     const ControlLook &look, const char *accessibleName, const char *description);
template <class Look>
QWidget *makeControl(QWidget *screen, const ControlRow<Look> &row, const ControlLook &look)
{
    return makeControl(screen, row.name, row.place, row.text, look, row.accessibleName,
                       row.description);
}

// The design's Times New Roman and MS Sans Serif, in the families this
// system draws them in (ui/font_families.h). Should a family be missing all
// the same, the font asks for one of its own kind, never an unrelated one.
QFont serifFont(qreal points, bool bold, bool italic = false, bool underline = false);
QFont sansFont(qreal points, bool bold);

// The colours of classic 3-D edges (sunken fields and picture boxes, raised
// buttons): white light, light grey midlight, grey dark, black shadow.
void setClassicEdges(QPalette &palette);

namespace colour {
inline const QColor lightGreen{192, 255, 192};
inline const QColor lightYellow{255, 255, 128};
inline const QColor lightCyan{128, 255, 255};
inline const QColor cyan{0, 255, 255};
inline const QColor yellow{255, 255, 0};
inline const QColor red{255, 0, 0};
inline const QColor green{0, 255, 0};
inline const QColor blue{0, 0, 255};
inline const QColor white{255, 255, 255};
inline const QColor black{0, 0, 0};
} // namespace colour

// One of the program's own pictures, read in the format it is known to
// have ("png", "jpeg"). Left to guess, Qt loads every image plug-in on the
// system to ask each whether it reads the file: milliseconds on the press
// that first opens a screen with a PNG, and libraries kept for good.
QImage ownPicture(const QString &path, const char *format);
inline QPixmap ownPixmap(const QString &path, const char *format)
{
    return QPixmap::fromImage(ownPicture(path, format));
}

} // namespace ui
