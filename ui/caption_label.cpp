#include "ui/caption_label.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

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

void wrapParagraph(QStringView paragraph, const QFontMetrics &metrics, int width, QStringList &lines,
                   qsizetype maxLines)
{
    // Blanks before the first word stay on the first line, as they do in Qt.
    qsizetype start = 0;
    do {
        if (lines.size() == maxLines)
            return;
        qsizetype end = wordEnd(paragraph, skipBlanks(paragraph, start));
        for (;;) {
            const qsizetype next = skipBlanks(paragraph, end);
            if (next == paragraph.size())
                break;   // only blanks are left: they end the line unseen
            const qsizetype nextEnd = wordEnd(paragraph, next);
            if (metrics.horizontalAdvance(paragraph.sliced(start, nextEnd - start).toString()) > width)
                break;
            end = nextEnd;
        }
        lines << paragraph.sliced(start, end - start).toString();
        start = skipBlanks(paragraph, end);
    } while (start < paragraph.size());
}

} // namespace

QStringList wrapAtBlanks(const QString &text, const QFontMetrics &metrics, int width,
                         qsizetype maxLines)
{
    QStringList lines;
    const QStringView all(text);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = all.indexOf(u'\n', start);
        wrapParagraph(all.sliced(start, (end < 0 ? all.size() : end) - start), metrics, width, lines,
                      maxLines);
        if (end < 0 || lines.size() == maxLines)
            return lines;
        start = end + 1;
    }
}

int linesHeight(qsizetype lines, const QFontMetrics &metrics)
{
    return lines > 0 ? int(lines) * metrics.lineSpacing() - metrics.leading() : 0;
}

void drawCentredLines(QPainter &painter, const QRect &area, const QStringList &lines)
{
    const QFontMetrics metrics = painter.fontMetrics();
    int top = area.top();
    for (const QString &line : lines) {
        if (top > area.bottom())
            break;   // cut off at the bottom edge
        const int left = area.left() + (area.width() - metrics.horizontalAdvance(line)) / 2;
        painter.drawText(QPoint(left, top + metrics.ascent()), line);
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

void CaptionLabel::layOut() const
{
    const QRect area = contentsRect();
    if (m_laidWidth == area.width() && m_laidText == text())
        return;
    const QFontMetrics metrics = fontMetrics();
    m_laidText = text();
    m_laidWidth = area.width();
    // The lines whose tops lie inside the box are drawn; one more says
    // whether anything lies below.
    const qsizetype drawn = area.height() > 0 ? (area.height() - 1) / metrics.lineSpacing() + 1 : 0;
    m_lines = wrapAtBlanks(m_laidText, metrics, m_laidWidth, drawn + 1);
    // Descenders of a last line may touch the bottom edge, as the design's
    // one-line boxes have them; a line whose letters do not reach above it
    // counts as cut off.
    const int lastBaseline = int(m_lines.size() - 1) * metrics.lineSpacing() + metrics.ascent();
    m_cut = lastBaseline > area.height()
            || std::any_of(m_lines.cbegin(), m_lines.cend(), [&](const QString &line) {
                   return metrics.horizontalAdvance(line) > m_laidWidth;
               });
}

const QStringList &CaptionLabel::lines() const
{
    layOut();
    return m_lines;
}

bool CaptionLabel::isCut() const
{
    layOut();
    return m_cut;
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
    drawCentredLines(painter, area, lines());
}

void CaptionLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_laidWidth = -1;
    QLabel::changeEvent(event);
}

bool CaptionLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (m_tipWhenCut && isCut()) {
            // Shown as plain text whatever characters the caption holds.
            const QString tip = Qt::mightBeRichText(text())
                                    ? u"<qt>"_qs + text().toHtmlEscaped() + u"</qt>"_qs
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
