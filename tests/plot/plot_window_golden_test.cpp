// The Lat-Lon Plot window in the real program, headless, replaying logs of a simulated survey
// walk: screenshots after the first, the tenth and the 1,926th report, zoomed, found, with the
// pointer tools' drawings, on a 640 x 350 screen and with AutoTrack following the walk, each
// compared with a golden screenshot over the plot window's part of the screen only.
//
// The golden files are tests/fixtures/plot/*.png. After an intended change of the plot's look,
// write them anew with
//     ZT_REGENERATE_GOLDEN=1 ctest --test-dir build-check -R PlotWindowGolden
// and look at every one of them before committing them.

#include "tests/support/command_output.h"
#include "tests/support/position_log.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace zt {
namespace {

const std::string FIXTURES = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/plot";

// The plot window stands in the top left corner below the menu bar; the data windows start
// right of x 420. A shot of the window zoomed or resized is compared as far as it reaches.
constexpr int COMPARED_TOP = 22, WINDOW_RIGHT = 419;
struct Shot {
    std::string file;
    int right = WINDOW_RIGHT;
};

// A click on a Lat-Lon button (one column at x 12, 20 pixels apart from y 55), and time for
// its flash of three ticks and what it does.
std::string clickButton(int button) {
    return "click 12 " + std::to_string(55 + 20 * (button - 1)) + "\nwait 250\n";
}
// The same for a View menu command.
std::string menuCommand(const std::string& item) {
    return "menu View/" + item + "\nwait 250\n";
}
constexpr int ZOOM_IN = 2, READOUT = 5, FASTER = 7, GO = 8, STEP = 10, DISTANCE = 11, ZOOM_BOX = 12;

// Replay mode, the throttle from 100 % up to 6400 %, Go, and the end of the log's message
// box closed. The longest log takes about ten seconds at that speed.
std::string replayToTheEnd(int waitMs) {
    std::string script = "menu Options/Replay\n";
    for (int i = 0; i < 6; ++i)
        script += clickButton(FASTER);
    return script + clickButton(GO) + "wait " + std::to_string(waitMs) + "\nkey Enter\nwait 100\n";
}

struct Run {
    const char* ini;
    const char* log;       // a fixture, or the name of generatedLog
    std::string arguments; // before the log file's name
    std::string script;
    std::vector<Shot> shots;
    // Pairs of this run's shots that must show the plot window alike.
    std::vector<std::pair<std::string, std::string>> alike = {};
    std::string generatedLog = {}; // the log's bytes, made by the test
};
// How a shot differs from another over the plot window's part of the screen, or nothing.
std::string difference(const test::ScreenshotImage& actual, const test::ScreenshotImage& expected,
                       int right) {
    if (actual.width != expected.width || actual.height != expected.height)
        return "the size differs";
    int differing = 0;
    std::string first;
    for (int y = COMPARED_TOP; y < actual.height; ++y)
        for (int x = 0; x <= right; ++x)
            if (actual.at(x, y) != expected.at(x, y) && differing++ == 0)
                first = std::to_string(x) + "," + std::to_string(y);
    return differing ? std::to_string(differing) + " pixels differ, the first at " + first : "";
}

void checkRun(const Run& run) {
    test::ZtProcess zt;
    std::filesystem::copy_file(FIXTURES + "/" + run.ini, zt.folder().file("ZT.INI"));
    if (run.generatedLog.empty())
        std::filesystem::copy_file(FIXTURES + "/" + run.log, zt.folder().file(run.log));
    else
        zt.folder().write(run.log, run.generatedLog);
    ASSERT_EQ(zt.run(run.script + "menu File/Quit\n", run.arguments + " " + run.log), 0)
        << zt.output() << zt.trace();

    const bool regenerate = std::getenv("ZT_REGENERATE_GOLDEN") != nullptr;
    for (const Shot& shot : run.shots) {
        SCOPED_TRACE(shot.file);
        const std::string golden = FIXTURES + "/" + shot.file;
        const auto actual = zt.shot(shot.file);
        ASSERT_TRUE(actual) << "no screenshot";
        auto expected = test::readScreenshot(golden);
        // Renewed only where the plot differs: the rest of the screen (the Status window's
        // gauge, say) may change from run to run.
        if (regenerate && (!expected || !difference(*actual, *expected, shot.right).empty())) {
            std::filesystem::copy_file(zt.folder().file(shot.file), golden,
                                       std::filesystem::copy_options::overwrite_existing);
            expected = test::readScreenshot(golden);
        }
        ASSERT_TRUE(expected) << "no golden file " << golden;
        if (const std::string diff = difference(*actual, *expected, shot.right); !diff.empty()) {
            const auto kept = std::filesystem::temp_directory_path() / shot.file;
            std::filesystem::copy_file(zt.folder().file(shot.file), kept,
                                       std::filesystem::copy_options::overwrite_existing);
            ADD_FAILURE() << diff << "; this run's screenshot is kept as " << kept
                          << " (tests/fixtures/plot/README.md says how to renew the file)";
        }
    }
    for (const auto& [a, b] : run.alike) {
        const auto first = zt.shot(a);
        const auto second = zt.shot(b);
        ASSERT_TRUE(first && second) << a << " " << b;
        EXPECT_EQ(difference(*first, *second, WINDOW_RIGHT), "") << a << " and " << b;
    }
}

// Single steps with the plot's own button: the first report in the configured view; Erase
// leaves the plot as it was before it; Find on the latest position and ten more reports,
// close enough to tell apart; the altitude plot zoomed in and scrolled up; the window zoomed
// to the whole desktop and back, and made wider with its resize box; the statistics switched
// to the standard deviations, the accuracy (no truth: the offsets blank) and back.
TEST(PlotWindowGolden, StepByStepErasedFoundZoomedAndResized) {
    std::string script = "menu Options/Replay\nwait 250\nshot plot_empty.png\n" +
                         clickButton(STEP) + "shot plot_first_report.png\n" + menuCommand("Erase") +
                         "shot plot_erased.png\n" + menuCommand("Find");
    for (int i = 0; i < 10; ++i)
        script += clickButton(STEP);
    script += "shot plot_ten_reports.png\n"
              // The altitude plot's zoom-in button, then its scroll bar's up arrow.
              "click 12 398\nwait 250\nclick 398 383\nwait 250\nshot plot_altitude.png\n"
              // The title bar's zoom box, at its right end; zoomed, the window reaches the
              // screen's right edge.
              "click 400 31\nwait 400\nshot plot_window_zoomed.png\n"
              "click 630 31\nwait 400\nshot plot_window_unzoomed.png\n"
              // The resize box dragged 100 pixels to the right.
              "press 398 462\nwait 100\nmove 450 462\nmove 498 462\nwait 100\n"
              "release 498 462\nwait 400\nshot plot_window_resized.png\n"
              // The statistics strip's mode box: the standard deviations, the accuracy, then
              // the means.
              "click 38 462\nwait 300\nshot plot_deviations.png\n"
              "click 38 462\nwait 300\nshot plot_accuracy_untrue.png\n"
              "click 38 462\nwait 300\nshot plot_means.png\n";
    checkRun({"plot.ini",
              "plot_track.log",
              "",
              script,
              {{"plot_first_report.png"},
               {"plot_ten_reports.png"},
               {"plot_altitude.png"},
               {"plot_window_zoomed.png", 639},
               {"plot_window_resized.png", 511},
               {"plot_deviations.png", 511},
               {"plot_accuracy_untrue.png", 511}},
              {{"plot_erased.png", "plot_empty.png"},
               {"plot_window_unzoomed.png", "plot_altitude.png"},
               {"plot_means.png", "plot_window_resized.png"}}});
}

// The whole walk, a full ring of 1,926 reports (View's Zoom Out and Zoom In bring it back as
// it was), then the view and the pointer tools on it.
TEST(PlotWindowGolden, AllReportsZoomedFoundAndThePointerTools) {
    const std::string script =
        replayToTheEnd(16000) + "shot plot_all_reports.png\n" + menuCommand("Zoom Out") +
        menuCommand("Zoom In") + "shot plot_out_and_in.png\n" + clickButton(ZOOM_IN) +
        "shot plot_zoomed.png\n" + menuCommand("Find") + "shot plot_found.png\n" +
        clickButton(READOUT) + "move 110 120\nwait 200\nshot plot_readout.png\n" +
        clickButton(READOUT) + clickButton(DISTANCE) +
        // From the newest report, in the middle of the plot, to the south-west.
        "press 208 196\nmove 150 250\nmove 120 290\nwait 100\nrelease 120 290\nwait 200\n"
        "shot plot_distance.png\n" +
        clickButton(DISTANCE) + clickButton(ZOOM_BOX) +
        "press 240 150\nmove 300 200\nmove 330 230\nwait 100\nrelease 330 230\nwait 200\n"
        "shot plot_zoom_box.png\n"
        // A click inside the box zooms to it.
        "click 285 190\nwait 400\nshot plot_zoomed_to_box.png\n";
    checkRun({"plot.ini",
              "plot_track.log",
              "",
              script,
              {{"plot_all_reports.png"},
               {"plot_zoomed.png"},
               {"plot_found.png"},
               {"plot_readout.png"},
               {"plot_distance.png"},
               {"plot_zoom_box.png"},
               {"plot_zoomed_to_box.png"}},
              {{"plot_out_and_in.png", "plot_all_reports.png"}}});
}

// Fewer than 480 rows: no altitude plot, its buttons and scroll bar; the Lat-Lon plot takes
// the height.
TEST(PlotWindowGolden, ASmallScreenHasNoAltitudePlot) {
    checkRun({"plot.ini",
              "plot_leg.log",
              "--screen=640x350",
              replayToTheEnd(4000) + "shot plot_small_screen.png\n",
              {{"plot_small_screen.png"}}});
}

// AutoTrack 50 in a 300-metre view away from the walk: the first report re-centres the plot,
// and so does every report that gets halfway to an edge, the widths kept.
TEST(PlotWindowGolden, AutoTrackFollowsTheWalk) {
    checkRun({"autotrack.ini",
              "plot_leg.log",
              "",
              replayToTheEnd(4000) + "shot plot_autotrack.png\n",
              {{"plot_autotrack.png"}}});
}

// A figure of zt-log stats' output, in metres.
double figure(const std::string& out, const std::string& label) {
    std::smatch m;
    if (!std::regex_search(out, m, std::regex(label + " +(-?[0-9.]+) m")))
        return NAN;
    return std::stod(m[1]);
}

// zt-log stats of a log in the plot fixtures (or a path), with the truth given.
std::string ztLogStats(const std::string& log, const std::string& truth) {
    const test::CommandOutput stats =
        test::commandOutput(std::string(ZT_BIN_DIR) + "/zt-log stats " + log + " --truth " + truth);
    EXPECT_EQ(stats.status, 0) << stats.output;
    return stats.output;
}

// zt-log stats gives a log's accuracy figures as `lines` say, the numbers that the golden
// screenshot of the strip shows (to the decimals its boxes hold): one implementation serves
// both.
void expectFigures(const std::string& stats, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        EXPECT_NE(stats.find(line + "\n"), std::string::npos) << line << "\n" << stats;
}

// The truth (in truth.ini, with the range rings around it) on the first leg of the walk: its
// marker over the fixes and the rings on it, then the strip's accuracy mode with the mean's
// offset from it.
TEST(PlotWindowGolden, TheTruthWithTheRingsAroundItAndTheAccuracyStrip) {
    checkRun({"truth.ini",
              "plot_leg.log",
              "",
              replayToTheEnd(3000) + "shot plot_truth_rings.png\n" +
                  "click 38 462\nwait 300\nclick 38 462\nwait 300\nshot plot_accuracy.png\n",
              {{"plot_truth_rings.png"}, {"plot_accuracy.png"}}});
    // The strip shows E 2.29, N -0.16, U 0.00, 50% 229, 95% 428, 2DR 522 and n 300.
    expectFigures(ztLogStats(FIXTURES + "/plot_leg.log", "'N37 14 47.87' 'W122 30 00.00' 0"),
                  {"positions           300",
                   "mean from truth     2.29 m east, -0.16 m north, 0.00 m up",
                   "CEP 50%             228.57 m", "CEP 95%             428.19 m",
                   "2DRMS               522.12 m"});
}

// A long session of 100,000 fixes on a lattice 2 m apart around the plot's centre (a survey
// of a field, row by row), every one of them kept (MaxStore 100000) and drawn: the whole field
// in the configured view, then zoomed in four times, where each fix stands apart.
TEST(PlotWindowGolden, AHundredThousandFixesZoomedOutAndIn) {
    constexpr double LAT = 37.25, LON = -122.5;
    constexpr int ROW = 317;
    std::vector<test::GroundOffset> field;
    for (int i = 0; i < 100000; ++i)
        field.push_back({2.0 * (i % ROW) - ROW, 2.0 * (i / ROW) - ROW});
    std::string script = replayToTheEnd(520000) + "shot plot_100k_out.png\n";
    for (int i = 0; i < 4; ++i)
        script += menuCommand("Zoom In");
    zt::Run run{"survey.ini",
                "survey.log",
                "",
                script + "shot plot_100k_in.png\n",
                {{"plot_100k_out.png"}, {"plot_100k_in.png"}}};
    run.generatedLog = test::positionLog(LAT, LON, field);
    checkRun(run);
}

// A surveyor's long session: a million fixes of a receiver left on a point, spread 1.5 m each
// way (a normal spread, whose CEP50 is 1.1774 sigma, CEP95 2.4477 sigma and 2DRMS 2.8284 sigma),
// the truth 0.5 m south and 0.3 m west of the point (long_session.ini). zt-log stats gives the
// figures of the distribution and the mean's offset; replayed into a store that keeps every fix,
// the strip in its accuracy mode from the start shows the same figures (plot_long_session.png).
// A run of a minute or two: it has a test time of its own.
TEST(LongSessionProgram, AMillionFixesKeptAndTheirAccuracyAsZtLogGivesIt) {
    constexpr double LAT = 51.4779, LON = -0.0015, SIGMA = 1.5;
    const std::string log = test::positionLog(LAT, LON, test::normalCloud(1000000, SIGMA));

    test::TempFolder folder;
    const std::string stats =
        ztLogStats(folder.write("SURVEY.LOG", log), "'N51 28 40.42381' 'W0 00 05.41555' 0");
    SCOPED_TRACE(stats);
    EXPECT_NE(stats.find("positions           1000000\n"), std::string::npos);
    EXPECT_NEAR(figure(stats, "CEP 50%"), 1.1774 * SIGMA, 0.01);
    EXPECT_NEAR(figure(stats, "CEP 95%"), 2.4477 * SIGMA, 0.01);
    EXPECT_NEAR(figure(stats, "2DRMS"), 2.8284 * SIGMA, 0.01);
    // The mean 0.3 m east and 0.5 m north of the truth, within the millimetres a million fixes
    // leave; the strip shows E 0.30, N 0.50, U 0.00, 50% 1.77, 95% 3.67, 2DR 4.24, n 1000000.
    expectFigures(stats, {"mean from truth     0.30 m east, 0.50 m north, 0.00 m up",
                          "CEP 50%             1.77 m", "CEP 95%             3.67 m",
                          "2DRMS               4.24 m"});

    // The strip's mode box clicked twice, then the replay at its fastest to the end of the log,
    // and time for the last round of the figures.
    zt::Run run{"long_session.ini",
                "SURVEY.LOG",
                "",
                "click 38 462\nwait 300\nclick 38 462\nwait 300\n" + replayToTheEnd(5100000) +
                    "wait 12000\nshot plot_long_session.png\n",
                {{"plot_long_session.png"}}};
    run.generatedLog = log;
    checkRun(run);
}

} // namespace
} // namespace zt
