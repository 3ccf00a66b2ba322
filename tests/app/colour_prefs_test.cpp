#include "app/colour_prefs.h"

#include "tests/support/temp_folder.h"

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
        {"eachwinbcolor=black\n", &ColourPreferences::eachwinbcolor, 0},
        {"mainwinbcolor=blue or green\n", &ColourPreferences::mainwinbcolor, 2}, // higher first
        {"my mainwinbcolor is=cyan\n", &ColourPreferences::mainwinbcolor, 3},    // key anywhere
        // The key is looked for in the whole line, in table order: dyncolor comes first.
        {"plotcurrcolor=dyncolor red\n", &ColourPreferences::dyncolor, 4},
        {"eachwintitlecolor=lightmagenta", &ColourPreferences::eachwintitlecolor, 13},
        {"plotgoodcolor=brown\r\n", &ColourPreferences::plotgoodcolor, 6},
    };
    for (const auto& c : cases) {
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
    EXPECT_EQ(readColourPreferencesFrom(tmp.file("missing.prf")), ColourPreferences{});
}

TEST(ColourPrefs, FileIsFoundInTheCurrentDirectoryThenAlongPath) {
    TempFolder tmp;
    tmp.write("bin/ZT.PRF", "mainwinbcolor=blue\n");
    EnvVar path("PATH", tmp.file("bin"));
    InFolder cwd(tmp.path());
    EXPECT_EQ(readColourPreferences().mainwinbcolor, 1);
    tmp.write("Zt.Prf", "mainwinbcolor=green\nhotkeycolor=yellow\n");
    ColourPreferences prefs = readColourPreferences();
    EXPECT_EQ(prefs.mainwinbcolor, 2);
    EXPECT_EQ(prefs.hotkeycolor, 14);
}

} // namespace
} // namespace zt
