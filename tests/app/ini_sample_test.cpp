/*
 * Checks the sample configuration twice: first as plain text, for line length and the exact set of
 * keys, then by copying it into a temporary folder as ZT.INI and letting IniFile parse it into
 * fresh settings.
 */
#include "app/ini_file.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace zt {
namespace {

// The sample configuration that ships in data/ is one a user can copy as it is.
TEST(IniSample, ReadsWithoutErrorAndNamesEveryKey) {
    std::ifstream in(ZT_SOURCE_DIR "/data/ZT.INI.sample", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();

    std::set<std::string> keys;
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 79u) << line;
        // "NavInt=5" yields "NavInt". A line without '=' goes in whole, because find gives npos,
        // so even a blank line or a pure comment breaks the comparison below. Repeated keys
        // collapse into one.
        keys.insert(line.substr(0, line.find('=')));
    }
    const std::set<std::string> all = {
        "NavInt",       "CommPort",  "TrueLat",      "TrueLon",      "TrueAlt",
        "AlmFile",      "UtcOffset", "InitWithPos",  "InitWithAlm",  "InitWithTime",
        "InitCold",     "InitReset", "LatFindWidth", "LonFindWidth", "ReSizeFactor",
        "LatCenter",    "LonCenter", "LatWidth",     "LonWidth",     "PlotRadius",
        "AltFindWidth", "AltCenter", "AltWidth",     "MaxStore",     "TrueX",
        "TrueY",        "TrueZ",     "AutoTrack",    "Receiver",     "RingsOnTruth"};
    EXPECT_EQ(keys, all);

    test::TempFolder tmp;
    tmp.write("ZT.INI", text.str());
    ConfigSettings settings;
    PlotSettingsOwner plot;
    std::vector<std::string> fatal;
    // The handler collects messages and returns, so a rejected line shows up as a test failure.
    IniFile ini(
        settings, plot, [&](const std::string& m) { fatal.push_back(m); }, tmp.path().string());
    ini.readIniFile();
    // The streamed text is evaluated only on failure, when fatal[0] exists.
    EXPECT_TRUE(fatal.empty()) << fatal[0];
    EXPECT_TRUE(settings.getPortSettings().portEnabled);
    EXPECT_EQ(plot.getPlotSettings().radiusCount, 9);
    // The earth-centred lines describe the same truth as the latitude and longitude lines.
    EXPECT_NEAR(settings.initSettings().trueLat, 37.25, 1e-9);
    EXPECT_NEAR(settings.initSettings().trueLon, -122.5, 1e-9);
    EXPECT_NEAR(settings.initSettings().trueAlt, 100, 1e-5);
}

} // namespace
} // namespace zt
