#pragma once

// The subcommands of zt-log. Each takes the arguments after its name and answers the exit
// status.

#include <string>
#include <vector>

namespace zt::ztlog {

constexpr int EXIT_OK = 0;      // done, nothing wrong
constexpr int EXIT_PROBLEM = 1; // a problem found in the log, or a failure
constexpr int EXIT_USAGE = 2;   // a bad command line

using Args = std::vector<std::string>;

int dumpCommand(const Args& args);
int checkCommand(const Args& args);
int statsCommand(const Args& args);
int exportCommand(const Args& args);
int convertCommand(const Args& args);

} // namespace zt::ztlog
