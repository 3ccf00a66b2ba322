// The toolkit's boxes answer as their trace lines say, driven through the real event queue,
// and leave the screen as they found it.

#include "platform/toolkit/widgets/box_layout.h"
#include "platform/toolkit/widgets/input_box.h"
#include "platform/toolkit/widgets/list_box.h"
#include "platform/toolkit/widgets/message_box.h"

#include "tests/support/scripted_toolkit.h"
#include "tests/support/while_waiting.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::ScriptedToolkit;

// Opens each kind of modal box under a scripted toolkit and compares the function's answer with
// the trace line it writes. Scripts are queued before the box is called, since the call does not
// return until the box is answered or, for a notice, its time is up. Several tests also take the
// pixels before the call and expect the same pixels afterwards, so a box has to put back what it
// covered.
TEST(Boxes, AConfirmationAnswersAsItsTraceSays) {
    struct Case {
        const char* script;
        int answer;
        const char* trace;
    };
    // The answer is the index of the button, 0 for yes and 1 for no. Enter takes yes and Esc takes
    // no, and a letter works with or without Alt.
    const Case cases[] = {
        {"key y\n", 0, "confirm \"CONFIRM\" \"Overwrite?\" -> yes\n"},
        {"key enter\n", 0, "confirm \"CONFIRM\" \"Overwrite?\" -> yes\n"},
        {"key n\n", 1, "confirm \"CONFIRM\" \"Overwrite?\" -> no\n"},
        {"key esc\n", 1, "confirm \"CONFIRM\" \"Overwrite?\" -> no\n"},
        {"key alt+n\n", 1, "confirm \"CONFIRM\" \"Overwrite?\" -> no\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedToolkit t(c.script);
        t.windows().buildMainScreen("test");
        const auto before = t.pixels();
        EXPECT_EQ(confirmationBox(t.widgets(), "CONFIRM", "Overwrite?"), c.answer);
        EXPECT_EQ(t.trace(), c.trace);
        EXPECT_EQ(t.pixels(), before);
    }
}

TEST(Boxes, AConfirmationAtAPointIsClickedThere) {
    // With its top-left corner at (100, 100), Yes is the left one of the two buttons along the
    // bottom of the box's layout.
    const char* text = "Log file already exists.\nOverwrite?";
    Rect yes;
    {
        ScriptedToolkit measure("wait 1\n");
        // The position of Yes depends on the text's layout, so it is measured with the same title
        // and text instead of being written as numbers. The block ends the measuring toolkit
        // before the one under test is made.
        yes = BoxLayout::forText(measure.widgets(), "WARNING", text, 0).buttonRect(0, 2);
    }
    // The layout is relative to the box, so 100 moves it to the box's corner on the screen. The
    // extra 10 and 5 move the click from the button's own corner to a point inside it.
    rectOffset(yes, 100 + 10, 100 + 5);
    ScriptedToolkit t("click " + std::to_string(yes.left) + " " + std::to_string(yes.top) + "\n");
    EXPECT_EQ(confirmationBox(t.widgets(), "WARNING", text, BoxPlace::at(100, 100)), 0);
    EXPECT_EQ(t.trace(), "confirm \"WARNING\" \"Log file already exists.\\nOverwrite?\" -> yes\n");
}

TEST(Boxes, AnInputBoxAnswersTheTypedTextOrNothing) {
    struct Case {
        const char* script;
        std::optional<std::string> answer;
        const char* trace;
    };
    // The last argument, 9, limits the length: of ten typed digits the tenth is refused with a
    // beep and nine are returned. Cancelling gives nullopt, which a caller can tell from an empty
    // text.
    const Case cases[] = {
        {"text 5\nkey enter\n", "5", "input \"Go To Record Number\" -> \"5\"\n"},
        {"text 1234567890\nkey enter\n", "123456789",
         "beep\ninput \"Go To Record Number\" -> \"123456789\"\n"},
        {"text 12\nkey backspace\nkey esc\n", std::nullopt,
         "input \"Go To Record Number\" -> cancel\n"},
        {"key alt+c\n", std::nullopt, "input \"Go To Record Number\" -> cancel\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedToolkit t(c.script);
        EXPECT_EQ(inputBox(t.widgets(), "Go To Record Number", "", 10, 9), c.answer);
        EXPECT_EQ(t.trace(), c.trace);
    }
    // The given text is there to be edited with the cursor at its end: backspace takes off the T
    // and the X goes in its place.
    ScriptedToolkit edited("key backspace\ntext X\nkey enter\n");
    EXPECT_EQ(inputBox(edited.widgets(), "Enter Print Filename", "PRINT.OUT", 25, 24,
                       BoxPlace::at(200, 150)),
              "PRINT.OUX");
}

TEST(Boxes, AMessageBoxWritesItsTraceAndGoesOnAKeyOrClick) {
    for (const char* script : {"key enter\n", "key esc\n", "key space\nkey o\n"}) {
        SCOPED_TRACE(script);
        ScriptedToolkit t(script);
        t.windows().buildMainScreen("test");
        const auto before = t.pixels();
        messageBox(t.widgets(), "ERROR", "Opening log file: (X.LOG)");
        EXPECT_EQ(t.trace(), "box \"ERROR\" \"Opening log file: (X.LOG)\"\n");
        EXPECT_EQ(t.pixels(), before);
    }
}

TEST(Boxes, TraceTextsStandInQuotesWithCEscapes) {
    ScriptedToolkit t("key enter\n");
    messageBox(t.widgets(), "Say \"hi\"", "C:\\LOG\tend\n25\xF8\x01");
    // Quotes and backslashes get a backslash, tab and newline become letters, and other
    // unprintable bytes become \x with two upper-case hex digits, so a trace entry stays on one
    // line.
    EXPECT_EQ(t.trace(), "box \"Say \\\"hi\\\"\" \"C:\\\\LOG\\tend\\n25\\xF8\\x01\"\n");
}

TEST(Boxes, ANoticeStaysForItsTicksThenGoes) {
    ScriptedToolkit t("wait 1\n");
    t.windows().buildMainScreen("test");
    const auto before = t.pixels();
    bool shown = false;
    // The notice is already gone when showNotice returns, so only a callback during its wait can
    // see that the screen changed.
    test::WhileWaiting timer(t.toolkit(), [&](Point) { shown = shown || t.pixels() != before; });
    const auto start = t.toolkit().milliseconds();
    showNotice(t.widgets(), "ERROR \n Port write \n", 2);
    // Two ticks must last at least 109 milliseconds, about 54.5 each; a notice that vanished at
    // once would fail here.
    EXPECT_GE(t.toolkit().milliseconds() - start, 109);
    EXPECT_TRUE(shown);
    EXPECT_EQ(t.pixels(), before);
    EXPECT_EQ(t.trace(), "notice \"ERROR \\n Port write \\n\"\n");
}

TEST(Boxes, AListBoxAnswersTheChosenEntry) {
    const std::vector<std::string> printers = {"Colour PostScript", "Mono PostScript", "PDF file",
                                               "PNG picture"};
    struct Case {
        const char* script;
        int answer;
        int selection;
        const char* trace;
    };
    const Case cases[] = {
        {"key down\nkey down\nkey enter\n", LIST_BOX_CHOSEN, 3,
         "list \"Select Printer\" -> \"PNG picture\"\n"},
        {"key home\nkey alt+o\n", LIST_BOX_CHOSEN, 0,
         "list \"Select Printer\" -> \"Colour PostScript\"\n"},
        {"key down\nkey esc\n", 0, 1, "list \"Select Printer\" -> cancel\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedToolkit t(c.script);
        int top = 0;
        // The selection goes in as the starting entry and comes back changed only on a choice.
        // From 1, two steps down and Enter give 3; one step down and Esc leave the caller's 1 as
        // it was.
        int selection = 1;
        EXPECT_EQ(listBox(t.widgets(), "Select Printer", printers, 10, 33, top, selection),
                  c.answer);
        EXPECT_EQ(selection, c.selection);
        EXPECT_EQ(t.trace(), c.trace);
    }
}

} // namespace
} // namespace zt
