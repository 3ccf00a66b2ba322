/*
 * Spawns a program with its standard output on a pipe and blocks in the constructor until a first
 * line or the end of output arrives. The device name is the rest of that line after a fixed
 * prefix; with another line it stays empty. The destructor ends the child through stop, which also
 * reaps it.
 */
#pragma once

// zt-sim running as a child process, its device name read from the first line it prints; ended
// (SIGTERM) when the object goes.

#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zt::test {

class SimulatorProcess {
  public:
    SimulatorProcess(const std::string& program, std::vector<std::string> args) {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        // These pointers refer into the strings of args, so the program name is inserted before
        // they are taken.
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // The parent's write end is already closed, so a child that exits without a line end
        // finishes this loop.
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n')
            firstLine_ += c;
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

    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            // Makes a second stop, such as the destructor's, do nothing.
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    std::string firstLine_;
    std::string device_;
};

} // namespace zt::test
