// The desktop's notices stop nothing: they are shown until withdrawn or dismissed by Enter, Esc
// or a press on them, lie under the menus and dialogs shown, and leave the screen as they found
// it.

#include "platform/toolkit/widgets/desktop_notices.h"

#include "platform/toolkit/drawing/painter.h"
#include "platform/toolkit/widgets/toolkit_window.h"
#include "tests/support/scripted_toolkit.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::ScriptedToolkit;

constexpr int GONE = 1;
constexpr int WRITING = 2;

TEST(DesktopNotices, AreDismissedByEnterEscOrAPressOnThemAndNothingElse) {
    struct Case {
        const char* script;
        bool dismisses;
    };
    const Case cases[] = {
        {"key enter\n", true},     {"key esc\n", true}, {"click 320 240\n", true},
        {"click 10 300\n", false}, {"key a\n", false},  {"move 320 240\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedToolkit t(std::string(c.script) + "wait 1\n");
        t.windows().buildMainScreen("test");
        const auto before = t.pixels();
        DesktopNotices notices(t.widgets());
        notices.tell(WRITING, "Writing to log file: ZT.LOG (No space left on device)");
        notices.tell(GONE, "Receiver gone from /dev/ttyUSB0.");
        notices.tell(GONE, "Receiver gone from /dev/ttyUSB0."); // said once
        EXPECT_NE(t.pixels(), before);
        bool used = false;
        for (;;) {
            if (const auto event = t.toolkit().remove())
                used = notices.takeEvent(*event) || used;
            else if (t.toolkit().inputEnded())
                break;
            else
                t.toolkit().waitPass();
        }
        EXPECT_EQ(used, c.dismisses);
        EXPECT_EQ(notices.shown(), !c.dismisses);
        const std::string told = "notice \"Writing to log file: ZT.LOG (No space left on "
                                 "device)\"\nnotice \"Receiver gone from /dev/ttyUSB0.\"\n";
        EXPECT_EQ(t.trace(), told + (c.dismisses ? "notice \"Receiver gone from /dev/ttyUSB0.\" "
                                                   "-> dismissed\nnotice \"Writing to log file: "
                                                   "ZT.LOG (No space left on device)\" -> "
                                                   "dismissed\n"
                                                 : ""));
        if (c.dismisses) {
            EXPECT_EQ(t.pixels(), before);
        }
    }
}

// A notice told while a dialog is up lies under it, so that the dialog stays whole; one
// withdrawn puts back what lay under it, the other staying, and each area the panel leaves is
// handed on for the windows drawn on meanwhile to draw again.
TEST(DesktopNotices, LieUnderThePopupsShownAndGoWhenWithdrawn) {
    ScriptedToolkit t("wait 1\n");
    t.windows().buildMainScreen("test");
    const auto desktop = t.pixels();
    DesktopNotices notices(t.widgets());
    std::vector<Rect> uncovered;
    notices.setWhenUncovered([&](const Rect& area) { uncovered.push_back(area); });
    notices.tell(WRITING, "Writing to log file: ZT.LOG (No space left on device)");
    const auto oneNotice = t.pixels();
    EXPECT_TRUE(uncovered.empty());
    EXPECT_NE(oneNotice, desktop);

    const Rect dialogArea = rectSet(200, 200, 440, 280);
    auto dialog = std::make_unique<Popup>(t.windows(), dialogArea);
    {
        Painter& painter = t.toolkit().painter();
        StateGuard guard(painter);
        painter.setPort(painter.screenPort());
        painter.setBackColour(4);
        painter.eraseRect(dialogArea);
    }
    const auto withDialog = t.pixels();
    notices.tell(GONE, "gpsd at localhost:2947 went away.\nThe link connects again once it is "
                       "back.");
    const auto& screen = t.toolkit().screen();
    for (int y = dialogArea.top; y <= dialogArea.bottom; ++y)
        for (int x = dialogArea.left; x <= dialogArea.right; ++x)
            ASSERT_EQ(screen.row(y)[x], 4) << "the dialog is covered at " << x << "," << y;
    EXPECT_NE(t.pixels(), withDialog) << "the notices show around the dialog";

    dialog.reset();
    notices.withdraw(GONE);
    EXPECT_EQ(t.pixels(), oneNotice);
    notices.withdraw(GONE); // nothing left of it
    notices.withdraw(WRITING);
    EXPECT_EQ(t.pixels(), desktop);
    EXPECT_FALSE(notices.shown());
    // Each change of the panel left an area: the second notice's coming, its going, the last.
    ASSERT_EQ(uncovered.size(), 3u);
    EXPECT_TRUE(rectEqual(uncovered[0], uncovered[2])) << "the one notice's panel";
    EXPECT_GT(uncovered[1].height(), uncovered[0].height()) << "the two notices' panel";
    EXPECT_NE(t.trace().find("notice \"gpsd at localhost:2947 went away.\\nThe link connects "
                             "again once it is back.\" -> withdrawn\n"),
              std::string::npos)
        << t.trace();
}

} // namespace
} // namespace zt
