// The desktop entry that puts the monitor in a desktop's menu.

#include "tests/support/command_output.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace zt {
namespace {

const std::string ENTRY = ZT_SOURCE_DIR "/desktop/zenotrak.desktop";

std::map<std::string, std::string> entryKeys() {
    std::ifstream in(ENTRY);
    std::map<std::string, std::string> keys;
    for (std::string line; std::getline(in, line);)
        if (const std::size_t equals = line.find('='); equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    return keys;
}

// The arguments of an Exec value as a launcher splits them: blanks separate them, double
// quotes keep blanks, and inside quotes a backslash takes the next character as it is.
std::vector<std::string> execArguments(const std::string& exec) {
    std::vector<std::string> arguments(1);
    bool quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == '"')
            quoted = !quoted;
        else if (quoted && c == '\\' && i + 1 < exec.size())
            arguments.back() += exec[++i];
        else if (!quoted && c == ' ')
            arguments.emplace_back();
        else
            arguments.back() += c;
    }
    return arguments;
}

TEST(DesktopEntry, ValidatesAndNamesTheShippedIcon) {
    const test::CommandOutput check =
        test::commandOutput("desktop-file-validate '" + ENTRY + "' 2>&1");
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.output, "");
    const auto keys = entryKeys();
    EXPECT_EQ(keys.at("TryExec"), "zt");
    EXPECT_TRUE(std::filesystem::exists(ZT_SOURCE_DIR "/desktop/" + keys.at("Icon") + ".svg"));
}

// Started from the menu, wherever the launcher stands, the program runs in the home folder and
// reads the ZT.INI there: one with a bad line ends it with the message about that line.
TEST(DesktopEntry, StartsTheProgramInTheHomeFolder) {
    test::TempFolder home;
    home.write("ZT.INI", "Colour=red\n");
    home.write("run.scr", "menu File/Quit\n");
    std::string command = "cd / && HOME='" + home.path().string() +
                          "' PATH='" ZT_BIN_DIR ":'\"$PATH\" ZT_DISPLAY=headless ZT_SCRIPT='" +
                          home.file("run.scr") + "'";
    for (const std::string& argument : execArguments(entryKeys().at("Exec")))
        command += " '" + argument + "'";
    const test::CommandOutput run = test::commandOutput(command);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Found unknown token in ZT.INI: Colour"), std::string::npos)
        << run.output;
}

} // namespace
} // namespace zt
