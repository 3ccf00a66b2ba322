#pragma once

// zt-sim running as a child process, its device name read from the first line it prints; ended
// (SIGTERM) when the object goes. Every wait on it is bounded: a simulator that does not start,
// or does not end when told, is killed (and says so) instead of holding its user up for ever.

#include "tools/zt-sim/child_process.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace zt::sim {

class SimulatorProcess {
  public:
    SimulatorProcess(const std::string& program, std::vector<std::string> args) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) {
            firstLine_ = "(no pipe for the simulator's output)";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // Should the test itself be killed, the simulator still ends in the end (a --duration of
        // the caller's comes later and wins).
        args.insert(args.begin(), {program, "--duration=" + std::to_string(LIFETIME_S)});
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            firstLine_ = "(cannot start " + program + ")";
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (pid_ > 0 && !readFirstLine(out[0])) {
            firstLine_ = "(no device named within " + std::to_string(START_S) + " s: killed)";
            endChild(pid_, SIGKILL, std::chrono::seconds(START_S));
            pid_ = -1;
        }
        ::close(out[0]);
        const std::string prefix = "zt-sim: receiver on ";
        if (firstLine_.rfind(prefix, 0) == 0)
            device_ = firstLine_.substr(prefix.size());
    }
    ~SimulatorProcess() { stop(); }
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // The pseudo-terminal's path, empty when the simulator did not start.
    const std::string& device() const { return device_; }
    const std::string& firstLine() const { return firstLine_; }

    // Asks the simulator to end and waits for it; answers its exit status, -1 when it did not
    // end by itself (killed by the signal, or not ended in time and killed then).
    int stop() {
        if (pid_ <= 0)
            return -1;
        const pid_t pid = pid_;
        pid_ = -1;
        const int status = endChild(pid, SIGTERM, std::chrono::seconds(STOP_S));
        if (status == CHILD_KILLED)
            std::fprintf(stderr, "zt-sim did not end within %d s of SIGTERM: killed\n", STOP_S);
        return status;
    }

  private:
    static constexpr int START_S = 60;
    static constexpr int STOP_S = 30;
    static constexpr int LIFETIME_S = 600;

    // Reads up to the first newline or the end of the output, for START_S at most.
    bool readFirstLine(int fd) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(START_S);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char c;
            if (::read(fd, &c, 1) != 1 || c == '\n')
                return true;
            firstLine_ += c;
        }
        return false;
    }

    pid_t pid_ = -1;
    std::string firstLine_;
    std::string device_;
};

} // namespace zt::sim
