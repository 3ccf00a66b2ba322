// The real program, run with scripts on both displays, and with bad input.

#include "app/program_version.h"
#include "tests/support/installed_build.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace zt {
namespace {

struct ProgramRun {
    int status = -1;
    std::string output; // standard output
};

// Runs `command` in `folder` with standard output captured.
ProgramRun runIn(const test::TempFolder& folder, const std::string& command) {
    const std::string full =
        "cd '" + folder.path().string() + "' && " + command + " >stdout.txt 2>stderr.txt";
    const int raw = std::system(full.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = folder.read("stdout.txt");
    return run;
}

const std::string ZT = std::string(ZT_BIN_DIR) + "/zt";

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) |
               static_cast<unsigned char>(bytes[at + 3]);
    };
    return {be32(16), be32(20)};
}

TEST(ZtRun, HeadlessScriptTakesAShotAndEndsOnAKey) {
    test::TempFolder folder;
    folder.write("run.scr", "# a shot, then File / Quit by its keys\nwait 20\nshot out.png\n"
                            "key alt+f\nkey q\n");
    const ProgramRun run =
        runIn(folder, ZT + " --display=headless --script=run.scr --trace=trace.txt");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(pngSize(folder.read("out.png")), std::make_pair(640, 480));
    EXPECT_EQ(folder.read("trace.txt"), "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
}

TEST(ZtRun, SdlDisplayRunsTheSameScriptOffscreen) {
    test::TempFolder folder;
    folder.write("run.scr", "shot out.png\nkey alt+f\nkey q\n");
    // The graphics libraries SDL loads and unloads keep some memory of their own past their
    // unloading, which the leak checker would blame on the program; the headless runs check
    // the program's own memory.
    const std::string environment = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen ";
    const struct {
        std::string settings;
        std::pair<int, int> size;
    } cases[] = {
        {"ZT_SCRIPT=run.scr " + ZT, {640, 480}},
        {"ZT_SCREEN=640x350 " + ZT + " --script=run.scr", {640, 350}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(folder.path() / "out.png");
        const ProgramRun run = runIn(folder, environment + c.settings);
        EXPECT_EQ(run.status, 0) << c.settings << "\n" << run.output;
        EXPECT_EQ(pngSize(folder.read("out.png")), c.size) << c.settings;
    }
}

// What an installation holds below its prefix, besides the data files.
const char* const INSTALLED_FILES[] = {
    "bin/zt",
    "bin/zt-sim",
    "bin/zt-log",
    "bin/zt-demo",
    "share/man/man1/zt.1.gz",
    "share/man/man1/zt-sim.1.gz",
    "share/man/man1/zt-log.1.gz",
    "share/man/man1/zt-demo.1.gz",
    "share/applications/zenotrak.desktop",
    "share/icons/hicolor/scalable/apps/zenotrak.svg",
    "share/doc/zenotrak/copyright",
    "share/doc/zenotrak/changelog.Debian.gz",
    "share/doc/zenotrak/README.md",
    "share/doc/zenotrak/ZT.INI.sample",
};

TEST(ZtRun, AnInstalledProgramFindsItsDataInShare) {
    namespace fs = std::filesystem;
    test::TempFolder folder;
    folder.write("run.scr", "shot out.png\nkey alt+f\nkey q\n");
    ASSERT_TRUE(test::installBuild(folder)) << folder.read("install.txt");
    for (const char* file : INSTALLED_FILES)
        EXPECT_TRUE(fs::is_regular_file(folder.path() / "inst" / file)) << file;
    for (const char* program : {"zt", "zt-sim", "zt-log", "zt-demo"}) {
        const fs::perms perms = fs::status(folder.path() / "inst/bin" / program).permissions();
        EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << program;
    }
    // Every data file of the source tree, byte for byte; the note on how the fonts were made
    // stays in the sources.
    EXPECT_FALSE(fs::exists(folder.path() / "inst/share/zenotrak/README.md"));
    for (const fs::directory_entry& entry : fs::directory_iterator(ZT_SOURCE_DIR "/data")) {
        const std::string name = entry.path().filename().string();
        if (name == "README.md")
            continue;
        std::ifstream source(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(source)), {});
        EXPECT_EQ(folder.read("inst/share/zenotrak/" + name), bytes) << name;
    }
    // Nothing on the PATH and nothing in the current folder: the fonts and icons come from
    // ../share/zenotrak beside the installed program.
    const ProgramRun run =
        runIn(folder, "PATH=/nonexistent inst/bin/zt --display=headless --script=run.scr");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(pngSize(folder.read("out.png")), std::make_pair(640, 480));
}

// --help and --version answer at once, a bad toolkit option ends the program, and none of them
// leaves a ZT.ERR in the folder (nor needs a display: the video driver has none).
TEST(ZtRun, HelpVersionAndABadOptionLeaveNoErrorFile) {
    test::TempFolder folder;
    struct Case {
        std::string arguments;
        int status;
        std::string start; // of standard output
    };
    const Case cases[] = {
        {"--help", 0, "usage: zt [toolkit options] [LOGFILE]\n"},
        {"--display=headless --help data.log", 0, "usage: zt [toolkit options] [LOGFILE]\n"},
        {"--version", 0, "zt " + std::string(programVersion()) + "\n"},
        {"--colour=red", 2, "zt: unknown option --colour=red\n"},
        {"-- --help", 1, "No usable display ("}, // a log file named --help, after "--"
    };
    for (const Case& c : cases) {
        const ProgramRun run = runIn(folder, "SDL_VIDEODRIVER=none " + ZT + " " + c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.output.substr(0, c.start.size()), c.start) << c.arguments;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "ZT.ERR")) << c.arguments;
    }
}

TEST(ZtRun, AScriptThatEndsFirstEndsTheProgram) {
    test::TempFolder folder;
    folder.write("run.scr", "move 10 10\n");
    const ProgramRun run =
        runIn(folder, ZT + " --display headless --script run.scr --trace=trace.txt");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "script ended\n");
    EXPECT_EQ(folder.read("trace.txt"), "exit 1 \"script ended\"\n");
}

// The signal comes once the program runs its script (its first shot is there): sooner, it could
// meet a program still starting up, which the signal ends the plain way, without the trace.
TEST(ZtRun, TerminationSignalEndsTheProgramAsQuitDoes) {
    test::TempFolder folder;
    folder.write("run.scr", "shot up.png\nwait 20000\n");
    const ProgramRun run = runIn(
        folder, "(" + ZT + " --display=headless --script=run.scr --trace=trace.txt & pid=$!; " +
                    "for i in $(seq 600); do [ -e up.png ] && break; sleep 0.1; done; " +
                    "kill -TERM $pid; wait $pid)");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(folder.read("trace.txt"), "exit 0 \" \"\n");
}

// Without a desktop to show a window on, the program does not run unseen on SDL's offscreen
// driver: it ends at once with the message and status 1, and so does the session script that
// ./run.sh starts (zt-demo), which takes the simulator it started down with it. (A run that hung
// would end by the timeout, with its status.)
TEST(ZtRun, WithoutADisplayItEndsAtOnceSayingWhatIsMissing) {
    const std::string message = "No usable display (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                                "Run with --display=headless and a --script to work without one.\n";
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    test::TempFolder folder;
    const ProgramRun run = runIn(folder, noDisplay + "timeout 60 " + ZT);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, message);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ZT.ERR"));

    const std::string session = folder.file("session");
    const ProgramRun script = runIn(folder, noDisplay + "ZT_SESSION_DIR='" + session +
                                                "' timeout 120 " + ZT_BIN_DIR + "/zt-demo");
    EXPECT_NE(script.status, 0);
    EXPECT_NE(script.status, 124) << "the session did not end";
    EXPECT_NE(script.output.find(message), std::string::npos) << script.output;
    // No process is left that names the session's folder (the simulator's --link does).
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        const std::string command((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(command.find(session), std::string::npos) << command;
    }
}

// The ends that come before the run begins (--help, a bad option, a bad ZT_DISPLAY) neither
// leave an empty ZT.ERR behind nor empty the one an earlier run left.
TEST(ZtRun, EndsBeforeTheRunLeaveZtErrAlone) {
    const std::pair<std::string, int> cases[] = {
        {ZT + " --help", 0}, {ZT + " --colour=red", 2}, {"ZT_DISPLAY=vga " + ZT, 2}};
    for (const auto& [command, status] : cases) {
        test::TempFolder fresh;
        EXPECT_EQ(runIn(fresh, command).status, status) << command;
        EXPECT_FALSE(std::filesystem::exists(fresh.path() / "ZT.ERR")) << command;

        test::TempFolder earlier;
        earlier.write("ZT.ERR", "what an earlier run said\n");
        EXPECT_EQ(runIn(earlier, command).status, status) << command;
        EXPECT_EQ(earlier.read("ZT.ERR"), "what an earlier run said\n") << command;
    }
}

TEST(ZtRun, BadInputEndsWithAClearMessage) {
    test::TempFolder folder;
    folder.write("bad.scr", "key Enter\n\nclick 10\n");
    // The end of a font failure shows the box about ZT.ERR, which holds the reason.
    folder.write("key.scr", "key Enter\n");
    // A font file cut off in its glyphs.
    std::ifstream shipped(ZT_DATA_DIR "/zt.fnt", std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(shipped)), {});
    folder.write("zt.fnt", font.substr(0, 600));
    std::filesystem::create_directories(folder.path() / "bin");
    std::filesystem::copy_file(ZT, folder.path() / "bin/zt");
    struct Case {
        std::string command;
        int status;
        std::string message; // the start of standard output
    };
    const Case cases[] = {
        {ZT + " --display=headless --script=bad.scr", 1, "script bad.scr line 3: click needs X Y"},
        {ZT + " --display=headless --script=missing.scr", 1, "cannot read script missing.scr"},
        {ZT + " --colour=red", 2, "zt: unknown option --colour=red\nusage: zt"},
        {ZT + " --scale=0", 2, "zt: bad scale \"0\""},
        {"ZT_DISPLAY=vga " + ZT, 2, "zt: unknown display \"vga\""},
        {"ZT_CLOCK=script " + ZT + " --script=key.scr", 2,
         "zt: --clock=script needs --display=headless and a --script\nusage: zt"},
        {"SDL_VIDEODRIVER=none " + ZT, 1, "No usable display ("},
        // A damaged font in the current directory is found before the shipped one.
        {ZT + " --display=headless --script=key.scr", 1, "\nError loading ZT.FNT font file.\n"},
        // A copy of the program with no data folder beside it, and no fonts on the PATH.
        {"rm zt.fnt && PATH=/nonexistent bin/zt --display=headless --script=key.scr", 1,
         "\nError loading ZT.FNT font file.\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runIn(folder, c.command);
        EXPECT_EQ(run.status, c.status) << c.command;
        EXPECT_EQ(run.output.substr(0, c.message.size()), c.message) << c.command;
    }
}

} // namespace
} // namespace zt
