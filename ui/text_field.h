// A single-line text field with the sunken 3-D edge of classic desktop
// fields: two pixels, grey over black at the top and left, white over light
// grey at the bottom and right. Takes text of any length and keeps it whole.
//
// A very long text (pasted by mistake, say a column of numbers) must not cost
// the user's machine while nothing happens, nor keep its memory once neither
// the field nor its undo history holds it. Qt's line edit lays the whole text
// out again for every blink of the caret, and keeps one undo record per
// character that an edit inserts or removes. So while such a text is in the
// field the caret stands still, and the field keeps the undo history itself:
// the same kinds of step as Qt's, so that Ctrl+Z and Ctrl+Shift+Z stop where
// a plain line edit stops and restore the same caret and selection, but a run
// of like steps is one record of the range it changed. Qt still makes every
// short edit itself; a step that inserts or removes a long stretch is made
// here in one piece.
#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <vector>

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
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Qt's kinds of undo step, in its order: its undo and redo decide where a
    // step ends by comparing these numbers.
    enum class Kind : unsigned char {
        Separator, Insert, Remove, Delete, RemoveSelection, DeleteSelection, SetSelection
    };
    // A run of like steps. Insert: `chars` went in at `pos`. Remove, Delete,
    // RemoveSelection, DeleteSelection: `chars` went out from `pos`. Separator
    // and SetSelection: the caret `pos` and the selection to put back.
    struct Record {
        Kind kind;
        int pos;
        QString chars;
        int selStart = 0;
        int selEnd = 0;
    };
    struct Caret {
        int cursor;
        int selStart;
        int selEnd;
        bool hasSelection() const { return selEnd > selStart; }
    };

    bool editByKey(QKeyEvent *event);
    void afterKey();
    void undoStep();
    void redoStep();
    void pasteText(const QString &clip);
    void insertText(const QString &inserted);
    void removeSelection();
    void deleteForward();
    void backspace();
    void cutSelection();
    void deleteSelection();
    template <class Edit> void editByQt(Edit edit);
    template <class Edit> void foreignEdit(Edit edit);

    Caret caret() const;
    void addRecord(Record record, const Caret &at);
    void recordSelectionRemoved(Caret &at, const QString &before);
    void dropRecords(std::size_t from);
    void showState(const QString &text, const Caret &at);
    void replaceRange(int start, int removed, const QString &inserted);
    void textChangedElsewhere();
    void followLength();
    void steadyCaret(bool steady);

    std::vector<Record> m_records;
    std::size_t m_done = 0;    // the records undo can take back
    bool m_separate = false;   // the next edit starts a step of its own
    int m_quiet = 0;           // the field changes itself
    int m_quietChanges = 0;
    bool m_wasLong = false;
    int m_flashTime = -1;      // the desktop's caret blink while it stands still
};

} // namespace ui
