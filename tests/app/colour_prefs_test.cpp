/*
 * Checks how a colour preference file becomes a ColourPreferences value, first through the reader
 * alone and then in the running program. The reader tests write small texts to a temporary folder
 * and compare the result with the expected settings; the table cases compare the whole struct, so
 * a line that touches a second key fails too. The last test runs the program from a script and
 * judges its screenshot by pixel colours.
 */
#include "app/colour_prefs.h"

#include "tests/support/temp_folder.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::EnvVar;
using test::InFolder;
using test::TempFolder;

ColourPreferences readText(const std::string& text) {
    TempFolder tmp;
    return readColourPreferencesFrom(tmp.write("zt.prf", text));
}

// Several cases turn on order. Colour names are tried from the highest number down, so lightred
// gives 12 although it also contains red, which is 4. A later line for the same key replaces an
// earlier one even when its colour is unknown: yellow and then orange leaves hotkeycolor at its
// default 4, not at 14. The last two texts do without a final newline and with a carriage return.
TEST(ColourPrefs, LinesSetTheFirstKeyTheyNameToTheColourTheyName) {
    struct Case {
        const char* text;
        std::int16_t ColourPreferences::*setting;
        int colour;
    } cases[] = {
        {"statcolor=LightBlue\n", &ColourPreferences::statcolor, 9},
        {"plotbadcolor = dark gray\n", &ColourPreferences::plotbadcolor, 8},
        {"hotkeycolor=orange\n", &ColourPreferences::hotkeycolor, 4}, // unknown: the default
        {"hotkeycolor=yellow\nhotkeycolor=orange\n", &ColourPreferences::hotkeycolor, 4},
        {"! dyncolor=yellow\n", &ColourPreferences::dyncolor, 5},
        {"dyncolor=yellow ! bright\n", &ColourPreferences::dyncolor, 5},
        {"DYNCOLOR=YELLOW\n", &ColourPreferences::dyncolor, 14},
        {"dyncolor yellow\n", &ColourPreferences::dyncolor, 5}, // no '='
        {"plotgridcolor=white\n", &ColourPreferences::plotgridcolor, 7},
        {"plotgridcolor=lightwhite\n", &ColourPreferences::plotgridcolor, 15},
        {"plotradiuscolor=lightred\n", &ColourPreferences::plotradiuscolor, 12},
        {"plottruthcolor=lightmagenta\n", &ColourPreferences::plottruthcolor, 13},
        {"PlotTruthColor=yellow\nplottruthcolor=orange\n", &ColourPreferences::plottruthcolor, 1},
        {"eachwinbcolor=black\n", &ColourPreferences::eachwinbcolor, 0},
        {"mainwinbcolor=blue or green\n", &ColourPreferences::mainwinbcolor, 2}, // higher first
        {"my mainwinbcolor is=cyan\n", &ColourPreferences::mainwinbcolor, 3},    // key anywhere
        // The key is looked for in the whole line, in table order: dyncolor comes first.
        {"plotcurrcolor=dyncolor red\n", &ColourPreferences::dyncolor, 4},
        {"eachwintitlecolor=lightmagenta", &ColourPreferences::eachwintitlecolor, 13},
        {"plotgoodcolor=brown\r\n", &ColourPreferences::plotgoodcolor, 6},
    };
    for (const auto& c : cases) {
        // Where the expected colour is the default itself, as 5 for dyncolor, the case shows that
        // the line changed nothing.
        ColourPreferences expected;
        expected.*c.setting = static_cast<std::int16_t>(c.colour);
        EXPECT_EQ(readText(c.text), expected) << c.text;
    }
}

TEST(ColourPrefs, DefaultsWithoutAFile) {
    ColourPreferences prefs = readColourPreferencesFrom(std::nullopt);
    EXPECT_EQ(prefs.dyncolor, 5);
    EXPECT_EQ(prefs.statcolor, 0);
    EXPECT_EQ(prefs.mainwinbcolor, 8);
    EXPECT_EQ(prefs.eachwinbcolor, 7);
    EXPECT_EQ(prefs.eachwintitlecolor, 3);
    EXPECT_EQ(prefs.plotgridcolor, 15);
    EXPECT_EQ(prefs.plotcurrcolor, 14);
    EXPECT_EQ(prefs.plotgoodcolor, 10);
    EXPECT_EQ(prefs.plotbadcolor, 8);
    EXPECT_EQ(prefs.plotradiuscolor, 4);
    EXPECT_EQ(prefs.hotkeycolor, 4);
    TempFolder tmp;
    // A path at which no file exists must give the same defaults as no path at all.
    EXPECT_EQ(readColourPreferencesFrom(tmp.file("missing.prf")), ColourPreferences{});
}

TEST(ColourPrefs, FileIsFoundInTheCurrentDirectoryThenAlongPath) {
    TempFolder tmp;
    tmp.write("bin/ZT.PRF", "mainwinbcolor=blue\n");
    EnvVar path("PATH", tmp.file("bin"));
    InFolder cwd(tmp.path());
    EXPECT_EQ(readColourPreferences().mainwinbcolor, 1);
    // The name differs in case from the first file's, so the lookup has to disregard case. This
    // file now wins over the one on PATH, and the second read must see it.
    tmp.write("Zt.Prf", "mainwinbcolor=green\nhotkeycolor=yellow\n");
    ColourPreferences prefs = readColourPreferences();
    EXPECT_EQ(prefs.mainwinbcolor, 2);
    EXPECT_EQ(prefs.hotkeycolor, 14);
}

// The pixels of `colour` in a rectangle of a screenshot.
int countColour(const test::ScreenshotImage& shot, int left, int top, int right, int bottom,
                std::uint32_t colour) {
    int n = 0;
    // Both edges are counted, so 0, 0, 639, 22 covers 640 by 23 pixels.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            n += shot.at(x, y) == colour;
    return n;
}

// The real program hands the main screen's background and the menus' hot-key letters to the
// toolkit; a comment line changes nothing.
TEST(ColourPrefs, TheProgramDrawsTheDesktopAndTheHotKeysInTheFilesColours) {
    // Red is in the high byte. With no file the desktop is colour 8 and the hot keys colour 4,
    // seen here as GREY and RED; the file's blue and yellow are 1 and 14.
    constexpr std::uint32_t BLUE = 0x0000AA, GREY = 0x555555, RED = 0xAA0000, YELLOW = 0xFFFF55,
                            LIGHT_GREY = 0xAAAAAA;
    struct Case {
        const char* prf; // nullptr: no colour file
        std::uint32_t desktop, hotKeys, notHotKeys;
    } cases[] = {
        {nullptr, GREY, RED, YELLOW},
        {"MainWinBColor=Blue\nhotkeycolor = yellow\n! eachwinbcolor=black\n", BLUE, YELLOW, RED},
    };
    for (const auto& c : cases) {
        test::ZtProcess zt;
        if (c.prf)
            zt.folder().write("zt.prf", c.prf);
        ASSERT_EQ(zt.run("wait 100\nshot main.png\nmenu File/Quit\n"), 0) << zt.output();
        auto shot = zt.shot("main.png");
        ASSERT_TRUE(shot);
        // Between the plot and the data windows only the main screen shows.
        EXPECT_EQ(shot->at(420, 170), c.desktop) << (c.prf ? c.prf : "no file");
        EXPECT_EQ(shot->at(550, 170), c.desktop) << (c.prf ? c.prf : "no file");
        // The menu bar's titles show their hot-key letters in the hot-key colour.
        EXPECT_GT(countColour(*shot, 0, 0, 639, 22, c.hotKeys), 20) << (c.prf ? c.prf : "no file");
        // The other case's hot-key colour must be absent altogether, which shows that the setting
        // replaces the default for all the titles.
        EXPECT_EQ(countColour(*shot, 0, 0, 639, 22, c.notHotKeys), 0)
            << (c.prf ? c.prf : "no file");
        // The windows keep their own background.
        EXPECT_EQ(shot->at(600, 60), LIGHT_GREY) << (c.prf ? c.prf : "no file");
    }
}

} // namespace
} // namespace zt
