#pragma once

// The command line of a subcommand: its options (each with a fixed number of values, written
// "--name VALUE" or "--name=VALUE"), --help, and its operands.

#include "tools/zt-log/commands.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt::ztlog {

struct OptionSpec {
    std::string name;  // "--from"
    std::string alias; // "-o", or empty
    int values;        // how many values follow the option
};

struct Arguments {
    bool help = false;
    std::vector<std::string> operands;
    std::map<std::string, std::vector<std::string>> options; // by name, with their values

    bool has(const std::string& name) const { return options.count(name) != 0; }
    const std::vector<std::string>& values(const std::string& name) const {
        return options.at(name);
    }
};

// Reads a subcommand's arguments; on a mistake tells standard error and answers nothing.
std::optional<Arguments> parseArguments(const std::string& command, const Args& args,
                                        const std::vector<OptionSpec>& specs);

// Tells standard error about a bad command line, "zt-log COMMAND: MESSAGE (try ...)", and
// answers EXIT_USAGE.
int usageError(const std::string& command, const std::string& message);

// The one FILE operand of a subcommand, or nothing after telling standard error.
std::optional<std::string> fileOperand(const std::string& command, const Arguments& arguments);

// What every subcommand begins with: its arguments read and its FILE operand found, or the exit
// status it ends with at once (a bad command line, or --help after printing `help`).
struct CommandStart {
    std::optional<int> done;
    Arguments arguments;
    std::string file;
};
CommandStart startCommand(const std::string& command, const Args& args,
                          const std::vector<OptionSpec>& specs, const char* help);

// A whole decimal number of at least `least`; nothing for anything else.
std::optional<std::int64_t> wholeNumber(const std::string& text, std::int64_t least);
// A real number written in full (no trailing text, finite); nothing otherwise.
std::optional<double> realNumber(const std::string& text);

} // namespace zt::ztlog
