#include "app/program_version.h"

#include "tests/support/command_output.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace zt {
namespace {

// The version is the project's, as CMakeLists.txt declares it, and every program tells it the
// same way with status 0.
TEST(ProgramVersion, IsTheProjectsAndEveryProgramTellsIt) {
    std::ifstream lists(ZT_SOURCE_DIR "/CMakeLists.txt");
    const std::string text((std::istreambuf_iterator<char>(lists)), {});
    std::smatch match;
    ASSERT_TRUE(std::regex_search(text, match, std::regex(R"(project\(zenotrak VERSION (\S+))")));
    EXPECT_EQ(programVersion(), match[1].str());

    for (const std::string program : {"zt", "zt-sim", "zt-log"}) {
        const test::CommandOutput run =
            test::commandOutput(std::string(ZT_BIN_DIR) + "/" + program + " --version");
        EXPECT_EQ(run.status, 0) << program;
        EXPECT_EQ(run.output, program + " " + match[1].str() + "\n");
    }
}

} // namespace
} // namespace zt
