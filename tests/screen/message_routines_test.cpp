#include "screen/message_routines.h"

#include "tests/support/scripted_toolkit.h"
#include "tests/support/shot_text.h"
#include "tests/support/while_waiting.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <set>

namespace zt {
namespace {

TEST(MessageRoutines, FormatsTakeANumberOrATextAsTheirConversionSays) {
    EXPECT_EQ(formatMessage("Open port error: %s", "Invalid port."),
              "Open port error: Invalid port.");
    EXPECT_EQ(formatMessage("COM%d does not exist.", 2), "COM2 does not exist.");
    EXPECT_EQ(formatMessage("Unknown Comm Mode: %x", 0x2a), "Unknown Comm Mode: 2a");
    EXPECT_EQ(formatMessage("%5ld records", 42), "   42 records");
    EXPECT_EQ(formatMessage("[%-6s]", "ab"), "[ab    ]");
    EXPECT_EQ(formatMessage("100%% done, %d left", 3), "100% done, 3 left");
    EXPECT_EQ(formatMessage("No conversion here", 7), "No conversion here");
    EXPECT_EQ(formatMessage("Trailing %", 7), "Trailing %");
    EXPECT_EQ(formatMessage("%s", std::string(300, 'x')), std::string(300, 'x'));
}

// The error box closes the file the failed operation left open before it shows the message,
// so that no path out of an error keeps a handle.
TEST(MessageRoutines, ErrorBoxClosesTheHandleAndShowsTheFormattedMessage) {
    test::ScriptedToolkit kit("key Enter\nkey Enter\n");
    int handle = ::open(kit.folder().write("open.log", "x").c_str(), O_RDONLY);
    ASSERT_GE(handle, 0);
    const int opened = handle;
    errorBox(kit.widgets(), handle, "Opening log file: (%s)", "ZT.LOG");
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(::fcntl(opened, F_GETFD), -1); // closed
    int none = -1;
    errorBox(kit.widgets(), none, "Write error %d", 28);
    EXPECT_EQ(none, -1);
    EXPECT_EQ(kit.trace(), "box \"ERROR\" \"Opening log file: (ZT.LOG)\"\n"
                           "box \"ERROR\" \"Write error 28\"\n");
}

// The question hangs one pixel below the middle of the asking item's bottom edge; the pointer
// shows busy while it is up and the arrow afterwards.
TEST(MessageRoutines, ConfirmBoxAnswersWhereItWasAskedWithABusyPointer) {
    test::TempFolder shots;
    test::ScriptedToolkit kit("wait 50\nshot " + shots.file("below.png") + "\nkey Enter\n" +
                              "wait 50\nshot " + shots.file("centred.png") + "\nkey Esc\n");
    kit.windows().buildMainScreen("Boxes");
    const std::uint8_t desktop = kit.toolkit().screen().at(320, 300);
    std::set<int> shapesWhileUp;
    test::WhileWaiting timer(kit.toolkit(),
                             [&](Point) { shapesWhileUp.insert(kit.toolkit().pointerShape()); });
    EXPECT_EQ(confirmBox(kit.widgets(), rectSet(100, 100, 200, 150), "WARNING", "Overwrite?"), 1);
    EXPECT_EQ(kit.toolkit().pointerShape(), POINTER_ARROW);
    EXPECT_EQ(confirmBox(kit.widgets(), std::nullopt, "CONFIRM", "Sure?"), 0);
    EXPECT_EQ(shapesWhileUp, std::set<int>{POINTER_BUSY});
    EXPECT_EQ(kit.trace(), "confirm \"WARNING\" \"Overwrite?\" -> yes\n"
                           "confirm \"CONFIRM\" \"Sure?\" -> no\n");

    // Below the menu bar nothing but the box lies on the desktop: its top-left corner is the
    // first pixel that differs.
    const auto below = test::readScreenshot(shots.file("below.png"));
    const auto centred = test::readScreenshot(shots.file("centred.png"));
    ASSERT_TRUE(below && centred);
    const Framebuffer b = test::shotColours(*below);
    auto firstDrawn = [desktop](const Framebuffer& screen) {
        for (int y = 60; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                if (screen.at(x, y) != desktop)
                    return Point{clampCoord(x), clampCoord(y)};
        return Point{-1, -1};
    };
    EXPECT_EQ(firstDrawn(b), (Point{150, 151}));
    const Point c = firstDrawn(test::shotColours(*centred));
    EXPECT_GT(c.y, 151);
    EXPECT_NE(c.x, 150);
}

} // namespace
} // namespace zt
