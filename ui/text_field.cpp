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

#include <algorithm>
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

// The keys that type, as Qt's line edit tells them: formatting marks always,
// otherwise printable text not held with Ctrl (AltGr is Ctrl+Alt).
bool isTyping(const QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.isEmpty())
        return false;
    const QChar c = typed.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && typed.size() > 1 && typed.at(1).isLowSurrogate());
}

// Whether Qt wired the entry to that slot of the field (Qt 6.4 by name,
// later Qt by member), or to any slot of `helper`; the wire is taken off, for
// the field's own.
template <class Slot>
bool wiredTo(QAction *action, QLineEdit *edit, Slot slot, const char *named)
{
    return QObject::disconnect(action, &QAction::triggered, edit, slot)
        || QObject::disconnect(action, SIGNAL(triggered()), edit, named);
}

bool wiredTo(QAction *action, QObject *helper)
{
    return QObject::disconnect(action, &QAction::triggered, helper, nullptr)
        || QObject::disconnect(action, SIGNAL(triggered()), helper, nullptr);
}

// Whether this Qt's line edit takes a selection whole on the keys that delete
// a word (later Qt does; Qt 6.4 moves the caret's end of it by a word first).
// Asked once of a bare line edit, with the key its bindings give.
bool wordKeysTakeSelection()
{
    static const bool whole = [] {
        QLineEdit probe(QStringLiteral("ab cd"));
        probe.selectAll();
        const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::DeleteStartOfWord);
        if (keys.isEmpty())
            return false;
        const QKeyCombination key = keys.first()[0];
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        QCoreApplication::sendEvent(&probe, &press);
        return probe.text().isEmpty();
    }();
    return whole;
}

bool isLong(qsizetype n)
{
    return n >= TextField::kLongText;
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
    m_wasLong = isLong(this->text().size());
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_quiet)
            ++m_quietChanges;
        else
            textChangedElsewhere();
        followLength();
    });
    // Moving the caret or selecting ends a step, as in Qt's own history.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (!m_quiet)
            m_separate = true;
    });
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (!m_quiet && hasSelectedText())
            m_separate = true;
    });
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
    if (isReadOnly() || !editByKey(event))
        QLineEdit::keyPressEvent(event);
}

// Qt starts the caret's blink afresh when a key comes up, and draws the whole
// line again for it; a long text's caret stands, drawn already.
void TextField::keyReleaseEvent(QKeyEvent *event)
{
    if (m_flashTime < 0)
        QLineEdit::keyReleaseEvent(event);
}

// Every key that changes the text, in the order Qt's line edit tries them,
// taken here so that the history sees it; the rest goes to Qt.
bool TextField::editByKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return)
        return false;
    if (event == QKeySequence::Undo) {
        undoStep();
    } else if (event == QKeySequence::Redo) {
        redoStep();
    } else if (event == QKeySequence::SelectAll || event == QKeySequence::Copy) {
        return false;
    } else if (event == QKeySequence::Paste) {
        const bool selection = QGuiApplication::clipboard()->supportsSelection()
            && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
            && event->key() == Qt::Key_Insert;
        pasteText(QGuiApplication::clipboard()->text(selection ? QClipboard::Selection
                                                               : QClipboard::Clipboard));
    } else if (event == QKeySequence::Cut) {
        cutSelection();
    } else if (event == QKeySequence::DeleteEndOfLine || event == QKeySequence::DeleteCompleteLine) {
        const int from = event == QKeySequence::DeleteEndOfLine ? cursorPosition() : 0;
        ++m_quiet;   // Qt selects here without ending a step
        setSelection(from, int(text().size()));
        --m_quiet;
        copy();
        deleteForward();
    } else if (event == QKeySequence::Delete) {
        deleteForward();
    } else if (event == QKeySequence::DeleteEndOfWord) {
        const bool whole = wordKeysTakeSelection();
        if (!whole || !hasSelectedText())
            cursorWordForward(true);
        if (!whole || hasSelectedText())
            deleteForward();
    } else if (event == QKeySequence::DeleteStartOfWord) {
        if (!wordKeysTakeSelection() || !hasSelectedText())
            cursorWordBackward(true);
        if (hasSelectedText())
            deleteForward();
    } else if (event->key() == Qt::Key_Backspace && (event->modifiers() & Qt::ControlModifier)) {
        cursorWordBackward(true);
        deleteForward();
    } else if (event->key() == Qt::Key_Backspace) {
        backspace();
    } else if (isTyping(event)) {
        insertText(event->text());
        event->accept();
        return true;
    } else {
        return false;
    }
    afterKey();
    event->accept();
    return true;
}

// What Qt does after a key it knows: the selection, if any, becomes the X11
// selection.
void TextField::afterKey()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && hasSelectedText())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void TextField::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the X11 selection where it pressed.
    if (event->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// Qt's own menu, its entries known by the slot each is wired to. The
// clipboard is read once, before Qt's menu asks it, so that an owner that
// answers a single request still pastes.
void TextField::contextMenuEvent(QContextMenuEvent *event)
{
    const QString clip = isReadOnly() ? QString() : QGuiApplication::clipboard()->text();
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!isReadOnly()) {
        QList<QObject *> helpers;   // the line edit's own text control among them
        for (QObject *child : children())
            if (!child->isWidgetType())
                helpers.append(child);
        for (QAction *action : menu->actions()) {
            if (wiredTo(action, this, &QLineEdit::undo, SLOT(undo()))) {
                connect(action, &QAction::triggered, this, &TextField::undoStep);
                action->setEnabled(m_done > 0);
            } else if (wiredTo(action, this, &QLineEdit::redo, SLOT(redo()))) {
                connect(action, &QAction::triggered, this, &TextField::redoStep);
                action->setEnabled(m_done < m_records.size());
            } else if (wiredTo(action, this, &QLineEdit::cut, SLOT(cut()))) {
                connect(action, &QAction::triggered, this, &TextField::cutSelection);
            } else if (wiredTo(action, this, &QLineEdit::paste, SLOT(paste()))) {
                connect(action, &QAction::triggered, this, [this, clip] { pasteText(clip); });
                action->setEnabled(!clip.isEmpty());
            } else if (std::any_of(helpers.begin(), helpers.end(), [action](QObject *helper) {
                           return wiredTo(action, helper);
                       })) {
                connect(action, &QAction::triggered, this, &TextField::deleteSelection);
            }
        }
    }
    menu->popup(event->globalPos());
}

void TextField::dropEvent(QDropEvent *event)
{
    // Qt moves the caret to the drop first, which ends a step.
    m_separate = true;
    foreignEdit([&] { QLineEdit::dropEvent(event); });
}

void TextField::inputMethodEvent(QInputMethodEvent *event)
{
    foreignEdit([&] { QLineEdit::inputMethodEvent(event); });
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

TextField::Caret TextField::caret() const
{
    if (!hasSelectedText())
        return {cursorPosition(), 0, 0};
    return {cursorPosition(), selectionStart(), selectionEnd()};
}

// Qt's undo: back over runs of one kind, and on until a caret move or a
// change of kind that its order calls a new step.
void TextField::undoStep()
{
    if (m_done == 0)
        return;
    QString t = text();
    Caret at = {cursorPosition(), 0, 0};
    while (m_done > 0) {
        const Record &r = m_records[--m_done];
        const int n = int(r.chars.size());
        switch (r.kind) {
        case Kind::Separator:
            continue;
        case Kind::Insert:
            t.remove(r.pos, n);
            at.cursor = r.pos;
            break;
        case Kind::SetSelection:
            at = {r.pos, r.selStart, r.selEnd};
            break;
        case Kind::Remove:
        case Kind::RemoveSelection:
            t.insert(r.pos, r.chars);
            at.cursor = r.pos + n;
            break;
        case Kind::Delete:
            t.insert(r.pos, r.chars);
            at.cursor = r.pos;
            break;
        case Kind::DeleteSelection:
            t.insert(r.pos, r.chars);
            at.cursor = r.pos + n - 1;
            break;
        }
        if (m_done > 0) {
            const Kind next = m_records[m_done - 1].kind;
            if (next != r.kind && next < Kind::RemoveSelection
                && (r.kind < Kind::RemoveSelection || next == Kind::Separator))
                break;
        }
    }
    showState(t, at);
}

// Qt's redo: forward to the next step, a separator's caret included.
void TextField::redoStep()
{
    if (m_done == m_records.size())
        return;
    QString t = text();
    Caret at = {cursorPosition(), 0, 0};
    while (m_done < m_records.size()) {
        const Record &r = m_records[m_done++];
        switch (r.kind) {
        case Kind::Insert:
            t.insert(r.pos, r.chars);
            at.cursor = r.pos + int(r.chars.size());
            break;
        case Kind::Separator:
        case Kind::SetSelection:
            at = {r.pos, r.selStart, r.selEnd};
            break;
        default:
            // Qt leaves no selection here (a selection it marks from -1 to 1
            // after a single character removed from a selection's start is
            // not one the field can show).
            t.remove(r.pos, r.chars.size());
            at = {r.pos, 0, 0};
            break;
        }
        if (m_done < m_records.size()) {
            const Kind next = m_records[m_done].kind;
            if (next != r.kind && r.kind < Kind::RemoveSelection && next != Kind::Separator
                && (next < Kind::RemoveSelection || r.kind == Kind::Separator))
                break;
        }
    }
    showState(t, at);
}

// Qt's paste: a step of its own, and nothing at all from an empty clipboard
// with nothing selected.
void TextField::pasteText(const QString &clip)
{
    if (clip.isEmpty() && !hasSelectedText())
        return;
    m_separate = true;
    insertText(clip);
    m_separate = true;
}

void TextField::insertText(const QString &inserted)
{
    const QString before = text();
    Caret at = caret();
    const int start = at.hasSelection() ? at.selStart : at.cursor;
    const int removed = at.selEnd - at.selStart;
    recordSelectionRemoved(at, before);
    // Qt has moved its caret past the first character when it records it.
    if (!inserted.isEmpty())
        addRecord({Kind::Insert, at.cursor, inserted}, {at.cursor + 1, 0, 0});
    if (isLong(inserted.size()) || isLong(removed))
        replaceRange(start, removed, inserted);
    else
        editByQt([&] { insert(inserted); });
}

void TextField::removeSelection()
{
    Caret at = caret();
    if (!at.hasSelection())
        return;
    const int start = at.selStart;
    const int removed = at.selEnd - at.selStart;
    recordSelectionRemoved(at, text());
    if (isLong(removed))
        replaceRange(start, removed, {});
    else
        editByQt([&] { del(); });
}

// Delete: the selection, or the character (all of a cluster) after the caret.
void TextField::deleteForward()
{
    if (hasSelectedText()) {
        removeSelection();
        return;
    }
    const QString before = text();
    const int c = cursorPosition();
    editByQt([&] { del(); });
    const int n = int(before.size() - text().size());
    if (n > 0)
        addRecord({Kind::Delete, c, before.mid(c, n)}, {c, 0, 0});
}

// Backspace: the selection, or the character (both halves of a surrogate
// pair) before the caret.
void TextField::backspace()
{
    if (hasSelectedText()) {
        removeSelection();
        return;
    }
    const QString before = text();
    const int c = cursorPosition();
    editByQt([&] { QLineEdit::backspace(); });
    const int n = int(before.size() - text().size());
    if (n > 0)
        addRecord({Kind::Remove, c - n, before.mid(c - n, n)}, {c - 1, 0, 0});
}

void TextField::cutSelection()
{
    if (!hasSelectedText())
        return;
    copy();
    removeSelection();
}

// The menu's Delete: the selection goes, and the step ends.
void TextField::deleteSelection()
{
    if (!hasSelectedText())
        return;
    removeSelection();
    m_separate = true;
}

// A change Qt makes while the field has recorded it already. A text set from
// outside meanwhile (the screens put a field back while a message is open)
// starts the history afresh, as it does at any other time.
template <class Edit> void TextField::editByQt(Edit edit)
{
    ++m_quiet;
    m_quietChanges = 0;
    edit();
    --m_quiet;
    if (m_quietChanges > 1)
        dropRecords(0);
}

// A change that only Qt knows how to make (a drop, an input method): the
// history records it as Qt does, the selection (or the stretch the text
// before and after tell) out and then the new text in at the caret.
template <class Edit> void TextField::foreignEdit(Edit edit)
{
    const QString before = text();
    const Caret was = caret();
    editByQt(edit);
    const QString after = text();
    if (m_quietChanges == 0 || after == before)
        return;
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    // Where the change could have been at the caret or over the selection, it was.
    qsizetype start = head;
    qsizetype removed = 0;
    const qsizetype grown = after.size() - before.size();
    if (was.hasSelection() && was.selStart <= head && before.size() - was.selEnd <= tail
        && was.selStart + (before.size() - was.selEnd) <= after.size()) {
        start = was.selStart;
        removed = was.selEnd - was.selStart;
    } else if (grown > 0 && was.cursor <= head && before.size() - was.cursor <= tail) {
        start = was.cursor;
    } else {
        tail = std::min(tail, shorter - head);
        removed = before.size() - head - tail;
    }
    Caret at = was.hasSelection() && removed == was.selEnd - was.selStart && start == was.selStart
        ? was
        : Caret{int(start + removed), int(start), int(start + removed)};
    recordSelectionRemoved(at, before);
    const QString inserted = after.mid(start, after.size() - (before.size() - removed));
    if (!inserted.isEmpty())
        addRecord({Kind::Insert, int(start), inserted}, {int(start) + 1, 0, 0});
}

// Qt's removal of a selection: a step of its own that puts the selection
// back on undo. With the caret inside the selection (at its start, after
// Shift+Home) Qt records it as two runs that leave the caret where it was.
void TextField::recordSelectionRemoved(Caret &at, const QString &before)
{
    if (!at.hasSelection())
        return;
    m_separate = true;
    addRecord({Kind::SetSelection, at.cursor, {}, at.selStart, at.selEnd}, at);
    const int s0 = at.selStart;
    const int s1 = at.selEnd;
    const int c = at.cursor;
    if (s0 <= c && c < s1) {
        addRecord({Kind::DeleteSelection, s0, before.mid(s0, c - s0 + 1), -1, 1}, at);
        if (s1 - 1 > c)
            addRecord({Kind::DeleteSelection, s0, before.mid(c + 1, s1 - c - 1), -1, -1}, at);
    } else {
        addRecord({Kind::RemoveSelection, s0, before.mid(s0, s1 - s0), -1, -1}, at);
    }
    at = {s0, 0, 0};
}

// Qt's addCommand: the steps undone are gone, and a pending caret move is
// recorded first. A record that carries on the run before it joins it.
void TextField::addRecord(Record record, const Caret &at)
{
    dropRecords(m_done);
    if (m_separate && m_done > 0 && m_records.back().kind != Kind::Separator)
        m_records.push_back({Kind::Separator, at.cursor, {}, at.selStart, at.selEnd});
    m_separate = false;
    if (!m_records.empty() && m_records.back().kind == record.kind) {
        Record &last = m_records.back();
        const int n = int(record.chars.size());
        switch (record.kind) {
        case Kind::Insert:
            if (record.pos == last.pos + last.chars.size()) {
                last.chars.append(record.chars);
                m_done = m_records.size();
                return;
            }
            break;
        case Kind::Delete:
            if (record.pos == last.pos) {
                last.chars.append(record.chars);
                m_done = m_records.size();
                return;
            }
            break;
        case Kind::Remove:
        case Kind::RemoveSelection:
        case Kind::DeleteSelection:
            if (record.pos + n == last.pos && record.selEnd == last.selEnd) {
                last.chars.prepend(record.chars);
                last.pos = record.pos;
                m_done = m_records.size();
                return;
            }
            break;
        default:
            break;
        }
    }
    m_records.push_back(std::move(record));
    m_done = m_records.size();
}

// Forgets the records from `from` on; a long text they alone held goes back
// to the system.
void TextField::dropRecords(std::size_t from)
{
    if (from >= m_records.size())
        return;
    qsizetype dropped = 0;
    for (std::size_t i = from; i < m_records.size(); ++i)
        dropped += m_records[i].chars.size();
    m_records.erase(m_records.begin() + std::ptrdiff_t(from), m_records.end());
    m_done = std::min(m_done, from);
    if (from == 0)
        m_records.shrink_to_fit();
    if (isLong(dropped))
        giveBackFreedMemory();
}

// Puts the field in the state an undo or redo reached.
void TextField::showState(const QString &t, const Caret &at)
{
    ++m_quiet;
    m_quietChanges = 0;
    if (t.size() != text().size() || t != text())
        setText(t);
    const bool outside = m_quietChanges > 1;
    if (at.hasSelection()) {
        const int length = at.selEnd - at.selStart;
        if (at.cursor == at.selStart)
            setSelection(at.selEnd, -length);
        else
            setSelection(at.selStart, length);
    } else {
        deselect();
        setCursorPosition(at.cursor);
    }
    --m_quiet;
    if (outside)
        dropRecords(0);
}

// A long stretch in or out in one piece, where Qt would take it a character
// at a time; the caret ends after what went in, as Qt's does.
void TextField::replaceRange(int start, int removed, const QString &inserted)
{
    const QString before = text();
    QString after;
    after.reserve(before.size() - removed + inserted.size());
    after.append(QStringView(before).left(start));
    after.append(inserted);
    after.append(QStringView(before).mid(start + removed));
    showState(after, {start + int(inserted.size()), 0, 0});
}

// Qt's own setText forgets the history; so does any change this field did
// not make or see.
void TextField::textChangedElsewhere()
{
    dropRecords(0);
}

void TextField::followLength()
{
    const bool isLongNow = isLong(text().size());
    if (isLongNow == m_wasLong)
        return;
    m_wasLong = isLongNow;
    if (hasFocus())
        steadyCaret(isLongNow);
    if (!isLongNow)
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
