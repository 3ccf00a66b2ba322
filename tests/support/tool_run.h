#pragma once

// A command-line tool run as a user runs it: a child process with its output and errors caught
// in files of the test's folder, and its exit status.

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace zt::test {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Runs a program (looked for along PATH unless the name has a '/').
inline ToolRun runTool(const TempFolder& dir, std::vector<std::string> argv) {
    const std::string out = dir.file("stdout.txt");
    const std::string err = dir.file("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return {-1, "", ""};
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("stdout.txt"),
            dir.read("stderr.txt")};
}

inline ToolRun runZtLog(const TempFolder& dir, std::vector<std::string> args) {
    args.insert(args.begin(), ZT_BIN_DIR "/zt-log");
    return runTool(dir, std::move(args));
}

// The lines of a text, without their line ends (gpsbabel ends its lines with CR LF).
inline std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

} // namespace zt::test
