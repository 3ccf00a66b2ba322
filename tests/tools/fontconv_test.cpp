// fontconv run as the data README runs it, on fonts of the toolkit's own format: a font
// converted without changes comes out byte for byte, and --glyph draws a glyph anew.

#include "platform/toolkit/text/font.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zt {
namespace {

// Starts the built converter through the shell and judges it by its exit status, its message text
// and the bytes it writes. The fixture gives each test a folder for outputs and for the error
// file; errors holds the messages of the latest run, as each run replaces them. One test compares
// converted files with their sources, the other builds a small font in memory, has one glyph
// redrawn and parses the result back.
const std::string FONTCONV = ZT_BIN_DIR "/fontconv";

// A file that cannot be opened reads as no bytes, so the tests assert a zero exit status before
// they compare contents.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class FontconvTest : public ::testing::Test {
  protected:
    test::TempFolder folder;

    // Runs fontconv with the arguments; answers its exit status, its messages in `errors`.
    int run(const std::string& arguments) {
        // The arguments reach the shell as they stand, so callers put paths and drawings in single
        // quotes.
        const std::string command =
            FONTCONV + " " + arguments + " 2>'" + folder.file("errors.txt") + "'";
        const int raw = std::system(command.c_str());
        errors = folder.read("errors.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::string errors;
};

TEST_F(FontconvTest, TheShippedFontsAndTheBuiltInOneComeOutAsTheyWent) {
    for (const char* name : {"zt.fnt", "zt2.fnt"}) {
        const std::string source = std::string(ZT_DATA_DIR) + "/" + name;
        ASSERT_EQ(run("'" + source + "' '" + folder.file(name) + "'"), 0) << errors;
        EXPECT_EQ(readBytes(folder.file(name)), readBytes(source)) << name;
    }
    ASSERT_EQ(run("--cpp builtin '" + folder.file("default_font.cpp") + "'"), 0) << errors;
    const std::vector<std::uint8_t> made = readBytes(folder.file("default_font.cpp"));
    const std::vector<std::uint8_t> shipped =
        readBytes(std::string(ZT_SOURCE_DIR) + "/platform/toolkit/text/default_font.cpp");
    EXPECT_EQ(std::string(made.begin(), made.end()), std::string(shipped.begin(), shipped.end()));
}

TEST_F(FontconvTest, AGlyphDrawnAnewTakesItsRowsAndItsProportionalMetrics) {
    // Each glyph owns four consecutive rows, so row 1 of 'I' (code 73) is at 73 * 4 + 1 = 293.
    std::vector<std::uint32_t> rows(256 * 4);
    rows['I' * 4 + 1] = 0x40000000u;
    const std::vector<std::uint8_t> block = Font::encode(4, 4, 3, rows);
    const std::string source = folder.file("small.fnt");
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(block.data()),
               static_cast<std::streamsize>(block.size()));

    // Code 46 is '.'. Input and output are the same file, so the tool must have read the font
    // before it replaces it.
    ASSERT_EQ(run("--glyph '46=..../.##./.##./....' '" + source + "' '" + source + "'"), 0)
        << errors;
    std::string error;
    const auto font = Font::parse(readBytes(source), error);
    ASSERT_TRUE(font) << error;
    // The leftmost column is the top bit: ".##." sets bits 30 and 29, which gives 0x60000000.
    const std::uint32_t dot = 0x60000000u;
    EXPECT_EQ(font->glyphRow('.', 0), 0u);
    EXPECT_EQ(font->glyphRow('.', 1), dot);
    EXPECT_EQ(font->glyphRow('.', 2), dot);
    EXPECT_EQ(font->glyphRow('.', 3), 0u);
    EXPECT_EQ(font->inkLeft('.'), 1);
    EXPECT_EQ(font->advance('.'), 3);
    EXPECT_EQ(font->glyphRow('I', 1), 0x40000000u); // the others as they were

    struct Case {
        const char* glyph;
        const char* error;
    };
    // Too few rows, a character other than '.' and '#', and a fifth column.
    const Case refused[] = {
        {"46=..../.##.", "fontconv: glyph 46 needs 4 rows\n"},
        {"46=..../.##./.#x./....", "fontconv: glyph 46: bad row \".#x.\"\n"},
        {"46=..../.##../.##./....", "fontconv: glyph 46: bad row \".##..\"\n"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(run(std::string("--glyph '") + c.glyph + "' '" + source + "' '" +
                      folder.file("out.fnt") + "'"),
                  1)
            << c.glyph;
        EXPECT_EQ(errors, c.error);
    }
    // Glyph numbers end at 255, and 300 gives status 2 where a bad drawing gives 1.
    EXPECT_EQ(run("--glyph 300=.... '" + source + "' '" + folder.file("out.fnt") + "'"), 2);
}

} // namespace
} // namespace zt
