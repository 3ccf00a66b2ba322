/*
 * Checks how the program's arguments lead to a usage text, a log file name, a fatal message or an
 * information text. The tests of the first three go through examine, which hands
 * examineCommandLine steps that record what they were called with; the two that would end the
 * program throw instead, and examine catches this and returns the record. The last two tests call
 * helpText and informationText directly.
 */
#include "app/command_line.h"
#include "app/program_version.h"

#include <gtest/gtest.h>

#include <optional>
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
    // The pointers lead into the by-value args, which are writable and keep their size until the
    // call is over. The closing null is not counted in argc, as in main.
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
        // When a step throws, this assignment is not completed and name stays empty, which the
        // test of too long a name relies on.
        run.name = examineCommandLine(static_cast<int>(args.size()), argv.data(), steps);
    } catch (const Ended&) {
    }
    return run;
}

// A slash and h in either case count at the end of the argument, as in logs/h, and so does /help
// as the whole argument. Inside a path they do not: run/help and /home/me/run.log are names. A
// question mark counts in first place, so data? is a name.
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

// The ending .LOG is added when the argument holds no dot. The dot is looked for in the whole
// path, so ../logs/run stays as it is because of its leading dots, while /home/me/hike gains the
// ending.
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

// The limit is on the finished name, after any ending is added: 58 letters and .LOG make 62 and
// fit, while 59 letters make 63 and are refused.
TEST(CommandLine, ANameTooLongForThePortRecordEndsTheProgramInsteadOfBeingCut) {
    const std::string fits = std::string(58, 'a'); // 62 characters with ".LOG"
    EXPECT_EQ(examine({"zt", fits}).name, fits + ".LOG");
    const std::string dotted = std::string(58, 'b') + ".bin";
    EXPECT_EQ(examine({"zt", dotted}).name, dotted);

    Outcome run = examine({"zt", fits + "a"});
    EXPECT_EQ(run.name, "");
    EXPECT_EQ(run.fatal, "Log file name too long (at most 62 characters):\n" + fits + "a.LOG");
}

// The program's own --help names its argument, where ZT.INI is read, the toolkit's options and
// every environment variable the program reads.
TEST(CommandLine, HelpNamesTheArgumentTheFilesTheOptionsAndTheEnvironment) {
    const std::string help = helpText("zt");
    EXPECT_EQ(help.substr(0, help.find('\n')), "usage: zt [toolkit options] [LOGFILE]");
    for (const char* name : {"LOGFILE",
                             "ZT.LOG",
                             "ZT.INI",
                             "zt.prf",
                             "ZT.PDT",
                             "ZT.ERR",
                             "--help",
                             "--version",
                             "--display=sdl|headless",
                             "--screen=640x480|640x350",
                             "--scale=N",
                             "--script=FILE",
                             "--trace=FILE",
                             "ZT_DISPLAY",
                             "ZT_SCREEN",
                             "ZT_SCALE",
                             "ZT_SCRIPT",
                             "ZT_TRACE",
                             "ZT_COM1..ZT_COM4",
                             "ZT_LPT1, ZT_LPT2",
                             "ZT_LPT2_QUEUE",
                             "ZT_RECEIVER",
                             "exit status"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

// The first of the two options found decides, so --version before --help gives the version. They
// are still found after a log file name, but not after a bare --, and must match in full, so
// --helpful gives no text.
TEST(CommandLine, HelpAndVersionAreFoundBeforeTheEndOfTheOptions) {
    const std::string version = "zt " + std::string(programVersion()) + "\n";
    const std::pair<std::vector<std::string>, std::optional<std::string>> cases[] = {
        {{"zt", "--help"}, helpText("zt")},
        {{"/usr/bin/zt", "--scale=2", "--version", "--help"}, version},
        {{"zt", "data.log", "--help"}, helpText("zt")},
        {{"zt", "--", "--help"}, std::nullopt}, // a log file named --help
        {{"zt", "--helpful"}, std::nullopt},    // the toolkit's to refuse
        {{"zt"}, std::nullopt},
    };
    // The pair is copied because cases is const and argv needs pointers to writable characters.
    for (auto [args, expected] : cases) {
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(informationText(static_cast<int>(args.size()), argv.data()), expected)
            << args.back();
    }
}

} // namespace
} // namespace zt
