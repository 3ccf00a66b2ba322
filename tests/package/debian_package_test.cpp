// The Debian package, built by the README's own commands in a Release build of its own: only what
// it ships is built, lintian at its most demanding finds neither an error nor a warning, the
// programs are hardened and stripped as Debian's own are, and the package carries its licence,
// changelog and documents under the version the programs tell.

#include "app/program_version.h"
#include "tests/support/command_output.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zt {
namespace {

bool toolsPresent() {
    return test::commandOutput(
               "command -v dpkg-deb && command -v dpkg-shlibdeps && command -v dpkg-buildflags "
               "&& command -v lintian && command -v readelf")
               .status == 0;
}

// The versions of debian/changelog's entries, the newest first.
std::vector<std::string> changelogVersions() {
    std::ifstream changelog(ZT_SOURCE_DIR "/debian/changelog");
    std::vector<std::string> versions;
    for (std::string line; std::getline(changelog, line);)
        if (line.rfind("zenotrak (", 0) == 0)
            versions.push_back(line.substr(10, line.find(')') - 10));
    return versions;
}

// The commands of the README's package step that build the package (the configuration, the
// build and cpack: not the installation of tools, the check and the installation of the
// package), with `build` for its build folder.
std::vector<std::string> readmePackageSteps(const std::string& build) {
    std::ifstream readme(ZT_SOURCE_DIR "/README.md");
    std::vector<std::string> steps;
    for (std::string line; std::getline(readme, line);) {
        if (line.find("build-release") == std::string::npos)
            continue;
        line = line.substr(0, line.find(" #"));
        line = line.substr(line.find_first_not_of(' '));
        if (line.rfind("cmake ", 0) != 0 && line.rfind("(cd ", 0) != 0)
            continue;
        const std::string folder = "'" + build + "'";
        for (std::size_t at = 0; (at = line.find("build-release", at)) != std::string::npos;
             at += folder.size())
            line.replace(at, 13, folder);
        steps.push_back(line);
    }
    return steps;
}

// Runs a command, its output kept in `log` inside the folder; answers whether it succeeded.
bool run(const test::TempFolder& folder, const std::string& command, const std::string& log) {
    return test::commandOutput("(" + command + ") >'" + folder.file(log) + "' 2>&1").status == 0;
}

TEST(DebianChangelog, EachReleaseOnceTheNewestBeingTheProgramsVersion) {
    const std::vector<std::string> versions = changelogVersions();
    ASSERT_FALSE(versions.empty());
    EXPECT_EQ(versions.front().substr(0, versions.front().rfind('-')), programVersion());
    EXPECT_EQ(std::set<std::string>(versions.begin(), versions.end()).size(), versions.size());
}

TEST(DebianPackage, BuiltAsTheReadmeSaysItPassesLintianHardenedAndDocumented) {
    if (!toolsPresent())
        GTEST_SKIP() << "no dpkg-dev, lintian or binutils here";
    test::TempFolder folder;
    const std::string build = folder.file("build-release");
    const std::vector<std::string> steps = readmePackageSteps(build);
    ASSERT_EQ(steps.size(), 3u) << "the README's package step: configure, build, cpack";
    for (const std::string& step : steps)
        // At most four build jobs, as the tests share the machine.
        ASSERT_TRUE(run(folder,
                        "cd '" ZT_SOURCE_DIR "' && export CMAKE_BUILD_PARALLEL_LEVEL=4 && " + step,
                        "step.txt"))
            << step << "\n"
            << folder.read("step.txt");
    // Neither the tests nor the benchmarks were built for it.
    EXPECT_FALSE(std::filesystem::exists(build + "/bin/zt_tests"));
    EXPECT_FALSE(std::filesystem::exists(build + "/bin/zt_bench"));

    const std::string deb = test::commandOutput("ls '" + build + "'/zenotrak_*.deb").output;
    ASSERT_FALSE(deb.empty()) << folder.read("cpack.txt");
    const std::string package = deb.substr(0, deb.find('\n'));

    const test::CommandOutput lintian =
        test::commandOutput("lintian -EvIL +pedantic '" + package + "' 2>&1");
    std::istringstream lines(lintian.output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.rfind("E: ", 0) != 0 && line.rfind("W: ", 0) != 0) << line;
    EXPECT_EQ(lintian.status, 0) << lintian.output;

    const std::string version = test::commandOutput("dpkg-deb -f '" + package + "' Version").output;
    EXPECT_EQ(version, changelogVersions().front() + "\n");

    const std::string contents = test::commandOutput("dpkg-deb -c '" + package + "'").output;
    for (const char* document : {"copyright", "changelog.Debian.gz", "README.md", "ZT.INI.sample"})
        EXPECT_NE(contents.find("./usr/share/doc/zenotrak/" + std::string(document) + "\n"),
                  std::string::npos)
            << document;
    EXPECT_EQ(contents.find("./usr/share/zenotrak/README.md"), std::string::npos);

    const std::string root = folder.file("root");
    ASSERT_TRUE(run(folder, "dpkg-deb -x '" + package + "' '" + root + "'", "extract.txt"));
    for (const char* program : {"zt", "zt-sim", "zt-log"}) {
        const std::string path = root + "/usr/bin/" + program;
        const std::string dynamic = test::commandOutput("readelf -d '" + path + "'").output;
        EXPECT_NE(dynamic.find("BIND_NOW"), std::string::npos) << program;
        const std::string symbols =
            test::commandOutput("readelf --dyn-syms -W '" + path + "'").output;
        EXPECT_NE(symbols.find("__stack_chk_fail@"), std::string::npos) << program;
        EXPECT_TRUE(std::regex_search(symbols, std::regex(R"(__\w+printf_chk@)"))) << program;
        const std::string sections = test::commandOutput("readelf -S -W '" + path + "'").output;
        EXPECT_EQ(sections.find(".comment"), std::string::npos) << program;
        EXPECT_EQ(sections.find(".symtab"), std::string::npos) << program;
    }
}

} // namespace
} // namespace zt
