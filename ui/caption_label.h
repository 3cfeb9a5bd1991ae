// A label as the screens draw them: an opaque box of fixed size whose
// caption is centred, laid out from the top, wrapped at blanks and cut off
// at the box's edges.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QStringList>

class QFontMetrics;
class QPainter;

namespace ui {

// A caption's lines with the advance of each, so that a paint centres them
// without measuring them again: shaping text is the dearest part of
// drawing a label.
struct CaptionLines {
    QStringList texts;
    QList<int> widths;
};

// Breaks a caption into lines at blanks only, so that a number is never
// split ("2,99039775127182E+19" stays whole): each line takes as many words
// as fit in `width`, a word wider than that stands alone on its line, and
// the blanks at a break are dropped. A line feed always breaks. With
// `maxLines`, only the first lines are made: the same lines as the whole
// text gives, read no further than they need.
CaptionLines measureLines(const QString &text, const QFontMetrics &metrics, int width,
                          qsizetype maxLines = -1);
inline QStringList wrapAtBlanks(const QString &text, const QFontMetrics &metrics, int width,
                                qsizetype maxLines = -1)
{
    return measureLines(text, metrics, width, maxLines).texts;
}

// Height of n lines as Qt lays them out: line spacing between, no leading
// after the last.
int linesHeight(qsizetype lines, const QFontMetrics &metrics);

// Draws lines from the top of `area`, each centred on it: a line wider than
// the area overflows equally on both sides (the caller clips).
void drawCentredLines(QPainter &painter, const QRect &area, const CaptionLines &lines);

// A caption's lines as a control last laid them out, kept until the text,
// the width, the number of lines asked for or the font changes: shaping
// text is the dearest part of drawing a caption.
class CaptionLayout {
public:
    const CaptionLines &lines(const QString &text, const QFontMetrics &metrics, int width,
                              qsizetype maxLines = -1);
    // The control's font changed.
    void forget() { m_width = -1; }

private:
    CaptionLines m_lines;
    QString m_text;
    int m_width = -1;   // -1: nothing laid out
    qsizetype m_maxLines = -1;
};

struct LabelLook {
    QColor back;
    QColor text;
    QFont font;
    bool framed = false;   // thin sunken frame
};

class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    // A label whose caption does not fit shows it whole as a tooltip,
    // unless `tipWhenCut` is false (a caption that grows without limit).
    CaptionLabel(const QString &name, const QString &caption, const LabelLook &look,
                 QWidget *parent, bool tipWhenCut = true);

    // Lays the caption out for the box as it now is, if it is not laid out
    // already: the first paint then only draws.
    void layOutCaption() const { laidOut(); }
    // The caption's lines as they are drawn, from the top down to the first
    // one that lies wholly below the box's bottom edge (the rest is never
    // laid out: the banner grows without limit), and whether any of the
    // caption is cut off: a line wider than the box, or a line below its
    // bottom edge.
    const QStringList &lines() const { return laidOut().texts; }
    bool isCut() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    const CaptionLines &laidOut() const;

    bool m_tipWhenCut;
    mutable CaptionLayout m_layout;
};

} // namespace ui
