/*
 * Turns table rows into child widgets of a screen and supplies the fonts, edge colours and
 * pictures they are drawn with. A screen builds its ControlLook values first, from the font and
 * picture functions here, then passes each row with its look to makeControl. Nothing here keeps
 * state between calls.
 */
#include "ui/look.h"

#include "ui/caption_label.h"
#include "ui/graphic_button.h"
#include "ui/picture_box.h"
#include "ui/text_field.h"

#include <QImageReader>
#include <QStringList>
#include <QWidget>

namespace ui {

QWidget *makeControl(QWidget *screen, const char *name, const Place &place, const char *text,
                     const ControlLook &look, const char *accessibleName, const char *description)
{
    // Object names are plain ASCII, while captions hold Cyrillic, which only the UTF-8 reading
    // keeps intact.
    const QString objectName = QString::fromLatin1(name);
    const QString caption = QString::fromUtf8(text);
    QWidget *made = nullptr;
    // Every kind needs a case, since made is dereferenced below. The screen becomes the parent and
    // so deletes the control. A picture box ignores the row's text.
    switch (look.kind) {
    case ControlLook::Label:
        made = new CaptionLabel(objectName, caption, {look.back, look.text, look.font, look.framed},
                                screen, look.tipWhenCut);
        break;
    case ControlLook::Field:
        made = new TextField(objectName, caption, look.font, screen);
        break;
    case ControlLook::Button:
        made = new GraphicButton(objectName, caption, look.back, look.font, screen, look.picture);
        break;
    case ControlLook::Picture:
        made = new PictureBox(objectName, look.back, look.picture, screen);
        break;
    }
    const QRect r = toRect(place.pixels());
    made->setFixedSize(r.size());
    made->move(r.topLeft());
    // Null leaves the accessible name unset.
    if (accessibleName)
        made->setAccessibleName(QString::fromUtf8(accessibleName));
    if (description)
        made->setAccessibleDescription(QString::fromUtf8(description));
    return made;
}

void setClassicEdges(QPalette &palette)
{
    // Without a colour group, setColor covers active, inactive and disabled alike, so a disabled
    // button keeps its edges.
    palette.setColor(QPalette::Light, QColor(255, 255, 255));
    palette.setColor(QPalette::Midlight, QColor(227, 227, 227));
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
}

namespace {

// A font of the first of these families that the system has, and should it
// have none, of the kind asked for.
QFont fontOf(std::span<const char *const> families, QFont::StyleHint kind)
{
    QStringList names;
    for (const char *family : families)
        names << QString::fromLatin1(family);
    // Needs at least one family: first() must not be called on an empty list.
    QFont font(names.first());
    font.setFamilies(names);
    // Consulted only when no listed family matches.
    font.setStyleHint(kind);
    return font;
}

} // namespace

QFont serifFont(qreal points, bool bold, bool italic, bool underline)
{
    QFont font = fontOf(drawnSerifFamilies(), QFont::Serif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QFont sansFont(qreal points, bool bold)
{
    QFont font = fontOf(drawnSansFamilies(), QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QImage ownPicture(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    // A failed read gives a null image, and through ownPixmap a null pixmap, which GraphicButton
    // treats as having no picture.
    return reader.read();
}

} // namespace ui
