#include "app/command_line.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zt {
namespace {

// Runs examineCommandLine on `args` (the program name first) and records what it did. The
// ends of the program throw here, so that the test sees where it stopped.
struct Outcome {
    std::string usage;
    std::string fatal;
    bool iniRead = false;
    std::string name;
};

struct Ended {};

Outcome examine(std::vector<std::string> args) {
    Outcome run;
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    CommandLineSteps steps{[&](const std::string& text) {
                               run.usage = text;
                               throw Ended{};
                           },
                           [&] { run.iniRead = true; },
                           [&](const std::string& message) {
                               run.fatal = message;
                               throw Ended{};
                           }};
    try {
        run.name = examineCommandLine(static_cast<int>(args.size()), argv.data(), steps);
    } catch (const Ended&) {
    }
    return run;
}

TEST(CommandLine, UsageTextForASlashHSwitchOrALeadingQuestionMark) {
    const char* usage = "\nUsage: ZT_xxx [<log file>]\n\nwhere the log file defaults to ZT.LOG"
                        "\nif not explicitly specified.  ZT.INI is"
                        "\nused as the initialization file.";
    for (const char* arg : {"/h", "/H", "/help", "x/H", "logs/h", "?", "?data", "??"}) {
        Outcome run = examine({"zt", arg});
        EXPECT_EQ(run.usage, usage) << arg;
        EXPECT_FALSE(run.iniRead) << arg; // the usage ends the program before ZT.INI is read
    }
    // Paths whose folders or files begin with h are log file names, not the switch.
    for (const char* arg :
         {"h", "data?", "x/", "/x", "-h", "run/help", "logs/hike", "/home/me/run.log"})
        EXPECT_EQ(examine({"zt", arg}).usage, "") << arg;
}

TEST(CommandLine, LogFileNames) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"zt"}, "ZT.LOG"},
        {{"zt", "data"}, "data.LOG"},
        {{"zt", "data.bin"}, "data.bin"},
        {{"zt", "../logs/run"}, "../logs/run"},
        {{"zt", "Field/Day1"}, "Field/Day1.LOG"},
        {{"zt", "/home/me/hike"}, "/home/me/hike.LOG"},
        {{"zt", "first", "/h", "second"}, "first.LOG"}, // only the first argument counts
    };
    for (const auto& [args, expected] : cases) {
        Outcome run = examine(args);
        EXPECT_EQ(run.name, expected) << args.size();
        EXPECT_TRUE(run.iniRead);
        EXPECT_EQ(run.usage, "");
    }
}

TEST(CommandLine, ANameTooLongForThePortRecordEndsTheProgramInsteadOfBeingCut) {
    const std::string fits = std::string(58, 'a'); // 62 characters with ".LOG"
    EXPECT_EQ(examine({"zt", fits}).name, fits + ".LOG");
    const std::string dotted = std::string(58, 'b') + ".bin";
    EXPECT_EQ(examine({"zt", dotted}).name, dotted);

    Outcome run = examine({"zt", fits + "a"});
    EXPECT_EQ(run.name, "");
    EXPECT_EQ(run.fatal, "Log file name too long (at most 62 characters):\n" + fits + "a.LOG");
}

} // namespace
} // namespace zt
