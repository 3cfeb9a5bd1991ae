// Start-up and screen-opening times of the program against the bare-window
// baseline, on the X server of $DISPLAY (a private Xvfb with a window
// manager; see x_session.sh).
//
// A "paint" is the first XDamage report on a top-level client window with
// the expected title. Qt creates its windows with no background, so the
// server never paints them itself and the first damage is the program's own
// first frame. Clicks go through XTest from this process: spawning a click
// tool would add its own start to every press-to-paint figure.
//
// Each round runs the program and the baseline, in turn first, so that both
// see the same machine state; warm-up runs (font cache, page cache) are
// discarded.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <map>
#include <optional>
#include <set>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

const char *const kResultsTitle = "РЕЗУЛЬТАТЫ РАСЧЕТА";
const char *const kInputTitle = "РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ";
const char *const kSchemeTitle = "Основная схема";
const char *const kMessageTitle = "ГАЗОРАСЧЕТ";

// Button centres in client pixels: "Закрыть" on the results screen and
// "Основная схема" on the input screen.
constexpr int kCloseX = 640 + 169 / 2, kCloseY = 560 + 41 / 2;
constexpr int kSchemeX = 16 + 233 / 2, kSchemeY = 232 + 93 / 2;
// "Расчет сепаратора" and "Расчет основной схемы" on the input screen.
constexpr int kSeparatorX = 560 + 227 / 2, kSeparatorY = 232 + 93 / 2;
constexpr int kMainLineX = 16 + 235 / 2, kMainLineY = 336 + 93 / 2;
// The separator calculation shows one message per section.
constexpr int kSectionMessages = 7;

// A screen counts as settled once no damage came for this long.
constexpr int kQuietMs = 250;
constexpr int kTimeoutMs = 15000;

int ignoreErrors(Display *, XErrorEvent *) { return 0; }  // windows vanish between events

struct Window {
    Clock::time_point created;
    std::optional<Clock::time_point> mapped, painted;
    std::optional<Clock::time_point> damagedSinceArm;   // first damage since Server::arm()
    std::string title;
};

class Server {
public:
    Server()
    {
        m_dpy = XOpenDisplay(nullptr);
        if (!m_dpy) fail("cannot open display");
        XSetErrorHandler(ignoreErrors);
        int error = 0;
        if (!XDamageQueryExtension(m_dpy, &m_damageEvent, &error)) fail("no XDamage extension");
        int major = 0, minor = 0;
        if (!XTestQueryExtension(m_dpy, &error, &error, &major, &minor)) fail("no XTest extension");
        m_root = DefaultRootWindow(m_dpy);
        m_netWmName = XInternAtom(m_dpy, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(m_dpy, "UTF8_STRING", False);
        XSelectInput(m_dpy, m_root, SubstructureNotifyMask);
        XSync(m_dpy, False);
    }
    ~Server() { XCloseDisplay(m_dpy); }

    [[noreturn]] static void fail(const char *what)
    {
        std::fprintf(stderr, "startup_bench: %s\n", what);
        std::exit(1);
    }

    // Qt sets the maximized state as a hint; without a window manager it is ignored.
    bool waitForWindowManager(int timeoutMs)
    {
        const Atom check = XInternAtom(m_dpy, "_NET_SUPPORTING_WM_CHECK", False);
        const auto start = Clock::now();
        while (msSince(start) < timeoutMs) {
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char *data = nullptr;
            if (XGetWindowProperty(m_dpy, m_root, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                   &after, &data) == Success && data) {
                XFree(data);
                if (count == 1) return true;
            }
            usleep(20000);
        }
        return false;
    }

    void forget() { m_windows.clear(); }

    // Handles every event that arrives until the deadline or until done() holds.
    template <class Done> bool pump(int timeoutMs, Done done)
    {
        const auto start = Clock::now();
        for (;;) {
            while (XPending(m_dpy)) {
                XEvent e;
                XNextEvent(m_dpy, &e);
                handle(e);
            }
            if (done()) return true;
            const int left = timeoutMs - int(msSince(start));
            if (left <= 0) return false;
            pollfd fd{ConnectionNumber(m_dpy), POLLIN, 0};
            poll(&fd, 1, std::min(left, 20));
        }
    }

    // The first window with this title that has painted, if any.
    const Window *painted(const std::string &title) const
    {
        for (const auto &[id, w] : m_windows)
            if (w.painted && w.title == title) return &w;
        return nullptr;
    }

    ::Window windowTitled(const std::string &title) const
    {
        for (const auto &[id, w] : m_windows)
            if (w.title == title) return id;
        return 0;
    }

    std::pair<int, int> size(::Window window)
    {
        XWindowAttributes a{};
        if (!window || !XGetWindowAttributes(m_dpy, window, &a)) return {0, 0};
        return {a.width, a.height};
    }

    // Forgets every damage seen so far, so that the next one on a window
    // (its first paint after a press) can be told from earlier ones.
    void arm()
    {
        XSync(m_dpy, False);
        while (XPending(m_dpy)) {
            XEvent e;
            XNextEvent(m_dpy, &e);
            handle(e);
        }
        for (auto &[id, w] : m_windows) w.damagedSinceArm.reset();
    }

    // The first damage since arm() on a window with this title, if any.
    std::optional<Clock::time_point> damagedSinceArm(const std::string &title) const
    {
        for (const auto &[id, w] : m_windows)
            if (w.damagedSinceArm && w.title == title) return w.damagedSinceArm;
        return std::nullopt;
    }

    // Waits until no window has been damaged for kQuietMs.
    void settle()
    {
        pump(kTimeoutMs, [this] {
            return !m_lastDamage || std::chrono::duration<double, std::milli>(Clock::now() - *m_lastDamage).count() >= kQuietMs;
        });
    }

    // Puts the pointer on the point and lets hover repaints pass, so that
    // the press that follows times the press alone.
    void hover(::Window window, int x, int y)
    {
        point(window, x, y);
        settle();
    }

    // Puts the pointer on the point without waiting for hover repaints.
    void point(::Window window, int x, int y)
    {
        int rx = 0, ry = 0;
        ::Window child;
        XTranslateCoordinates(m_dpy, window, m_root, x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(m_dpy, DefaultScreen(m_dpy), rx, ry, CurrentTime);
        XSync(m_dpy, False);
    }

    // Presses and releases a key (the focused window gets it).
    void key(KeySym sym)
    {
        const KeyCode code = XKeysymToKeycode(m_dpy, sym);
        XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
        XFlush(m_dpy);
    }

    // Presses and releases the first button; returns the moment just before.
    Clock::time_point click()
    {
        const auto pressed = Clock::now();
        XTestFakeButtonEvent(m_dpy, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_dpy, 1, False, CurrentTime);
        XFlush(m_dpy);
        return pressed;
    }

private:
    void handle(const XEvent &e)
    {
        if (e.type == CreateNotify && e.xcreatewindow.parent == m_root && !e.xcreatewindow.override_redirect) {
            const ::Window id = e.xcreatewindow.window;
            m_windows[id] = Window{Clock::now(), {}, {}, {}, {}};
            XSelectInput(m_dpy, id, StructureNotifyMask | PropertyChangeMask);
            XDamageCreate(m_dpy, id, XDamageReportNonEmpty);
            m_windows[id].title = title(id);
        } else if (e.type == MapNotify) {
            auto it = m_windows.find(e.xmap.window);
            if (it != m_windows.end() && !it->second.mapped) {
                it->second.mapped = Clock::now();
                // A title set before our PropertyChangeMask took effect sent us no notice.
                it->second.title = title(it->first);
            }
        } else if (e.type == PropertyNotify) {
            auto it = m_windows.find(e.xproperty.window);
            if (it != m_windows.end() && (e.xproperty.atom == m_netWmName || e.xproperty.atom == XA_WM_NAME))
                it->second.title = title(e.xproperty.window);
        } else if (e.type == DestroyNotify) {
            m_windows.erase(e.xdestroywindow.window);
        } else if (e.type == m_damageEvent + XDamageNotify) {
            const auto &d = reinterpret_cast<const XDamageNotifyEvent &>(e);
            const auto now = Clock::now();
            m_lastDamage = now;
            auto it = m_windows.find(d.drawable);
            if (it != m_windows.end()) {
                // Set and mapped before our selection took effect: no notice came for either.
                if (it->second.title.empty()) it->second.title = title(it->first);
                if (!it->second.painted) it->second.painted = now;
                if (!it->second.damagedSinceArm) it->second.damagedSinceArm = now;
            }
            // Re-arms the report; only the first matters, the rest feed settle().
            XDamageSubtract(m_dpy, d.damage, None, None);
        }
    }

    std::string title(::Window id)
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        std::string text;
        if (XGetWindowProperty(m_dpy, id, m_netWmName, 0, 1024, False, m_utf8, &type, &format, &count,
                               &after, &data) == Success && data) {
            text.assign(reinterpret_cast<char *>(data), count);
            XFree(data);
        }
        return text;
    }

    Display *m_dpy = nullptr;
    ::Window m_root = 0;
    int m_damageEvent = 0;
    Atom m_netWmName = 0, m_utf8 = 0;
    std::map<::Window, Window> m_windows;
    std::optional<Clock::time_point> m_lastDamage;
};

// A "VmHWM:" style line of the process's status, in KiB; the process must still be alive.
long statusKiB(pid_t pid, const char *field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::strtol(line.c_str() + n, nullptr, 10);
    return -1;
}

// Peak resident set so far, in KiB.
long peakKiB(pid_t pid) { return statusKiB(pid, "VmHWM:"); }
// Resident set now, in KiB.
long residentKiB(pid_t pid) { return statusKiB(pid, "VmRSS:"); }

// utime + stime of a /proc .../stat file, in clock ticks.
long statTicks(const std::string &path)
{
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');   // the command name may hold blanks
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::atol(f.c_str());
        if (i == 15) stime = std::atol(f.c_str());
    }
    return utime + stime;
}

// Calls f with the /proc folder of each of the process's live threads.
template <class F> void forEachThread(pid_t pid, F f)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *dir = opendir(tasks.c_str())) {
        while (dirent *e = readdir(dir))
            if (e->d_name[0] != '.') f(tasks + "/" + e->d_name);
        closedir(dir);
    }
}

// A thread's time on a CPU so far, in ms, to the nanosecond.
double threadCpuMs(const std::string &task)
{
    std::ifstream stat(task + "/schedstat");
    double ns = 0;
    stat >> ns;
    return ns / 1e6;
}

// CPU time of all the process's threads so far, in ms: far steadier than
// wall time on a busy machine, and it says whether a difference is work done.
// Live threads count to the nanosecond; threads that have already ended
// (the start-up workers) only in clock ticks, as the kernel keeps them.
double cpuMs(pid_t pid)
{
    double ms = 0;
    long liveTicks = 0;
    forEachThread(pid, [&](const std::string &task) {
        ms += threadCpuMs(task);
        liveTicks += statTicks(task + "/stat");
    });
    const long endedTicks = std::max(0L, statTicks("/proc/" + std::to_string(pid) + "/stat") - liveTicks);
    return ms + endedTicks * 1000.0 / sysconf(_SC_CLK_TCK);
}

// CPU time of the process's live threads so far, in ms: for differences
// over a stretch in which no thread ends (the clock-tick estimate of ended
// threads above jitters by a tick either way).
double liveCpuMs(pid_t pid)
{
    double ms = 0;
    forEachThread(pid, [&](const std::string &task) { ms += threadCpuMs(task); });
    return ms;
}

// The files the process has mapped: shared libraries, plugins, fonts.
std::set<std::string> mappedFiles(pid_t pid)
{
    std::set<std::string> files;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash != std::string::npos) files.insert(line.substr(slash));
    }
    return files;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

struct Run {
    double created = 0, mapped = 0, painted = 0;  // ms from exec
    long startKiB = 0;
    double input = 0, scheme = 0, message = 0;    // ms from press
    long screensKiB = 0;
    std::pair<int, int> size;                     // the results screen's client area
    double startCpu = 0;                          // ms of CPU until the first screen is idle
    std::set<std::string> files;                  // mapped once the first screen is idle
    std::set<std::string> screensFiles;           // mapped once the scheme screen is idle
    double inputCpu = 0, schemeCpu = 0, messageCpu = 0;  // ms of CPU from press to idle
    double inputCreated = 0, inputMapped = 0;     // ms from press
    double schemeCreated = 0, schemeMapped = 0;
};

std::optional<Run> runOnce(Server &x, const std::string &path, bool screens)
{
    x.forget();
    x.settle();
    char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
    const auto started = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) Server::fail("cannot start");

    auto ms = [&](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - started).count(); };
    auto failed = [&](const char *what) -> std::optional<Run> {
        std::fprintf(stderr, "  %s: %s\n", path.c_str(), what);
        if (!exited(pid)) stop(pid);
        return std::nullopt;
    };

    if (!x.pump(kTimeoutMs, [&] { return x.painted(kResultsTitle) || exited(pid); }) || !x.painted(kResultsTitle))
        return failed("no paint of the results screen");
    Run run;
    const Window &results = *x.painted(kResultsTitle);
    run.created = ms(results.created);
    run.mapped = results.mapped ? ms(*results.mapped) : 0;
    run.painted = ms(*results.painted);
    x.settle();
    run.startKiB = peakKiB(pid);
    run.size = x.size(x.windowTitled(kResultsTitle));
    run.startCpu = cpuMs(pid);
    run.files = mappedFiles(pid);

    if (screens) {
        double cpu = 0;
        Clock::time_point pressed;
        // Clicks the button at (bx, by) of the window titled `on` and waits
        // for the first paint of the window titled `to`.
        const auto pressFor = [&](const char *on, int bx, int by, const char *to) {
            x.hover(x.windowTitled(on), bx, by);
            cpu = cpuMs(pid);
            pressed = x.click();
            return x.pump(kTimeoutMs, [&] { return x.painted(to) != nullptr; });
        };
        if (!pressFor(kResultsTitle, kCloseX, kCloseY, kInputTitle))
            return failed("no paint of the input screen after \"Закрыть\"");
        const auto since = [&](std::optional<Clock::time_point> t) {
            return t ? std::chrono::duration<double, std::milli>(*t - pressed).count() : 0.0;
        };
        run.input = since(x.painted(kInputTitle)->painted);
        run.inputCreated = since(x.painted(kInputTitle)->created);
        run.inputMapped = since(x.painted(kInputTitle)->mapped);
        x.settle();
        run.inputCpu = cpuMs(pid) - cpu;

        // The separator calculation: the first section message, then Enter
        // on each of them.
        if (!pressFor(kInputTitle, kSeparatorX, kSeparatorY, kMessageTitle))
            return failed("no paint of the first section message after \"Расчет сепаратора\"");
        run.message = since(x.painted(kMessageTitle)->painted);
        x.settle();
        run.messageCpu = cpuMs(pid) - cpu;
        for (int i = 0; i < kSectionMessages; ++i) {
            // Each Enter closes one message; the next one opens a new window.
            const ::Window shown = x.windowTitled(kMessageTitle);
            x.key(XK_Return);
            const bool last = i == kSectionMessages - 1;
            x.pump(kTimeoutMs, [&] {
                const ::Window now = x.windowTitled(kMessageTitle);
                return now != shown && (last ? !now : now && x.painted(kMessageTitle));
            });
            x.settle();
        }
        if (x.windowTitled(kMessageTitle)) return failed("a section message is still open after Enter on each");

        if (!pressFor(kInputTitle, kSchemeX, kSchemeY, kSchemeTitle))
            return failed("no paint of the scheme screen after \"Основная схема\"");
        run.scheme = since(x.painted(kSchemeTitle)->painted);
        run.schemeCreated = since(x.painted(kSchemeTitle)->created);
        run.schemeMapped = since(x.painted(kSchemeTitle)->mapped);
        x.settle();
        run.schemeCpu = cpuMs(pid) - cpu;
        run.screensKiB = peakKiB(pid);
        run.screensFiles = mappedFiles(pid);
    }
    stop(pid);
    return run;
}

// A long session: main-line runs one after another, each a real click on
// "Расчет основной схемы" and then on "Закрыть", as a user who keeps
// calculating would. The sample runs (the first 20, the ten up to every
// 1000th, the last 10) start from a settled screen with the pointer already on the button;
// the rest move and click at once, so that 10,000 runs take minutes.
struct Session {
    std::vector<double> ms;                      // press to results painted, run i at [i - 1]
    std::map<int, std::pair<long, long>> memory; // run -> VmRSS, VmHWM in KiB, sample runs only
    // Sample runs only: CPU ms from the press until the results screen is
    // idle, of the program, the X server and the window manager. Wall time
    // wanders with the machine's load; these tell whose work, if any, grows.
    struct Cpu {
        double program = 0, server = 0, manager = 0;
    };
    std::map<int, Cpu> cpu;
};

// A helper process the session script names in the environment, or 0.
pid_t pidFromEnvironment(const char *name)
{
    const char *v = std::getenv(name);
    return v ? pid_t(std::atol(v)) : 0;
}

std::optional<Session> longSession(Server &x, const std::string &path, int runs)
{
    x.forget();
    x.settle();
    char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) Server::fail("cannot start");
    auto failed = [&](const std::string &what) -> std::optional<Session> {
        std::fprintf(stderr, "\n  session: %s\n", what.c_str());
        if (!exited(pid)) stop(pid);
        return std::nullopt;
    };
    if (!x.pump(kTimeoutMs, [&] { return x.painted(kResultsTitle) || exited(pid); }) || !x.painted(kResultsTitle))
        return failed("no paint of the results screen");
    x.settle();
    x.hover(x.windowTitled(kResultsTitle), kCloseX, kCloseY);
    x.click();
    if (!x.pump(kTimeoutMs, [&] { return x.painted(kInputTitle) != nullptr; }))
        return failed("no paint of the input screen");
    x.settle();

    Session session;
    session.memory[0] = {residentKiB(pid), peakKiB(pid)};
    const pid_t server = pidFromEnvironment("BENCH_XVFB_PID"), manager = pidFromEnvironment("BENCH_WM_PID");
    const auto cpuNow = [&] {
        return Session::Cpu{liveCpuMs(pid), server ? liveCpuMs(server) : 0, manager ? liveCpuMs(manager) : 0};
    };
    for (int i = 1; i <= runs; ++i) {
        const bool sample = i <= 20 || i % 1000 == 0 || i % 1000 > 990 || i > runs - 10;
        Session::Cpu before;
        const auto go = [&](const char *from, int bx, int by, const char *to) -> std::optional<double> {
            const ::Window w = x.windowTitled(from);
            if (sample) x.hover(w, bx, by); else x.point(w, bx, by);
            x.arm();
            if (sample) before = cpuNow();
            const auto pressed = x.click();
            if (!x.pump(kTimeoutMs, [&] { return x.damagedSinceArm(to).has_value(); })) return std::nullopt;
            return std::chrono::duration<double, std::milli>(*x.damagedSinceArm(to) - pressed).count();
        };
        const auto ms = go(kInputTitle, kMainLineX, kMainLineY, kResultsTitle);
        if (!ms) return failed("no paint of the results screen at run " + std::to_string(i));
        session.ms.push_back(*ms);
        if (sample) {
            x.settle();
            const Session::Cpu after = cpuNow();
            session.cpu[i] = {after.program - before.program, after.server - before.server,
                              after.manager - before.manager};
            session.memory[i] = {residentKiB(pid), peakKiB(pid)};
        }
        if (!go(kResultsTitle, kCloseX, kCloseY, kInputTitle))
            return failed("no paint of the input screen after run " + std::to_string(i));
        if (i % 1000 == 0) std::fprintf(stderr, "  session run %d/%d\n", i, runs);
    }
    stop(pid);
    return session;
}

struct Summary {
    double min = 0, median = 0, max = 0;
};

Summary summarise(std::vector<double> v)
{
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {v.front(), median, v.back()};
}

template <class F> std::vector<double> column(const std::vector<Run> &runs, F f)
{
    std::vector<double> v;
    for (const Run &r : runs) v.push_back(f(r));
    return v;
}

// Pads to a width in characters, not bytes: the names hold Cyrillic.
std::string padded(const char *text, std::size_t width)
{
    std::string s = text;
    std::size_t chars = 0;
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
    if (chars < width) s.append(width - chars, ' ');
    return s;
}

void row(const char *name, const Summary &s, const char *unit)
{
    std::printf("  %s %9.2f %9.2f %9.2f  %s\n", padded(name, 34).c_str(), s.min, s.median, s.max, unit);
}

void verdict(const char *name, double ratio, double target)
{
    std::printf("  %s %6.3f   target <= %.2f   %s\n", padded(name, 44).c_str(), ratio, target,
                ratio <= target ? "met" : "MISSED");
}

// Median and spread of per-round ratios.
void pairedRow(const char *name, const Summary &s, double target)
{
    std::printf("  %s %6.3f  (%.3f-%.3f)   target <= %.2f   %s\n", padded(name, 44).c_str(), s.median, s.min,
                s.max, target, s.median <= target ? "met" : "MISSED");
}

void usage()
{
    std::fprintf(stderr, "usage: startup_bench --baseline PATH [--program PATH] [--before PATH] [--runs N] "
                         "[--warmup N] [--session-runs N]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char **argv)
{
    std::string program, baseline, before;
    int runs = 15, warmup = 3, sessionRuns = 10000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) usage();
        if (a == "--program") program = argv[++i];
        else if (a == "--baseline") baseline = argv[++i];
        else if (a == "--before") before = argv[++i];
        else if (a == "--runs") runs = std::atoi(argv[++i]);
        else if (a == "--warmup") warmup = std::atoi(argv[++i]);
        else if (a == "--session-runs") sessionRuns = std::atoi(argv[++i]);
        else usage();
    }
    if (baseline.empty() || runs < 1 || (!before.empty() && program.empty())) usage();
    // Figures stand in a log as soon as they are known, even if a later part fails.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    Server x;
    if (!x.waitForWindowManager(10000)) Server::fail("no window manager on the display");

    // Rounds of program, baseline and (if given) the program before a change;
    // only rounds in which every one of them succeeded count, so that the
    // ratios can be taken per round.
    std::vector<Run> programRuns, baselineRuns, beforeRuns;
    int failures = 0;
    for (int i = 0; i < warmup + runs; ++i) {
        const bool counted = i >= warmup;
        std::optional<Run> p, b, o;
        // Every other round the baseline goes first: a start right after
        // another one meets the server still freeing the last client's
        // windows and buffers, and that must not always fall on one side.
        if (i % 2) b = runOnce(x, baseline, false);
        if (!program.empty()) p = runOnce(x, program, true);
        if (i % 2 == 0) b = runOnce(x, baseline, false);
        if (!before.empty()) o = runOnce(x, before, true);
        const bool ok = (program.empty() || p) && b && (before.empty() || o);
        if (!ok) ++failures;
        if (counted && ok) {
            if (p) programRuns.push_back(*p);
            baselineRuns.push_back(*b);
            if (o) beforeRuns.push_back(*o);
        }
        std::fprintf(stderr, "\r  %s %d/%d", counted ? "run" : "warm-up", counted ? i - warmup + 1 : i + 1,
                     counted ? runs : warmup);
    }
    std::fprintf(stderr, "\n");
    if (baselineRuns.empty()) Server::fail("no complete round");

    const auto kib = [](long k) { return double(k) / 1024.0; };
    const Summary bPaint = summarise(column(baselineRuns, [](const Run &r) { return r.painted; }));
    const Summary bPeak = summarise(column(baselineRuns, [&](const Run &r) { return kib(r.startKiB); }));

    std::printf("%zu rounds after %d warm-up rounds, %s%s\n", baselineRuns.size(), warmup,
                before.empty() ? "program, baseline in turn" : "program, baseline, program before in turn",
                failures ? " (some runs failed, see above)" : "");
    std::printf("  %-34s %9s %9s %9s\n", "", "min", "median", "max");
    std::printf("Exec to first paint of the results screen\n");
    const auto startRows = [&](const char *who, const std::vector<Run> &v) {
        const std::string w = who;
        row((w + ": window created").c_str(), summarise(column(v, [](const Run &r) { return r.created; })), "ms");
        row((w + ": window mapped").c_str(), summarise(column(v, [](const Run &r) { return r.mapped; })), "ms");
        row((w + ": first paint").c_str(), summarise(column(v, [](const Run &r) { return r.painted; })), "ms");
    };
    if (!programRuns.empty()) startRows("program", programRuns);
    if (!beforeRuns.empty()) startRows("before", beforeRuns);
    startRows("baseline", baselineRuns);
    std::printf("CPU time until the first screen is idle\n");
    if (!programRuns.empty())
        row("program", summarise(column(programRuns, [](const Run &r) { return r.startCpu; })), "ms");
    if (!beforeRuns.empty())
        row("before", summarise(column(beforeRuns, [](const Run &r) { return r.startCpu; })), "ms");
    row("baseline", summarise(column(baselineRuns, [](const Run &r) { return r.startCpu; })), "ms");
    std::printf("Peak resident memory (VmHWM) once the first screen is idle\n");
    if (!programRuns.empty())
        row("program", summarise(column(programRuns, [&](const Run &r) { return kib(r.startKiB); })), "MiB");
    if (!beforeRuns.empty())
        row("before", summarise(column(beforeRuns, [&](const Run &r) { return kib(r.startKiB); })), "MiB");
    row("baseline", bPeak, "MiB");

    // Maximized under the window manager: the whole screen less the title bar.
    std::printf("Results screen client area: baseline %dx%d", baselineRuns.back().size.first,
                baselineRuns.back().size.second);
    if (!programRuns.empty())
        std::printf(", program %dx%d", programRuns.back().size.first, programRuns.back().size.second);
    std::printf("\n");

    if (programRuns.empty()) return failures ? 1 : 0;

    // What one loads at start that the other does not (plugins, fonts, libraries).
    const auto &pf = programRuns.back().files, &bf = baselineRuns.back().files;
    std::printf("Files mapped at start: program %zu, baseline %zu\n", pf.size(), bf.size());
    for (const auto &f : pf)
        if (!bf.count(f)) std::printf("  program only:  %s\n", f.c_str());
    for (const auto &f : bf)
        if (!pf.count(f)) std::printf("  baseline only: %s\n", f.c_str());
    for (const auto &f : programRuns.back().screensFiles)
        if (!pf.count(f)) std::printf("  program, once the other screens are open: %s\n", f.c_str());

    const auto pressRows = [&](const char *who, const std::vector<Run> &v) {
        const std::string w = who;
        std::printf("Press to first paint (%s)\n", who);
        row("input screen: window created", summarise(column(v, [](const Run &r) { return r.inputCreated; })), "ms");
        row("input screen: window mapped", summarise(column(v, [](const Run &r) { return r.inputMapped; })), "ms");
        row("input screen: first paint", summarise(column(v, [](const Run &r) { return r.input; })), "ms");
        row("first section message: painted", summarise(column(v, [](const Run &r) { return r.message; })), "ms");
        row("scheme screen: window created", summarise(column(v, [](const Run &r) { return r.schemeCreated; })), "ms");
        row("scheme screen: window mapped", summarise(column(v, [](const Run &r) { return r.schemeMapped; })), "ms");
        row("scheme screen: first paint", summarise(column(v, [](const Run &r) { return r.scheme; })), "ms");
        row("CPU, input screen: press to idle", summarise(column(v, [](const Run &r) { return r.inputCpu; })), "ms");
        row("CPU, first message: press to idle", summarise(column(v, [](const Run &r) { return r.messageCpu; })), "ms");
        row("CPU, scheme screen: press to idle", summarise(column(v, [](const Run &r) { return r.schemeCpu; })), "ms");
        row("peak memory after all screens", summarise(column(v, [&](const Run &r) { return kib(r.screensKiB); })), "MiB");
    };
    pressRows("program", programRuns);
    if (!beforeRuns.empty()) pressRows("program before", beforeRuns);

    // Ratios within each round: both runs saw the same machine state.
    const auto paired = [](const std::vector<Run> &a, const std::vector<Run> &b, auto f) {
        std::vector<double> v;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) v.push_back(f(a[i]) / f(b[i]));
        return summarise(v);
    };
    std::printf("Ratios per round: median (min-max)\n");
    pairedRow("first paint, program / baseline", paired(programRuns, baselineRuns, [](const Run &r) { return r.painted; }), 0.85);
    pairedRow("peak memory at start, program / baseline",
              paired(programRuns, baselineRuns, [](const Run &r) { return double(r.startKiB); }), 1.02);
    if (!beforeRuns.empty()) {
        pairedRow("first paint, program / before", paired(programRuns, beforeRuns, [](const Run &r) { return r.painted; }), 1.00);
        pairedRow("first section message, program / before",
                  paired(programRuns, beforeRuns, [](const Run &r) { return r.message; }), 0.60);
    }
    const Summary input = summarise(column(programRuns, [](const Run &r) { return r.input; }));
    const Summary scheme = summarise(column(programRuns, [](const Run &r) { return r.scheme; }));
    std::printf("Ratios of medians\n");
    verdict("input screen press / baseline first paint", input.median / bPaint.median, 0.50);
    verdict("scheme screen press / baseline first paint", scheme.median / bPaint.median, 0.50);

    if (sessionRuns > 0) {
        std::printf("Long session: %d main-line runs, each clicked, then \"Закрыть\"\n", sessionRuns);
        const auto session = longSession(x, program, sessionRuns);
        if (!session) return 1;
        const auto &t = session->ms;
        const auto median = [&](int from, int to) {
            std::vector<double> v(t.begin() + std::min<std::size_t>(from - 1, t.size()),
                                  t.begin() + std::min<std::size_t>(to, t.size()));
            return summarise(v).median;
        };
        // Single sample runs, then medians over stretches of ten sample
        // runs: single runs wander with the machine's load.
        const auto cpuMedian = [&](int from, int to, double Session::Cpu::*who) {
            std::vector<double> v;
            for (const auto &[r, c] : session->cpu)
                if (r >= from && r <= to) v.push_back(c.*who);
            return summarise(v).median;
        };
        std::printf("  %-13s %12s %11s %11s  %s\n", "run", "press→paint", "VmRSS", "VmHWM",
                    "CPU ms, press to idle: program / X server / window manager");
        const auto sessionRow = [&](const std::string &name, int from, int to) {
            const auto m = session->memory.find(to);
            if (to > sessionRuns || m == session->memory.end()) return;
            std::printf("  %-13s %9.2f ms %7.2f MiB %7.2f MiB  %6.2f / %6.2f / %6.2f\n", name.c_str(), median(from, to),
                        kib(m->second.first), kib(m->second.second), cpuMedian(from, to, &Session::Cpu::program),
                        cpuMedian(from, to, &Session::Cpu::server), cpuMedian(from, to, &Session::Cpu::manager));
        };
        sessionRow("1", 1, 1);
        sessionRow("10", 10, 10);
        sessionRow("6-15", 6, 15);
        for (int k = 1000; k <= sessionRuns; k += 1000) {
            if (k == 1000 || k % 5000 == 0)
                sessionRow(std::to_string(k), k, k);
            sessionRow(std::to_string(k - 9) + "-" + std::to_string(k), k - 9, k);
        }
        if (sessionRuns % 1000 && sessionRuns >= 20)
            sessionRow(std::to_string(sessionRuns - 9) + "-" + std::to_string(sessionRuns), sessionRuns - 9, sessionRuns);
        std::printf("  (VmRSS and VmHWM at the last run of each row)\n");
        const double early = median(6, 15);
        std::printf("  median of runs 6-15: %.2f ms", early);
        if (sessionRuns >= 20)
            std::printf("; of runs %d-%d: %.2f ms", sessionRuns - 9, sessionRuns, median(sessionRuns - 9, sessionRuns));
        std::printf("\n");
        if (sessionRuns >= 15) {
            verdict("last run / median of runs 6-15", t.back() / early, 1.20);
            if (sessionRuns >= 20)
                verdict("median of the last 10 runs / runs 6-15", median(sessionRuns - 9, sessionRuns) / early, 1.20);
            const long grown = session->memory.at(sessionRuns).first - session->memory.at(10).first;
            std::printf("  %s %6.2f MiB   target <= 4    %s\n", padded("VmRSS, last run - run 10", 44).c_str(),
                        kib(grown), kib(grown) <= 4 ? "met" : "MISSED");
        }
    }
    return failures ? 1 : 0;
}
