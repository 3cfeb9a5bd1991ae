#include "ui/start_platform.h"
#include "ui/start_up.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ui {
namespace {

// A limit's soft value, where one is set.
std::optional<rlim_t> softLimit(int resource)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return limit.rlim_cur;
}

// Each thread's stack is a private writable mapping the size of the stack
// limit (ulimit -s, 8 MiB by default), and it counts in full against a limit
// on the address space (ulimit -v) and on data (ulimit -d), touched or not.
// The threads of this program (Qt's X events and D-Bus threads) use a few
// pages of it. Under either limit they get this much instead; so does every
// thread where the stack limit is smaller, since a thread given too little
// stack crashes.
constexpr std::size_t kThreadStack = std::size_t(1) << 20;

bool memoryLimited() { return softLimit(RLIMIT_AS) || softLimit(RLIMIT_DATA); }

// The user-interface thread's stack, as the stack limit (ulimit -s) bounds
// it, must hold Qt's deepest paths: a separator run with its first paints
// was measured to end at 128 KiB and to crash at 96 KiB. A smaller limit is
// raised as far as its hard limit allows (the stack grows under the limit
// as it stands at each fault), up to kThreadStack; under kLeastStack the
// program says why it cannot start.
constexpr rlim_t kLeastStack = rlim_t(128) << 10;

std::string makeStackRoom()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kThreadStack)
        return {};
    const rlim_t wanted = limit.rlim_max == RLIM_INFINITY ? rlim_t(kThreadStack)
                                                          : std::min<rlim_t>(kThreadStack, limit.rlim_max);
    if (wanted > limit.rlim_cur) {
        rlimit raised = limit;
        raised.rlim_cur = wanted;
        if (setrlimit(RLIMIT_STACK, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur >= kLeastStack)
        return {};
    return "the limit on its stack (ulimit -s) is " + std::to_string(limit.rlim_cur >> 10) + " KB, it needs " +
           std::to_string(kLeastStack >> 10) + " KB";
}

// Launchers and service wrappers may start the program with a standard
// stream closed. The next file opened would take its number, and Qt's first
// warning would be written into the X connection, which then hangs.
void openClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF && open("/dev/null", O_RDWR) != fd)
            std::_Exit(1);
}

// Without a session bus (su, ssh, a bare X session) the D-Bus library would
// start one of its own for the accessibility bridge; that bus outlives the
// program and writes ~/.dbus into the user's home. A user bus at its usual
// place is still found.
void keepSessionBusFromAutostart()
{
    const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat bus{};
    if (runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 &&
        S_ISSOCK(bus.st_mode))
        return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

// glibc gives each thread that allocates an allocator of its own and
// reserves 64 MiB of address space for it, which a limit on the address
// space or on data counts in full: Qt's own threads (X events, D-Bus) would
// take most of the room a run needs. Under such a limit every thread shares
// the main allocator, and threads get small stacks; the program's start-up
// work then runs on one thread anyway.
void fitThreadsToLimits()
{
#if defined(__GLIBC__)
    if (memoryLimited())
        mallopt(M_ARENA_MAX, 1);
    // glibc sized thread stacks from the stack limit as the process began.
    const std::optional<rlim_t> stack = softLimit(RLIMIT_STACK);
    if (memoryLimited() || (stack && *stack < kThreadStack)) {
        pthread_attr_t attr;
        if (pthread_attr_init(&attr) == 0) {
            if (pthread_attr_setstacksize(&attr, kThreadStack) == 0)
                pthread_setattr_default_np(&attr);
            pthread_attr_destroy(&attr);
        }
    }
#endif
}

// One figure of /proc/self/status ("VmSize:" in kB, "Threads:").
std::optional<std::uintmax_t> statusFigure(const char *name)
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return std::nullopt;
    std::optional<std::uintmax_t> figure;
    char line[256];
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, name, length) == 0) {
            figure = std::strtoumax(line + length, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return figure;
}

std::string megabytes(std::uintmax_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20); }

} // namespace

std::string prepareProcessStart()
{
    openClosedStandardStreams();
    keepSessionBusFromAutostart();
    fitThreadsToLimits();
    return makeStackRoom();
}

void prepareStartUpThreads() {}

bool threadsLimited() { return memoryLimited(); }

std::string whyNoRoom(const RunRoom &need)
{
    struct Kind {
        int resource;
        const char *figure;
        std::size_t need;
        const char *what;
    };
    const Kind kinds[] = {
        {RLIMIT_AS, "VmSize:", need.addressSpace, "the limit on its address space (ulimit -v)"},
        {RLIMIT_DATA, "VmData:", need.data, "the limit on its data (ulimit -d)"},
    };
    for (const Kind &kind : kinds) {
        const std::optional<rlim_t> limit = softLimit(kind.resource);
        if (!limit)
            continue;
        const std::optional<std::uintmax_t> used = statusFigure(kind.figure);
        if (!used)
            continue;
        const std::uintmax_t bytes = *used * 1024;
        const std::uintmax_t left = bytes >= *limit ? 0 : *limit - bytes;
        if (left < kind.need)
            return std::string(kind.what) + " leaves " + std::to_string(left >> 20) + " MB, a run needs " +
                   megabytes(kind.need) + " MB";
    }
    return {};
}

int threadCount()
{
    const std::optional<std::uintmax_t> threads = statusFigure("Threads:");
    return threads ? int(*threads) : 0;
}

std::string threadLimitsSet()
{
    struct Kind {
        int resource;
        const char *option;
        rlim_t unit;
    };
    static constexpr Kind kinds[] = {
        {RLIMIT_NPROC, "-u", 1}, {RLIMIT_AS, "-v", 1024}, {RLIMIT_DATA, "-d", 1024}};
    std::string set;
    for (const Kind &kind : kinds) {
        if (const std::optional<rlim_t> limit = softLimit(kind.resource))
            set += (set.empty() ? "ulimit " : ", ulimit ") + std::string(kind.option) + " " +
                   std::to_string(*limit / kind.unit);
    }
    return set;
}

} // namespace ui
