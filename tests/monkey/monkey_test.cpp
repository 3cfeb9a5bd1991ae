// The monkey: thousands of seeded random user actions on the real screens
// (typing and pasting anything into any field, any button, Tab, Esc, Enter,
// Space, the close box, every section message answered one of the ways a
// user answers it), with the program's promises checked after each action:
// one screen visible, typed texts kept, the banner only growing, no "inf" or
// "nan" in a caption, a title or a message, and no modal box left hanging.
//
// GAZ_MONKEY_SEED=<number> replays a run, GAZ_MONKEY_SEED=time starts a new
// one; GAZ_MONKEY_ACTIONS=<n> sets its length; GAZ_MONKEY_TRACE=1 prints each
// action before it runs, for a run that crashes. A failing run is shrunk to
// a short sequence of actions from a fresh start, and that is printed.
//
// Short texts are typed key by key (QTest::keyClick for ASCII, a key event
// carrying the character for the rest, since QTest::keyClicks drops what is
// not Latin-1); long and multi-line texts are pasted: clipboard, then Ctrl+V.
#include "tests/ui/screen_test_kit.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include "calc/number_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <cmath>
#include <initializer_list>
#include <random>
#include <utility>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {

constexpr quint64 kCiSeed = 20240605;
constexpr int kDefaultActions = 10'000;
constexpr int kLongText = 40'000;
// A field longer than this is replaced rather than added to, so that the run
// stays bounded however often long texts land in the same field.
constexpr qsizetype kFieldCap = 150'000;
// Each replay of a shrinking step runs a whole sequence again.
constexpr int kShrinkReplays = 400;

// The standard fixes mt19937_64's output, so a seed means the same run with
// any library; only its raw output is used, never a distribution.
class Dice {
public:
    explicit Dice(quint64 seed) : m_engine(seed) {}
    quint64 below(quint64 n) { return m_engine() % n; }
    int between(int lo, int hi) { return lo + int(below(quint64(hi - lo + 1))); }
    bool oneIn(quint64 n) { return below(n) == 0; }
    template <class T> const T &pick(const QList<T> &from) { return from[qsizetype(below(quint64(from.size())))]; }
    template <class T> T weighted(std::initializer_list<std::pair<T, int>> choices)
    {
        int total = 0;
        for (const auto &c : choices)
            total += c.second;
        int roll = int(below(quint64(total)));
        for (const auto &c : choices) {
            if (roll < c.second)
                return c.first;
            roll -= c.second;
        }
        return choices.begin()->first;
    }

private:
    std::mt19937_64 m_engine;
};

enum class Kind { Type, Paste, Clear, Press, Key, FrameClose, FrameState };
// Tried while a section message is up, before it is answered.
enum class Aside { None, ClickBehind, TabInBox, CopyBox };
enum class Answer { Ok, Escape, Enter, Space, CloseBox };

struct BoxMove {
    Aside aside = Aside::None;
    QString behind;   // the input screen's button clicked behind the box
    Answer answer = Answer::Ok;
};

struct Action {
    Kind kind = Kind::Press;
    QString target;   // "Form1.Text8", "Form1.Command4"; the screen for keys and closes
    QString text;
    QString note;     // how the text was made, for the report
    bool selectAll = false;
    bool fromClipboard = false;   // paste whatever the clipboard holds
    int clickAt = 50;             // where the mouse goes into the field, % of its width
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    Qt::WindowState state = Qt::WindowNoState;   // a frame's minimize, maximize or restore
    QList<BoxMove> boxMoves;      // as they happened, so that a replay answers alike
};

struct Text {
    QString text;
    QString note;
};

const QStringList kFields = [] {
    QStringList names;
    for (int n = 1; n <= 24; ++n)
        if (n != 23)
            names << QStringLiteral("Form1.Text%1").arg(n);
    return names;
}();

const QStringList kForm1Buttons{"Form1.Command1", "Form1.Command2", "Form1.Command3",
                                "Form1.Command4"};

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

const QStringList kPlainNumbers{"8", "8.0", "1.36", "1,36", "21.", "1.0", "1", "2.9", "0.6",
                                "0.38", "80", "60", "20", "4.6", "12", "0.25", "5,7", "1,25"};

// Texts that a keyboard can type: no control characters, no line breaks.
const QStringList kTypedEdges{
    "8,5", "8.5", "1E999", "-1E999", "1e-999", "1E-400", "-", "0", "-0", "0,0", "0.0", ".",
    ",", "+", "+8", "e", "E5", "1E", "1e+", "1E-", "8.0.0", "8,,5", "1 000", "  8", "8  ",
    "NaN", "nan", "inf", "-inf", "Infinity", "INF", "1D3", "&H", "&HFFFFFFFFFFFFFFFF",
    "&O777777777777777777777", "&H-1", "0x1A", "12345678901234567890123", "1E308", "-1E308",
    "1,7976931348623157E308", "1.7976931348623157E308", "1.8E308", "4.9E-324", "2.5E-324",
    "2.2250738585072014E-308", "9" + QString(400, u'9'), u("восемь"), u("Ввод"), u("ё"),
    u("Ж8"), u("٣"), u("１２"), u("½"), u("²"), u("∞"), u("−8"), u("8\u00A05"), u("😀"),
    u("e\u0301"), u("שלום"), u("8\u200B5"), u("8\u00AD5"), "1e0000000000000000000009",
    "0.000000000000000000000000000000000000000000001",
};

// Only a paste brings these in: control characters, line breaks, a lone surrogate.
const QStringList kPastedEdges{
    "\t8,5", "8\t5", "8\n5", "\n", "\r\n", "8\r", "\x01\x02\x03", "\x1b[31m8", "\x7f",
    u("8\u20285"), u("\uFEFF8"), QString(QChar(0xD800)) + "8", QStringLiteral("8") + QChar(0) + "5",
    "\v\f8", " \t\n\r", "-\n8", "1E\n999",
};

const QStringList kParagraph{
    u("Скорость входящего потока 8,5 м/с"), u("\tПлотность газа 1,36 кг/м3"),
    u("L1 = 1.0; D1 = 1.25; V1 = 21."), u("Участок 2 (диффузор): L2 4.6, D2 2.9"),
    u("ПРОВЕРЬТЕ ИСХОДНЫЕ ДАННЫЕ !"), u("Дымосос ДН-19, напор 452 даПа"), "",
    u("\t\t-\t0\t1E999"),
};

QString typedAlphabet()
{
    return u("0123456789.,-+eE &Hxyz%;:?*()№абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
             "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
}

QString wideAlphabet()
{
    return typedAlphabet() + u("\t\n\r\x01\x07\x1b\x7f\u00A0\u2028\u200B\uFEFF∞½");
}

// For messages: control characters made visible, long texts cut.
QString shown(const QString &text, qsizetype keep = 60)
{
    QString out;
    for (qsizetype i = 0; i < text.size() && i < keep; ++i) {
        const QChar c = text[i];
        if (c == u'\n')
            out += "\\n";
        else if (c == u'\t')
            out += "\\t";
        else if (c == u'\r')
            out += "\\r";
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSurrogate() || c.category() == QChar::Other_Format)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            out += c;
    }
    if (text.size() > keep)
        out += QStringLiteral("… (%1 chars)").arg(text.size());
    return u'"' + out + u'"';
}

// Through the window, as the window system delivers a click: a modal box
// blocks it, and it lands on whatever lies at that point. QTest's widget
// overload hands the event straight to the widget, past any modal box, and
// its window overload runs the event loop afterwards, where the kit's
// answerer would reach a box before the monkey has answered it.
void click(QWidget *w, QPoint at = {})
{
    // Each click well after the last, so that none pairs up into a double click.
    static int timestamp = 0;
    timestamp += 1000;
    if (at.isNull())
        at = w->rect().center();
    QWindow *window = w->window()->windowHandle();
    const QPointF local = window->mapFromGlobal(w->mapToGlobal(at));
    const QPointF global = window->mapToGlobal(local);
    QPointer<QWindow> guard(window);
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, timestamp);
    if (guard)
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, timestamp + 10);
}

bool showsNonNumber(const QString &text)
{
    return text.contains(u"inf", Qt::CaseInsensitive) || text.contains(u"nan", Qt::CaseInsensitive);
}

class Monkey : public QObject {
    Q_OBJECT
public:
    explicit Monkey(quint64 seed) : m_dice(seed)
    {
        qApp->installEventFilter(this);
        // The kit's answerer stays as the watchdog: a box that the monkey
        // fails to answer reaches it (a fault), and a modal that nobody can
        // answer is closed by it instead of hanging the run.
        m_backstop.onMessage = [this](const Message &m) {
            fault(u"unanswered box"_s, u"the monkey's hand missed the box "_s + shown(m.text));
        };
    }
    ~Monkey() override
    {
        qApp->removeEventFilter(this);
        m_flow.reset();
    }

    struct Fault {
        QString kind;
        QString detail;
        explicit operator bool() const { return !kind.isEmpty(); }
    };

    // The live run; false at the first fault, with the flow's actions kept for shrinking.
    bool run(int actions)
    {
        freshFlow();
        for (m_done = 0; m_done < actions; ++m_done) {
            if (m_ended) {
                ++m_mix[u"program ended, fresh start"_s];
                freshFlow();
            }
            m_flowActions << nextAction();
            if (m_trace)
                qInfo().noquote() << "monkey action" << m_done << describe(m_flowActions.last());
            if (!doAndCheck(m_flowActions.last())) {
                ++m_done;
                return false;
            }
        }
        return true;
    }

    // Runs the sequence from a fresh start; true if it ends in a fault of that kind.
    bool replayFails(const QList<Action> &sequence, const QString &kind)
    {
        m_replaying = true;
        m_fault = {};
        freshFlow();
        bool failed = false;
        for (const Action &step : sequence) {
            if (m_ended)
                freshFlow();
            Action a = step;
            m_replayMoves = a.boxMoves;
            if (!doAndCheck(a)) {
                failed = m_fault.kind == kind;
                break;
            }
        }
        m_replaying = false;
        m_flow.reset();
        return failed;
    }

    // Drops whatever actions the fault does not need: halves, quarters, ... single steps.
    QList<Action> shrink(QList<Action> sequence, const QString &kind)
    {
        int replays = 0;
        for (qsizetype chunk = sequence.size() / 2; chunk >= 1; chunk /= 2) {
            for (qsizetype start = 0; start < sequence.size() && replays < kShrinkReplays;) {
                QList<Action> shorter = sequence;
                shorter.remove(start, qMin(chunk, sequence.size() - start));
                ++replays;
                if (!shorter.isEmpty() && replayFails(shorter, kind))
                    sequence = shorter;
                else
                    start += chunk;
            }
        }
        return sequence;
    }

    const Fault &fault() const { return m_fault; }
    int actionsDone() const { return m_done; }
    const QList<Action> &flowActions() const { return m_flowActions; }
    const QMap<QString, int> &mix() const { return m_mix; }
    void setTrace(bool on) { m_trace = on; }

    static QString describe(const Action &a)
    {
        QString text = a.note.isEmpty() ? shown(a.text) : a.note;
        switch (a.kind) {
        case Kind::Type:
            return QStringLiteral("type %1 into %2 at %3%%4").arg(text, a.target).arg(a.clickAt)
                .arg(a.selectAll ? u" over all of it"_s : QString());
        case Kind::Paste:
            return QStringLiteral("paste %1 into %2 at %3%%4")
                .arg(a.fromClipboard ? u"the clipboard as it is"_s : text, a.target)
                .arg(a.clickAt).arg(a.selectAll ? u" over all of it"_s : QString());
        case Kind::Clear:
            return u"clear "_s + a.target + u" (Ctrl+A, Delete)"_s;
        case Kind::Press:
            return u"click "_s + a.target + boxes(a);
        case Kind::Key:
            return QStringLiteral("key %1 on %2").arg(QKeySequence(a.key | a.modifiers).toString(),
                                                     a.target) + boxes(a);
        case Kind::FrameClose:
            return u"close box of "_s + a.target;
        case Kind::FrameState:
            return stateName(a.state) + u" "_s + a.target;
        }
        return {};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                // Answered from the box's own event loop, as soon as it runs.
                const int level = QThread::currentThread()->loopLevel();
                QMetaObject::invokeMethod(this, [this, p = QPointer(box), level] { answerBox(p, level); },
                                          Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    static QString stateName(Qt::WindowState state)
    {
        return state == Qt::WindowMinimized ? u"minimize"_s
            : state == Qt::WindowMaximized  ? u"maximize"_s : u"restore"_s;
    }

    static QString boxes(const Action &a)
    {
        if (a.boxMoves.isEmpty())
            return {};
        QStringList parts;
        for (const BoxMove &m : a.boxMoves) {
            QString p;
            switch (m.aside) {
            case Aside::None: break;
            case Aside::ClickBehind: p = u"click "_s + m.behind + u" behind, "_s; break;
            case Aside::TabInBox: p = u"Tab, "_s; break;
            case Aside::CopyBox: p = u"Ctrl+C, "_s; break;
            }
            const char *answers[] = {"OK", "Esc", "Enter", "Space", "close box"};
            parts << p + QLatin1StringView(answers[int(m.answer)]);
        }
        return u"; boxes answered: "_s + parts.join(u" | "_s);
    }

    void freshFlow()
    {
        m_flow.reset();
        m_flow = startedFlow();
        m_ended = false;
        connect(m_flow.get(), &ui::ScreenFlow::ended, this, [this] { m_ended = true; });
        m_model.clear();
        m_banner = caption(*m_flow, u"Form3.Label1"_s);
        m_flowActions.clear();
        QCoreApplication::processEvents();
    }

    ui::Screen *visibleScreen() const
    {
        const QStringList visible = visibleScreens(*m_flow);
        return visible.size() == 1 ? screenNamed(*m_flow, visible.first()) : nullptr;
    }

    // What the user does next, as the dice choose it.

    Text typedText()
    {
        // Plain numbers often enough that a run gets through all seven sections again.
        if (m_dice.oneIn(3))
            return {m_dice.pick(kPlainNumbers), {}};
        if (m_dice.oneIn(2))
            return {m_dice.pick(kTypedEdges), {}};
        const QString alphabet = typedAlphabet();
        QString t;
        for (int n = m_dice.between(1, 16); n > 0; --n)
            t += alphabet[qsizetype(m_dice.below(quint64(alphabet.size())))];
        return {t, {}};
    }

    Text longText()
    {
        const int n = m_dice.between(kLongText, kLongText + 5'000);
        auto times = [n](const QString &piece, const QString &tail = {}) {
            QString t;
            while (t.size() < n)
                t += piece;
            return Text{t + tail, QStringLiteral("%1 × %2%3").arg(shown(piece)).arg(t.size() / piece.size())
                                       .arg(tail.isEmpty() ? QString() : u" + "_s + shown(tail))};
        };
        auto after = [](const QString &head, Text body) {
            return Text{head + body.text, shown(head) + u" + "_s + body.note};
        };
        switch (m_dice.below(15)) {
        case 0: return times(u"9"_s);
        case 1: return after(u"1"_s, times(u"0"_s));
        case 2: return after(u"0."_s, times(u"0"_s, u"1"_s));
        case 3: return times(u"-"_s);
        case 4: return times(u"8,5 "_s);
        case 5: return times(kParagraph.join(u'\n') + u"\r\n"_s);
        case 6: return after(u"1E"_s, times(u"9"_s));
        case 7: return times(u"Ж"_s);
        case 8: return after(u"&H"_s, times(u"F"_s));
        case 9: return times(u" "_s, u"8"_s);
        case 10: return times(u"\t\n"_s, u"5"_s);
        case 11: return times(u"0"_s, u"8.5"_s);
        case 12: return after(u"8."_s, times(u"9"_s));
        case 13: return after(u"&O"_s, times(u"7"_s));
        default: {
            const QString alphabet = wideAlphabet();
            QString t;
            for (int i = 0; i < n; ++i)
                t += alphabet[qsizetype(m_dice.below(quint64(alphabet.size())))];
            return {t, {}};
        }
        }
    }

    Text pastedText()
    {
        switch (m_dice.below(8)) {
        case 0: return typedText();
        case 1:
        case 2: return {m_dice.pick(kPastedEdges), {}};
        case 3: {
            const QString controls = u"0123456789,.-E\t\n\r\x01\x02\x07\x08\x0b\x0c\x1b\x7f"_s;
            QString t;
            for (int n = m_dice.between(1, 30); n > 0; --n)
                t += controls[qsizetype(m_dice.below(quint64(controls.size())))];
            return {t, {}};
        }
        case 4:
        case 5: {
            QStringList lines;
            for (int n = m_dice.between(2, 8); n > 0; --n)
                lines << m_dice.pick(kParagraph);
            return {lines.join(m_dice.oneIn(2) ? u"\n"_s : u"\r\n"_s), {}};
        }
        default: return longText();
        }
    }

    Action fieldAction(Kind kind)
    {
        Action a;
        a.kind = kind;
        a.target = m_dice.pick(kFields);
        a.clickAt = m_dice.between(0, 100);
        a.selectAll = m_dice.oneIn(2) || m_model.value(a.target).size() > kFieldCap;
        Text t;
        if (kind == Kind::Type)
            t = typedText();
        else if (kind == Kind::Paste && m_dice.oneIn(12))
            a.fromClipboard = true;
        else if (kind == Kind::Paste)
            t = pastedText();
        a.text = t.text;
        a.note = t.note;
        return a;
    }

    // A plain number typed over a field that holds no usable one (not a
    // positive number up to a million), or over any field when all are usable.
    Action mendAction()
    {
        QStringList unusable;
        for (auto it = m_model.cbegin(); it != m_model.cend(); ++it) {
            const double x = calc::TextToNumber(it.value().toStdString());
            if (!std::isfinite(x) || x <= 0 || std::abs(x) > 1e6)
                unusable << it.key();
        }
        Action a;
        a.kind = Kind::Type;
        a.target = unusable.isEmpty() ? m_dice.pick(kFields) : m_dice.pick(unusable);
        a.clickAt = m_dice.between(0, 100);
        a.selectAll = true;
        a.text = m_dice.pick(kPlainNumbers);
        return a;
    }

    Action keyAction(const QString &screen, Qt::Key key)
    {
        Action a;
        a.kind = Kind::Key;
        a.target = screen;
        a.key = key;
        if (key == Qt::Key_Backtab)
            a.modifiers = Qt::ShiftModifier;
        return a;
    }

    Action pressAction(const QString &button)
    {
        Action a;
        a.kind = Kind::Press;
        a.target = button;
        return a;
    }

    Action nextAction()
    {
        ui::Screen *screen = visibleScreen();
        const QString name = screen ? screen->objectName() : QString();
        enum What { Type, Paste, Clear, Mend, Calc, Scheme, Separator, Exit, Close, Exhauster, Tab,
                    Backtab, Esc, Enter, Space, FrameClose, FrameState };
        What what;
        // The ends of the program are rare, so that most flows run long.
        if (name == u"Form1")
            what = m_dice.weighted<What>({{Type, 260}, {Paste, 120}, {Clear, 40}, {Mend, 150}, {Calc, 100},
                                          {Scheme, 80}, {Separator, 120}, {Exit, 1},
                                          {Tab, 60}, {Backtab, 30}, {Esc, 30}, {Enter, 30},
                                          {Space, 15}, {FrameClose, 1}, {FrameState, 10}});
        else if (name == u"Form2")
            what = m_dice.weighted<What>({{Close, 500}, {Exhauster, 250}, {Esc, 150}, {Tab, 50},
                                          {Backtab, 20}, {Space, 30}, {Enter, 20}, {FrameClose, 2}});
        else
            what = m_dice.weighted<What>({{Close, 600}, {Tab, 80}, {Backtab, 20}, {Esc, 100},
                                          {Space, 80}, {Enter, 50}, {FrameClose, 2},
                                          {FrameState, 20}});
        switch (what) {
        case Type: return fieldAction(Kind::Type);
        case Paste: return fieldAction(Kind::Paste);
        case Clear: return fieldAction(Kind::Clear);
        case Mend: return mendAction();
        case Calc: return pressAction(u"Form1.Command1"_s);
        case Scheme: return pressAction(u"Form1.Command3"_s);
        case Separator: return pressAction(u"Form1.Command4"_s);
        case Exit: return pressAction(u"Form1.Command2"_s);
        case Close: return pressAction(name + u".Command1"_s);
        case Exhauster: return pressAction(u"Form2.Command2"_s);
        case Tab: return keyAction(name, Qt::Key_Tab);
        case Backtab: return keyAction(name, Qt::Key_Backtab);
        case Esc: return keyAction(name, Qt::Key_Escape);
        case Enter: return keyAction(name, Qt::Key_Return);
        case Space: return keyAction(name, Qt::Key_Space);
        case FrameClose: {
            Action a;
            a.kind = Kind::FrameClose;
            a.target = name;
            return a;
        }
        case FrameState: {
            // Only the sizable frames of the input and results screens have these boxes.
            Action a;
            a.kind = Kind::FrameState;
            a.target = name;
            a.state = m_dice.weighted<Qt::WindowState>({{Qt::WindowNoState, 2}, {Qt::WindowMinimized, 1},
                                                        {Qt::WindowMaximized, 2}});
            return a;
        }
        }
        return {};
    }

    BoxMove nextBoxMove()
    {
        if (m_replaying)
            return m_replayMoves.isEmpty() ? BoxMove{} : m_replayMoves.takeFirst();
        BoxMove m;
        m.aside = m_dice.weighted<Aside>({{Aside::None, 70}, {Aside::ClickBehind, 15},
                                          {Aside::TabInBox, 10}, {Aside::CopyBox, 5}});
        if (m.aside == Aside::ClickBehind)
            m.behind = m_dice.pick(kForm1Buttons);
        m.answer = m_dice.weighted<Answer>({{Answer::Ok, 40}, {Answer::Escape, 20}, {Answer::Enter, 20},
                                            {Answer::Space, 10}, {Answer::CloseBox, 10}});
        return m;
    }

    // Carrying out the chosen action and answering the boxes it opens.

    // Key by key, as a keyboard sends them; a surrogate pair is one key.
    static void typeKeys(QWidget *to, const QString &text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.unicode() > 0x20 && c.unicode() < 0x7f) {
                QTest::keyClick(to, char(c.unicode()));
            } else if (c == u' ') {
                QTest::keyClick(to, Qt::Key_Space);
            } else {
                QString key(c);
                if (c.isHighSurrogate() && i + 1 < text.size())
                    key += text[++i];
                QTest::sendKeyEvent(QTest::Click, to, Qt::Key_unknown, key, Qt::NoModifier);
            }
        }
    }

    QWidget *keyTarget(ui::Screen *screen) const
    {
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() == screen)
            return focus;
        return screen->focusWidget() ? screen->focusWidget() : screen;
    }

    // What the field must hold once `insert` replaces its selection, or goes in at its cursor.
    void expectInsert(const QString &name, QLineEdit *edit, const QString &insert)
    {
        QString &model = m_model[name];
        const int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int gone = edit->hasSelectedText() ? edit->selectionLength() : 0;
        model = model.left(from) + insert + model.mid(qsizetype(from) + gone);
    }

    void perform(Action &a)
    {
        ui::Screen *screen = visibleScreen();
        if (!screen)
            return;
        ++m_mix[mixName(a)];
        switch (a.kind) {
        case Kind::Type:
        case Kind::Paste:
        case Kind::Clear: {
            QLineEdit *edit = field(*m_flow, a.target);
            if (!edit || edit->window() != screen || !edit->isVisible())
                return;
            const QPoint at(qBound(2, edit->width() * a.clickAt / 100, edit->width() - 3),
                            edit->height() / 2);
            click(edit, at);
            if (a.selectAll || a.kind == Kind::Clear)
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            if (a.kind == Kind::Clear) {
                expectInsert(a.target, edit, {});
                QTest::keyClick(edit, Qt::Key_Delete);
            } else if (a.kind == Kind::Type) {
                expectInsert(a.target, edit, a.text);
                typeKeys(edit, a.text);
            } else {
                QClipboard *clipboard = QGuiApplication::clipboard();
                if (!a.fromClipboard)
                    clipboard->setText(a.text);
                expectInsert(a.target, edit, clipboard->text());
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            }
            break;
        }
        case Kind::Press:
            if (QPushButton *b = button(*m_flow, a.target); b && b->window() == screen && b->isVisible())
                click(b);
            break;
        case Kind::Key: {
            if (screen->objectName() != a.target)
                return;
            QWidget *to = keyTarget(screen);
            if (auto *edit = qobject_cast<QLineEdit *>(to); edit && a.key == Qt::Key_Space)
                expectInsert(u"Form1."_s + edit->objectName(), edit, u" "_s);
            QTest::keyClick(to, a.key, a.modifiers);
            break;
        }
        case Kind::FrameClose:
            if (screen->objectName() == a.target)
                screen->windowHandle()->close();   // the way in of the window system's close
            break;
        case Kind::FrameState:
            if (screen->objectName() == a.target)
                screen->setWindowState(a.state);
            break;
        }
    }

    static QString mixName(const Action &a)
    {
        switch (a.kind) {
        case Kind::Type: return u"type keys"_s;
        case Kind::Paste:
            if (a.fromClipboard)
                return u"paste the clipboard as it is"_s;
            return a.text.size() >= kLongText ? u"paste 40,000+ chars"_s : u"paste short or multi-line"_s;
        case Kind::Clear: return u"clear a field"_s;
        case Kind::Press: return u"click "_s + a.target;
        case Kind::Key:
            return u"key "_s + QKeySequence(a.key | a.modifiers).toString() + u" on "_s + a.target;
        case Kind::FrameClose: return u"close box of "_s + a.target;
        case Kind::FrameState: return stateName(a.state) + u" "_s + a.target;
        }
        return {};
    }

    void answerBox(QPointer<QMessageBox> box, int shownAtLevel)
    {
        if (!box || !box->isVisible())
            return;
        // Not yet inside the box's own loop: closing it now would leave exec() waiting.
        if (QThread::currentThread()->loopLevel() <= shownAtLevel) {
            QMetaObject::invokeMethod(this, [this, box, shownAtLevel] { answerBox(box, shownAtLevel); },
                                      Qt::QueuedConnection);
            return;
        }
        ++m_mix[u"message box"_s];
        if (box->text().startsWith(u"УЧАСТОК 7"_s))
            ++m_mix[u"message box of section 7 (a run through all seven)"_s];
        else if (box->text().startsWith(u"Расчет остановлен"_s))
            ++m_mix[u"message box of a stopped run"_s];
        const QString message = box->windowTitle() + u" | "_s + box->text();
        if (showsNonNumber(box->text()) || showsNonNumber(box->windowTitle()))
            fault(u"inf/nan shown"_s, u"message box "_s + shown(message, 200));
        check(u"while a box is up"_s, true);

        const BoxMove move = nextBoxMove();
        if (!m_replaying && m_current)
            m_current->boxMoves << move;
        switch (move.aside) {
        case Aside::None: break;
        case Aside::ClickBehind:
            ++m_mix[u"box: click behind it"_s];
            if (QPushButton *b = button(*m_flow, move.behind))
                click(b);   // modal: the screen must not take it
            break;
        case Aside::TabInBox:
            ++m_mix[u"box: Tab"_s];
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box.data(), Qt::Key_Tab);
            break;
        case Aside::CopyBox:
            ++m_mix[u"box: Ctrl+C"_s];
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box.data(), Qt::Key_C,
                            Qt::ControlModifier);
            break;
        }
        if (!box || !box->isVisible()) {
            fault(u"box closed by the wrong move"_s, describeMove(move) + u" closed "_s + shown(message));
            return;
        }
        check(u"after a move beside the box"_s, true);

        const bool onButton = qobject_cast<QAbstractButton *>(box->focusWidget()) != nullptr;
        QWidget *keys = box->focusWidget() ? box->focusWidget() : box.data();
        switch (move.answer) {
        case Answer::Ok:
            ++m_mix[u"box: OK"_s];
            click(box->button(QMessageBox::Ok));
            break;
        case Answer::Escape:
            ++m_mix[u"box: Esc"_s];
            QTest::keyClick(keys, Qt::Key_Escape);
            break;
        case Answer::Enter:
            ++m_mix[u"box: Enter"_s];
            QTest::keyClick(keys, Qt::Key_Return);
            break;
        case Answer::Space:
            ++m_mix[u"box: Space"_s];
            QTest::keyClick(keys, Qt::Key_Space);
            break;
        case Answer::CloseBox:
            ++m_mix[u"box: its close box"_s];
            box->windowHandle()->close();
            break;
        }
        if (box && box->isVisible()) {
            // Space answers only where the focus is on the button.
            if (move.answer != Answer::Space || onButton)
                fault(u"box stays open"_s, describeMove(move) + u" left "_s + shown(message) + u" open"_s);
            click(box->button(QMessageBox::Ok));
            if (box && box->isVisible())
                box->done(0);
        }
    }

    static QString describeMove(const BoxMove &m)
    {
        Action a;
        a.boxMoves << m;
        return boxes(a).mid(17);
    }

    // What each step must leave on the screens.

    void fault(const QString &kind, const QString &detail)
    {
        if (!m_fault)
            m_fault = {kind, detail};
    }

    bool doAndCheck(Action &a)
    {
        m_current = &a;
        perform(a);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_current = nullptr;
        check(u"after the action"_s, false);
        if (m_backstop.watchdogFired())
            fault(u"watchdog"_s, u"a modal window could not be answered and was closed by the watchdog"_s);
        return !m_fault;
    }

    void check(const QString &when, bool boxUp)
    {
        const QStringList visible = visibleScreens(*m_flow);
        if (m_ended && !boxUp) {
            if (!visible.isEmpty())
                fault(u"screen after the end"_s, when + u": visible after the program ended: "_s + visible.join(u' '));
        } else if (visible.size() != 1) {
            fault(u"not one screen"_s, when + u": visible screens: ["_s + visible.join(u' ') + u']');
        }
        if (!boxUp) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && !visible.contains(w->objectName()))
                    fault(u"stray window"_s, when + u": a window stays: "_s + w->metaObject()->className()
                          + u' ' + shown(w->windowTitle()));
        }

        if (m_flow->form1()) {
            // The screen's own texts at its coming into being are the first model.
            if (m_model.isEmpty())
                for (const QString &name : kFields)
                    m_model[name] = field(*m_flow, name)->text();
            for (auto it = m_model.cbegin(); it != m_model.cend(); ++it) {
                const QString now = field(*m_flow, it.key())->text();
                if (now != it.value()) {
                    fault(u"typed text changed"_s, QStringLiteral("%1: %2 holds %3, typed was %4")
                          .arg(when, it.key(), shown(now, 80), shown(it.value(), 80)));
                    m_model[it.key()] = now;   // one report per change
                    break;
                }
            }
        }

        const QString banner = caption(*m_flow, u"Form3.Label1"_s);
        if (!banner.startsWith(m_banner)) {
            fault(u"banner shrank"_s, QStringLiteral("%1: the banner %2 became %3")
                  .arg(when, shown(m_banner.right(80)), shown(banner.right(80))));
        } else if (banner.size() > m_banner.size()) {
            // Only what is new, with a little of the old for a word across the seam.
            const qsizetype seam = qMin<qsizetype>(m_banner.size(), 3);
            if (showsNonNumber(banner.mid(m_banner.size() - seam)))
                fault(u"inf/nan shown"_s, when + u": banner grew by "_s + shown(banner.mid(m_banner.size()), 200));
        }
        m_banner = banner;

        for (ui::Screen *screen : {static_cast<ui::Screen *>(m_flow->form1()),
                                   static_cast<ui::Screen *>(m_flow->form2()),
                                   static_cast<ui::Screen *>(m_flow->form3())}) {
            if (!screen)
                continue;
            if (showsNonNumber(screen->windowTitle()))
                fault(u"inf/nan shown"_s, when + u": title "_s + shown(screen->windowTitle()));
            for (QLabel *l : screen->findChildren<QLabel *>()) {
                if (l == label(*m_flow, u"Form3.Label1"_s))
                    continue;
                if (showsNonNumber(l->text()))
                    fault(u"inf/nan shown"_s, QStringLiteral("%1: %2.%3 shows %4")
                          .arg(when, screen->objectName(), l->objectName(), shown(l->text())));
            }
        }
    }

    Dice m_dice;
    ModalAnswerer m_backstop;
    std::unique_ptr<ui::ScreenFlow> m_flow;
    bool m_ended = false;
    QMap<QString, QString> m_model;   // field -> the text the user's actions put there
    QString m_banner;
    QList<Action> m_flowActions;      // since the flow now running started
    Action *m_current = nullptr;
    bool m_replaying = false;
    QList<BoxMove> m_replayMoves;
    bool m_trace = false;
    Fault m_fault;
    int m_done = 0;
    QMap<QString, int> m_mix;
};

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void randomUserActions();
};

QtMessageHandler g_testlibHandler = nullptr;

// The offscreen platform says this at every maximized show; thousands of
// lines of it would bury the report.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(u"does not support propagateSizeHints"_s))
        return;
    g_testlibHandler(type, context, message);
}

void MonkeyTest::initTestCase()
{
    g_testlibHandler = qInstallMessageHandler(quietHandler);
    // Long texts come in through the clipboard; without one the run would type nothing long.
    QGuiApplication::clipboard()->setText(u"Ж\t8,5\n"_s);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"Ж\t8,5\n"_s);
}

void MonkeyTest::cleanup()
{
    QVERIFY2(!QApplication::activeModalWidget(), "a modal box was left open");
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(u"stray window "_s + w->objectName()));
}

void MonkeyTest::randomUserActions()
{
    const QByteArray seedText = qgetenv("GAZ_MONKEY_SEED");
    quint64 seed = kCiSeed;
    if (seedText == "time")
        seed = quint64(QDateTime::currentMSecsSinceEpoch());
    else if (!seedText.isEmpty())
        seed = seedText.toULongLong();
    const int actions = qEnvironmentVariableIsSet("GAZ_MONKEY_ACTIONS")
        ? qEnvironmentVariableIntValue("GAZ_MONKEY_ACTIONS") : kDefaultActions;
    qInfo().noquote() << QStringLiteral("monkey: seed %1, %2 actions (GAZ_MONKEY_SEED=%1 replays this run)")
                             .arg(seed).arg(actions);

    QElapsedTimer clock;
    clock.start();
    // The live monkey goes before a replay starts: two hands would answer each box.
    auto monkey = std::make_unique<Monkey>(seed);
    monkey->setTrace(qEnvironmentVariableIsSet("GAZ_MONKEY_TRACE"));
    const bool passed = monkey->run(actions);
    qInfo().noquote() << QStringLiteral("monkey: %1 actions done in %2 s; the mix:")
                             .arg(monkey->actionsDone()).arg(clock.elapsed() / 1000.0, 0, 'f', 1);
    for (auto it = monkey->mix().cbegin(); it != monkey->mix().cend(); ++it)
        qInfo().noquote() << QStringLiteral("  %1  %2").arg(it.value(), 6).arg(it.key());
    if (passed)
        return;

    const Monkey::Fault found = monkey->fault();
    const QList<Action> flowActions = monkey->flowActions();
    qInfo().noquote() << QStringLiteral("monkey: fault at action %1 (seed %2), %3 actions after the last fresh start")
                             .arg(monkey->actionsDone()).arg(seed).arg(flowActions.size());
    monkey.reset();
    Monkey replayer(seed);
    QList<Action> shortest = flowActions;
    QString detail = found.detail;
    if (replayer.replayFails(flowActions, found.kind)) {
        shortest = replayer.shrink(flowActions, found.kind);
        // The words of the fault as the short sequence shows it.
        if (replayer.replayFails(shortest, found.kind))
            detail = replayer.fault().detail;
    } else {
        qInfo().noquote() << "monkey: the fault does not come back from a fresh start; the actions as they ran:";
    }
    QStringList steps;
    for (qsizetype i = 0; i < shortest.size(); ++i)
        steps << QStringLiteral("  %1. %2").arg(i + 1).arg(Monkey::describe(shortest[i]));
    qInfo().noquote() << u"monkey: from a fresh start:\n"_s + steps.join(u'\n');
    QFAIL(qPrintable(found.kind + u": "_s + detail));
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
