// A 10 MB paste, its undo and its redo in the program's field and in a bare
// QLineEdit of the same Qt, each in a process and a window of its own: the
// CPU time of each step until its paint is done, and the resident memory
// after it. Rounds in turn, the median given. Not part of the test command;
// no test asserts these times.
//
//   long_text_edits [ROUNDS]      (on the display the environment names)
#include "ui/text_field.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double rssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

QString digits(qsizetype n)
{
    QString s;
    s.reserve(n + 10);
    while (s.size() < n)
        s.append(QStringLiteral("1234567890"));
    s.truncate(n);
    return s;
}

struct Step {
    const char *name;
    QKeySequence::StandardKey key;
};
// Ctrl+A first for the pastes, as a user replaces a field's text.
const Step kSteps[] = {{"paste 1 MB", QKeySequence::Paste},  {"paste 10 MB", QKeySequence::Paste},
                       {"undo", QKeySequence::Undo},         {"redo", QKeySequence::Redo},
                       {"undo again", QKeySequence::Undo},   {"1 typed", QKeySequence::UnknownKey}};
constexpr int kStepCount = int(std::size(kSteps));

struct Figures {
    double cpu[kStepCount];
    double rss[kStepCount];
};

Figures run(bool bare)
{
    const QString small = digits(1 << 20);
    const QString large = digits(10 << 20);
    std::unique_ptr<QLineEdit> edit;
    if (bare) {
        edit = std::make_unique<QLineEdit>(QStringLiteral("1.0"));
        edit->setMaxLength(INT_MAX);
    } else {
        edit = std::make_unique<ui::TextField>(QStringLiteral("Text1"), QStringLiteral("1.0"), QFont(),
                                               nullptr);
    }
    edit->resize(300, 30);
    edit->show();
    if (!QTest::qWaitForWindowExposed(edit.get()))
        std::fprintf(stderr, "long_text_edits: the window was not shown\n");
    Figures f{};
    for (int i = 0; i < kStepCount; ++i) {
        const Step &s = kSteps[i];
        if (s.key == QKeySequence::Paste) {
            QApplication::clipboard()->setText(i == 0 ? small : large);
            QTest::keySequence(edit.get(), QKeySequence::SelectAll);
        }
        const double before = cpuSeconds();
        if (s.key == QKeySequence::UnknownKey)
            QTest::keyClick(edit.get(), Qt::Key_1);
        else
            QTest::keySequence(edit.get(), s.key);
        QCoreApplication::processEvents();   // the paint
        f.cpu[i] = cpuSeconds() - before;
        f.rss[i] = rssMiB();
    }
    return f;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == u"field" || mode == u"bare") {
        const Figures f = run(mode == u"bare");
        for (int i = 0; i < kStepCount; ++i)
            std::printf("%.4f %.2f\n", f.cpu[i], f.rss[i]);
        return 0;
    }
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    // Each run in a process of its own, so that one's memory is not the
    // other's; in turn, so that a slower stretch of the machine meets both.
    std::vector<double> cpu[2][kStepCount], rss[2][kStepCount];
    for (int r = 0; r < rounds; ++r) {
        for (int kind = 0; kind < 2; ++kind) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {kind ? QStringLiteral("bare") : QStringLiteral("field")});
            if (!child.waitForFinished(120000) || child.exitCode() != 0) {
                std::fprintf(stderr, "long_text_edits: a run failed\n");
                return 1;
            }
            const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
            for (int i = 0; i < kStepCount && i < lines.size(); ++i) {
                const QList<QByteArray> two = lines[i].split(' ');
                cpu[kind][i].push_back(two.value(0).toDouble());
                rss[kind][i].push_back(two.value(1).toDouble());
            }
        }
    }
    std::printf("%d rounds, median CPU seconds of each step and VmRSS after it\n", rounds);
    std::printf("%-12s %12s %12s %12s %12s\n", "step", "field CPU s", "bare CPU s", "field MiB",
                "bare MiB");
    for (int i = 0; i < kStepCount; ++i)
        std::printf("%-12s %12.2f %12.2f %12.1f %12.1f\n", kSteps[i].name, median(cpu[0][i]),
                    median(cpu[1][i]), median(rss[0][i]), median(rss[1][i]));
    return 0;
}
