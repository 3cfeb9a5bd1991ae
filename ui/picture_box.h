// A picture box: a sunken box that shows an image at its own size from the
// top-left corner of its inner area, and straight lines drawn over it.
#pragma once

#include <QColor>
#include <QFrame>
#include <QLine>
#include <QPixmap>

#include <vector>

namespace ui {

// A line of a picture box. Its end points are in twips from the box's inner
// top-left corner, its width in pixels.
class PictureLine : public QObject {
    Q_OBJECT
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)
    Q_PROPERTY(QColor borderColor READ borderColor)
public:
    PictureLine(const QString &name, QLine twips, const QColor &colour, int width,
                QObject *parent);

    // End points in pixels of the box's inner area.
    QLine pixels() const;
    QColor borderColor() const { return m_colour; }
    int borderWidth() const { return m_width; }
    void setBorderWidth(int width);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

signals:
    void changed();

private:
    QLine m_twips;
    QColor m_colour;
    int m_width;
    bool m_visible = true;
};

class PictureBox : public QFrame {
    Q_OBJECT
public:
    PictureBox(const QString &name, const QColor &back, const QPixmap &picture, QWidget *parent);

    PictureLine *addLine(const QString &name, QLine twips, const QColor &colour, int width);
    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    std::vector<PictureLine *> m_lines;
};

} // namespace ui
