// Edit sequences on the program's field and on a bare QLineEdit of the same
// Qt, side by side in one real X window: after every step both hold the same
// text, caret and selection. The field keeps its own undo history (a long
// paste is one record), so this is where it must be found to be Qt's.
#include "ui/text_field.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

QString repeated(const QString &piece, qsizetype n)
{
    QString s;
    s.reserve(n);
    while (s.size() < n)
        s.append(piece);
    s.truncate(n);
    return s;
}

// The texts the rows name: one word of digits of a given length, Cyrillic
// words, lines and tabs, right-to-left marks around Hebrew.
QString material(const QString &name)
{
    if (name.startsWith(u'd'))
        return repeated(QStringLiteral("1234567890"), name.mid(1).toLongLong());
    if (name == u"cyr")
        return repeated(QStringLiteral("Давление газа 8,0 кПа; "), 5000);
    if (name == u"lines")
        return repeated(QStringLiteral("12\n3.5\r\n\t7 8\r"), 5000);
    if (name == u"rtl")
        return QStringLiteral("\u200Fשלום 12\u200F 3");
    return name;
}

// Typing as a keyboard does it, any script: QTest's own typing is Latin-1.
void typeText(QWidget *edit, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        i += n - 1;
        const QChar c = ch.at(0);
        const int key = c.unicode() < 0x80 && c.isLetterOrNumber() ? int(c.toUpper().unicode())
                                                                     : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, ch);
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, ch);
        QApplication::sendEvent(edit, &release);
    }
}

// An X client that owns a selection and hands its text out once, as some
// clipboard managers and one-shot tools do; it names its formats as often as
// asked.
class OneRequestOwner {
public:
    OneRequestOwner(const QString &text, bool primary) : m_text(text.toUtf8())
    {
        m_conn = xcb_connect(nullptr, nullptr);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
        m_window = xcb_generate_id(m_conn);
        xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        m_selection = primary ? xcb_atom_t(XCB_ATOM_PRIMARY) : atom("CLIPBOARD");
        m_utf8 = atom("UTF8_STRING");
        m_targets = atom("TARGETS");
        xcb_set_selection_owner(m_conn, m_window, m_selection, XCB_CURRENT_TIME);
        // A round trip: the server has made it the owner before Qt asks.
        free(xcb_get_selection_owner_reply(m_conn, xcb_get_selection_owner(m_conn, m_selection),
                                           nullptr));
        m_thread = std::thread([this] { serve(); });
    }
    ~OneRequestOwner()
    {
        m_stop = true;
        xcb_destroy_window(m_conn, m_window);
        xcb_flush(m_conn);
        m_thread.join();
        xcb_disconnect(m_conn);
    }
    OneRequestOwner(const OneRequestOwner &) = delete;
    OneRequestOwner &operator=(const OneRequestOwner &) = delete;
    int served() const { return m_served; }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            m_conn, xcb_intern_atom(m_conn, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }
    void serve()
    {
        while (!m_stop) {
            xcb_generic_event_t *e = xcb_poll_for_event(m_conn);
            if (!e) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            if ((e->response_type & 0x7f) == XCB_SELECTION_REQUEST)
                answer(*reinterpret_cast<xcb_selection_request_event_t *>(e));
            free(e);
        }
    }
    void answer(const xcb_selection_request_event_t &req)
    {
        xcb_atom_t property = req.property;
        if (req.target == m_targets) {
            const xcb_atom_t list[] = {m_targets, m_utf8};
            xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, req.requestor, property,
                                XCB_ATOM_ATOM, 32, 2, list);
        } else if (req.target == m_utf8 && m_served++ == 0) {
            xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, req.requestor, property, m_utf8, 8,
                                uint32_t(m_text.size()), m_text.constData());
        } else {
            property = XCB_ATOM_NONE;
        }
        xcb_selection_notify_event_t note = {};
        note.response_type = XCB_SELECTION_NOTIFY;
        note.time = req.time;
        note.requestor = req.requestor;
        note.selection = req.selection;
        note.target = req.target;
        note.property = property;
        xcb_send_event(m_conn, 0, req.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&note));
        xcb_flush(m_conn);
    }

    QByteArray m_text;
    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_selection = 0, m_utf8 = 0, m_targets = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_served{0};
    std::thread m_thread;
};

QRect caretRect(QWidget *edit)
{
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

QPoint caretAt(QWidget *edit)
{
    return caretRect(edit).center();
}

// Qt's menu entries by their place: Undo, Redo, Cut, Copy, Paste, Delete,
// Select All.
QAction *menuEntry(QLineEdit *edit, int place)
{
    QContextMenuEvent event(QContextMenuEvent::Keyboard, caretAt(edit),
                            edit->mapToGlobal(caretAt(edit)));
    QApplication::sendEvent(edit, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return nullptr;
    QList<QAction *> entries;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            entries.append(a);
    return place < entries.size() ? entries.at(place) : nullptr;
}

const QStringList kMenuPlaces = {u"undo"_s, u"redo"_s, u"cut"_s, u"copy"_s,
                                 u"paste"_s, u"delete"_s, u"selectall"_s};

} // namespace

class TextFieldEditsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sameAsPlainLineEdit_data();
    void sameAsPlainLineEdit();
    void oneRequestOwnerStillPastes_data();
    void oneRequestOwnerStillPastes();
    void redoLeavesNoSelectionBeforeTheText();
    void caretBlinksAgainAfterLongText();

private:
    // Runs one step on one edit; false where the step cannot be made.
    bool step(QLineEdit *edit, const QString &verb, const QString &arg);

    // Two windows, so that a click in one edit does not take the other's
    // focus, and with it its selection.
    QWidget *m_window = nullptr;
    QWidget *m_plainWindow = nullptr;
    ui::TextField *m_field = nullptr;
    QLineEdit *m_plain = nullptr;
    QList<QMetaObject::Connection> m_held;
};

void TextFieldEditsTest::init()
{
    m_window = new QWidget;
    m_window->resize(640, 120);
    m_field = new ui::TextField(u"Text1"_s, u"8.0"_s, QFont(), m_window);
    m_field->setGeometry(10, 10, 300, 30);
    m_plainWindow = new QWidget;
    m_plainWindow->resize(640, 120);
    m_plain = new QLineEdit(u"8.0"_s, m_plainWindow);
    m_plain->setMaxLength(INT_MAX);
    m_plain->setGeometry(10, 10, 300, 30);
    m_plainWindow->show();
    m_plainWindow->move(0, 300);
    QVERIFY(QTest::qWaitForWindowExposed(m_plainWindow));
    m_plain->setFocus();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_field->setFocus();
}

void TextFieldEditsTest::cleanup()
{
    for (const QMetaObject::Connection &c : m_held)
        QObject::disconnect(c);
    m_held.clear();
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    delete m_window;
    m_window = nullptr;
    delete m_plainWindow;
    m_plainWindow = nullptr;
}

bool TextFieldEditsTest::step(QLineEdit *edit, const QString &verb, const QString &arg)
{
    if (verb == u"set") {
        edit->setText(material(arg));
    } else if (verb == u"clip") {
        QApplication::clipboard()->setText(material(arg));
    } else if (verb == u"primary") {
        QApplication::clipboard()->setText(material(arg), QClipboard::Selection);
    } else if (verb == u"type") {
        typeText(edit, material(arg));
    } else if (verb == u"key") {
        const qsizetype times = arg.contains(u'*') ? arg.section(u'*', 1).toInt() : 1;
        for (qsizetype i = 0; i < times; ++i)
            QTest::keySequence(edit, QKeySequence(arg.section(u'*', 0, 0)));
    } else if (verb == u"select") {
        edit->setSelection(arg.section(u',', 0, 0).toInt(), arg.section(u',', 1, 1).toInt());
    } else if (verb == u"menu") {
        QAction *entry = menuEntry(edit, int(kMenuPlaces.indexOf(arg)));
        if (!entry)
            return false;
        if (entry->isEnabled())
            entry->trigger();
        QApplication::activePopupWidget()->close();
    } else if (verb == u"middle") {
        // At the caret, so that both edits paste at the same place.
        QTest::mouseClick(edit, Qt::MiddleButton, {}, caretAt(edit));
    } else if (verb == u"ime") {
        // An input method's committed text, as a compose key or a phonetic
        // method gives it.
        QInputMethodEvent event;
        event.setCommitString(material(arg));
        QApplication::sendEvent(edit, &event);
    } else if (verb == u"dclick") {
        // A word selected with the mouse, the one at the caret.
        QTest::mouseDClick(edit, Qt::LeftButton, {}, caretAt(edit));
    } else if (verb == u"hold") {
        // The screens' put-back while a message is open.
        m_held.append(connect(edit, &QLineEdit::textChanged, edit, [edit, text = edit->text()] {
            if (edit->text() != text)
                edit->setText(text);
        }));
    } else {
        return false;
    }
    return true;
}

void TextFieldEditsTest::sameAsPlainLineEdit_data()
{
    QTest::addColumn<QString>("steps");   // "verb arg; verb arg; ..."

    // Each as a user who meant no harm might go.
    QTest::newRow("long paste, Shift+Home, type, three undos")
        << u"key Ctrl+A; clip d100000; key Ctrl+V; key Shift+Home; type 7; key Ctrl+Z*3"_s;
    QTest::newRow("redo after undos through a paste (Ctrl+Shift+Z)")
        << u"set ; type 12; clip d5000; key Ctrl+V; type 34; key Ctrl+Z*4; key Ctrl+Shift+Z*4"_s;
    QTest::newRow("redo after undos through a paste (Ctrl+Y)")
        << u"set ; type 12; clip d5000; key Ctrl+V; type 34; key Ctrl+Z*4; key Ctrl+Y*4"_s;
    QTest::newRow("text set from outside ends the history")
        << u"set 1; clip d5000; key Ctrl+V; type x; set 5; key Ctrl+Z*2"_s;
    QTest::newRow("put-back while the screens are held")
        << u"set 1; clip d5000; key Ctrl+V; hold ; type x; key Ctrl+Z*2"_s;
    QTest::newRow("menu undo, paste, cut, delete over long text")
        << u"clip d10000; key Ctrl+A; key Ctrl+V; menu undo; menu redo; key Ctrl+A; menu cut; "
           "menu undo; key Ctrl+A; menu delete; menu undo; menu paste; menu undo; menu undo"_s;
    QTest::newRow("Ctrl+Backspace over a selected word of 4,095")
        << u"set d4095; key Ctrl+A; key Ctrl+Backspace; key Ctrl+Z"_s;
    QTest::newRow("Ctrl+Backspace over a selected word of 4,096")
        << u"set d4096; key Ctrl+A; key Ctrl+Backspace; key Ctrl+Z"_s;
    QTest::newRow("Ctrl+Delete over a selected word of 4,096")
        << u"set d4096; key Home; key Shift+End; key Ctrl+Del; key Ctrl+Z"_s;
    QTest::newRow("Ctrl+Backspace over a long word, caret at its end")
        << u"set d5000; key End; key Ctrl+Backspace; key Ctrl+Z; key Ctrl+Shift+Z"_s;
    QTest::newRow("long selection deleted, typed, one undo")
        << u"set d5000; key Ctrl+A; key Backspace; type 9; key Ctrl+Z; key Ctrl+Z"_s;
    QTest::newRow("long selection inside the text deleted with Backspace")
        << u"set d6000; select 2,4500; key Backspace; key Ctrl+Z; key Ctrl+Shift+Z; key Ctrl+Z"_s;
    QTest::newRow("long selection from its start (Shift+Home) typed over")
        << u"set d5000; key End; key Shift+Home; type 56; key Ctrl+Z; key Ctrl+Shift+Z; key Ctrl+Z*2"_s;
    QTest::newRow("4,095 and 4,096 pasted, undone, redone")
        << u"clip d4095; key Ctrl+V; clip d4096; key Ctrl+V; key Ctrl+Z*3; key Ctrl+Shift+Z*3"_s;
    QTest::newRow("typing, moves and deletes through a long step")
        << u"set ; type 12; key Left; type 5; key End; clip d6000; key Ctrl+V; key Backspace*2; "
           "key Home; key Delete*2; key Ctrl+Z*6; key Ctrl+Shift+Z*6"_s;
    QTest::newRow("Cyrillic pasted into the middle and cut")
        << u"set 8.0; key Home; key Right; clip cyr; key Shift+Insert; key Shift+Left*3; key Ctrl+X; "
           "key Ctrl+Z*3; key Ctrl+Shift+Z*2"_s;
    QTest::newRow("Cyrillic typed over a selection")
        << u"set 8.0; key Ctrl+A; type Давление; key Ctrl+Backspace; key Ctrl+Z*2"_s;
    QTest::newRow("lines and tabs pasted, Ctrl+K, undone")
        << u"set ab; key Home; key Right; clip lines; key Ctrl+V; key Home; key Ctrl+K; key Ctrl+Z*2; "
           "key Ctrl+Shift+Z"_s;
    QTest::newRow("right-to-left marks typed and deleted")
        << u"set ; type rtl; key Left*3; key Backspace; key Delete; key Ctrl+Z*3; key Ctrl+Y*2"_s;
    QTest::newRow("middle button pastes the X11 selection at the caret")
        << u"set 8.0; key End; primary d5000; middle ; key Ctrl+Z; key Ctrl+Shift+Z"_s;
    QTest::newRow("one character selected from its end (Shift+Left) typed over, undone")
        << u"set 8.0; key End; key Shift+Left; type 5; key Ctrl+Z"_s;
    QTest::newRow("a surrogate pair and a combining accent deleted")
        << u"set ; type a😀é; key Backspace; key Home; key Delete; key Ctrl+Z*2; key Ctrl+Shift+Z*2"_s;
    QTest::newRow("a word selected with a double click, typed over")
        << u"set 12 345 6; key Home; key Right*4; dclick ; type 9; key Ctrl+Z; key Ctrl+Shift+Z"_s;
    QTest::newRow("an input method's text, in a row and over a selection")
        << u"set 8.0; key End; ime ж; ime ё; ime aa; key Left; ime a; key Ctrl+Z; key Shift+Home; "
           "ime d5000; key Ctrl+Z*2; key Ctrl+Shift+Z*2"_s;
    QTest::newRow("undo past the start, redo past the end")
        << u"set 8.0; key Ctrl+Z; type 1; key Ctrl+Z*3; key Ctrl+Shift+Z*3"_s;
}

void TextFieldEditsTest::sameAsPlainLineEdit()
{
    QFETCH(QString, steps);
    int n = 0;
    for (const QString &s : steps.split(u';')) {
        const QString item = s.trimmed();
        const QString verb = item.section(u' ', 0, 0);
        const QString arg = item.section(u' ', 1);
        QVERIFY2(step(m_field, verb, arg), qPrintable(item));
        QVERIFY2(step(m_plain, verb, arg), qPrintable(item));
        ++n;
        const QByteArray where = QByteArray::number(n) + ": " + item.toUtf8();
        QVERIFY2(m_field->text() == m_plain->text(),
                 (where + " text " + QByteArray::number(m_field->text().size()) + " against "
                  + QByteArray::number(m_plain->text().size()) + " chars, "
                  + m_field->text().left(20).toUtf8() + " / " + m_plain->text().left(20).toUtf8())
                     .constData());
        QVERIFY2(m_field->cursorPosition() == m_plain->cursorPosition(),
                 (where + " caret " + QByteArray::number(m_field->cursorPosition()) + " against "
                  + QByteArray::number(m_plain->cursorPosition()))
                     .constData());
        QVERIFY2(m_field->selectionStart() == m_plain->selectionStart()
                     && m_field->selectionLength() == m_plain->selectionLength(),
                 (where + " selection " + QByteArray::number(m_field->selectionStart()) + "+"
                  + QByteArray::number(m_field->selectionLength()) + " against "
                  + QByteArray::number(m_plain->selectionStart()) + "+"
                  + QByteArray::number(m_plain->selectionLength()))
                     .constData());
    }
}

// Qt's own redo of a character typed over one selected from its end leaves
// a selection from -1 over two characters, which no text has; the field
// leaves the caret after the character, as after the typing itself.
void TextFieldEditsTest::redoLeavesNoSelectionBeforeTheText()
{
    for (QLineEdit *edit : {static_cast<QLineEdit *>(m_field), m_plain}) {
        for (const QString &s : {u"set 8.0"_s, u"key End"_s, u"key Shift+Left"_s, u"type 5"_s,
                                 u"key Ctrl+Z"_s, u"key Ctrl+Shift+Z"_s})
            QVERIFY(step(edit, s.section(u' ', 0, 0), s.section(u' ', 1)));
        QCOMPARE(edit->text(), u"8.5"_s);
        QCOMPARE(edit->cursorPosition(), 3);
    }
    QCOMPARE(m_field->hasSelectedText(), false);
    QCOMPARE(m_field->selectionStart(), -1);
}

// A plain line edit asks such an owner twice for a menu paste (once to
// enable the entry) and gets nothing; the field asks once, whichever way.
void TextFieldEditsTest::oneRequestOwnerStillPastes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<qsizetype>("length");
    QTest::newRow("Ctrl+V, short") << u"ctrl+v"_s << qsizetype(5);
    QTest::newRow("Shift+Insert, long") << u"shift+insert"_s << qsizetype(5000);
    QTest::newRow("menu Paste, short") << u"menu"_s << qsizetype(5);
    QTest::newRow("middle button, short") << u"middle"_s << qsizetype(5);
    QTest::newRow("middle button, long") << u"middle"_s << qsizetype(5000);
}

void TextFieldEditsTest::oneRequestOwnerStillPastes()
{
    QFETCH(QString, how);
    QFETCH(qsizetype, length);
    const QString clip = material(u"d"_s + QString::number(length));
    m_field->setText(QString());
    OneRequestOwner owner(clip, how == u"middle");
    // Until Qt has read that it lost the selection it pastes what it owned
    // before, as a bare line edit would too; a user's paste comes later.
    QClipboard *clipboard = QApplication::clipboard();
    QTRY_VERIFY(how == u"middle" ? !clipboard->ownsSelection() : !clipboard->ownsClipboard());
    QElapsedTimer clock;
    clock.start();
    if (how == u"menu")
        QVERIFY(step(m_field, u"menu"_s, u"paste"_s));
    else if (how == u"middle")
        QVERIFY(step(m_field, u"middle"_s, {}));
    else
        QTest::keySequence(m_field, QKeySequence(how));
    QCOMPARE(m_field->text().size(), clip.size());
    QVERIFY(m_field->text() == clip);
    // Not the clipboard's five-second wait for an answer that never comes.
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
}

// Qt blinks only the focused field's caret, with the desktop's period; while
// a long text is focused the period is nil, and it must come back whichever
// way the long text goes.
void TextFieldEditsTest::caretBlinksAgainAfterLongText()
{
    QStyleHints *hints = QGuiApplication::styleHints();
    const int desktop = hints->cursorFlashTime();
    QVERIFY(desktop > 0);
    auto *other = new ui::TextField(u"Text2"_s, u"8.0"_s, QFont(), m_window);
    other->setGeometry(10, 60, 300, 30);
    other->show();
    const QString big = material(u"d5000"_s);

    m_field->setText(big);
    m_field->setFocus();
    QTRY_COMPARE(hints->cursorFlashTime(), 0);
    other->setFocus();                            // the focus leaves the long text
    QTRY_COMPARE(hints->cursorFlashTime(), desktop);
    m_field->setFocus();
    QTRY_COMPARE(hints->cursorFlashTime(), 0);
    m_field->setText(u"8.0"_s);                  // the long text goes while focused
    QCOMPARE(hints->cursorFlashTime(), desktop);
    m_field->setText(big);
    QCOMPARE(hints->cursorFlashTime(), 0);
    auto *plain = new QLineEdit(u"8.0"_s, m_window);
    plain->setGeometry(320, 60, 300, 30);
    plain->show();
    plain->setFocus();                            // to a plain line edit
    QTRY_COMPARE(hints->cursorFlashTime(), desktop);
    m_field->setFocus();
    QTRY_COMPARE(hints->cursorFlashTime(), 0);
    delete m_field;                               // the field goes while focused
    m_field = nullptr;
    QCOMPARE(hints->cursorFlashTime(), desktop);

    // And the caret of the field now focused blinks: its pixels change.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    const QImage first = other->grab().toImage();
    QTRY_VERIFY_WITH_TIMEOUT(other->grab().toImage() != first, 2 * desktop);
}

QTEST_MAIN(TextFieldEditsTest)
#include "text_field_edits_test.moc"
