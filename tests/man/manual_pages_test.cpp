// The manual pages as the build installs them: they read without a warning of the formatter,
// carry the program's version, and name every option and environment variable their programs'
// --help texts list, so that a page and its program cannot drift apart; and they fit a terminal
// of 80 columns.

#include "app/program_version.h"
#include "tests/support/command_output.h"
#include "tests/support/manual_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zt {
namespace {

using test::renderManualPage;

std::string upperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The long options and the ZT_ variables a --help text names.
std::set<std::string> namesIn(const std::string& help) {
    static const std::regex NAME(R"(--[a-z][a-z-]*|ZT_[A-Z0-9_]+)");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), NAME);
         it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

struct Page {
    std::string name;
    std::vector<std::string> helpCommands; // arguments of the program that print help texts
};

const Page PAGES[] = {
    {"zt", {"--help"}},
    {"zt-sim", {"--help"}},
    {"zt-log",
     {"--help", "dump --help", "check --help", "stats --help", "export --help", "convert --help"}},
    {"zt-demo", {"--help"}},
};

TEST(ManualPages, ReadWithoutWarningsUnderTheProgramsVersion) {
    for (const Page& page : PAGES) {
        const test::RenderedPage rendered = renderManualPage(page.name);
        EXPECT_EQ(rendered.warnings, "") << page.name;
        const std::string title = upperCase(page.name) + "(1)";
        EXPECT_EQ(rendered.text.substr(0, title.size()), title) << page.name;
        for (const char* section :
             {"\nNAME\n", "\nSYNOPSIS\n", "\nDESCRIPTION\n", "\nEXIT STATUS\n", "\nSEE ALSO\n"})
            EXPECT_NE(rendered.text.find(section), std::string::npos) << page.name << section;
        EXPECT_NE(rendered.text.find("Zenotrak " + std::string(programVersion())),
                  std::string::npos)
            << page.name;
    }
}

TEST(ManualPages, NameEveryOptionAndVariableTheirProgramsList) {
    for (const Page& page : PAGES) {
        const std::string text = renderManualPage(page.name).text;
        for (const std::string& arguments : page.helpCommands) {
            const test::CommandOutput help = test::commandOutput(
                std::string(ZT_BIN_DIR) + "/" + page.name + " " + arguments + " 2>&1");
            EXPECT_EQ(help.status, 0) << page.name << " " << arguments;
            const std::set<std::string> names = namesIn(help.output);
            EXPECT_FALSE(names.empty()) << page.name << " " << arguments;
            for (const std::string& name : names)
                EXPECT_NE(text.find(name), std::string::npos)
                    << page.name << "(1) lacks " << name << " of " << arguments;
        }
    }
}

TEST(ManualPages, FitEightyColumns) {
    for (const Page& page : PAGES) {
        const test::RenderedPage rendered = renderManualPage(page.name, 80);
        EXPECT_EQ(rendered.warnings, "") << page.name;
        std::istringstream lines(rendered.text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            EXPECT_LE(line.size(), 80u) << page.name << "(1) line " << number << ": " << line;
        }
    }
}

// zt(1) gives every ZT.INI key in its table (one row each, the key first) and describes each
// file the program reads or writes.
TEST(ManualPages, ZtGivesEveryConfigurationKeyAndFile) {
    const std::string text = renderManualPage("zt").text;
    std::ifstream sample(ZT_SOURCE_DIR "/data/ZT.INI.sample");
    std::set<std::string> keys;
    for (std::string line; std::getline(sample, line);)
        keys.insert(line.substr(0, line.find('=')));
    ASSERT_EQ(keys.size(), 30u);
    for (const std::string& key : keys)
        EXPECT_TRUE(std::regex_search(text, std::regex("\n +" + key + "  ")))
            << "no table row for " << key;

    const std::size_t files = text.find("\nFILES\n");
    const std::size_t end = text.find("\nEXIT STATUS\n");
    ASSERT_LT(files, end);
    const std::string section = text.substr(files, end - files);
    for (const char* file : {"ZT.INI", "zt.prf", "ZT.PDT", "ZT.LOG", "ZT.ERR", "zt.fnt"})
        EXPECT_TRUE(std::regex_search(section, std::regex(std::string("\n +[^\n]*") + file)))
            << file;
}

} // namespace
} // namespace zt
