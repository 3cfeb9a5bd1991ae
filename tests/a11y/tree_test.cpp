// What a screen reader finds on the three screens, reached the way it
// reaches them: from each window's accessible interface down through its
// children. Fields and pictures are named, labels and buttons are named by
// their caption (so a written result is what is read), value labels say
// what they show, and values follow what is typed and what is calculated.
#include "../ui/screen_test_kit.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {

// Every interface below the window's, depth first, in the order the tree hands them out.
void collect(QAccessibleInterface *parent, QList<QAccessibleInterface *> &out)
{
    // Each child goes into the list before its own children, so a container always precedes what
    // it holds. An index for which the tree returns no interface is skipped, not recorded as null,
    // so the tests can use every entry without a check.
    for (int i = 0; i < parent->childCount(); ++i) {
        if (QAccessibleInterface *child = parent->child(i)) {
            out << child;
            collect(child, out);
        }
    }
}

// The window's own interface is only the starting point and is not in the list. A screen without
// an interface gives an empty list, so a test that merely loops over the result would pass on
// nothing; the tests below therefore also compare the list or a count, or require a lookup to
// succeed.
QList<QAccessibleInterface *> descendants(QWidget *screen)
{
    QList<QAccessibleInterface *> all;
    if (QAccessibleInterface *root = QAccessible::queryAccessibleInterface(screen))
        collect(root, all);
    return all;
}

// Ties an interface back to the widget it stands for. An interface with no QObject behind it gives
// an empty string, which matches no control name in walkTo() and shows up as a surplus entry in
// treeHoldsEveryControlOnce().
QString nameOf(QAccessibleInterface *iface)
{
    return iface->object() ? iface->object()->objectName() : QString();
}

const QStringList kScreens{"Form1", "Form2", "Form3"};

} // namespace

// The interfaces under test come from the accessibility tree. Widgets are looked up directly only
// to drive the screens, to find a screen's root or to supply the expected side of a comparison, so
// a control that exists but is missing from the tree still fails.
class TreeTest : public ScreenTest {
    Q_OBJECT
public:
    // All three screens in being, the input screen in front.
    TreeTest() : ScreenTest({"Form3.Command1", "Form1.Command3", "Form2.Command1"}) {}

private slots:
    // Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the
    // slot of the same name without that ending. Renaming one of a pair therefore means renaming
    // the other.
    void controls_data();
    void controls();
    void pictures_data();
    void pictures();
    void treeHoldsEveryControlOnce_data();
    void treeHoldsEveryControlOnce();
    void focusableControlsHaveDistinctNames_data();
    void focusableControlsHaveDistinctNames();
    void labelsAndButtonsAreNamedByTheirCaption_data();
    void labelsAndButtonsAreNamedByTheirCaption();
    void namesFollowWrittenCaptions_data();
    void namesFollowWrittenCaptions();
    void warningIsInvisibleUntilShown();
    void valueFollowsTyping_data();
    void valueFollowsTyping();
    void readerCanSetAFieldsText();
    void screensAreWindowsAndMessagesAlerts();

private:
    // The interface of Screen.Control as the walk from its window finds it.
    QAccessibleInterface *walkTo(const QString &screenDotControl);
    QWidget *screen(const QString &name) { return screenNamed(*m_flow, name); }
};

// Splits at the first dot and returns the first interface whose object has the control's name:
// "Form1.Label29" becomes screen "Form1" and control "Label29". The result is null when the walk
// does not meet the control, so callers must test it before use. That the first match is the only
// one is checked by treeHoldsEveryControlOnce().
QAccessibleInterface *TreeTest::walkTo(const QString &screenDotControl)
{
    const QString screenName = screenDotControl.section(u'.', 0, 0);
    const QString controlName = screenDotControl.section(u'.', 1);
    for (QAccessibleInterface *iface : descendants(screen(screenName)))
        if (nameOf(iface) == controlName)
            return iface;
    return nullptr;
}

void TreeTest::controls_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("value");

    const int field = QAccessible::EditableText;
    const int text = QAccessible::StaticText;
    const int button = QAccessible::Button;
    // The control's path serves as the row's tag, and controls() reads it back to find the
    // interface, so a mistyped path fails as "not in the tree". The texts are Cyrillic, hence the
    // conversion from UTF-8.
    auto row = [](const char *control, int role, const char *name, const char *description,
                  const char *value) {
        QTest::newRow(control) << role << QString::fromUtf8(name) << QString::fromUtf8(description)
                               << QString::fromUtf8(value);
    };

    // Input screen: the fields by what they hold, their value the text at start.
    row("Form1.Text8", field, "Скорость входящего потока", "", "8.0");
    row("Form1.Text10", field, "Плотность", "", "1,36");
    // The start texts are compared letter for letter as strings. Points, commas, trailing zeros
    // and the bare "21." must stay as they are; an equal number written differently would fail.
    const char *lengths[] = {"1.0", "4.6", "1", "5,7", "1,0", "1.0", "0.25"};
    const char *diameters[] = {"1.25", "2.9", "2.9", "0.6", "1.0", "0.38", "0.38"};
    // The names of the speed fields do not follow from the section number (Text9, then Text18 to
    // Text22, then Text24), so they are listed, whereas lengths and diameters are computed as n
    // and 10 + n.
    const char *speedFields[] = {"Text9", "Text18", "Text19", "Text20", "Text21", "Text22", "Text24"};
    const char *speeds[] = {"21.", "8", "8", "80", "60", "80", "20"};
    // One pass adds the three fields of a section. For n = 4 these are Text4 with "5,7", Text14
    // with "0.6" and Text20 with "80". The arrays start at 0, hence n - 1.
    for (int n = 1; n <= 7; ++n) {
        const QByteArray section = QByteArray::number(n);
        QTest::addRow("Form1.Text%d", n) << field << u"Длина участка "_s + section
                                         << QString() << QString::fromUtf8(lengths[n - 1]);
        QTest::addRow("Form1.Text%d", 10 + n) << field << u"Диаметр участка "_s + section
                                              << QString() << QString::fromUtf8(diameters[n - 1]);
        QTest::addRow("Form1.%s", speedFields[n - 1]) << field << u"Скорость участка "_s + section
                                                      << QString() << QString::fromUtf8(speeds[n - 1]);
    }
    // Its value labels: the caption is the name, the description says what it is.
    const char *losses[] = {"Label18", "Label19", "Label20", "Label21", "Label22", "Label23", "Label27"};
    // Until a calculation writes a loss, each of these labels shows just its section number, and
    // that is then its accessible name.
    const char *atStart[] = {"1", "2", "3", "4", "5", "6", "7"};
    for (int n = 1; n <= 7; ++n)
        QTest::addRow("Form1.%s", losses[n - 1]) << text << QString::fromUtf8(atStart[n - 1])
            << u"Потери участка "_s + QString::number(n) << QString();
    row("Form1.Label9", text, "-", "Сумма", "");
    row("Form1.Label25", text, "452", "Запас по давлению", "");
    // Headings, captions and the warning are read as they stand.
    row("Form1.Label28", text, "СУММА", "", "");
    row("Form1.Label1", text, "L1", "", "");
    row("Form1.Label29", text, "НЕ ПРОХОДИТ !", "", "");
    row("Form1.Command3", button, "Основная схема", "", "");
    row("Form1.Command1", button, "Расчет основной схемы", "", "");
    row("Form1.Command4", button, "Расчет сепаратора", "", "");
    row("Form1.Command2", button, "Выход", "", "");

    row("Form2.Command1", button, "Закрыть", "", "");
    row("Form2.Command2", button, "ДЫМОСОС", "", "");

    // Results screen: each value slot described by the row title beside it.
    row("Form3.Label3", text, "Re", "Число Рейнольдса", "");
    row("Form3.Label4", text, "lamda", "коэф. сопротивления", "");
    row("Form3.Label7", text, "напор", "Динамический напор", "");
    row("Form3.Label8", text, "1", "Участок 1", "");
    row("Form3.Label12", text, "2", "Участок 2", "");
    row("Form3.Label13", text, "3", "Участок 3", "");
    row("Form3.Label16", text, "4", "Повороты 90 град", "");
    row("Form3.Label17", text, "сум", "Сумма для основной магистрали", "");
    row("Form3.Label20", text, "zapas", "Запас по давлению", "");
    row("Form3.Label23", text, "DHS1", "Участок 1(прямолинейный)", "");
    row("Form3.Label24", text, "DHS2", "Участок 2(Диффузор)", "");
    // Shares its description with Label24, because both values belong to the same row title. Only
    // the names of focusable controls have to differ, so this is allowed.
    row("Form3.Label26", text, "DHS2_сопло", "Участок 2(Диффузор)", "");
    row("Form3.Label27", text, "DHS3", "Участок 3(прямолинейный)", "");
    row("Form3.Label30", text, "DHS4", "Участок 4(конфузор)", "");
    row("Form3.Label31", text, "L31", "Диаметр участка 4", "");
    row("Form3.Label2", text, "Число Рейнольдса", "", "");   // a row title describes nothing
    row("Form3.Label10", text, "Сопротивления основной магистрали", "", "");
    row("Form3.Command1", button, "Закрыть", "", "");
}

// The value is compared for labels and buttons too, where it must be empty: their text is already
// the name.
void TreeTest::controls()
{
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, value);
    QAccessibleInterface *iface = walkTo(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(iface, "not in the tree");
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(iface->text(QAccessible::Value), value);
}

void TreeTest::pictures_data()
{
    QTest::addColumn<QStringList>("toFront");   // a hidden window has no place on the screen
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");   // a sentence of what it shows
    QTest::newRow("Form1.Picture1")
        << QStringList{} << u"Схема сепаратора"_s
        << u"Сепаратор сбоку: семь участков подряд, диаметры D1–D7 и длины L1–L7, "
           "надпись «ПРОВЕРЬТЕ ИСХОДНЫЕ ДАННЫЕ»."_s;
    QTest::newRow("Form2.Picture1")
        << QStringList{"Form1.Command3"} << u"План установки"_s
        << u"План газоотборной установки: цеха с печами, газоход к газоочистной колонне, "
           "выходной газоход через дымосос к дымовой трубе."_s;
    QTest::newRow("Form3.Picture1")
        << QStringList{"Form1.Command1"} << u"Аэродинамическая характеристика дымососа"_s
        << u"График давления и мощности дымососа по расходу при 600, 750 и 1000 об/мин: "
           "кривые для углов направляющего аппарата от 0 до 70 градусов и линии КПД."_s;
}

void TreeTest::pictures()
{
    QFETCH(QStringList, toFront);
    QFETCH(QString, name);
    QFETCH(QString, description);
    // The window has to be in front before the rectangle is compared below. Form1 needs no steps,
    // as the fixture leaves it in front.
    QVERIFY(run(*m_flow, toFront));
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    QAccessibleInterface *iface = walkTo(tag);
    QVERIFY2(iface, "not in the tree");
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    // Where a reader shows its focus box: the picture box itself, in screen pixels.
    QWidget *box = control(*m_flow, tag);
    QCOMPARE(iface->rect(), QRect(box->mapToGlobal(QPoint()), box->size()));
}

void TreeTest::treeHoldsEveryControlOnce_data()
{
    // The controls with a description, each given letter for letter in
    // controls() or pictures(); no other control has one.
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<QStringList>("described");
    QTest::newRow("Form1") << u"Form1"_s
                           << QStringList{"Label18", "Label19", "Label20", "Label21", "Label22",
                                          "Label23", "Label27", "Label9", "Label25", "Picture1"};
    QTest::newRow("Form2") << u"Form2"_s << QStringList{"Picture1"};
    QTest::newRow("Form3") << u"Form3"_s
                           << QStringList{"Label3", "Label4", "Label7", "Label8", "Label12",
                                          "Label13", "Label16", "Label17", "Label20", "Label23",
                                          "Label24", "Label26", "Label27", "Label30", "Label31",
                                          "Picture1"};
}

void TreeTest::treeHoldsEveryControlOnce()
{
    QFETCH(QString, screenName);
    QFETCH(QStringList, described);
    QWidget *window = screen(screenName);
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    QVERIFY(root);
    QCOMPARE(root->text(QAccessible::Name), window->windowTitle());

    // Built from the widgets, nested ones included, as the independent side of the comparison.
    // Lists are used instead of sets so that a control the tree hands out twice appears as an
    // extra entry, and one left out as a missing entry.
    QStringList expected;
    for (QWidget *w : window->findChildren<QWidget *>())
        expected << w->objectName();
    QStringList found;
    QStringList withDescription;
    for (QAccessibleInterface *iface : descendants(window)) {
        found << nameOf(iface);
        if (!iface->text(QAccessible::Description).isEmpty())
            withDescription << nameOf(iface);
        // A reader walks up as well as down.
        QAccessibleInterface *parent = iface->parent();
        QVERIFY2(parent, qPrintable(nameOf(iface)));
        // indexOfChild() gives -1 for an interface that the parent does not know as its child, so
        // this catches a parent link that leads to the wrong place.
        QVERIFY2(parent->indexOfChild(iface) >= 0, qPrintable(nameOf(iface)));
    }
    // Tree order and widget order may differ, so both sides are sorted before they are compared.
    // The order is that of strings, not numbers: "Label9" comes after "Label27". The table rows
    // can therefore list their controls in any order.
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
    withDescription.sort();
    described.sort();
    QCOMPARE(withDescription, described);
}

void TreeTest::focusableControlsHaveDistinctNames_data()
{
    // The numbers agree with the fields, buttons and picture box that the tables above name: 23 +
    // 4 + 1 = 28 on Form1, 2 + 1 = 3 on Form2 and 1 + 1 = 2 on Form3. Adding a control that takes
    // the focus means raising the count here.
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<int>("focusable");   // how many controls take the focus
    QTest::newRow("Form1") << u"Form1"_s << 28;
    QTest::newRow("Form2") << u"Form2"_s << 3;
    QTest::newRow("Form3") << u"Form3"_s << 2;
}

void TreeTest::focusableControlsHaveDistinctNames()
{
    QFETCH(QString, screenName);
    QFETCH(int, focusable);
    QSet<QString> names;
    int count = 0;
    for (QAccessibleInterface *iface : descendants(screen(screenName))) {
        if (!iface->state().focusable)
            continue;
        ++count;
        const QString name = iface->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(nameOf(iface)));
        // Two controls of one name cannot be told apart by ear.
        QVERIFY2(!names.contains(name), qPrintable(nameOf(iface) + u": "_s + name));
        names.insert(name);
    }
    // Without this, a control that stopped taking the focus would drop out of the loop unnoticed,
    // and an empty tree would pass.
    QCOMPARE(count, focusable);
}

void TreeTest::labelsAndButtonsAreNamedByTheirCaption_data()
{
    // Borrows the rows for their screen names; the column of described controls is not fetched by
    // this test.
    treeHoldsEveryControlOnce_data();
}

void TreeTest::labelsAndButtonsAreNamedByTheirCaption()
{
    QFETCH(QString, screenName);
    int checked = 0;
    // Labels and buttons are told apart by the type of the object behind the interface. Anything
    // else, an interface without an object included, is passed over, so the cast to QWidget below
    // only ever sees a QLabel or a QAbstractButton.
    for (QAccessibleInterface *iface : descendants(screen(screenName))) {
        QString caption;
        if (auto *l = qobject_cast<QLabel *>(iface->object()))
            caption = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(iface->object()))
            caption = b->text();
        else
            continue;
        ++checked;
        // A name set on it would hide what it shows, now and after every calculation.
        QVERIFY2(static_cast<QWidget *>(iface->object())->accessibleName().isEmpty(),
                 qPrintable(nameOf(iface)));
        QCOMPARE(iface->text(QAccessible::Name), caption);
    }
    // Guards against a walk that met no label or button at all, in which case nothing above was
    // compared.
    QVERIFY(checked > 0);
}

void TreeTest::namesFollowWrittenCaptions_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");   // commas regional

    const QStringList separator{"Form1.Command4"};
    const QStringList mainLine{"Form1.Command1"};
    // From the start texts L = 1.0, D = 1.25 and v = 21: 0.05 * (1 / 1.25) = 0.04, and 21 * 21 / 2
    // * 9.81 = 2163.105; their product is 86.5242, shown with two decimals.
    QTest::newRow("section 1 loss") << separator << u"Form1.Label18"_s << u"86,52"_s;
    QTest::newRow("section 7 loss") << separator << u"Form1.Label27"_s << u"64,54"_s;
    QTest::newRow("separator sum") << separator << u"Form1.Label9"_s << u"425,15"_s;
    // The margin is what the sum leaves of 452, the label's caption at start: 452 - 425.15 =
    // 26.85.
    QTest::newRow("separator margin") << separator << u"Form1.Label25"_s << u"26,85"_s;
    QTest::newRow("diameter 4 on the hidden results screen")
        << separator << u"Form3.Label31"_s << u"0,6"_s;
    QTest::newRow("Reynolds number") << mainLine << u"Form3.Label3"_s << u"22000"_s;
    QTest::newRow("main-line margin") << mainLine << u"Form3.Label20"_s << u"372,04608"_s;
    // Runs the calculation twice with different inputs to show that the second result replaces the
    // first under the same interface. Form3 has to be closed in between, since the fields are on
    // Form1.
    QTest::newRow("main-line margin after a second run")
        << QStringList{"Form1.Command1", "Form3.Command1", "Form1.Text8=30", "Form1.Text10=1",
                       "Form1.Command1"}
        << u"Form3.Label20"_s << u"-672,352"_s;
}

void TreeTest::namesFollowWrittenCaptions()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, control);
    QFETCH(QString, name);
    // A reader keeps the interface it found and asks it again.
    QAccessibleInterface *iface = walkTo(control);
    QVERIFY(iface);
    // Taken before the steps, so that the last comparison shows that writing a caption leaves the
    // description alone.
    const QString description = iface->text(QAccessible::Description);

    // Must exist before the steps run: the separator calculation opens modal messages, and these
    // have to be answered for the steps to go on.
    ModalAnswerer answerer;
    QVERIFY(run(*m_flow, steps));
    QVERIFY(!answerer.watchdogFired());

    QCOMPARE(iface->text(QAccessible::Name), regional(name));
    // Compares pointers: a new walk must hand out the very interface found before the run, so the
    // one a reader holds is still the one in the tree.
    QCOMPARE(walkTo(control), iface);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

void TreeTest::warningIsInvisibleUntilShown()
{
    QAccessibleInterface *warning = walkTo(u"Form1.Label29"_s);
    QVERIFY(warning);
    QVERIFY(warning->state().invisible);

    ModalAnswerer answerer;
    // A length of 0 in section 2 raises the warning by itself. The diffuser formula uses diameters
    // and speed but not this length, so the sum stays 425.15 and the margin stays positive, and
    // neither can be the cause.
    QVERIFY(run(*m_flow, {"Form1.Text2=0", "Form1.Command4"}));
    QVERIFY(!warning->state().invisible);
    QCOMPARE(warning->text(QAccessible::Name), u"НЕ ПРОХОДИТ !"_s);

    // The main line takes it away again.
    QVERIFY(run(*m_flow, {"Form1.Command1", "Form3.Command1"}));
    // Checked only after Form3 is closed and Form1 is back in front. While Form1 is hidden its
    // controls count as invisible anyway, and the check would say nothing about the label itself.
    QVERIFY(warning->state().invisible);
    QVERIFY(!answerer.watchdogFired());
}

void TreeTest::valueFollowsTyping_data()
{
    // The texts need not be numbers: a field must report exactly what was typed, with no trimming,
    // no change of the decimal sign and no cut at some length.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");

    QTest::newRow("speed with a comma") << u"Form1.Text8"_s << u"12,5"_s;
    QTest::newRow("density cleared") << u"Form1.Text10"_s << QString();
    QTest::newRow("length, any characters") << u"Form1.Text1"_s << u"abc -1e3"_s;
    QTest::newRow("last speed, blanks kept") << u"Form1.Text24"_s << u" 20 "_s;
    QTest::newRow("diameter, long") << u"Form1.Text17"_s << QString(300, u'7');
}

void TreeTest::valueFollowsTyping()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QAccessibleInterface *iface = walkTo(control);
    QVERIFY(iface);
    const QString name = iface->text(QAccessible::Name);

    type(*m_flow, control, typed);
    QCOMPARE(field(*m_flow, control)->text(), typed);
    QCOMPARE(iface->text(QAccessible::Value), typed);
    QCOMPARE(iface->text(QAccessible::Name), name);   // the name is not the text
    // A reader that reads characters gets the same text.
    QAccessibleTextInterface *chars = iface->textInterface();
    QVERIFY(chars);
    QCOMPARE(chars->characterCount(), typed.size());
    QCOMPARE(chars->text(0, chars->characterCount()), typed);
}

void TreeTest::readerCanSetAFieldsText()
{
    // What a reader writes into a field is what the calculation reads.
    QAccessibleInterface *speed = walkTo(u"Form1.Text8"_s);
    QVERIFY(speed);
    // Goes through the interface instead of the keyboard helper. Only the density is typed
    // afterwards, so the speed that the calculation uses can come from nowhere but this call.
    speed->setText(QAccessible::Value, u"30"_s);
    QCOMPARE(field(*m_flow, u"Form1.Text8"_s)->text(), u"30"_s);
    QVERIFY(run(*m_flow, {"Form1.Text10=1", "Form1.Command1"}));
    // The same margin as in the second-run row of namesFollowWrittenCaptions_data(), which types
    // the same speed 30 and density 1.
    QCOMPARE(caption(*m_flow, u"Form3.Label20"_s), regional(u"-672,352"_s));
}

QTEST_MAIN(TreeTest)
// A reader announces a screen that comes to the front as a window (AT-SPI
// "frame", not the "filler" of a plain widget), and a section message as an
// alert standing over it.
void TreeTest::screensAreWindowsAndMessagesAlerts()
{
    for (const QString &name : kScreens) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(screen(name));
        QVERIFY2(iface, qPrintable(name));
        QCOMPARE(iface->role(), QAccessible::Window);
    }
    ModalAnswerer answerer;
    QList<int> boxRoles;
    // Called while the message is still open, which is the only time its window can be found as
    // the active modal widget. The roles are just collected here and compared after the run.
    answerer.onMessage = [&](const Message &) {
        QWidget *box = QApplication::activeModalWidget();
        QAccessibleInterface *iface = box ? QAccessible::queryAccessibleInterface(box) : nullptr;
        // -1 is no accessible role, so a message without a box or an interface leaves a wrong
        // entry instead of shortening the list.
        boxRoles << (iface ? int(iface->role()) : -1);
    };
    QVERIFY(run(*m_flow, {"Form1.Command4"}));
    QVERIFY(!answerer.watchdogFired());
    // One message for each of the seven sections. Comparing whole lists checks the number of
    // messages and the role of each at once.
    QCOMPARE(boxRoles, QList<int>(7, int(QAccessible::AlertMessage)));
}

#include "tree_test.moc"
