// The menu table and the item-state rules, on the real window layer.
#include "dialogs/menu_bar_commands.h"
#include "tests/support/recording_window.h"

#include "common/app_state.h"
#include "link/receiver_link.h"
#include "screen/window_manager.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_toolkit.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Checks the menu table and the rules that enable, disable and tick its items, by calling the menu
// object directly instead of sending clicks or keys. The fixture gives each test its own scripted
// toolkit, window manager, application state and menus. Apart from the table and Quit tests, each
// test first calls startUp, then changes state through an item's command or the link item calls,
// and reads the items back. The replay mode in the shared application state ties these together:
// the commands change it, and the item states must follow.
class MenuBarCommandsTest : public ::testing::Test {
  protected:
    // Members are built in the order written, and later ones take earlier ones as arguments, so
    // the toolkit, colours and application state must stay above the objects that use them.
    test::ScriptedToolkit kit{""};
    ColourPreferences colours;
    WindowManager windows{kit.widgets(), colours, [](const std::string&) {}};
    AppState app;
    // The lambda reads the mode at each call, so its answer follows a later change of mode.
    MenuBarCommands menus{app, windows, [this] { return app.replayMode == MODE_REPLAY; }};

    bool enabled(int menu, int item) { return menus.item(menu, item).enabled; }
    bool checked(int menu, int item) { return menus.item(menu, item).checked; }
    // Runs the command without looking at the enabled flag, so a disabled item would run too. If
    // the command is missing, the assertion leaves only this helper and the calling test goes on.
    void choose(int menu, int item) {
        MenuItem& it = menus.item(menu, item);
        ASSERT_TRUE(it.command);
        it.command(it);
    }
};

// Spot checks fix the spacing: New... starts at 8 and Quit, five places further down, at 108,
// which is five steps of 20. Each item rectangle checked here spans 19 from top to bottom.
TEST_F(MenuBarCommandsTest, TheTableLaysItemsOutTwentyPixelsApart) {
    auto& m = menus.menus();
    // Must be fatal, because the loop below indexes five menus and a shorter table would be read
    // past its end.
    ASSERT_EQ(m.size(), 5u);
    const char* titles[] = {" File ", " Control ", " View ", " Options ", " Help "};
    // Separators count as items, so they take up an index: 4 in View and 8 in Options are
    // separators.
    const std::size_t counts[] = {6, 4, 14, 12, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m[i].title, titles[i]);
        EXPECT_EQ(m[i].items.size(), counts[i]);
    }
    EXPECT_EQ(m[MENU_VIEW].titleRect, rectSet(115, 1, 164, 22));
    EXPECT_EQ(m[MENU_OPTIONS].pullDownRect, rectSet(4, 4, 171, 259));
    EXPECT_EQ(menus.item(MENU_FILE, FILE_NEW).rect, rectSet(0, 8, 61, 27));
    EXPECT_EQ(menus.item(MENU_FILE, FILE_QUIT).rect, rectSet(0, 108, 61, 127));
    EXPECT_EQ(menus.item(MENU_CONTROL, CONTROL_GO).rect, rectSet(4, 12, 86, 31));
    EXPECT_EQ(menus.item(MENU_OPTIONS, OPTIONS_PLOT).rect, rectSet(4, 132, 171, 151));
    EXPECT_EQ(menus.item(MENU_OPTIONS, OPTIONS_TRUTH_FROM_MEAN).text, "Set Truth From Mean");
    EXPECT_EQ(menus.item(MENU_VIEW, VIEW_ERASE).rect, rectSet(0, 188, 93, 207));
    EXPECT_TRUE(menus.item(MENU_VIEW, 4).separator());
    EXPECT_EQ(menus.item(MENU_OPTIONS, OPTIONS_LIVE).text, "  Live");
    EXPECT_EQ(menus.item(MENU_OPTIONS, OPTIONS_REPLAY).hotKey, 'R');
    EXPECT_TRUE(menus.item(MENU_OPTIONS, 8).separator());
    EXPECT_EQ(menus.item(MENU_OPTIONS, OPTIONS_GPSD).rect, rectSet(4, 232, 171, 251));
    EXPECT_EQ(menus.item(MENU_OPTIONS, OPTIONS_NMEA).text, "  NMEA");
    EXPECT_EQ(menus.item(MENU_HELP, HELP_ABOUT).text, "About...");
}

TEST_F(MenuBarCommandsTest, StartUpStatesForTheGarmin45) {
    menus.startUp(ReceiverCapabilities{});
    // Compares addresses: the application state points into the table itself, so the items must
    // not move in memory after startUp.
    EXPECT_EQ(app.printMenuItem, &menus.item(MENU_FILE, FILE_PRINT));
    for (auto& menu : menus.menus()) {
        EXPECT_TRUE(menu.drawFlags & MENU_DRAW_HOT_KEY);
        for (auto& it : menu.items)
            EXPECT_EQ(it.drawFlags & (MENU_DRAW_HOT_KEY | MENU_HIGHLIGHTED), MENU_DRAW_HOT_KEY);
    }
    EXPECT_TRUE(enabled(MENU_FILE, FILE_NEW));
    EXPECT_FALSE(enabled(MENU_FILE, FILE_OPEN));
    EXPECT_TRUE(enabled(MENU_FILE, FILE_PRINT));
    EXPECT_TRUE(checked(MENU_OPTIONS, OPTIONS_LIVE));
    EXPECT_FALSE(checked(MENU_OPTIONS, OPTIONS_REPLAY));
    EXPECT_TRUE(enabled(MENU_OPTIONS, OPTIONS_SERIAL));
    EXPECT_FALSE(enabled(MENU_OPTIONS, OPTIONS_INITIALIZATION));
    EXPECT_FALSE(enabled(MENU_OPTIONS, OPTIONS_ALMANAC));

    // No mode change, Restart or end of a run gives them back.
    choose(MENU_OPTIONS, OPTIONS_REPLAY);
    EXPECT_FALSE(enabled(MENU_OPTIONS, OPTIONS_SERIAL));
    EXPECT_TRUE(enabled(MENU_FILE, FILE_OPEN));
    EXPECT_FALSE(enabled(MENU_FILE, FILE_NEW));
    EXPECT_TRUE(enabled(MENU_CONTROL, CONTROL_JUMP_TO));
    choose(MENU_OPTIONS, OPTIONS_LIVE);
    // A disable and enable pair acts out a run's start and end. Enabling has to respect the mode:
    // Jump To stays off in Live.
    menus.disableLinkItems();
    menus.enableLinkItems();
    EXPECT_TRUE(enabled(MENU_OPTIONS, OPTIONS_SERIAL));
    EXPECT_FALSE(enabled(MENU_CONTROL, CONTROL_JUMP_TO));
    EXPECT_FALSE(enabled(MENU_OPTIONS, OPTIONS_INITIALIZATION));
    EXPECT_FALSE(enabled(MENU_OPTIONS, OPTIONS_ALMANAC));
}

TEST_F(MenuBarCommandsTest, AReceiverThatCanInitialiseKeepsThoseItemsWithTheMode) {
    ReceiverCapabilities able;
    // These two flags together are enough to enable both items; the other capabilities keep their
    // defaults.
    able.almanacSupport = 1;
    able.initSupportB = 1;
    menus.startUp(able);
    EXPECT_TRUE(enabled(MENU_OPTIONS, OPTIONS_INITIALIZATION));
    EXPECT_TRUE(enabled(MENU_OPTIONS, OPTIONS_ALMANAC));
    choose(MENU_OPTIONS, OPTIONS_REPLAY);
    EXPECT_FALSE(enabled(MENU_OPTIONS, OPTIONS_INITIALIZATION));
    EXPECT_FALSE(enabled(MENU_OPTIONS, OPTIONS_ALMANAC));
    choose(MENU_OPTIONS, OPTIONS_LIVE);
    EXPECT_TRUE(enabled(MENU_OPTIONS, OPTIONS_INITIALIZATION));
    // Go takes Almanac... away with the mode items, but not Initialization....
    menus.disableLinkItems();
    EXPECT_FALSE(enabled(MENU_OPTIONS, OPTIONS_ALMANAC));
    EXPECT_FALSE(enabled(MENU_OPTIONS, OPTIONS_LIVE));
    EXPECT_FALSE(enabled(MENU_OPTIONS, OPTIONS_REPLAY));
    EXPECT_TRUE(enabled(MENU_OPTIONS, OPTIONS_INITIALIZATION));
}

TEST_F(MenuBarCommandsTest, ChoosingTheModeAlreadySetRedrawsTheStatusWindowAndThePlot) {
    menus.startUp(ReceiverCapabilities{});
    test::RecordingWindow status;
    test::RecordingWindow plot;
    // Both windows are created after startUp, so the counts below cover only the two choices of
    // Live, one redraw each.
    windows.windowCreate(WindowSpec{.title = "Status", .rows = 2, .cols = 10}, status);
    windows.windowCreate(WindowSpec{.title = "Lat-Lon Plot", .rows = 2, .cols = 10}, plot).open =
        true;
    choose(MENU_OPTIONS, OPTIONS_LIVE);
    choose(MENU_OPTIONS, OPTIONS_LIVE);
    EXPECT_EQ(status.updates.size(), 2u);
    EXPECT_EQ(plot.frames, 2);
    EXPECT_EQ(app.replayMode, MODE_LIVE);
    // A redraw that pushed a drawing context without popping it would leave the depth above zero.
    EXPECT_EQ(windows.contexts().depth(), 0);
}

// The kind in force is ticked; choosing one hands it to the settings and moves the tick; Go
// takes the kinds away with Live and Replay until the run ends.
TEST_F(MenuBarCommandsTest, TheReceiverKindsAreTickedAndChosenLikeTheModes) {
    ReceiverKind kind = ReceiverKind::gpsd;
    // Both callbacks share the local variable, so what a command stores is what the next tick is
    // worked out from.
    menus.setReceiverKindAccess([&] { return kind; }, [&](ReceiverKind chosen) { kind = chosen; });
    menus.startUp(ReceiverCapabilities{});
    const int items[] = {OPTIONS_NATIVE, OPTIONS_NMEA, OPTIONS_GPSD};
    // Gives one mark per item in the order native, NMEA, gpsd, so a single comparison shows that
    // the new tick is on and the old one off.
    auto ticked = [&] {
        std::string marks;
        for (int i : items)
            marks += checked(MENU_OPTIONS, i) ? 'x' : '-';
        return marks;
    };
    EXPECT_EQ(ticked(), "--x");
    for (int i : items)
        EXPECT_TRUE(enabled(MENU_OPTIONS, i)) << i;
    choose(MENU_OPTIONS, OPTIONS_NMEA);
    EXPECT_EQ(kind, ReceiverKind::nmea);
    EXPECT_EQ(ticked(), "-x-");
    choose(MENU_OPTIONS, OPTIONS_NATIVE);
    EXPECT_EQ(kind, ReceiverKind::native);
    EXPECT_EQ(ticked(), "x--");
    menus.disableLinkItems();
    for (int i : items)
        EXPECT_FALSE(enabled(MENU_OPTIONS, i)) << i;
    menus.enableLinkItems();
    for (int i : items)
        EXPECT_TRUE(enabled(MENU_OPTIONS, i)) << i;
}

// Runs without startUp, so the command must already be in place once the menus are constructed.
TEST_F(MenuBarCommandsTest, QuitSetsTheFlagTheLoopEndsOn) {
    choose(MENU_FILE, FILE_QUIT);
    EXPECT_TRUE(app.quitRequested);
}

} // namespace
} // namespace zt
