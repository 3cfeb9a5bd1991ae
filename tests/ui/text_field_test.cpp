// A field keeps a long text whole, as the number rule reads it, whichever way
// a long stretch comes in or goes out, and Ctrl+Z goes back step by step:
// first the small edits made since, then the long step itself.
#include "ui/text_field.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

namespace {

// Builds n decimal digits that count up from first and wrap after 9, so digits(4, u'8') gives
// "8901". Neighbouring characters always differ, which lets a comparison notice a lost or doubled
// digit. The arithmetic expects first to be a digit character itself.
QString digits(qsizetype n, char16_t first = u'1')
{
    // The characters hold no defined value until the loop has written every one of them.
    QString s(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        s[i] = QChar(char16_t(u'0' + (first - u'0' + i) % 10));
    return s;
}

} // namespace

// Qt Test runs init and cleanup around each data row as well as each plain test, so no row
// inherits text or undo steps from the one before.
class TextFieldTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void longStepKeepsTheTextWhole_data();
    void longStepKeepsTheTextWhole();
    void undoGoesBackThroughSmallEditsThenTheLongStep();

private:
    QWidget *m_window = nullptr;
    ui::TextField *m_field = nullptr;
};

void TextFieldTest::init()
{
    // The field is built inside this window, so cleanup deletes only the window and the field goes
    // with it.
    m_window = new QWidget;
    m_field = new ui::TextField(QStringLiteral("Text1"), QStringLiteral("8.0"), QFont(), m_window);
    m_window->show();
    m_field->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TextFieldTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TextFieldTest::longStepKeepsTheTextWhole_data()
{
    QTest::addColumn<QString>("start");
    // With -1 the next column is the caret position rather than a length: -1 and 1 on "ab" put the
    // caret between the two letters.
    QTest::addColumn<int>("selectFrom");   // -1: no selection, the caret there instead
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("keys");     // "paste", "cut", "backspace" or text typed
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    // Lengths are multiples of the field's own threshold, so the rows stay long if that constant
    // changes.
    const qsizetype n = ui::TextField::kLongText;
    const QString big = digits(3 * n);
    // Starting at 5 makes this differ from big at every index, so digits left over from the
    // replaced text would show.
    const QString other = digits(2 * n, u'5');
    QTest::newRow("paste into the middle") << QStringLiteral("ab") << -1 << 1 << QStringLiteral("paste")
                                          << big << QStringLiteral("a") + big + QStringLiteral("b");
    QTest::newRow("paste over a short selection")
        << QStringLiteral("a12b") << 1 << 2 << QStringLiteral("paste") << big
        << QStringLiteral("a") + big + QStringLiteral("b");
    QTest::newRow("paste over a long selection")
        << QStringLiteral("<") + big + QStringLiteral(">") << 1 << int(big.size())
        << QStringLiteral("paste") << other << QStringLiteral("<") + other + QStringLiteral(">");
    QTest::newRow("short paste over a long selection")
        << big + QStringLiteral("x") << 0 << int(big.size()) << QStringLiteral("paste")
        << QStringLiteral("12") << QStringLiteral("12x");
    QTest::newRow("typing over a long selection")
        << QStringLiteral("x") + big << 1 << int(big.size()) << QStringLiteral("7") << QString()
        << QStringLiteral("x7");
    // Takes n digits out from index 2, leaving the first two and the 2n - 2 after the gap.
    QTest::newRow("backspace over part of a long text")
        << big << 2 << int(n) << QStringLiteral("backspace") << QString()
        << big.left(2) + big.mid(2 + n);
    QTest::newRow("cut of a long selection")
        << big << 0 << int(2 * n) << QStringLiteral("cut") << QString() << big.mid(2 * n);
}

void TextFieldTest::longStepKeepsTheTextWhole()
{
    QFETCH(QString, start);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QString, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    m_field->setText(start);
    if (selectFrom < 0)
        m_field->setCursorPosition(selectLength);
    else
        m_field->setSelection(selectFrom, selectLength);
    // Read before the key is sent, because the cut removes the selection that the clipboard is
    // later compared with.
    const QString selected = m_field->selectedText();
    // Rows that pass a null QString leave the clipboard as it is.
    if (!clipboard.isNull())
        QApplication::clipboard()->setText(clipboard);

    if (keys == QLatin1StringView("paste"))
        QTest::keySequence(m_field, QKeySequence::Paste);
    else if (keys == QLatin1StringView("cut"))
        QTest::keySequence(m_field, QKeySequence::Cut);
    else if (keys == QLatin1StringView("backspace"))
        QTest::keyClick(m_field, Qt::Key_Backspace);
    else
        QTest::keyClicks(m_field, keys);

    // Sizes come first, so a failure reports two numbers; the QVERIFY after it keeps the long
    // strings out of the log.
    QCOMPARE(m_field->text().size(), expected.size());
    QVERIFY(m_field->text() == expected);
    QCOMPARE(m_field->hasSelectedText(), false);
    if (keys == QLatin1StringView("cut"))
        QVERIFY(QApplication::clipboard()->text() == selected);
    // Ctrl+Z takes the whole step back.
    QTest::keySequence(m_field, QKeySequence::Undo);
    QVERIFY(m_field->text() == start);
}

void TextFieldTest::undoGoesBackThroughSmallEditsThenTheLongStep()
{
    const QString big = digits(2 * ui::TextField::kLongText);
    m_field->setText(QStringLiteral("8.0"));
    m_field->selectAll();
    QApplication::clipboard()->setText(big);
    QTest::keySequence(m_field, QKeySequence::Paste);
    QVERIFY(m_field->text() == big);
    // The caret must end up behind the pasted text, since the typed digits below go in wherever it
    // stands.
    QCOMPARE(m_field->cursorPosition(), int(big.size()));
    QTest::keyClicks(m_field, QStringLiteral("45"));
    QVERIFY(m_field->text() == big + QStringLiteral("45"));

    // One undo has to remove both typed digits together, leaving the paste in place for the next
    // undo to take back.
    QTest::keySequence(m_field, QKeySequence::Undo);
    QVERIFY(m_field->text() == big);
    QTest::keySequence(m_field, QKeySequence::Undo);
    QCOMPARE(m_field->text(), QStringLiteral("8.0"));
    // Nothing further back: the field's first text stays.
    QTest::keySequence(m_field, QKeySequence::Undo);
    QCOMPARE(m_field->text(), QStringLiteral("8.0"));
}

QTEST_MAIN(TextFieldTest)
#include "text_field_test.moc"
