#pragma once

// A command started in a shell of its own, for the tests that signal or watch a program while it
// runs (the bounded waits on it are zt::sim's).

#include "tools/zt-sim/child_process.h"

#include <string>

#include <spawn.h>
#include <sys/types.h>

extern char** environ;

namespace zt::test {

using sim::CHILD_KILLED;
using sim::endChild;
using sim::waitForChild;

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
