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

// Floor -> the floors its files may include, lowest floor first. A floor is a folder with
// the files of its subfolders, except those of a subfolder that is a floor of its own (the
// windowing toolkit's layers). The screen's data windows listen to the link's packets, and the
// dialogs edit the plot's settings, so each may use its neighbour on the same floor in that one
// direction.
const std::map<std::string, std::set<std::string>> ALLOWED = {
    // the stand-ins for the platform libraries and the operating system: any of them may use
    // another, except inside the windowing toolkit, whose layers stand on each other as below
    {"platform", {"platform"}},
    // the toolkit's ground: fonts and text, then rectangles, the framebuffer and the painter
    {"platform/toolkit/text", {"platform", "platform/toolkit/text"}},
    {"platform/toolkit/drawing", {"platform", "platform/toolkit/text", "platform/toolkit/drawing"}},
    // events, their queue, keyboard names and scripts
    {"platform/toolkit/input",
     {"platform", "platform/toolkit/text", "platform/toolkit/drawing", "platform/toolkit/input"}},
    // the toolkit object itself, its options, the script runner and the display interface
    {"platform/toolkit",
     {"platform", "platform/toolkit/text", "platform/toolkit/drawing", "platform/toolkit/input",
      "platform/toolkit"}},
    {"platform/toolkit/widgets",
     {"platform", "platform/toolkit/text", "platform/toolkit/drawing", "platform/toolkit/input",
      "platform/toolkit", "platform/toolkit/widgets"}},
    // the displays that carry the interface out, on top: they may use every layer
    {"platform/toolkit/backends",
     {"platform", "platform/toolkit/text", "platform/toolkit/drawing", "platform/toolkit/input",
      "platform/toolkit", "platform/toolkit/widgets", "platform/toolkit/backends"}},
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

// The floor a file or an included header lies on: the deepest floor whose folder holds it, or,
// for a path under no floor, its top folder (which then is no floor anyone may include).
std::string floorOf(const std::string& path) {
    std::string floor = path.substr(0, path.find('/'));
    for (const auto& [folder, allowed] : ALLOWED)
        if (path.starts_with(folder + "/") && folder.size() > floor.size())
            floor = folder;
    return floor;
}

// Whether a floor is one of the windowing toolkit's layers.
bool insideToolkit(const std::string& floor) {
    return floor == "platform/toolkit" || floor.starts_with("platform/toolkit/");
}

struct WrongInclude {
    std::string file;
    int line;
    std::string include;
};

// Whether a file on `floor` may include a header on `target`. Outside the toolkit, "platform"
// stands for every platform folder, the toolkit's layers too; inside it the layers' own order
// holds.
bool mayInclude(const std::string& floor, const std::string& target) {
    const std::set<std::string>& allowed = ALLOWED.at(floor);
    if (allowed.count(target))
        return true;
    return !insideToolkit(floor) && allowed.count("platform") && target.starts_with("platform/");
}

std::vector<WrongInclude> wrongIncludes(const fs::path& top) {
    static const std::regex INCLUDE(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<WrongInclude> wrong;
    for (const auto& [folder, allowed] : ALLOWED) {
        // Each top folder is walked once; its files find their own floors.
        if (folder.find('/') != std::string::npos || !fs::is_directory(top / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(top / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;
            const std::string file = fs::relative(entry.path(), top).generic_string();
            const std::string floor = floorOf(file);
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch match;
                if (!std::regex_search(text, match, INCLUDE))
                    continue;
                const std::string include = match[1];
                // Only the project's own headers count; a name without a folder is a system one.
                if (include.find('/') == std::string::npos || mayInclude(floor, floorOf(include)))
                    continue;
                wrong.push_back({file, line, include});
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

// Inside the windowing toolkit: text and drawing at the ground, input above them, the toolkit
// object, then the widgets, and the display backends on top; the rest of the platform and the
// floors above see the toolkit as one.
TEST(IncludeDirections, TheToolkitsLayersStandOnEachOther) {
    struct Case {
        const char* file;
        const char* include;
        bool upward;
    };
    const Case cases[] = {
        {"platform/toolkit/drawing/borders.cpp", "platform/toolkit/toolkit.h", true},
        {"platform/toolkit/input/script_runner.cpp", "platform/toolkit/toolkit.h", true},
        {"platform/toolkit/text/font.cpp", "platform/toolkit/drawing/rect.h", true},
        {"platform/toolkit/toolkit.cpp", "platform/toolkit/backends/display.h", true},
        {"platform/toolkit/widgets/dialog.cpp", "platform/toolkit/backends/sdl_input.h", true},
        {"platform/toolkit/drawing/painter_text.cpp", "platform/toolkit/text/font.h", false},
        {"platform/toolkit/drawing/palette.cpp", "platform/files/file_reading.h", false},
        {"platform/toolkit/widgets/menu_bar.cpp", "platform/toolkit/toolkit.h", false},
        {"platform/toolkit/backends/sdl_display.cpp", "platform/toolkit/widgets/widgets.h", false},
        {"platform/printkit/colour_model.h", "platform/toolkit/drawing/palette.h", false},
        {"screen/status_window.cpp", "platform/toolkit/widgets/widgets.h", false},
    };
    test::TempFolder top;
    for (const Case& c : cases)
        top.write(c.file, std::string("#include \"") + c.include + "\"\n");
    std::set<std::string> named;
    for (const WrongInclude& w : wrongIncludes(top.path()))
        named.insert(w.file);
    for (const Case& c : cases)
        EXPECT_EQ(named.count(c.file), c.upward ? 1u : 0u) << c.file << " including " << c.include;
}

} // namespace
} // namespace zt
