// The map of the house: which folder's code may include which folder's headers. Each floor
// builds only on the floors below it, so a change low down never needs anything from above,
// and a newcomer can read the program from the bottom up.

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace zt {
namespace {

namespace fs = std::filesystem;

// Folder -> the folders its files may include, lowest floor first. The screen's data windows
// listen to the link's packets, and the dialogs edit the plot's settings, so each may use its
// neighbour on the same floor in that one direction.
const std::map<std::string, std::set<std::string>> ALLOWED = {
    // the stand-ins for the platform libraries and the operating system
    {"platform", {"platform"}},
    // the shared records, the math layer, geodesy and the text formatters
    {"common", {"platform", "common"}},
    {"link", {"platform", "common", "link"}},
    {"screen", {"platform", "common", "link", "screen"}},
    {"plot", {"platform", "common", "link", "screen", "plot"}},
    {"dialogs", {"platform", "common", "link", "screen", "plot", "dialogs"}},
    // start-up, wiring and the adapters between the subsystems
    {"app", {"platform", "common", "link", "screen", "plot", "dialogs", "app"}},
    // the command-line tools and the benchmarks: any library, never the tests
    {"tools", {"platform", "common", "link", "screen", "plot", "dialogs", "app", "tools"}},
    {"bench", {"platform", "common", "link", "screen", "plot", "dialogs", "app", "tools", "bench"}},
};

struct WrongInclude {
    std::string file;
    int line;
    std::string include;
};

std::vector<WrongInclude> wrongIncludes(const fs::path& top) {
    static const std::regex INCLUDE(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<WrongInclude> wrong;
    for (const auto& [folder, allowed] : ALLOWED) {
        if (!fs::is_directory(top / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(top / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch match;
                if (!std::regex_search(text, match, INCLUDE))
                    continue;
                const std::string include = match[1];
                const std::string target = include.substr(0, include.find('/'));
                // Only the project's own headers count; a name without a folder is a system one.
                if (include.find('/') == std::string::npos || allowed.count(target))
                    continue;
                wrong.push_back({fs::relative(entry.path(), top).string(), line, include});
            }
        }
    }
    return wrong;
}

TEST(IncludeDirections, NoFolderIncludesAFloorAboveIt) {
    const std::vector<WrongInclude> wrong = wrongIncludes(ZT_SOURCE_DIR);
    for (const WrongInclude& w : wrong)
        ADD_FAILURE() << w.file << ":" << w.line << " includes \"" << w.include
                      << "\", which lies above it";
    EXPECT_TRUE(wrong.empty());
}

// The check itself: a folder tree with one include the wrong way and one the right way.
TEST(IncludeDirections, AnUpwardIncludeIsNamedWithItsFileAndLine) {
    test::TempFolder top;
    top.write("link/reader.cpp", "#include \"common/packet_records.h\"\n#include <vector>\n"
                                 "#include \"app/application.h\"\n");
    const std::vector<WrongInclude> wrong = wrongIncludes(top.path());
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0].file, "link/reader.cpp");
    EXPECT_EQ(wrong[0].line, 3);
    EXPECT_EQ(wrong[0].include, "app/application.h");
}

} // namespace
} // namespace zt
