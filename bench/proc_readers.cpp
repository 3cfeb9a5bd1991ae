#include "proc_readers.h"

#include "x_probe.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace bench {

pid_t start(const std::string &path)
{
    char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) fail("cannot start");
    return pid;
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

namespace {

// A "VmHWM:" style line of the process's status, in KiB.
long statusKiB(pid_t pid, const char *field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::strtol(line.c_str() + n, nullptr, 10);
    return -1;
}

} // namespace

long peakKiB(pid_t pid) { return statusKiB(pid, "VmHWM:"); }
long residentKiB(pid_t pid) { return statusKiB(pid, "VmRSS:"); }

double cpuMs(pid_t pid)
{
    // The process's CPU clock is the kernel's sum of the run time of its
    // threads, each counted in nanoseconds as /proc/PID/task/*/schedstat
    // shows it, and of the threads that have ended, which no file under
    // /proc/PID/task shows any more (/proc/PID/schedstat is the main thread
    // alone). The clock ticks of /proc/PID/stat are 10 ms coarse.
    clockid_t clock = 0;
    timespec t{};
    if (pid <= 0 || clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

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

pid_t pidFromEnvironment(const char *name)
{
    const char *v = std::getenv(name);
    return v ? pid_t(std::atol(v)) : 0;
}

} // namespace bench
