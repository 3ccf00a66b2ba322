// The Options menu's Plot... dialog in the real program, run headless with scripts as a user
// would use it: the trace tells which check refused an entry, ZT.INI as Save writes it tells
// what the settings in force became, and a replay shows the link held while the dialog is open.

#include "app/ini_file.h"
#include "tests/dialogs/print_test_printers.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zt {
namespace {

using test::ZtProcess;

// The fields' rectangles in the dialog, which stands at the desktop's top-left corner, 24
// pixels below the screen's top.
struct FieldRect {
    int left, top, right, bottom;
};
const FieldRect FIELDS[] = {
    {117, 62, 227, 75},
    {252, 62, 363, 75},
    {390, 62, 462, 75},
    {117, 94, 226, 107},
    {253, 94, 362, 107},
    {390, 94, 462, 107},
    {117, 126, 225, 139},
    {254, 126, 362, 139},
    {390, 126, 462, 139},
    {117, 158, 226, 171},
    {253, 158, 362, 171},
    {390, 158, 462, 171},
    {246, 206, 278, 219},
    {},
    {},
    {},
    {},
    {246, 238, 278, 250},
};
constexpr int DESKTOP_TOP = 24;

enum Field {
    LAT_SPAN = 0,
    LON_SPAN = 1,
    ALT_SPAN = 2,
    LAT_FIND = 3,
    LON_FIND = 4,
    ALT_FIND = 5,
    CENTER_LAT = 6,
    CENTER_LON = 7,
    TRUTH_LAT = 9,
    TRUTH_LON = 10,
    TRUTH_ALT = 11,
    ZOOM = 12,
    AUTO_TRACK = 17,
};

// A click into the field, then keys that empty it and type `text`.
std::string enter(Field field, const std::string& text) {
    const FieldRect& r = FIELDS[field];
    std::string keys = "click " + std::to_string((r.left + r.right) / 2) + " " +
                       std::to_string(DESKTOP_TOP + (r.top + r.bottom) / 2) + "\nkey End\n";
    for (int i = 0; i < 16; ++i)
        keys += "key Backspace\n";
    return keys + "text " + text + "\n";
}

const std::string OPEN = "menu Options/Plot...\n";
const std::string OKAY = "key Enter\n";
const std::string CANCEL = "key Esc\n";
const std::string SAVE = "key alt+s\n";
const std::string REVERT = "key alt+r\n";

std::string ended(int index) {
    return "dialog \"Plot Options\" -> " + std::to_string(index) + "\n";
}
std::string formatError(const std::string& name) {
    return "box \"Format Error\" \"" + name + "\"\n";
}

// A configuration as a person writes it, comments and all.
const std::string USER_INI = "TrueLat=N 45 30 00 ! home\n"
                             "TrueLon=W 122 40 00\n"
                             "TrueAlt=50\n"
                             "LatCenter=N 45 00 00\n"
                             "LonCenter=W 122 00 00\n"
                             "LatWidth=20000\n"
                             "LonWidth=30000\n"
                             "ReSizeFactor=200\n"
                             "AutoTrack=20\n";

// ZT.INI as the configuration writer writes `ini` once read.
std::string writerText(const std::string& ini) {
    test::TempFolder folder;
    folder.write("ZT.INI", ini);
    ConfigSettings config;
    PlotSettingsOwner plot;
    IniFile file(
        config, plot, [](const std::string& message) { ADD_FAILURE() << message; },
        folder.path().string());
    file.readIniFile();
    return file.iniText();
}

// The line of `key` in a ZT.INI text, without its newline ("" when there is none).
std::string line(const std::string& text, const std::string& key) {
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos)
        return text.starts_with(key + "=") ? text.substr(0, text.find('\n')) : "";
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// Each refused field gets a valid value back, so Okay after the box goes on to the next
// wrong field, and once none is left the dialog takes them: at the end the settings in force
// are the built-in ones again.
TEST(PlotOptionsProgram, OkayChecksTheFieldsInOrderAndPutsBackEachWrongOne) {
    struct Case {
        std::vector<std::pair<Field, std::string>> entries;
        std::vector<const char*> boxes;
    };
    const Case cases[] = {
        {{{ZOOM, "99"}}, {"Zoom Factor"}},
        {{{AUTO_TRACK, "101"}}, {"AutoTrack %"}},
        {{{AUTO_TRACK, "-1"}}, {"AutoTrack %"}},
        {{{TRUTH_LAT, "N 45 75 00"}}, {"True Lat"}},
        {{{TRUTH_LON, "W 360 00 00"}}, {"True Lon"}},
        {{{CENTER_LAT, "N x"}}, {"Lat Center"}},
        {{{CENTER_LON, "E 1 2 60"}}, {"Lon Center"}},
        {{{LAT_FIND, "0"}}, {"Lat Find Span"}},
        {{{LON_FIND, "-5"}}, {"Lon Find Span"}},
        {{{LAT_SPAN, "0"}}, {"Lat Span"}},
        {{{LON_SPAN, "-0.001"}}, {"Lon Span"}},
        {{{ALT_SPAN, "0"}}, {"Alt Span"}},
        {{{ALT_FIND, "-200"}}, {"Alt Find Span"}},
        // Several wrong fields: told one at a time, in the order of the checks.
        {{{CENTER_LAT, "N 99 99"}, {TRUTH_LAT, "S 1 99"}}, {"True Lat", "Lat Center"}},
        {{{ALT_FIND, "0"}, {ZOOM, "50"}, {TRUTH_LON, "E 1 61"}},
         {"Zoom Factor", "True Lon", "Alt Find Span"}},
        {{{LAT_SPAN, "0"}, {LAT_FIND, "0"}, {AUTO_TRACK, "200"}, {CENTER_LON, "W 400"}},
         {"AutoTrack %", "Lon Center", "Lat Find Span", "Lat Span"}},
    };
    std::string script = "wait 100\n", expected;
    for (const Case& c : cases) {
        script += OPEN;
        expected += "menu \"Options\" \"Plot...\"\n";
        for (const auto& [field, text] : c.entries)
            script += enter(field, text);
        for (const char* box : c.boxes) {
            script += OKAY + "key Enter\n";
            expected += ended(14) + formatError(box);
        }
        script += OKAY;
        expected += ended(14);
    }
    ZtProcess zt;
    ASSERT_EQ(zt.run(script + OPEN + SAVE + CANCEL + "menu File/Quit\n"), 0) << zt.output();
    EXPECT_EQ(zt.trace(), expected + "menu \"Options\" \"Plot...\"\n" + ended(16) + ended(15) +
                              "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    EXPECT_EQ(zt.folder().read("ZT.INI"), writerText(""));
}

// A coordinate without its hemisphere letter, or a latitude beyond a pole, is refused like any
// other wrong coordinate: a centre beyond the pole once turned the spans negative, so that every
// later Okay failed.
TEST(PlotOptionsProgram, CoordinatesNeedTheirHemisphereAndLatitudesStayOnTheGlobe) {
    const std::pair<Field, std::string> entries[] = {{CENTER_LAT, "N 95 0 0"},
                                                     {TRUTH_LAT, "S 91 00 00"},
                                                     {TRUTH_LAT, "45 30 00"},
                                                     {CENTER_LON, "122 00 00"},
                                                     {TRUTH_LON, "N 10 00 00"}};
    const char* boxes[] = {"Lat Center", "True Lat", "True Lat", "Lon Center", "True Lon"};
    std::string script = "wait 100\n", expected;
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        script += OPEN + enter(entries[i].first, entries[i].second) + OKAY + "key Enter\n" + OKAY;
        expected +=
            "menu \"Options\" \"Plot...\"\n" + ended(14) + formatError(boxes[i]) + ended(14);
    }
    // The dialog still takes a good entry, and Save writes it.
    script += OPEN + enter(TRUTH_LAT, "s 10 00 00") + OKAY + OPEN + SAVE + CANCEL;
    ZtProcess zt;
    ASSERT_EQ(zt.run(script + "menu File/Quit\n"), 0) << zt.output();
    EXPECT_EQ(zt.trace().substr(0, expected.size()), expected);
    EXPECT_EQ(line(zt.folder().read("ZT.INI"), "TrueLat"), "TrueLat=S  10 00 00.00");
}

TEST(PlotOptionsProgram, OkayAppliesTheFieldsAndPutsBackWhatItRefused) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", USER_INI);
    // 99 refused and 200 shown again, so that a second Okay takes it; then 150 percent,
    // AutoTrack 100, a span of one degree and a truth of a single letter.
    ASSERT_EQ(zt.run(OPEN + enter(ZOOM, "99") + OKAY + "key Enter\n" + OKAY + OPEN + SAVE + CANCEL +
                     OPEN + enter(ZOOM, "150") + enter(AUTO_TRACK, "100") +
                     enter(LAT_SPAN, "111319.4907933") + enter(TRUTH_LAT, "S") + OKAY + OPEN +
                     SAVE + CANCEL + "menu File/Quit\n"),
              0)
        << zt.output();
    EXPECT_NE(zt.trace().find(ended(14) + formatError("Zoom Factor") + ended(14) +
                              "menu \"Options\" \"Plot...\"\n" + ended(16) + ended(15) +
                              "menu \"Options\" \"Plot...\"\n" + ended(14) +
                              "menu \"Options\" \"Plot...\"\n" + ended(16) + ended(15)),
              std::string::npos)
        << zt.trace();
    std::string ini = zt.folder().read("ZT.INI");
    EXPECT_EQ(line(ini, "ReSizeFactor"), "ReSizeFactor=150");
    EXPECT_EQ(line(ini, "AutoTrack"), "AutoTrack=100");
    EXPECT_EQ(line(ini, "LatWidth"), "LatWidth=111319");
    EXPECT_EQ(line(ini, "TrueLat"), "TrueLat=N   0 00 00.00");
    EXPECT_EQ(line(ini, "LonWidth"), "LonWidth=30000") << "a field left alone";

    // AutoTrack 101 refused and put to 0, which a second Okay takes; a wrong Truth Lat shows
    // the truth the dialog opened with again.
    zt.folder().write("ZT.INI", USER_INI);
    ASSERT_EQ(zt.run(OPEN + enter(AUTO_TRACK, "101") + OKAY + "key Enter\n" + OKAY + OPEN +
                     enter(TRUTH_LAT, "N 12 34 75") + OKAY + "key Enter\n" + OKAY + OPEN + SAVE +
                     CANCEL + "menu File/Quit\n"),
              0)
        << zt.output();
    EXPECT_NE(zt.trace().find(formatError("AutoTrack %") + ended(14)), std::string::npos);
    EXPECT_NE(zt.trace().find(formatError("True Lat") + ended(14)), std::string::npos);
    ini = zt.folder().read("ZT.INI");
    EXPECT_EQ(line(ini, "AutoTrack"), "") << "0 is taken, and the writer leaves it out";
    EXPECT_EQ(line(ini, "TrueLat"), "TrueLat=N  45 30 00.00");
    EXPECT_EQ(line(ini, "ReSizeFactor"), "ReSizeFactor=200");
}

// The box stands with its top-left corner at the wrong field's top-right corner: its black
// frame there, its blue title bar just inside.
TEST(PlotOptionsProgram, TheFormatErrorBoxStandsAtTheFieldsTopRightCorner) {
    ZtProcess zt;
    const Field fields[] = {ZOOM, TRUTH_LAT, LAT_FIND};
    const std::string wrong[] = {"1", "N 1 61", "0"};
    std::string script;
    for (int i = 0; i < 3; ++i)
        script += OPEN + enter(fields[i], wrong[i]) + "shot before" + std::to_string(i) + ".png\n" +
                  OKAY + "shot box" + std::to_string(i) + ".png\nkey Enter\n" + CANCEL;
    ASSERT_EQ(zt.run(script + "menu File/Quit\n"), 0) << zt.output();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto before = zt.shot("before" + std::to_string(i) + ".png");
        const auto box = zt.shot("box" + std::to_string(i) + ".png");
        ASSERT_TRUE(before && box);
        const int x = FIELDS[fields[i]].right, y = DESKTOP_TOP + FIELDS[fields[i]].top;
        EXPECT_EQ(before->at(x, y), 0xFFFFFFu) << "the field's white inside";
        EXPECT_EQ(box->at(x, y), 0x000000u);
        EXPECT_EQ(box->at(x - 1, y + 8), before->at(x - 1, y + 8)) << "left of the box";
        EXPECT_EQ(box->at(x + 8, y + 8), 0x0000AAu);
    }
}

TEST(PlotOptionsProgram, CancelAndSaveLeaveTheSettingsThatWereInForce) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", USER_INI);
    const std::string script =
        // Edits of the plot's fields and of the truth, a truth stored by an Okay that then
        // fails, Save, Cancel: ZT.INI holds the settings of the opening, as the writer
        // writes them.
        OPEN + enter(LAT_SPAN, "5000") + enter(CENTER_LAT, "S 10 00 00") + enter(ZOOM, "400") +
        SAVE + CANCEL + OPEN + enter(TRUTH_LAT, "S 10 00 00") + enter(ALT_FIND, "0") + OKAY +
        "key Enter\n" + CANCEL + OPEN + SAVE + CANCEL + "menu File/Quit\n";
    ASSERT_EQ(zt.run(script), 0) << zt.output();
    EXPECT_EQ(zt.folder().read("ZT.INI"), writerText(USER_INI));
    EXPECT_NE(zt.trace().find(ended(14) + formatError("Alt Find Span") + ended(15)),
              std::string::npos);
}

// The check box under AutoTrack puts the range rings around the truth; Save writes it as
// RingsOnTruth=YES, and cleared again, writes the file as it was before the key existed.
TEST(PlotOptionsProgram, TheRingsAroundTheTruthAreSavedOnlyWhenChosen) {
    const std::string toggle = "click 252 " + std::to_string(DESKTOP_TOP + 267) + "\n";
    ZtProcess zt;
    zt.folder().write("ZT.INI", USER_INI);
    ASSERT_EQ(zt.run(OPEN + toggle + OKAY + OPEN + SAVE + CANCEL + "menu File/Quit\n"), 0)
        << zt.output();
    const std::string saved = zt.folder().read("ZT.INI");
    EXPECT_EQ(line(saved, "RingsOnTruth"), "RingsOnTruth=YES");
    EXPECT_EQ(saved, writerText(USER_INI + "RingsOnTruth=YES\n"));

    // Cancel leaves the choice as it was; Okay with the box cleared takes it away.
    ASSERT_EQ(zt.run(OPEN + toggle + CANCEL + OPEN + SAVE + CANCEL + OPEN + toggle + OKAY + OPEN +
                     SAVE + CANCEL + "menu File/Quit\n"),
              0)
        << zt.output();
    EXPECT_EQ(zt.folder().read("ZT.INI"), writerText(USER_INI));
    EXPECT_EQ(line(zt.folder().read("ZT.INI"), "RingsOnTruth"), "");
}

TEST(PlotOptionsProgram, RevertReadsTheFileAgain) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", USER_INI);
    // A new truth and span put in force, then Revert brings back the file's: Okay and Save
    // write them.
    const std::string script = OPEN + enter(TRUTH_LON, "E 1 00 00") + enter(LON_SPAN, "777") +
                               OKAY + OPEN + enter(ZOOM, "300") + REVERT + OKAY + OPEN + SAVE +
                               CANCEL + "menu File/Quit\n";
    ASSERT_EQ(zt.run(script), 0) << zt.output();
    EXPECT_EQ(zt.folder().read("ZT.INI"), writerText(USER_INI));
}

// A ZT.INI damaged while the program runs (a print to a file of its name): Revert tells the
// reader's message in a box and the program goes on to its orderly end; at start-up the same
// file still ends the program at once with that message.
TEST(PlotOptionsProgram, RevertOfADamagedFileTellsWhyAndGoesOn) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", USER_INI);
    zt.folder().write("ZT.PDT", test::TEST_PRINTERS);
    const std::string print = "menu File/Print\nkey n\nkey Home\nkey Enter\nkey f\n" +
                              test::typedFileName("ZT.INI") + "key Enter\nkey Enter\nkey y\n" +
                              "wait 1000\n";
    ASSERT_EQ(
        zt.run("wait 100\n" + print + OPEN + REVERT + "key Enter\n" + CANCEL + "menu File/Quit\n"),
        0)
        << zt.output();
    const std::string trace = zt.trace();
    const std::string box = ended(13) + "box \"ERROR\" \"";
    const std::size_t at = trace.find(box);
    ASSERT_NE(at, std::string::npos) << trace;
    const std::string message =
        trace.substr(at + box.size(), trace.find("\"\n", at + box.size()) - at - box.size());
    EXPECT_TRUE(message.starts_with("Could not find token '=' in line:") ||
                message.starts_with("Found unknown token in ZT.INI:"))
        << message;
    EXPECT_TRUE(trace.ends_with(ended(15) + "menu \"File\" \"Quit\"\nexit 0 \" \"\n")) << trace;

    ZtProcess start;
    start.folder().write("ZT.INI", zt.folder().read("ZT.INI"));
    EXPECT_EQ(start.run("menu File/Quit\n"), 1);
    EXPECT_EQ(start.trace(), "exit 1 \"" + message + "\"\n");
}

// A file that cannot be written is told, and the old one stays: a folder stands where the
// new file would be made.
TEST(PlotOptionsProgram, ASaveThatCannotWriteSaysSoAndKeepsTheOldFile) {
    ZtProcess zt;
    // ZT.INI names a file whose name is so long that no new file can be made beside it under
    // a longer one.
    const std::string longest(255, 'i');
    zt.folder().write(longest, USER_INI);
    std::filesystem::create_symlink(longest, zt.folder().path() / "ZT.INI");
    ASSERT_EQ(zt.run(OPEN + SAVE + "key Enter\n" + CANCEL + "menu File/Quit\n"), 0) << zt.output();
    EXPECT_NE(
        zt.trace().find(ended(16) + "box \"ERROR\" \"Could not write ZT.INI.\"\n" + ended(15)),
        std::string::npos)
        << zt.trace();
    EXPECT_EQ(zt.folder().read("ZT.INI"), USER_INI);
}

// A read-only ZT.INI is left alone, though the folder would let a new file take its place.
TEST(PlotOptionsProgram, ASaveLeavesAReadOnlyFileAlone) {
    ZtProcess zt;
    const std::string ini = "MaxStore=100\nNavInt=5\n";
    const std::string file = zt.folder().write("ZT.INI", ini);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    ASSERT_EQ(zt.run(OPEN + SAVE + "key Enter\n" + CANCEL + "menu File/Quit\n"), 0) << zt.output();
    EXPECT_NE(
        zt.trace().find(ended(16) + "box \"ERROR\" \"Could not write ZT.INI.\"\n" + ended(15)),
        std::string::npos)
        << zt.trace();
    EXPECT_EQ(zt.folder().read("ZT.INI"), ini);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
    EXPECT_FALSE(std::filesystem::exists(zt.folder().path() / "ZT.INI.new"));
}

// After a Revert the file's settings are in force, and the plot shows them however the dialog
// ends.
TEST(PlotOptionsProgram, ThePlotShowsTheSettingsARevertPutInForce) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", USER_INI);
    ASSERT_EQ(zt.run("wait 100\nshot file.png\n" + OPEN + enter(CENTER_LAT, "N 10 00 00") + OKAY +
                     "shot changed.png\n" + OPEN + REVERT + CANCEL + "shot reverted.png\n" +
                     "menu File/Quit\n"),
              0)
        << zt.output();
    const auto file = zt.shot("file.png");
    const auto changed = zt.shot("changed.png");
    const auto reverted = zt.shot("reverted.png");
    ASSERT_TRUE(file && changed && reverted);
    EXPECT_FALSE(changed->sameArea(*file, 0, 40, 390, 340));
    EXPECT_TRUE(*reverted == *file);
}

// Okay hands the settings to the plot, which redraws at once; Cancel leaves the screen as it
// was before the dialog.
TEST(PlotOptionsProgram, OkayRedrawsThePlotAndCancelLeavesItAsItWas) {
    ZtProcess zt;
    ASSERT_EQ(zt.run("wait 100\nshot before.png\n" + OPEN + enter(LAT_SPAN, "1000") +
                     enter(CENTER_LAT, "N 45 00 00") + CANCEL + "shot cancelled.png\n" + OPEN +
                     enter(LAT_SPAN, "1000") + enter(CENTER_LAT, "N 45 00 00") + OKAY +
                     "shot applied.png\nmenu File/Quit\n"),
              0)
        << zt.output();
    const auto before = zt.shot("before.png");
    const auto cancelled = zt.shot("cancelled.png");
    const auto applied = zt.shot("applied.png");
    ASSERT_TRUE(before && cancelled && applied);
    EXPECT_TRUE(*cancelled == *before);
    // The plot window's area (the left part of the desktop) shows another view.
    EXPECT_FALSE(applied->sameArea(*before, 0, 40, 390, 340));
    EXPECT_TRUE(applied->sameArea(*before, 440, 40, 639, 120)) << "the Navigation Data window";
}

// The replay's end comes only after the dialog has closed, however it closed: the link was
// held while it was open, longer than the whole log takes, and ran again afterwards.
TEST(PlotOptionsProgram, ARunningReplayRunsAgainAfterTheDialog) {
    const struct {
        const char* name;
        std::string keys;
        int index;
    } endings[] = {
        {"Okay", OKAY, 14},
        {"Cancel", CANCEL, 15},
        {"after a refused entry", enter(ZOOM, "10") + OKAY + "key Enter\n" + CANCEL, 15},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        ZtProcess zt;
        const std::string makeLog = "cd '" + zt.folder().path().string() + "' && " + ZT_BIN_DIR +
                                    "/zt-sim --write-log=ZT.LOG --records=2 >/dev/null";
        ASSERT_EQ(std::system(makeLog.c_str()), 0);
        ASSERT_EQ(zt.run("menu Options/Replay\nmenu Control/Go\n" + OPEN + "wait 1500\n" +
                         ending.keys + "wait 2000\nkey Enter\nmenu File/Quit\n"),
                  0)
            << zt.output();
        EXPECT_NE(zt.trace().find(ended(ending.index) +
                                  "box \"WARNING\" \"EOF reached on replay log file\"\n"),
                  std::string::npos)
            << zt.trace();
    }
}

} // namespace
} // namespace zt
