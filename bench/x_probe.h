// The bench's view of the X server of $DISPLAY: which top-level windows
// come and go, when each was created, mapped and first painted, and fake
// input through XTest.
//
// A "paint" is the first XDamage report on a top-level client window. Qt
// creates its windows with no background, so the server never paints them
// itself and the first damage is the program's own first frame. Clicks go
// through XTest from this process: spawning a click tool would add its own
// start to every press-to-paint figure.
#pragma once

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}
inline double msSince(Clock::time_point t) { return msBetween(t, Clock::now()); }

// A screen counts as settled once no damage came for this long.
constexpr int kQuietMs = 250;
constexpr int kTimeoutMs = 15000;

[[noreturn]] void fail(const char *what);

struct TopWindow {
    Clock::time_point created;
    std::optional<Clock::time_point> mapped, painted;
    std::optional<Clock::time_point> damagedSinceArm;  // first damage since XProbe::arm()
    std::string title;
};

class XProbe {
public:
    XProbe();  // ends the bench when the display or an extension is missing
    ~XProbe();
    XProbe(const XProbe &) = delete;
    XProbe &operator=(const XProbe &) = delete;

    // Qt sets the maximized state as a hint; without a window manager it is ignored.
    bool waitForWindowManager(int timeoutMs);

    void forget() { m_windows.clear(); }

    // Handles every event that arrives until the deadline or until done() holds.
    template <class Done> bool pump(int timeoutMs, Done done)
    {
        const auto start = Clock::now();
        for (;;) {
            drain();
            if (done()) return true;
            const int left = timeoutMs - int(msSince(start));
            if (left <= 0) return false;
            wait(std::min(left, 20));
        }
    }

    // The first window with this title that has painted, if any.
    const TopWindow *painted(const std::string &title) const;
    ::Window windowTitled(const std::string &title) const;
    std::pair<int, int> size(::Window window);

    // Forgets every damage seen so far, so that the next one on a window
    // (its first paint after a press) can be told from earlier ones.
    void arm();
    // The first damage since arm() on a window with this title, if any.
    std::optional<Clock::time_point> damagedSinceArm(const std::string &title) const;

    // Waits until no window has been damaged for kQuietMs.
    void settle();

    // Puts the pointer on the point and lets hover repaints pass, so that
    // the press that follows times the press alone.
    void hover(::Window window, int x, int y)
    {
        point(window, x, y);
        settle();
    }
    // Puts the pointer on the point without waiting for hover repaints.
    void point(::Window window, int x, int y);
    // Presses and releases a key (the focused window gets it).
    void key(unsigned long keysym);
    // Presses and releases the first button; returns the moment just before.
    Clock::time_point click();

private:
    void drain();
    void wait(int ms);
    void handle(const XEvent &e);
    std::string title(::Window id);

    Display *m_dpy = nullptr;
    ::Window m_root = 0;
    int m_damageEvent = 0;
    Atom m_netWmName = 0, m_utf8 = 0;
    std::map<::Window, TopWindow> m_windows;
    std::optional<Clock::time_point> m_lastDamage;
};

} // namespace bench
