// Options / Set Truth From Mean in the real program, headless: the mean of a replayed walk
// becomes the truth that the Plot Options dialog's Save writes, a truth given before is
// replaced only when the user says yes, and without a fix a note says there is no mean.

#include "common/coordinates.h"
#include "tests/support/command_output.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace zt {
namespace {

const std::string PLOT_FIXTURES = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/plot/";
const std::string SET_TRUTH = "menu Options/Set Truth From Mean\n";
const std::string SAVE = "menu Options/Plot...\nkey alt+s\nkey Esc\n";
const std::string QUIT = "menu File/Quit\n";

// The first leg of the survey walk (300 fixes) replayed at 6400 % to its end.
std::string replayTheLeg() {
    std::string script = "menu Options/Replay\n";
    for (int i = 0; i < 6; ++i)
        script += "click 12 175\nwait 250\n";
    return script + "click 12 195\nwait 3000\nkey Enter\nwait 100\n";
}

// The line of `key` in a ZT.INI text.
std::string line(const std::string& text, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("(^|\n)(" + key + "=[^\n]*)")))
        return "";
    return m[2];
}

struct Session {
    test::ZtProcess zt;
    explicit Session(const std::string& ini) {
        std::filesystem::copy_file(PLOT_FIXTURES + ini, zt.folder().file("ZT.INI"));
        std::filesystem::copy_file(PLOT_FIXTURES + "plot_leg.log",
                                   zt.folder().file("plot_leg.log"));
    }
    void run(const std::string& script) {
        ASSERT_EQ(zt.run(script + QUIT, "plot_leg.log"), 0) << zt.output() << zt.trace();
    }
    std::string ini() const { return zt.folder().read("ZT.INI"); }
};

// The mean of the leg as zt-log stats gives it, in ZT.INI's coordinate lines.
std::pair<std::string, std::string> meanOfTheLeg() {
    const test::CommandOutput stats = test::commandOutput(
        std::string(ZT_BIN_DIR) + "/zt-log stats " + PLOT_FIXTURES + "plot_leg.log");
    std::smatch lat, lon;
    EXPECT_TRUE(std::regex_search(stats.output, lat, std::regex("mean latitude +(-?[0-9.]+)")));
    EXPECT_TRUE(std::regex_search(stats.output, lon, std::regex("mean longitude +(-?[0-9.]+)")));
    return {"TrueLat=" + latitudeText(std::stod(lat[1]), CoordLayout::PLAIN),
            "TrueLon=" + longitudeText(std::stod(lon[1]), CoordLayout::PLAIN)};
}

TEST(TruthFromMeanProgram, WithoutATruthTheMeanBecomesItAndSaveWritesIt) {
    Session r("plot.ini");
    r.run(replayTheLeg() + SET_TRUTH + SAVE);
    EXPECT_EQ(r.zt.trace().find("confirm"), std::string::npos) << "nothing to replace";
    const auto [lat, lon] = meanOfTheLeg();
    EXPECT_EQ(line(r.ini(), "TrueLat"), lat);
    EXPECT_EQ(line(r.ini(), "TrueLon"), lon);
    EXPECT_EQ(line(r.ini(), "TrueAlt"), "TrueAlt=0") << "the native receiver gives no altitude";
}

TEST(TruthFromMeanProgram, ATruthGivenIsReplacedOnlyWhenTheUserSaysYes) {
    Session no("truth.ini");
    no.run(replayTheLeg() + SET_TRUTH + "key n\n" + SAVE);
    const std::string question = "confirm \"CONFIRM\" \"Replace the truth\\nN  37 14 47.87  W 122 "
                                 "30 00.00  0.00 m\\nwith the mean of 300 fixes\\n";
    EXPECT_NE(no.zt.trace().find(question), std::string::npos) << no.zt.trace();
    EXPECT_NE(no.zt.trace().find("?\" -> no"), std::string::npos);
    EXPECT_EQ(line(no.ini(), "TrueLat"), "TrueLat=N  37 14 47.87");

    Session yes("truth.ini");
    yes.run(replayTheLeg() + SET_TRUTH + "key y\n" + SAVE);
    EXPECT_NE(yes.zt.trace().find("?\" -> yes"), std::string::npos) << yes.zt.trace();
    const auto [lat, lon] = meanOfTheLeg();
    EXPECT_EQ(line(yes.ini(), "TrueLat"), lat);
    EXPECT_EQ(line(yes.ini(), "TrueLon"), lon);
    EXPECT_EQ(line(yes.ini(), "RingsOnTruth"), "RingsOnTruth=YES");
}

TEST(TruthFromMeanProgram, WithoutAFixANoteSaysSoAndTheTruthStays) {
    Session r("truth.ini");
    r.run(SET_TRUTH + "key Enter\n" + SAVE);
    EXPECT_NE(r.zt.trace().find("box \"NOTE\" \"No fixes yet: the truth stays as it is.\""),
              std::string::npos)
        << r.zt.trace();
    EXPECT_EQ(line(r.ini(), "TrueLat"), "TrueLat=N  37 14 47.87");
}

} // namespace
} // namespace zt
