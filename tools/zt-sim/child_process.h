#pragma once

// Bounded waits on a child process, so that one that does not end cannot hold a test up for
// ever.

#include <cerrno>
#include <chrono>
#include <thread>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

namespace zt::sim {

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

} // namespace zt::sim
