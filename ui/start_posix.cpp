#include "ui/start_platform.h"
#include "ui/start_up.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ui {
namespace {

// The limit on the address space (ulimit -v), where one is set.
std::optional<rlim_t> addressSpaceLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return limit.rlim_cur;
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
// space (ulimit -v) counts in full: Qt's own threads (X events, D-Bus) would
// take most of the room a run needs. Under a limit every thread shares the
// main allocator; the program's start-up work then runs on one thread anyway.
void shareOneAllocatorUnderALimit()
{
#if defined(__GLIBC__)
    if (addressSpaceLimit())
        mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace

void prepareProcessStart()
{
    openClosedStandardStreams();
    keepSessionBusFromAutostart();
    shareOneAllocatorUnderALimit();
}

void prepareStartUpThreads() {}

bool startUpThreadsAllowed() { return !addressSpaceLimit(); }

std::size_t addressSpaceLeft()
{
    const std::optional<rlim_t> limit = addressSpaceLimit();
    if (!limit)
        return SIZE_MAX;
    // The first figure is the whole mapped size, in pages, as the limit
    // counts it.
    unsigned long pages = 0;
    FILE *statm = std::fopen("/proc/self/statm", "r");
    const bool read = statm && std::fscanf(statm, "%lu", &pages) == 1;
    if (statm)
        std::fclose(statm);
    if (!read)
        return SIZE_MAX;
    const std::uintmax_t used = std::uintmax_t(pages) * std::uintmax_t(sysconf(_SC_PAGESIZE));
    return used >= *limit ? 0 : std::size_t(*limit - used);
}

} // namespace ui
