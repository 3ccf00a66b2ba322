// The Sky View, Satellites and Fix windows fed by the real dispatch, headless: what they show
// of a sky of four systems and of fixes good and poor, compared with golden screenshots in
// tests/fixtures/screen/ (written anew with ZT_REGENERATE_GOLDEN=1), and that a record that
// changes nothing draws nothing.

#include "platform/toolkit/drawing/png_writer.h"
#include "screen/fix_window.h"
#include "screen/satellites_window.h"
#include "screen/sky_view_window.h"
#include "tests/screen/data_window_rig.h"
#include "tests/support/screenshot_image.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zt {
namespace {

using test::DataWindowRig;

const std::string FIXTURES = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/screen";
constexpr std::uint8_t MARK = 13; // a colour none of these windows draws on its grey

GnssSatellite satellite(GnssSystem system, int number, std::optional<int> elevation,
                        std::optional<int> azimuth, std::optional<int> snr, bool used) {
    GnssSatellite s;
    s.system = system;
    s.number = static_cast<std::uint16_t>(number);
    if (elevation)
        s.elevation = static_cast<std::uint8_t>(*elevation);
    if (azimuth)
        s.azimuth = static_cast<std::uint16_t>(*azimuth);
    if (snr)
        s.snr = static_cast<std::uint8_t>(*snr);
    s.used = used;
    return s;
}

// 24 satellites of four systems, some unused, three without an azimuth, one without a signal.
GnssSky fourSystems() {
    using enum GnssSystem;
    return {satellite(gps, 2, 62, 45, 44, true),        satellite(gps, 5, 35, 120, 40, true),
            satellite(gps, 7, 12, 200, 28, false),      satellite(gps, 9, 80, 300, 47, true),
            satellite(gps, 13, 5, 15, 19, false),       satellite(gps, 17, 48, 250, 41, true),
            satellite(gps, 20, 25, 340, 36, true),      satellite(gps, 30, 3, {}, {}, false),
            satellite(glonass, 65, 55, 80, 39, true),   satellite(glonass, 66, 20, 160, 31, true),
            satellite(glonass, 72, 40, 280, 35, false), satellite(glonass, 74, 70, 210, 42, true),
            satellite(glonass, 80, 8, 100, 22, false),  satellite(glonass, 81, 30, {}, 25, false),
            satellite(galileo, 3, 45, 30, 43, true),    satellite(galileo, 8, 15, 135, 30, true),
            satellite(galileo, 11, 65, 190, 45, true),  satellite(galileo, 24, 28, 260, 33, false),
            satellite(galileo, 25, 10, 320, 26, false), satellite(galileo, 33, 52, 355, 40, true),
            satellite(beidou, 6, 38, 60, 37, true),     satellite(beidou, 14, 22, 230, 29, false),
            satellite(beidou, 21, 75, 150, 46, true),   satellite(beidou, 29, 18, {}, 24, false)};
}

// Whether the screen is the golden one, pixel for pixel; with ZT_REGENERATE_GOLDEN set, the
// screen becomes the golden file instead.
bool sameAsGolden(DataWindowRig& rig, const std::string& name) {
    test::TempFolder folder;
    const std::string shot = folder.file(name);
    std::string error;
    EXPECT_TRUE(writePng(rig.toolkit().screen(), shot, error)) << error;
    const std::string golden = FIXTURES + "/" + name;
    if (std::getenv("ZT_REGENERATE_GOLDEN")) {
        std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
        return true;
    }
    const auto actual = test::readScreenshot(shot);
    const auto expected = test::readScreenshot(golden);
    return actual && expected && *actual == *expected;
}

FixQuality goodFix() {
    FixQuality q;
    q.mode = FixMode::fix3d;
    q.satellitesUsed = 14;
    q.satellitesSeen = 24;
    q.hdop = 0.8;
    q.vdop = 1.2;
    q.pdop = 1.4;
    q.latitudeError = 1.6;
    q.longitudeError = 1.3;
    q.altitudeError = 3.1;
    q.altitudeMsl = 45.2;
    q.geoidSeparation = 47.0;
    return q;
}

TEST(SkyViewWindow, PlacesFourSystemsAndListsTheUnplaced) {
    DataWindowRig rig;
    SkyViewWindow sky(rig.windows(), rig.dispatch());
    sky.open(rig.viewItem());
    rig.dispatch().takeSky(fourSystems());
    WindowRecord& win = *sky.record();
    // The legend names the systems present, in their colours; the unplaced ones follow.
    const int textCol = sky.sideTextColumn();
    EXPECT_EQ(rig.text(win, 1, textCol, 3, systemColour(GnssSystem::gps)), "GPS");
    EXPECT_EQ(rig.text(win, 2, textCol, 7, systemColour(GnssSystem::glonass)), "GLONASS");
    EXPECT_EQ(rig.text(win, 3, textCol, 7, systemColour(GnssSystem::galileo)), "Galileo");
    EXPECT_EQ(rig.text(win, 4, textCol, 6, systemColour(GnssSystem::beidou)), "BeiDou");
    EXPECT_EQ(rig.text(win, 6, textCol, 11, rig.colours().statcolor), "No azimuth:");
    EXPECT_EQ(rig.text(win, 7, textCol, 6, rig.colours().plotgridcolor), "GPS 30");
    EXPECT_EQ(rig.text(win, 8, textCol, 10, rig.colours().plotgridcolor), "GLONASS 81");
    EXPECT_EQ(rig.text(win, 9, textCol, 9, rig.colours().plotgridcolor), "BeiDou 29");
    EXPECT_TRUE(sameAsGolden(rig, "sky_view_four_systems.png"));
}

// The native receiver's channels give no azimuth: every satellite is listed, none placed.
TEST(SkyViewWindow, TheNativeReceiversChannelsAreListedNotPlaced) {
    DataWindowRig rig;
    SkyViewWindow sky(rig.windows(), rig.dispatch());
    sky.open(rig.viewItem());
    std::vector<std::uint8_t> channels(56, 0);
    for (int i = 0; i < 8; ++i)
        channels[i * 7] = NO_SATELLITE;
    channels[0] = 3;  // satellite 4, tracked
    channels[1] = 45; // elevation
    channels[3] = 36; // signal
    channels[4] = 1;
    channels[7] = 11; // satellite 12, not tracked
    rig.packet(26, channels);
    WindowRecord& win = *sky.record();
    EXPECT_EQ(rig.text(win, 1, sky.sideTextColumn(), 3, systemColour(GnssSystem::gps)), "GPS");
    EXPECT_EQ(rig.text(win, 3, sky.sideTextColumn(), 11, rig.colours().statcolor), "No azimuth:");
    EXPECT_EQ(rig.value(win, 4, sky.sideTextColumn(), 5), "GPS 4");
    EXPECT_EQ(rig.text(win, 5, sky.sideTextColumn(), 6, rig.colours().plotgridcolor), "GPS 12");
    // Once a receiver reports its sky, the eight channels it also fills no longer count.
    rig.dispatch().takeSky({satellite(GnssSystem::galileo, 5, 30, 90, 40, true)});
    rig.packet(26, channels);
    EXPECT_EQ(rig.text(win, 1, sky.sideTextColumn(), 7, systemColour(GnssSystem::galileo)),
              "Galileo");
    EXPECT_EQ(rig.text(win, 3, sky.sideTextColumn(), 11, rig.colours().statcolor), "           ");
}

// The same sky again draws nothing: a pixel marked in the plot stays; a moved satellite draws
// the plot anew.
TEST(SkyViewWindow, DrawsThePlotOnlyWhenTheSkyChanged) {
    DataWindowRig rig;
    SkyViewWindow sky(rig.windows(), rig.dispatch());
    sky.open(rig.viewItem());
    rig.dispatch().takeSky(fourSystems());
    const WindowRecord& win = *sky.record();
    const int x = win.x + win.content.left + 30;
    const int y = win.y + win.content.top + 30;
    rig.toolkit().screen().row(y)[x] = MARK;
    rig.dispatch().takeSky(fourSystems());
    EXPECT_EQ(rig.toolkit().screen().at(x, y), MARK);
    GnssSky moved = fourSystems();
    moved[0].azimuth = 46;
    rig.dispatch().takeSky(moved);
    EXPECT_NE(rig.toolkit().screen().at(x, y), MARK);
}

TEST(SatellitesWindow, ListsUsedFirstThenBySignalWithTheCounts) {
    DataWindowRig rig;
    SatellitesWindow list(rig.windows(), rig.dispatch());
    list.open(rig.viewItem());
    rig.dispatch().takeSky(fourSystems());
    WindowRecord& win = *list.record();
    EXPECT_EQ(rig.value(win, 1, 7, 2), "14");
    EXPECT_EQ(rig.value(win, 1, 18, 2), "24");
    struct Line {
        int row;
        const char* text; // system to SNR
        bool used;
    };
    const Line lines[] = {
        {3, "GPS       9  80  300  47", true}, // the strongest used
        {4, "BeiDou   21  75  150  46", true},   {5, "Galileo  11  65  190  45", true},
        {16, "Galileo   8  15  135  30", true},  // the 14th used
        {17, "GLONASS  72  40  280  35", false}, // the strongest unused
        {18, "Galileo  24  28  260  33", false},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        const int colour = line.used ? rig.colours().dyncolor : rig.colours().plotgridcolor;
        EXPECT_EQ(rig.text(win, line.row, 1, 24, colour), line.text);
        EXPECT_EQ(rig.text(win, line.row, 38, 3, colour), line.used ? "yes" : "   ");
    }
    EXPECT_TRUE(sameAsGolden(rig, "satellites_four_systems.png"));
}

// A click on the scroll bar's down arrow shows the next satellite; its lower end box the
// last ones, the unused satellite without a signal last of all.
TEST(SatellitesWindow, TheScrollBarScrollsTheList) {
    DataWindowRig rig;
    SatellitesWindow list(rig.windows(), rig.dispatch());
    list.open(rig.viewItem());
    rig.dispatch().takeSky(fourSystems());
    WindowRecord& win = *list.record();
    const CellMetrics& m = rig.windows().metrics();
    const int barX = win.x + win.content.right - m.charW;
    const int firstArrowY = win.y + win.content.top + static_cast<int>(2 * m.lineH()) +
                            m.charW * 3; // the second box from the top
    const int lastBoxY = win.y + win.content.bottom - m.charW;
    list.click({static_cast<std::int16_t>(barX),
                static_cast<std::int16_t>(win.y + win.content.bottom - 3 * m.charW)});
    EXPECT_EQ(list.firstShown(), 1);
    list.click({static_cast<std::int16_t>(barX), static_cast<std::int16_t>(lastBoxY)});
    EXPECT_EQ(list.firstShown(), 24 - 16);
    EXPECT_EQ(rig.text(win, 18, 1, 6, rig.colours().plotgridcolor), "GPS   ");
    EXPECT_EQ(rig.text(win, 18, 9, 3, rig.colours().plotgridcolor), " 30");
    list.click({static_cast<std::int16_t>(barX), static_cast<std::int16_t>(firstArrowY)});
    EXPECT_EQ(list.firstShown(), 24 - 16 - 1);
}

struct FixCase {
    const char* golden;
    std::optional<FixQuality> quality;
    const char* mode;
    bool modeWarns;
    const char* hdop;
    const char* vdop; // blank when not given
    const char* altitudeHae;
};

FixQuality poor2d() {
    FixQuality q;
    q.mode = FixMode::fix2d;
    q.satellitesUsed = 3;
    q.satellitesSeen = 7;
    q.hdop = 8.7;
    q.horizontalError = 42.0;
    return q;
}

FixQuality noFix() {
    FixQuality q;
    q.satellitesSeen = 2;
    return q;
}

TEST(FixWindow, ShowsTheModeAndBlanksWhatWasNotGiven) {
    const FixCase cases[] = {
        {"fix_3d.png", goodFix(), "3D", false, "0.8", "1.2", "92.2 m"},
        {"fix_2d_poor.png", poor2d(), "2D", true, "8.7", "   ", "      "},
        {"fix_no_fix.png", noFix(), "No fix", true, "   ", "   ", "      "},
    };
    for (const FixCase& c : cases) {
        SCOPED_TRACE(c.golden);
        DataWindowRig rig;
        FixWindow fix(rig.windows(), rig.dispatch(), rig.toolkit());
        fix.open(rig.viewItem());
        rig.dispatch().takeFixQuality(*c.quality);
        WindowRecord& win = *fix.record();
        const int warn = 4;
        const int modeColour = c.modeWarns ? warn : rig.colours().dyncolor;
        EXPECT_EQ(rig.text(win, 1, 7, 6, modeColour).substr(0, std::string(c.mode).size()), c.mode);
        EXPECT_EQ(rig.text(win, 3, 7, 3, c.quality->hdop > 5.0 ? warn : rig.colours().dyncolor),
                  c.hdop);
        EXPECT_EQ(rig.value(win, 3, 19, 3), c.vdop);
        EXPECT_EQ(rig.value(win, 6, 30, 6), c.altitudeHae);
        EXPECT_TRUE(sameAsGolden(rig, c.golden));
    }
}

// The age of the last fix counts on the program's clock while nothing comes, and turns to the
// warning colour once the fix is old.
TEST(FixWindow, TheAgeOfTheLastFixCountsOn) {
    DataWindowRig rig;
    FixWindow fix(rig.windows(), rig.dispatch(), rig.toolkit());
    fix.open(rig.viewItem());
    WindowRecord& win = *fix.record();
    EXPECT_EQ(rig.value(win, 7, 11, 4), "    ") << "no fix yet";
    rig.dispatch().takeFixQuality(goodFix());
    EXPECT_EQ(rig.value(win, 7, 11, 3), "0 s");
    rig.toolkit().waitTicks(37); // about 2 s
    EXPECT_EQ(rig.value(win, 7, 11, 3), "2 s");
    rig.toolkit().waitTicks(55);
    EXPECT_EQ(rig.text(win, 7, 11, 3, 4), "5 s");
    EXPECT_EQ(fixAgeText(125'000), "2 min");
    EXPECT_EQ(fixAgeText(3 * 3'600'000 + 5), "3 h");
}

} // namespace
} // namespace zt
