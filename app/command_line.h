#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

// The log file name when the command line names none.
constexpr const char* DEFAULT_LOG_NAME = "ZT.LOG";
// The longest log file name (or path) the port record holds.
constexpr std::size_t LOG_NAME_MAX = 62;

// The usage text, as printed on standard output (it begins with a newline).
std::string usageText();

// The text of --help for the program named `program`: its own argument, the toolkit's options,
// the files it reads and writes, the environment variables and the exit statuses.
std::string helpText(const std::string& program);

// The text --help or --version asks for, the first of them among the arguments before "--"
// (where the toolkit takes its options from), or nothing. The program prints it on standard
// output and ends with status 0 before it starts anything, so that asking leaves no ZT.ERR.
std::optional<std::string> informationText(int argc, char** argv);

// Whether the first argument asks for the usage text: upper-cased, it begins with '?', it
// begins with "/H" and holds no other '/', or it ends with "/H" (so /h, /help, x/H and
// ?anything do; logs/hike and /home/me/run.log are log file names).
bool isUsageRequest(std::string_view firstArgument);

// The log file name as the program uses it: ".LOG" appended when the name holds no '.'
// (data gives data.LOG; data.bin and ../logs/run stay as typed). The spelling the user typed
// is kept: file names are case-sensitive here.
std::string withLogExtension(std::string name);

// What examineCommandLine needs from the rest of the program.
struct CommandLineSteps {
    // Prints the usage text and ends the program with status 0.
    std::function<void(const std::string& usage)> usageExit;
    // Reads ZT.INI into the settings records.
    std::function<void()> readIniFile;
    // Ends the program with a message and status 1.
    std::function<void(const std::string& message)> fatal;
};

// The command-line step of the start-up: the usage test on the first argument, ZT.INI read,
// then the log file name (the first argument, else ZT.LOG) with its extension. A name longer
// than LOG_NAME_MAX ends the program with a clear message rather than being cut. Later
// arguments are not looked at (the toolkit has already taken its own options out). Answers
// the name for logDisplayName and the port record's logPath.
std::string examineCommandLine(int argc, char** argv, const CommandLineSteps& steps);

} // namespace zt
