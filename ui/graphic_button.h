// A push button of the graphical style: the face filled with its own
// colour, an optional picture centred above the caption, and the caption
// greyed while the button is disabled. Never a default button: Enter
// presses it only while it has the focus.
#pragma once

#include "ui/caption_label.h"

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

namespace ui {

class GraphicButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QColor faceColor READ faceColor WRITE setFaceColor)
public:
    GraphicButton(const QString &name, const QString &caption, const QColor &face,
                  const QFont &font, QWidget *parent, const QPixmap &picture = {});

    QColor faceColor() const { return m_face; }
    void setFaceColor(const QColor &face);

    const QPixmap &picture() const { return m_picture; }
    // Where the picture and the caption are drawn inside the button.
    QRect pictureRect() const;
    QRect captionRect() const;
    // The caption's lines, broken at blanks as labels break theirs.
    const QStringList &captionLines() const { return laidOut().texts; }
    // Lays the caption out for the button as it now is, if it is not laid
    // out already: the first paint then only draws.
    void layOutCaption() const { laidOut(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Inside the bevel, with a pixel's air on each side.
    QRect contentRect() const;
    const CaptionLines &laidOut() const;

    QColor m_face;
    QPixmap m_picture;
    mutable CaptionLayout m_layout;
};

} // namespace ui
