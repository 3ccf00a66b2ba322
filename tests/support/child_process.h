#pragma once

// Bounded waits on a child process, so that one that does not end cannot hold a test up for
// ever.

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace zt::test {

// What endChild answers when the child had to be killed.
constexpr int CHILD_KILLED = -2;

// Waits up to `limit` for the child to end; answers false (the child still running) when it
// did not.
inline bool waitForChild(pid_t pid, std::chrono::milliseconds limit, int& status) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Sends the child `signal` and waits up to `limit` for it to end, then kills it. Answers its
// exit status, -1 when a signal ended it, CHILD_KILLED when it had to be killed.
inline int endChild(pid_t pid, int signal, std::chrono::milliseconds limit) {
    ::kill(pid, signal);
    int status = 0;
    if (!waitForChild(pid, limit, status)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return CHILD_KILLED;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts `command` in a shell of its own, in `folder` when one is given; the shell execs the
// command, so that a signal to the answered pid reaches the command's program. Answers the pid,
// or -1 when the shell cannot start.
inline pid_t startShellCommand(const std::string& command, const std::string& folder = "") {
    const std::string line = (folder.empty() ? "" : "cd '" + folder + "' && ") + "exec " + command;
    const char* argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    return pid;
}

} // namespace zt::test
