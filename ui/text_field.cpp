#include "ui/text_field.h"

#include "ui/look.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <qdrawutil.h>

#include <limits>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ui {

namespace {
constexpr int kEdge = 2;

// The blocks a long text and its layout leave behind when they are freed stay
// with the process until the C library is asked to hand them back.
void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool isTyping(const QKeyEvent *event)
{
    const QString typed = event->text();
    return !typed.isEmpty() && typed.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
} // namespace

TextField::TextField(const QString &name, const QString &text, const QFont &font, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    // The text after the font: a field lays its text out on every change.
    setFont(font);
    setText(text);
    setAlignment(Qt::AlignCenter);
    setMaxLength(std::numeric_limits<int>::max());
    // The style's own frame is a flat line; the edge is drawn here instead,
    // and the text keeps clear of it.
    setFrame(false);
    setTextMargins(kEdge, kEdge, kEdge, kEdge);
    QPalette pal = palette();
    setClassicEdges(pal);
    setPalette(pal);
    m_wasLong = this->text().size() >= kLongText;
    connect(this, &QLineEdit::textChanged, this, &TextField::followLength);
}

TextField::~TextField()
{
    steadyCaret(false);
}

void TextField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true);
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly()) {
        bool done = false;
        if (event == QKeySequence::Paste) {
            done = pasteLong(QClipboard::Clipboard);
        } else if (event == QKeySequence::Undo) {
            if (!isUndoAvailable() && m_hasLongUndo) {
                undoLong();
                done = true;
            }
        } else if (hasSelectedText() && selectionLength() >= kLongText) {
            if (event == QKeySequence::Cut) {
                copy();
                done = replaceLong({});
            } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
                done = replaceLong({});
            } else if (isTyping(event)) {
                done = replaceLong(event->text());
            }
        }
        if (done) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the X11 selection at the place it pressed.
    if (event->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection()
        && QGuiApplication::clipboard()->text(QClipboard::Selection).size() >= kLongText) {
        deselect();
        if (pasteLong(QClipboard::Selection)) {
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1StringView("edit-paste")) {
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, [this] {
                if (!pasteLong(QClipboard::Clipboard))
                    paste();
            });
        } else if (action->objectName() == QLatin1StringView("edit-undo") && !isReadOnly()) {
            disconnect(action, &QAction::triggered, this, nullptr);
            action->setEnabled(isUndoAvailable() || m_hasLongUndo);
            connect(action, &QAction::triggered, this, [this] {
                if (isUndoAvailable())
                    undo();
                else if (m_hasLongUndo)
                    undoLong();
            });
        }
    }
    menu->popup(event->globalPos());
}

void TextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    steadyCaret(m_wasLong);
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    steadyCaret(false);
}

bool TextField::pasteLong(QClipboard::Mode mode)
{
    const QString clip = QGuiApplication::clipboard()->text(mode);
    if (clip.isEmpty() && !hasSelectedText())
        return true;   // nothing to paste, as the line edit has it
    return replaceLong(clip);
}

bool TextField::replaceLong(const QString &inserted)
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int removed = hasSelectedText() ? selectionLength() : 0;
    if (inserted.size() < kLongText && removed < kLongText)
        return false;
    const QString before = text();
    QString after;
    after.reserve(before.size() - removed + inserted.size());
    after.append(QStringView(before).left(start));
    after.append(inserted);
    after.append(QStringView(before).mid(start + removed));
    // One step: the line edit's own undo starts afresh from here, and Ctrl+Z
    // beyond it comes back to the text before the step.
    m_beforeLong = before;
    m_beforeLongCursor = cursorPosition();
    m_hasLongUndo = true;
    setText(after);
    setCursorPosition(start + int(inserted.size()));
    return true;
}

void TextField::undoLong()
{
    const QString before = std::exchange(m_beforeLong, QString());
    m_hasLongUndo = false;
    setText(before);
    setCursorPosition(m_beforeLongCursor);
}

void TextField::followLength()
{
    const bool isLong = text().size() >= kLongText;
    if (isLong == m_wasLong)
        return;
    m_wasLong = isLong;
    if (hasFocus())
        steadyCaret(isLong);
    if (!isLong)
        giveBackFreedMemory();
}

// Qt reads the blink period for the focused field only; while it is nil the
// caret stands, drawn. The desktop's period comes back when the field loses
// the focus or its text is short again.
void TextField::steadyCaret(bool steady)
{
    QStyleHints *hints = QGuiApplication::styleHints();
    if (steady && m_flashTime < 0) {
        m_flashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
    } else if (!steady && m_flashTime >= 0) {
        hints->setCursorFlashTime(std::exchange(m_flashTime, -1));
    }
}

} // namespace ui
