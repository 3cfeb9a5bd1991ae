// What the three screens share: places in twips, the fonts and the colours.
//
// Places are in twips as the design gives them; 15 twips are one logical
// pixel at 96 dpi, and Qt's high-DPI scaling carries other densities.
// Each screen keeps its places in one table, read once when it is built.
#pragma once

#include "ui/font_families.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPalette>
#include <QRect>

#include <span>

class QWidget;

namespace ui {

constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    // Round half away from zero; the design places are whole pixels anyway.
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

struct Place {
    const char *name;
    int left, top, width, height;   // twips

    QRect pixels() const
    {
        return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                twipsToPixels(height)};
    }
};

// A control's name and the text that it shows when the screen is built.
struct Caption {
    const char *name;
    const char *text;
};

// Moves every named direct child of the screen to its place and fixes its
// size there: nothing is laid out again when the window changes size.
void applyPlaces(QWidget *screen, std::span<const Place> places);

// Fixed focus order, closed into a ring by Qt's tab chain.
void setTabChain(QWidget *screen, std::span<const char *const> names);

// What a screen reader says of a control beyond what the screen shows: a
// name for a control without a caption of its own (fields, pictures), a
// description of what a value label or a picture shows. Labels and buttons
// get no name here, so that their current caption is what is read.
struct Spoken {
    const char *name;
    const char *accessibleName;   // null: none
    const char *description;      // null: none
};
void applySpoken(QWidget *screen, std::span<const Spoken> spoken);

// "Times New Roman" resolves through fontconfig to Liberation Serif, which
// has the same metrics and Cyrillic. Once settleSerifFamily() has run, the
// font names the family it settled on.
QFont serifFont(qreal points, bool bold, bool italic = false, bool underline = false);

// Where Times New Roman is missing, Qt finds its stand-in by sorting every
// installed font against it, and does so again for each style and script
// that a caption asks for: a few milliseconds of the first paint. This asks
// once which family the desktop draws for it (Times New Roman itself where
// it is installed) and names that family in the serif fonts of the screen's
// controls and of every serif font made afterwards; what is drawn stays the
// same. Call it once the font database is filled, before the screen's text
// is laid out.
void settleSerifFamily(QWidget *screen);

// The family of kSansFamily (ui/font_families.h).
QFont sansFont(qreal points, bool bold);
inline constexpr const char *kSerifFamily = "Times New Roman";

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
