// File / Export... through the real program, headless: a capture from gpsd's suite replayed,
// stepped and jumped through, then exported; the GPX holds gpsd's fixes and GPSBabel reads it.
// And the dialog's questions and refusals: an existing file replaced only when confirmed, a name
// that asks for no format, a session file that cannot be read.

#include "tests/support/golden_screen.h"
#include "tests/support/gpsd_check_file.h"
#include "tests/support/gpx_track.h"
#include "tests/support/tool_run.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace zt {
namespace {

constexpr const char* CAPTURE = "bu353-glonass";
constexpr const char* FASTER = "click 12 175\nwait 10\n";
constexpr const char* STEP = "click 12 235\nwait 50\n";
constexpr double SEVEN_DECIMALS = 1e-7;

std::string captureText() {
    return test::readFile(test::FIXTURES + CAPTURE + ".log");
}

void expectGpsdsFixes(const std::vector<test::TrackPoint>& track, const std::string& what) {
    const std::vector<test::GpsdFix> fixes =
        test::gpsdFixesOnePerTime(test::readFile(test::FIXTURES + CAPTURE + ".log.chk"));
    ASSERT_EQ(track.size(), fixes.size()) << what;
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        EXPECT_NEAR(track[i].lat, fixes[i].lat, SEVEN_DECIMALS) << what << " point " << i;
        EXPECT_NEAR(track[i].lon, fixes[i].lon, SEVEN_DECIMALS) << what << " point " << i;
        EXPECT_EQ(track[i].time, fixes[i].time.substr(0, 19) + "Z") << what << " point " << i;
    }
}

TEST(ExportProgram, AGpsdCaptureReplayedSteppedJumpedAndExportedAsGpx) {
    test::ZtProcess zt;
    zt.folder().write("ZT.INI", "CommPort=NO\n");
    zt.folder().write(std::string(CAPTURE) + ".nmea", captureText());
    std::string script;
    for (int i = 0; i < 6; ++i)
        script += FASTER; // to 6400 %
    script += "menu Control/Go\nwait 3000\nkey Enter\nshot replayed.png\nmenu Control/Restart\n";
    script += std::string(STEP) + STEP + STEP + "shot stepped.png\n";
    script += "menu Control/Jump To...\ntext 7\nkey Enter\nshot jumped.png\n";
    script += "menu File/Export...\nshot dialog.png\nkey Enter\nshot exported.png\nkey Enter\n";
    script += "menu File/Quit\n";
    ASSERT_EQ(zt.run(script, std::string(CAPTURE) + ".nmea"), 0) << zt.output() << zt.trace();
    EXPECT_EQ(zt.trace(), "menu \"Control\" \"Go\"\n"
                          "box \"WARNING\" \"EOF reached on replay log file\"\n"
                          "menu \"Control\" \"Restart\"\n"
                          "menu \"Control\" \"Jump To...\"\n"
                          "input \"Go To Record Number\" -> \"7\"\n"
                          "menu \"File\" \"Export...\"\n"
                          "dialog \"Export Filename\" -> 6\n"
                          "box \"NOTE\" \"9 points of bu353-glonass.nmea written to "
                          "./bu353-glonass.gpx.\"\n"
                          "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    for (const char* shot : {"replayed", "stepped", "jumped", "dialog", "exported"})
        EXPECT_TRUE(test::sameAsGolden(zt, std::string(shot) + ".png",
                                       std::string("export_capture_") + shot + ".png"))
            << shot;

    const std::string gpx = zt.folder().read(std::string(CAPTURE) + ".gpx");
    expectGpsdsFixes(test::gpxTrack(gpx), "the export");
    // GPSBabel reads the export back to the same points.
    const test::ToolRun babel =
        test::runTool(zt.folder(), {"gpsbabel", "-i", "gpx", "-f",
                                    zt.folder().file(std::string(CAPTURE) + ".gpx"), "-o", "gpx",
                                    "-F", zt.folder().file("babel.gpx")});
    ASSERT_EQ(babel.status, 0) << "gpsbabel (tools/install-deps.sh --tests installs it): "
                               << babel.err;
    expectGpsdsFixes(test::gpxTrack(zt.folder().read("babel.gpx")), "GPSBabel's reading");
}

} // namespace
} // namespace zt

namespace zt {
namespace {

// What the export refuses, and says: a name that asks for no format brings the dialog back, an
// existing file is kept when the user says no (and replaced when yes), the session's own file is
// never written over, and a session file that is not there is named with the reason.
TEST(ExportProgram, TheDialogAsksBeforeReplacingAndSaysWhyNothingWasWritten) {
    test::ZtProcess zt;
    zt.folder().write("ZT.INI", "CommPort=NO\n");
    zt.folder().write("drive.nmea", captureText());
    zt.folder().write("old.kml", "kept");
    const auto exportAs = [](const std::string& name) {
        std::string keys = "menu File/Export...\nkey Tab\n";
        for (int i = 0; i < 20; ++i)
            keys += "key Backspace\n";
        return keys + "text " + name + "\nkey Enter\n";
    };
    const std::string script = exportAs("track.doc") + "key Enter\nkey Esc\n" +
                               exportAs("old.kml") + "key n\n" + exportAs("drive.nmea") +
                               "key Enter\nkey Esc\n" + exportAs("old.kml") + "key y\nkey Enter\n" +
                               "menu File/Quit\n";
    ASSERT_EQ(zt.run(script, "drive.nmea"), 0) << zt.output() << zt.trace();
    const std::string dialog = "menu \"File\" \"Export...\"\ndialog \"Export Filename\" -> 6\n";
    EXPECT_EQ(
        zt.trace(),
        dialog +
            "box \"ERROR\" \"An export file's name ends in .gpx, .kml or .csv:\\ntrack.doc\"\n"
            "dialog \"Export Filename\" -> 7\n" +
            dialog + "confirm \"CONFIRM\" \"File already exists...overwrite?\" -> no\n" + dialog +
            "box \"ERROR\" \"The export would overwrite the session's own file:\\n"
            "./drive.nmea\"\n"
            "dialog \"Export Filename\" -> 7\n" +
            dialog + "confirm \"CONFIRM\" \"File already exists...overwrite?\" -> yes\n" +
            "box \"NOTE\" \"9 points of drive.nmea written to ./old.kml.\"\n"
            "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    EXPECT_NE(zt.folder().read("old.kml").find("<kml"), std::string::npos);
    EXPECT_EQ(zt.folder().read("drive.nmea"), captureText());
    // Nothing but the files named: the temporary file went into place.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(zt.folder().path()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"ZT.INI", "drive.nmea", "old.kml", "run.scr",
                                               "stderr.txt", "stdout.txt", "trace.txt"}));
}

TEST(ExportProgram, ASessionFileThatIsNotThereIsNamedWithTheReason) {
    test::ZtProcess zt;
    zt.folder().write("ZT.INI", "CommPort=NO\n");
    ASSERT_EQ(zt.run("menu File/Export...\nkey Enter\nkey Enter\nmenu File/Quit\n", "gone.nmea"), 0)
        << zt.output() << zt.trace();
    EXPECT_EQ(zt.trace(), "menu \"File\" \"Export...\"\ndialog \"Export Filename\" -> 6\n"
                          "box \"ERROR\" \"Reading gone.nmea to export it (No such file or "
                          "directory)\"\n"
                          "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    EXPECT_FALSE(std::filesystem::exists(zt.folder().file("gone.gpx")));
}

} // namespace
} // namespace zt
