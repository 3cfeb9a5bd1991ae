#include "ui/caption_label.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

constexpr QChar kBlank = u' ';

qsizetype skipBlanks(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at] == kBlank)
        ++at;
    return at;
}

qsizetype wordEnd(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at] != kBlank)
        ++at;
    return at;
}

void wrapParagraph(QStringView paragraph, const QFontMetrics &metrics, int width, CaptionLines &lines,
                   qsizetype maxLines)
{
    const auto advance = [&](qsizetype from, qsizetype to) {
        return metrics.horizontalAdvance(paragraph.sliced(from, to - from).toString());
    };
    // Blanks before the first word stay on the first line, as they do in Qt.
    qsizetype start = 0;
    do {
        if (lines.texts.size() == maxLines)
            return;
        const qsizetype firstEnd = wordEnd(paragraph, skipBlanks(paragraph, start));
        // The rest as one line, without the blanks after its last word.
        qsizetype restEnd = paragraph.size();
        while (restEnd > firstEnd && paragraph[restEnd - 1] == kBlank)
            --restEnd;
        qsizetype end = firstEnd;
        int lineWidth = -1;   // not measured yet
        // Most captions fit on one line and are measured once, whole. A rest
        // with more characters than the width has pixels cannot fit (the
        // banner is never measured whole); word by word it gives the same.
        if (restEnd - start <= width) {
            if (const int whole = advance(start, restEnd); whole <= width) {
                end = restEnd;
                lineWidth = whole;
            }
        }
        if (lineWidth < 0) {
            for (;;) {
                const qsizetype next = skipBlanks(paragraph, end);
                if (next == paragraph.size())
                    break;   // only blanks are left: they end the line unseen
                const qsizetype nextEnd = wordEnd(paragraph, next);
                const int nextWidth = advance(start, nextEnd);
                if (nextWidth > width)
                    break;
                end = nextEnd;
                lineWidth = nextWidth;
            }
            if (lineWidth < 0)
                lineWidth = advance(start, end);   // one word alone
        }
        lines.texts << paragraph.sliced(start, end - start).toString();
        lines.widths << lineWidth;
        start = skipBlanks(paragraph, end);
    } while (start < paragraph.size());
}

} // namespace

CaptionLines measureLines(const QString &text, const QFontMetrics &metrics, int width,
                          qsizetype maxLines)
{
    CaptionLines lines;
    const QStringView all(text);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = all.indexOf(u'\n', start);
        wrapParagraph(all.sliced(start, (end < 0 ? all.size() : end) - start), metrics, width, lines,
                      maxLines);
        if (end < 0 || lines.texts.size() == maxLines)
            return lines;
        start = end + 1;
    }
}

int linesHeight(qsizetype lines, const QFontMetrics &metrics)
{
    return lines > 0 ? int(lines) * metrics.lineSpacing() - metrics.leading() : 0;
}

void drawCentredLines(QPainter &painter, const QRect &area, const CaptionLines &lines)
{
    const QFontMetrics metrics = painter.fontMetrics();
    int top = area.top();
    for (qsizetype i = 0; i < lines.texts.size(); ++i) {
        if (top > area.bottom())
            break;   // cut off at the bottom edge
        const int left = area.left() + (area.width() - lines.widths[i]) / 2;
        painter.drawText(QPoint(left, top + metrics.ascent()), lines.texts[i]);
        top += metrics.lineSpacing();
    }
}

CaptionLabel::CaptionLabel(const QString &name, const QString &caption, const LabelLook &look,
                           QWidget *parent, bool tipWhenCut)
    : QLabel(parent), m_tipWhenCut(tipWhenCut)
{
    setObjectName(name);
    // Captions come from calculations and may hold any character; never rich text.
    setTextFormat(Qt::PlainText);
    setText(caption);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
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
    }
}

const CaptionLines &CaptionLayout::lines(const QString &text, const QFontMetrics &metrics, int width,
                                         qsizetype maxLines)
{
    if (m_width != width || m_maxLines != maxLines || m_text != text) {
        m_lines = measureLines(text, metrics, width, maxLines);
        m_text = text;
        m_width = width;
        m_maxLines = maxLines;
    }
    return m_lines;
}

const CaptionLines &CaptionLabel::laidOut() const
{
    const QRect area = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    // The lines whose tops lie inside the box are drawn; one more says
    // whether anything lies below.
    const qsizetype drawn = area.height() > 0 ? (area.height() - 1) / metrics.lineSpacing() + 1 : 0;
    return m_layout.lines(text(), metrics, area.width(), drawn + 1);
}

bool CaptionLabel::isCut() const
{
    const CaptionLines &lines = laidOut();
    const QRect area = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    // Descenders of a last line may touch the bottom edge, as the design's
    // one-line boxes have them; a line whose letters do not reach above it
    // counts as cut off.
    const int lastBaseline = int(lines.texts.size() - 1) * metrics.lineSpacing() + metrics.ascent();
    return lastBaseline > area.height()
           || std::any_of(lines.widths.cbegin(), lines.widths.cend(),
                          [&](int lineWidth) { return lineWidth > area.width(); });
}

int CaptionLabel::heightForWidth(int width) const
{
    const int frame = 2 * frameWidth();
    return linesHeight(wrapAtBlanks(text(), fontMetrics(), width - frame).size(), fontMetrics())
           + frame;
}

void CaptionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    // Cut at the box's sides and bottom, inside its frame.
    painter.setClipRect(area);
    painter.setPen(palette().color(foregroundRole()));
    drawCentredLines(painter, area, laidOut());
}

void CaptionLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_layout.forget();
    QLabel::changeEvent(event);
}

bool CaptionLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (m_tipWhenCut && isCut()) {
            // Shown as plain text whatever characters the caption holds.
            const QString tip = Qt::mightBeRichText(text())
                                    ? u"<qt>"_s + text().toHtmlEscaped() + u"</qt>"_s
                                    : text();
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, this, rect());
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QLabel::event(event);
}

} // namespace ui
