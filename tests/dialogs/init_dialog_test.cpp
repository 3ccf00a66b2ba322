// The Initialization Options dialog on the real toolkit, headless, driven by scripted keys as
// a user would drive it: what it shows and stores, its checks in order with their messages,
// and Cancel putting everything back. The PC's clock is a fixed time.

#include "dialogs/init_dialog.h"
#include "tests/support/screenshot_image.h"
#include "tests/support/scripted_toolkit.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::ScriptedToolkit;

// 4 July 1996, 10:20:30, a Thursday, day 185 of the year, summer time.
std::tm pcClock() {
    std::tm t{};
    t.tm_sec = 30;
    t.tm_min = 20;
    t.tm_hour = 10;
    t.tm_mday = 4;
    t.tm_mon = 6;
    t.tm_year = 96;
    t.tm_wday = 4;
    t.tm_yday = 185;
    t.tm_isdst = 1;
    return t;
}

const InitDateTime PC_TIME{30, 20, 10, 4, 6, 96, 4, 185, 1};

// Keys that empty the focused field and type `text` into it.
std::string typed(const std::string& text) {
    std::string keys = "key End\n";
    for (int i = 0; i < 24; ++i)
        keys += "key Backspace\n";
    return text.empty() ? keys : keys + "text " + text + "\n";
}

// The focus starts in the Lat field; Tab goes on to Lon, Alt, Time, Date and UTC Offset.
std::string inTimeField(const std::string& text) {
    return "key Tab\nkey Tab\nkey Tab\n" + typed(text);
}

struct DialogRun {
    InitSettings after;
    std::string trace;
};

DialogRun runDialog(const InitSettings& before, const std::string& keys) {
    ScriptedToolkit t(keys);
    t.windows().buildMainScreen("test");
    InitSettings init = before;
    EXPECT_EQ(initializationCommand(t.widgets(), init, pcClock), 1);
    return {init, t.trace()};
}

std::string dialogEnded(int index) {
    return "dialog \"Initialization Options\" -> " + std::to_string(index) + "\n";
}

// A record with an entered time (25 December 1995, 08:09:10) to be sent as entered.
InitSettings enteredTime() {
    InitSettings init;
    init.initTime = {10, 9, 8, 25, 11, 95};
    init.initFlags = INIT_WITH_TIME;
    return init;
}

TEST(InitDialog, EnteredDatesAndTimesAreCheckedInOrderAndStored) {
    struct Case {
        const char* time;
        const char* date;
        const char* wrong; // the first wrong part, or nullptr when Okay takes them
        InitDateTime stored;
    };
    const InitDateTime before = enteredTime().initTime;
    const Case cases[] = {
        {"08:09:10", "13/01/93", "Date Month", before},
        {"08:09:10", "00/01/93", "Date Month", before},
        {"08:09:10", "x/01/93", "Date Month", before},
        {"08:09:10", "12/32/93", "Date Day", before},
        {"08:09:10", "12/0/93", "Date Day", before},
        {"08:09:10", "12/31/1979", "Date Year", before},
        {"08:09:10", "12/31/126", "Date Year", before},
        {"08:09:10", "12/31/-1", "Date Year", before},
        {"08:09:10", "1/1/99999", "Date Year", before},
        {"24:00:00", "12/31/93", "Time Hour", before},
        {"23:60:00", "12/31/93", "Time Minute", before},
        {"23:59:60", "12/31/93", "Time Second", before},
        {"08:09:10", "12/31/93", nullptr, {10, 9, 8, 31, 11, 93}},
        // The year in full as the dialog shows it, or in two digits: 80-99 the 1900s, 00-79
        // the 2000s.
        {"08:09:10", "12/31/1980", nullptr, {10, 9, 8, 31, 11, 80}},
        {"08:09:10", "12/25/2026", nullptr, {10, 9, 8, 25, 11, 126}},
        {"08:09:10", "12/25/26", nullptr, {10, 9, 8, 25, 11, 126}},
        {"08:09:10", "12/25/00", nullptr, {10, 9, 8, 25, 11, 100}},
        // Full stops and blanks separate as well.
        {"12.30.15", "1 2 2001", nullptr, {15, 30, 12, 2, 0, 101}},
        // A part left out keeps what was stored; no lower bound for the time.
        {"23", "12/25", nullptr, {10, 9, 23, 25, 11, 95}},
        {"", "", nullptr, before},
        {"-1:-5", "6", nullptr, {10, -5, -1, 25, 5, 95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.time) + " " + c.date);
        std::string keys = inTimeField(c.time) + "key Tab\n" + typed(c.date) + "key Enter\n";
        if (c.wrong)
            keys += "key Enter\nkey Esc\n";
        const DialogRun run = runDialog(enteredTime(), keys);
        if (c.wrong) {
            EXPECT_EQ(run.trace, dialogEnded(INIT_OKAY) + "box \"Invalid Entry\" \"" + c.wrong +
                                     "\"\n" + dialogEnded(INIT_CANCEL));
            EXPECT_EQ(run.after, enteredTime()) << "Cancel puts everything back";
        } else {
            EXPECT_EQ(run.trace, dialogEnded(INIT_OKAY));
            EXPECT_EQ(run.after.initTime, c.stored);
            EXPECT_EQ(run.after.initFlags, INIT_WITH_TIME);
        }
    }
}

// The date shows its year in full: the last two digits rubbed out of 12/25/2026 leave the
// year 2020 (once it showed 12/25/126, which left the year 1).
TEST(InitDialog, TheDateShowsTheFullYear) {
    InitSettings christmas = enteredTime();
    christmas.initTime.year = 126;
    const std::string keys =
        "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey End\nkey Backspace\nkey Backspace\nkey Enter\n";
    const DialogRun run = runDialog(christmas, keys);
    EXPECT_EQ(run.trace, dialogEnded(INIT_OKAY));
    EXPECT_EQ(run.after.initTime.year, 120);
    // Okay as it opened keeps every year the dialog can show.
    for (std::int16_t year : {80, 99, 100, 126, 179, 180}) {
        christmas.initTime.year = year;
        EXPECT_EQ(runDialog(christmas, "key Enter\n").after.initTime, christmas.initTime) << year;
    }
}

TEST(InitDialog, PartsThatPassedStayAfterALaterPartFailsUntilCancel) {
    // The month and day pass and are stored, the year fails; then a valid time and date.
    const std::string keys = inTimeField("08:09:10") + "key Tab\n" + typed("02/03/1970") +
                             "key Enter\nkey Enter\n" + typed("11/12") + "key Enter\n";
    const DialogRun run = runDialog(enteredTime(), keys);
    EXPECT_EQ(run.trace, dialogEnded(INIT_OKAY) + "box \"Invalid Entry\" \"Date Year\"\n" +
                             dialogEnded(INIT_OKAY));
    EXPECT_EQ(run.after.initTime, (InitDateTime{10, 9, 8, 12, 10, 95}));
}

TEST(InitDialog, ThePcClockFillsTheTimeWhenAskedForOrWhenTheStoredYearIsTooEarly) {
    // With the PC's clock chosen, the dialog shows the PC's time: As Entered then stores it.
    InitSettings fromPc;
    fromPc.initTime = {1, 2, 3, 4, 5, 95};
    fromPc.initFlags = INIT_WITH_TIME | INIT_TIME_FROM_PC;
    DialogRun run = runDialog(fromPc, "key alt+e\nkey Enter\n");
    EXPECT_EQ(run.after.initTime, PC_TIME);
    EXPECT_EQ(run.after.initFlags, INIT_WITH_TIME);

    // Okay as it opened keeps the PC's clock chosen.
    run = runDialog(fromPc, "key Enter\n");
    EXPECT_EQ(run.after.initFlags, INIT_WITH_TIME | INIT_TIME_FROM_PC);

    // A stored year of 79 is replaced by the PC's date and time; 80 is kept.
    InitSettings early = enteredTime();
    early.initTime.year = 79;
    run = runDialog(early, "key Enter\n");
    EXPECT_EQ(run.after.initTime, PC_TIME);
    early.initTime.year = 80;
    run = runDialog(early, "key Enter\n");
    EXPECT_EQ(run.after.initTime, early.initTime);
}

TEST(InitDialog, UseTimeEnablesTheRadioButtonsAndCheckingItChoosesThePcClock) {
    // Unchecked, the radio buttons are off and refuse their hot key (a beep); checked again,
    // the PC's clock is chosen.
    DialogRun run = runDialog(enteredTime(), "key alt+t\nkey alt+e\nkey alt+t\nkey Enter\n");
    EXPECT_EQ(run.trace, dialogEnded(INIT_USE_TIME) + "beep\n" + dialogEnded(INIT_USE_TIME) +
                             dialogEnded(INIT_OKAY));
    EXPECT_EQ(run.after.initFlags, INIT_WITH_TIME | INIT_TIME_FROM_PC);

    // Okay with Use Time unchecked clears the time flag and leaves the PC-clock flag.
    InitSettings fromPc;
    fromPc.initFlags = INIT_WITH_TIME | INIT_TIME_FROM_PC | INIT_COLD;
    run = runDialog(fromPc, "key alt+t\nkey Enter\n");
    EXPECT_EQ(run.after.initFlags, INIT_TIME_FROM_PC | INIT_COLD);

    // Use Time checked but neither radio button: the time flag is cleared.
    run = runDialog(InitSettings{}, "key alt+t\nkey alt+e\nkey alt+e\nkey Enter\n");
    EXPECT_EQ(run.after.initFlags, INIT_WITH_TIME) << "As Entered";
}

TEST(InitDialog, APositionIsReadFromItsTextsAndCancelPutsBackOneAlreadyStored) {
    InitSettings before;
    before.trueLat = 10.0;
    before.trueLon = -20.0;
    before.trueAlt = 5.0;
    before.utcOffset = 2.0;
    // Use Position, a southern latitude, an eastern longitude, an altitude, an offset.
    const std::string position = "key alt+p\n" + typed("S 33 30 00") + "key Tab\n" +
                                 typed("E 151 15 00") + "key Tab\n" + typed("123.5") +
                                 "key Tab\nkey Tab\nkey Tab\n" + typed("-5") + "key Enter\n";
    DialogRun run = runDialog(before, position);
    EXPECT_EQ(run.trace, dialogEnded(INIT_OKAY));
    EXPECT_DOUBLE_EQ(run.after.trueLat, -33.5);
    EXPECT_DOUBLE_EQ(run.after.trueLon, 151.25);
    EXPECT_EQ(run.after.trueAlt, 123.5);
    EXPECT_EQ(run.after.utcOffset, -5.0);
    EXPECT_EQ(run.after.initFlags, INIT_WITH_POS);

    // A good latitude is stored before the longitude fails; Cancel puts back all of it, the
    // altitude edited in place included.
    const std::string failing = "key alt+p\n" + typed("N 45 00 00") + "key Tab\n" +
                                typed("E 10 75 00") + "key Tab\n" + typed("99") +
                                "key Enter\nkey Enter\nkey Esc\n";
    run = runDialog(before, failing);
    EXPECT_EQ(run.trace, dialogEnded(INIT_OKAY) + "box \"Invalid Entry\" \"Longitude\"\n" +
                             dialogEnded(INIT_CANCEL));
    EXPECT_EQ(run.after, before);

    const std::string badLat =
        "key alt+p\n" + typed("N 91 61 00") + "key Enter\nkey Enter\n" + "key alt+p\nkey Enter\n";
    run = runDialog(before, badLat);
    EXPECT_EQ(run.trace, dialogEnded(INIT_OKAY) + "box \"Invalid Entry\" \"Latitude\"\n" +
                             dialogEnded(INIT_OKAY));
    EXPECT_EQ(run.after.trueLat, 10.0) << "a text that did not read stores nothing";
    EXPECT_EQ(run.after.initFlags, 0);
}

// The dialog centred on the screen; with Use Time unchecked its radio buttons are drawn
// disabled (grey where they were white). ZT_KEEP_SHOTS=FOLDER keeps the screenshots to look at.
TEST(InitDialog, StandsCentredAndGreysTheRadioButtonsWithoutUseTime) {
    test::TempFolder shots;
    ScriptedToolkit t("shot " + shots.file("init_dialog.png") + "\nkey alt+t\nshot " +
                      shots.file("init_dialog_no_time.png") + "\nkey Esc\n");
    t.windows().buildMainScreen("test");
    InitSettings init = enteredTime();
    init.initFlags |= INIT_WITH_POS;
    init.trueLat = -33.5;
    init.trueLon = 151.25;
    initializationCommand(t.widgets(), init, pcClock);
    const auto open = test::readScreenshot(shots.file("init_dialog.png"));
    const auto noTime = test::readScreenshot(shots.file("init_dialog_no_time.png"));
    ASSERT_TRUE(open && noTime);
    constexpr int LEFT = (640 - 520) / 2, TOP = (480 - 271) / 2;
    EXPECT_EQ(open->at(LEFT, TOP), 0x000000u) << "the frame's corner";
    EXPECT_EQ(open->at(LEFT + 260, TOP + 8), 0x0000AAu) << "the title bar";
    // The middle of "Use Current PC", not chosen: white while enabled, grey when disabled.
    EXPECT_EQ(open->at(LEFT + 297, TOP + 107), 0xFFFFFFu);
    EXPECT_EQ(noTime->at(LEFT + 297, TOP + 107), 0xAAAAAAu);
    if (const char* keep = std::getenv("ZT_KEEP_SHOTS"))
        for (const char* name : {"init_dialog.png", "init_dialog_no_time.png"})
            std::filesystem::copy_file(shots.file(name), std::string(keep) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
}

} // namespace
} // namespace zt
