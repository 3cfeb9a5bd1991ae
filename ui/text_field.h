// A single-line text field with the sunken 3-D edge of classic desktop
// fields: two pixels, grey over black at the top and left, white over light
// grey at the bottom and right. Takes text of any length and keeps it whole.
//
// A very long text (pasted by mistake, say a column of numbers) must not cost
// the user's machine while nothing happens, nor keep its memory once it is
// replaced. Qt's line edit lays the whole text out again for every blink of
// the caret, and keeps one undo record per character that a paste inserts or
// an edit removes. So while such a text is in the field the caret stands
// still, and a paste or edit that inserts or removes a long stretch is one
// step with a single undo of its own: Ctrl+Z brings back the text before it.
#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace ui {

class TextField : public QLineEdit {
    Q_OBJECT
public:
    TextField(const QString &name, const QString &text, const QFont &font, QWidget *parent);
    ~TextField() override;

    // From this many characters on a text counts as long.
    static constexpr qsizetype kLongText = 4096;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Replaces the selection (or inserts at the caret) as one step, if that
    // inserts or removes a long stretch; false leaves it to the line edit.
    bool replaceLong(const QString &inserted);
    bool pasteLong(QClipboard::Mode mode);
    void undoLong();
    void followLength();
    void steadyCaret(bool steady);

    QString m_beforeLong;      // the text before the last long step
    int m_beforeLongCursor = -1;
    bool m_hasLongUndo = false;
    bool m_wasLong = false;
    int m_flashTime = -1;      // the desktop's caret blink while it stands still
};

} // namespace ui
