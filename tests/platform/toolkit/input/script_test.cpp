/*
 * Checks how script text becomes commands, and how a bad line is refused. One script goes through
 * parseScript whole, and its command list is compared by index, so the expectations must stay in
 * the script's order. The refusals run from a table, each bad line set inside an otherwise good
 * script.
 */
#include "platform/toolkit/input/script.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ReadsEveryCommand) {
    std::string error;
    const auto script = parseScript("# comment line\n"
                                    "key shift+Tab\n"
                                    "\n"
                                    "text Hello 25\xC2\xB0  # a comment\n"
                                    "text \"  two \\\"words\\\" # kept \"\n"
                                    "move 10 20\r\n"
                                    "  press 1 2   # comment\n"
                                    "release 3 4\n"
                                    "click 639 479\n"
                                    "menu  Options / Replay \n"
                                    "wait 250\n"
                                    "shot out dir/a.png\n"
                                    "passes\n",
                                    "s.scr", error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands;
    // Blank and comment lines yield no command, so 13 lines give 11. The count is asserted because
    // the indexing below relies on it.
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].kind, Kind::KEY);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].key.scanCode(), 0x0F);
    EXPECT_EQ(c[1].kind, Kind::TEXT);
    // The two UTF-8 bytes of the degree sign become the single byte F8 of code page 437, and the
    // blanks before the comment are dropped.
    EXPECT_EQ(c[1].text, "Hello 25\xF8");
    // Quotes keep the outer blanks and the # that would otherwise start a comment.
    EXPECT_EQ(c[2].text, "  two \"words\" # kept ");
    EXPECT_EQ(c[3].kind, Kind::MOVE);
    EXPECT_EQ(std::make_pair(c[3].x, c[3].y), std::make_pair(10, 20));
    EXPECT_EQ(c[4].kind, Kind::PRESS);
    EXPECT_EQ(c[4].line, 7);
    EXPECT_EQ(c[5].kind, Kind::RELEASE);
    EXPECT_EQ(c[6].kind, Kind::CLICK);
    EXPECT_EQ(c[7].kind, Kind::MENU);
    EXPECT_EQ(c[7].text, "Options");
    EXPECT_EQ(c[7].item, "Replay");
    EXPECT_EQ(c[8].ms, 250);
    EXPECT_EQ(c[9].kind, Kind::SHOT);
    EXPECT_EQ(c[9].text, "out dir/a.png");
    EXPECT_EQ(c[10].kind, Kind::PASSES);
}

TEST(Script, ABadLineNamesTheFileAndTheLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},  {"key", "unknown key \"\""},
        {"key ctrl+", "unknown key \"ctrl+\""},  {"key F13", "unknown key \"F13\""},
        {"text", "text needs a string"},         {"text \"unfinished", "text needs a string"},
        {"text \"\"", "text needs a string"},    {"click 10", "click needs X Y"},
        {"move -1 5", "move needs X Y"},         {"press 1 2 3", "press needs X Y"},
        {"release a b", "release needs X Y"},    {"menu File", "menu needs TITLE/ITEM"},
        {"menu /Open", "menu needs TITLE/ITEM"}, {"wait", "wait needs a number"},
        {"wait 1.5", "wait needs a number"},     {"shot", "shot needs a file name"},
        {"passes 3", "passes takes nothing"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string text = std::string("key Enter\n# two\n") + c.line + "\nkey Esc\n";
        EXPECT_FALSE(parseScript(text, "run.scr", error)) << c.line;
        const std::string expected = std::string("script run.scr line 3: ") + c.message;
        // Only the start is compared, so a message may go on after the expected words.
        EXPECT_EQ(error.substr(0, expected.size()), expected) << c.line;
    }
}

} // namespace
} // namespace zt
