// The menu bar, driven by scripts through the real event queue: choices by mouse and by
// keyboard, disabled items, the screen left as it was, events passed on.

#include "platform/toolkit/widgets/menu_bar.h"

#include "tests/support/scripted_toolkit.h"
#include "tests/support/while_waiting.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::ScriptedToolkit;

// Runs a menu bar against scripted input and checks the returned choice, the trace text and the
// screen. The helpers build a fixed pair of menus whose item rectangles are relative to the
// pull-down, while the scripts click in screen coordinates, so moving an item means recalculating
// the clicks. A test puts its script into a toolkit, builds the main screen, makes a bar over its
// own set of menus and calls run(), which comes back with a choice, with nothing chosen, or with
// an event passed on. Later calls of run() carry on where the script stands.
MenuItem item(std::string text, char hotKey, int y, bool enabled = true) {
    MenuItem i;
    i.text = std::move(text);
    i.hotKey = hotKey;
    i.rect = rectSet(0, y, 93, y + 19);
    i.enabled = enabled;
    i.drawFlags = MENU_DRAW_HOT_KEY;
    return i;
}

// The kind is what makes a separator; the empty text, zero hot key and disabled flag only fill the
// other fields. It keeps the full 20-row height of an item, so the next one still starts 20 rows
// further down.
MenuItem separator(int y) {
    MenuItem i = item("", 0, y, false);
    i.kind = MenuItemKind::SEPARATOR;
    return i;
}

// Two menus in the program's layout: File and View, a separator and a disabled item in View.
std::vector<PullDownMenu> menus() {
    // Items start at row 8 and step by 20, and the pull-down ends 8 rows below the last one: Quit
    // covers 28 to 47 and the bottom is 55.
    PullDownMenu file{" File ", 'F', rectSet(8, 1, 48, 22), rectSet(0, 0, 61, 55), {}, 0};
    file.items = {item("New...", 'N', 8), item("Quit", 'Q', 28)};
    PullDownMenu view{" View ", 'V', rectSet(49, 1, 98, 22), rectSet(0, 0, 93, 95), {}, 0};
    view.items = {item("Status", 'S', 8, false), separator(28), item("Zoom In", 'I', 48),
                  item("Zoom Out", 'O', 68)};
    return {file, view};
}

// Menu and item are indices from 0, and a separator takes up an index: in View, Status is 0, the
// separator 1, Zoom In 2 and Zoom Out 3.
struct MenuCase {
    const char* name;
    const char* script;
    int menu, item;
    const char* trace;
};

TEST(MenuBar, ChoosesByMouseAndByKeyboard) {
    const MenuCase cases[] = {
        {"script menu command", "menu View/zoom out\n", 1, 3, "menu \"View\" \"Zoom Out\"\n"},
        {"press, drag, release", "press 60 10\nmove 70 95\nrelease 70 95\n", 1, 3,
         "menu \"View\" \"Zoom Out\"\n"},
        {"click the title, then the item", "click 20 10\nclick 20 60\n", 0, 1,
         "menu \"File\" \"Quit\"\n"},
        {"alt and the title's hot key, down, enter", "key alt+v\nkey down\nkey enter\n", 1, 3,
         "menu \"View\" \"Zoom Out\"\n"},
        {"F10, right, the item's hot key", "key f10\nkey right\nkey i\n", 1, 2,
         "menu \"View\" \"Zoom In\"\n"},
        {"F10 then enter on the first item", "key f10\nkey enter\n", 0, 0,
         "menu \"File\" \"New...\"\n"},
    };
    // In the alt+v case the selection begins on Zoom In, since Status is disabled and a separator
    // follows it, so one step down reaches item 3. The script's "zoom out" shows that names match
    // without regard to case.
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedToolkit t(c.script);
        t.windows().buildMainScreen("test");
        auto m = menus();
        MenuBar bar(t.widgets(), m);
        bar.draw();
        const MenuChoice choice = bar.run();
        EXPECT_EQ(choice.menu, c.menu);
        EXPECT_EQ(choice.item, c.item);
        EXPECT_EQ(t.trace(), c.trace);
        EXPECT_EQ(bar.openMenu(), -1);
    }
}

TEST(MenuBar, ADisabledItemOrASeparatorCannotBeChosen) {
    // A release on the disabled item and on the separator leaves the menu open; the hot key of
    // the disabled item beeps; Esc closes it with no choice. Then Zoom In is chosen.
    ScriptedToolkit t("press 60 10\nmove 60 40\nrelease 60 40\nclick 60 60\nkey s\nkey esc\n"
                      "menu View/Zoom In\n");
    t.windows().buildMainScreen("test");
    auto m = menus();
    MenuBar bar(t.widgets(), m);
    bar.draw();
    // This run uses up the script as far as Esc. The releases on Status and on the separator do
    // not end it.
    const MenuChoice closed = bar.run();
    EXPECT_FALSE(closed.chosen());
    EXPECT_FALSE(closed.passedOn) << "the Esc that closed the menu is the menu's";
    const MenuChoice next = bar.run();
    EXPECT_EQ(next.menu, 1);
    EXPECT_EQ(next.item, 2);
    // The single beep belongs to the hot key of Status; releasing the mouse on an item that cannot
    // be chosen is silent.
    EXPECT_EQ(t.trace(), "beep\nmenu \"View\" \"Zoom In\"\n");
}

TEST(MenuBar, AnItemIsASeparatorByItsKindAndNeverByItsText) {
    // An item that reads "@s" is a command like any other: the script names it, the release
    // on it chooses it, and it is drawn as its text; the separator above it stays unchoosable.
    const MenuCase cases[] = {
        {"script menu command", "menu View/@s\n", 1, 4, "menu \"View\" \"@s\"\n"},
        {"release on the separator, then on the item",
         "press 60 10\nmove 60 60\nrelease 60 60\nclick 60 122\n", 1, 4, "menu \"View\" \"@s\"\n"},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedToolkit t(c.script);
        t.windows().buildMainScreen("test");
        auto m = menus();
        m[1].items.push_back(item("@s", 'A', 88));
        // The pull-down must grow with the added item, which covers rows 88 to 107 while the old
        // bottom was 95.
        m[1].pullDownRect.bottom += 20;
        MenuBar bar(t.widgets(), m);
        bar.draw();
        const MenuChoice choice = bar.run();
        EXPECT_EQ(choice.menu, c.menu);
        EXPECT_EQ(choice.item, c.item);
        EXPECT_EQ(t.trace(), c.trace);
    }
}

TEST(MenuBar, AnOpenMenuLeavesTheScreenAsItWasAndKeepsTheTimersRunning) {
    ScriptedToolkit t("click 60 10\nwait 100\nkey esc\n");
    t.windows().buildMainScreen("test");
    auto m = menus();
    MenuBar bar(t.widgets(), m);
    bar.draw();
    // Taken after the bar is drawn, so that the comparison at the end covers the bar as well as
    // the area under the pull-down.
    const auto before = t.pixels();
    int timerCalls = 0;
    bool sawMenuOpen = false;
    // The callback runs while the toolkit waits for input, the only chance to look at the bar
    // while run() has control. It latches what it saw, because the menu is closed again when run()
    // returns.
    test::WhileWaiting timer(t.toolkit(), [&](Point) {
        ++timerCalls;
        sawMenuOpen = sawMenuOpen || bar.openMenu() == 1;
    });
    EXPECT_FALSE(bar.run().chosen());
    EXPECT_TRUE(sawMenuOpen);
    EXPECT_GT(timerCalls, 2);
    EXPECT_EQ(t.pixels(), before);
}

TEST(MenuBar, AnEventNotForTheMenusIsPassedOnAsTheLatestEvent) {
    ScriptedToolkit t("press 300 200\nkey x\n");
    t.windows().buildMainScreen("test");
    auto m = menus();
    MenuBar bar(t.widgets(), m);
    // Each run gives back one event: the press lies outside both titles, and a plain x is no menu
    // key. The caller then finds the event in latestEvent().
    MenuChoice choice = bar.run();
    EXPECT_FALSE(choice.chosen());
    EXPECT_TRUE(choice.passedOn);
    EXPECT_TRUE(t.toolkit().latestEvent().isMouse(EVENT_PRESS));
    EXPECT_EQ(t.toolkit().latestEvent().x, 300);
    choice = bar.run();
    EXPECT_FALSE(choice.chosen());
    EXPECT_TRUE(choice.passedOn);
    EXPECT_TRUE(t.toolkit().latestEvent().isKey());
}

TEST(MenuBar, APressOutsideAnOpenMenuClosesItAndIsNotPassedOn) {
    ScriptedToolkit t("click 20 10\nclick 300 200\n");
    t.windows().buildMainScreen("test");
    auto m = menus();
    MenuBar bar(t.widgets(), m);
    const MenuChoice choice = bar.run();
    EXPECT_FALSE(choice.chosen());
    EXPECT_FALSE(choice.passedOn);
    // The latest event is the release, so the menu took the whole second click and no stray
    // release is left for the caller.
    EXPECT_TRUE(t.toolkit().latestEvent().isMouse(EVENT_RELEASE));
    EXPECT_EQ(bar.openMenu(), -1);
}

TEST(MenuBar, ChecksAndHotKeysAreDrawnAndTheLocatorFindsOpenItemsOnly) {
    ScriptedToolkit t("click 20 10\nwait 100\nkey esc\n");
    t.windows().buildMainScreen("test");
    auto m = menus();
    m[0].items[0].checked = true;
    MenuBar bar(t.widgets(), m);
    // A title is found while everything is closed, at the centre of its rectangle: (8 + 48) / 2 =
    // 28 and (1 + 22) / 2 = 11. Case and the spaces around the title do not count.
    EXPECT_EQ(bar.locate("file", ""), (Point{28, 11}));
    EXPECT_EQ(bar.locate("file", "quit"), std::nullopt);
    EXPECT_EQ(bar.locate("edit", ""), std::nullopt);
    bool checked = false;
    int calls = 0;
    test::WhileWaiting timer(t.toolkit(), [&](Point) {
        if (bar.openMenu() != 0)
            return;
        ++calls;
        // Quit's centre within the pull-down is (46, 37); the open File menu puts its origin at
        // (8, 24) on the screen, which gives (54, 61).
        EXPECT_EQ(bar.locate(" File ", "Quit"), (Point{54, 61}));
        // The check mark is black ink in the first pixels of the item.
        const Rect r = bar.itemScreenRect(0, 0);
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left + 3; x < r.left + 10; ++x)
                checked = checked || t.toolkit().screen().at(x, y) == 0;
    });
    bar.run();
    // Without this the test could pass with the checks in the callback never having run.
    EXPECT_GT(calls, 0);
    EXPECT_TRUE(checked);
}

} // namespace
} // namespace zt

namespace zt {
namespace {

TEST(MenuBar, AScriptThatEndsWithAMenuOpenEndsTheProgramInsteadOfHanging) {
    test::ScriptedToolkit t("click 20 10\n");
    t.windows().buildMainScreen("test");
    auto m = menus();
    MenuBar bar(t.widgets(), m);
    // The script has no input left after the click that opens File, so run() can only end by the
    // exception the test toolkit throws. An ordinary return is reported as a failure.
    try {
        bar.run();
        ADD_FAILURE() << "the menu came back without input";
    } catch (const test::ToolkitEnded& end) {
        EXPECT_EQ(end.status, 1);
        EXPECT_EQ(end.message, "script ended");
    }
}

} // namespace
} // namespace zt
