/*
 * Keeps a table of top-level client windows, fed by X events and stamped with this process's
 * clock, and sends fake pointer and key input. Events reach the table through drain() and
 * handle(), which run inside pump() and arm(), so the lookups by title answer from what has been
 * handled so far and ask the server nothing. A window's time is the moment its event was handled
 * here, which is why callers keep pumping while they wait.
 */
#include "x_probe.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

namespace bench {

void fail(const char *what)
{
    std::fprintf(stderr, "startup_bench: %s\n", what);
    std::exit(1);
}

namespace {

int ignoreErrors(Display *, XErrorEvent *) { return 0; }  // windows vanish between events

} // namespace

XProbe::XProbe()
{
    m_dpy = XOpenDisplay(nullptr);
    if (!m_dpy) fail("cannot open display");
    // Xlib's default handler ends the process on a protocol error, such as a request on a window
    // that has just been destroyed.
    XSetErrorHandler(ignoreErrors);
    int error = 0;
    if (!XDamageQueryExtension(m_dpy, &m_damageEvent, &error)) fail("no XDamage extension");
    int major = 0, minor = 0;
    if (!XTestQueryExtension(m_dpy, &error, &error, &major, &minor)) fail("no XTest extension");
    m_root = DefaultRootWindow(m_dpy);
    m_netWmName = XInternAtom(m_dpy, "_NET_WM_NAME", False);
    m_utf8 = XInternAtom(m_dpy, "UTF8_STRING", False);
    // Reports children of the root being created. The sync puts the selection in force before the
    // constructor returns, so a program started afterwards cannot create its window unnoticed.
    XSelectInput(m_dpy, m_root, SubstructureNotifyMask);
    XSync(m_dpy, False);
}

XProbe::~XProbe() { XCloseDisplay(m_dpy); }

bool XProbe::waitForWindowManager(int timeoutMs)
{
    const Atom check = XInternAtom(m_dpy, "_NET_SUPPORTING_WM_CHECK", False);
    const auto start = Clock::now();
    while (msSince(start) < timeoutMs) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        // The call also succeeds when the property is missing or has another type, so the item
        // count decides.
        if (XGetWindowProperty(m_dpy, m_root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success && data) {
            XFree(data);
            if (count == 1) return true;
        }
        usleep(20000);
    }
    return false;
}

// The pointer leads into the table: it dangles once the window's DestroyNotify is handled or
// forget() runs. With equal titles the lowest window id wins, not the earliest paint.
const TopWindow *XProbe::painted(const std::string &title) const
{
    for (const auto &[id, w] : m_windows)
        if (w.painted && w.title == title) return &w;
    return nullptr;
}

::Window XProbe::windowTitled(const std::string &title) const
{
    // Unlike painted(), this also finds a window that is not yet mapped or drawn; 0 means none.
    for (const auto &[id, w] : m_windows)
        if (w.title == title) return id;
    return 0;
}

std::pair<int, int> XProbe::size(::Window window)
{
    XWindowAttributes a{};
    if (!window || !XGetWindowAttributes(m_dpy, window, &a)) return {0, 0};
    return {a.width, a.height};
}

void XProbe::arm()
{
    // Damage the server has already reported must be handled before the reset, or it would count
    // as new afterwards.
    XSync(m_dpy, False);
    drain();
    for (auto &[id, w] : m_windows) w.damagedSinceArm.reset();
}

std::optional<Clock::time_point> XProbe::damagedSinceArm(const std::string &title) const
{
    for (const auto &[id, w] : m_windows)
        if (w.damagedSinceArm && w.title == title) return w.damagedSinceArm;
    return std::nullopt;
}

void XProbe::settle()
{
    // Damage 100 ms old leaves 150 ms to wait; with none seen yet it returns at once. A screen
    // that never stops repainting ends the wait at kTimeoutMs, without an error.
    pump(kTimeoutMs, [this] { return !m_lastDamage || msSince(*m_lastDamage) >= kQuietMs; });
}

void XProbe::point(::Window window, int x, int y)
{
    int rx = 0, ry = 0;
    ::Window child;
    XTranslateCoordinates(m_dpy, window, m_root, x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(m_dpy, DefaultScreen(m_dpy), rx, ry, CurrentTime);
    XSync(m_dpy, False);
}

void XProbe::key(unsigned long keysym)
{
    const KeyCode code = XKeysymToKeycode(m_dpy, keysym);
    XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
    XFlush(m_dpy);
}

Clock::time_point XProbe::click()
{
    // Taken before the requests are sent, so the server's handling of the press is part of the
    // measured time.
    const auto pressed = Clock::now();
    XTestFakeButtonEvent(m_dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_dpy, 1, False, CurrentTime);
    XFlush(m_dpy);
    return pressed;
}

void XProbe::drain()
{
    while (XPending(m_dpy)) {
        XEvent e;
        XNextEvent(m_dpy, &e);
        handle(e);
    }
}

void XProbe::wait(int ms)
{
    // Call it after drain(): events already in Xlib's queue do not wake poll().
    pollfd fd{ConnectionNumber(m_dpy), POLLIN, 0};
    poll(&fd, 1, ms);
}

void XProbe::handle(const XEvent &e)
{
    if (e.type == CreateNotify && e.xcreatewindow.parent == m_root && !e.xcreatewindow.override_redirect) {
        const ::Window id = e.xcreatewindow.window;
        m_windows[id] = TopWindow{Clock::now(), {}, {}, {}, {}};
        // Selected on the window itself, so its map and destroy events still come after a window
        // manager has reparented it.
        XSelectInput(m_dpy, id, StructureNotifyMask | PropertyChangeMask);
        XDamageCreate(m_dpy, id, XDamageReportNonEmpty);
        // Read after the selection, so that a later change of title brings a PropertyNotify.
        m_windows[id].title = title(id);
    } else if (e.type == MapNotify) {
        auto it = m_windows.find(e.xmap.window);
        // The same map can be reported through both the root and the window; the first report sets
        // the time.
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
        // Set before the lookup, so damage on windows dropped by forget() also holds settle()
        // back.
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

std::string XProbe::title(::Window id)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    std::string text;
    // The length counts 32-bit units, so up to 4096 bytes are read. A window without a UTF-8
    // _NET_WM_NAME gives an empty title, even if WM_NAME is set.
    if (XGetWindowProperty(m_dpy, id, m_netWmName, 0, 1024, False, m_utf8, &type, &format, &count, &after,
                           &data) == Success && data) {
        text.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    return text;
}

} // namespace bench
