// Dialogs driven by scripts through the real event queue: every kind of control edited by keys
// and by mouse, the run's answer, the bound variables, the hooks.

#include "platform/toolkit/widgets/dialog.h"

#include "tests/support/scripted_toolkit.h"
#include "tests/support/while_waiting.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::ScriptedToolkit;

// The dialog is 600 x 310, so centred on the screen its top-left corner is at (20, 85): the
// scripts give screen points of its controls.
constexpr int DX = 20, DY = 85;

std::string at(int x, int y) {
    return std::to_string(x + DX) + " " + std::to_string(y + DY);
}

enum Index {
    NAME,
    HEIGHT,
    PERCENT,
    USE_POSITION,
    USE_TIME,
    AS_ENTERED,
    USE_PC,
    BAUD,
    PRINTER,
    FILES,
    FILES_BAR,
    OWN_LIST,
    UP,
    DOWN,
    OKAY,
    CANCEL,
    COUNT
};

struct Values {
    std::string name = "ZT.LOG";
    double height = 123.5;
    std::int16_t percent = 150;
    std::string printer = "Colour PostScript";
};

std::vector<DialogControl> controls(Values& v, std::vector<std::string>& actions) {
    auto note = [&actions](const char* what) {
        return [&actions, what](Dialog&, int) {
            actions.push_back(what);
            return HOOK_NOT_USED;
        };
    };
    std::vector<DialogControl> c = {
        textField(rectSet(110, 48, 260, 67), 12, &v.name, "Log File"),
        doubleField(rectSet(110, 80, 190, 99), 9, &v.height, "Height"),
        int16Field(rectSet(110, 112, 160, 131), 4, &v.percent, "Zoom %"),
        checkBox(rectSet(296, 38, 308, 50), "~ Use Position", 'P'),
        checkBox(rectSet(306, 76, 318, 88), "~ Use Time", 'T', CONTROL_ENDS_RUN),
        radioButton(rectSet(312, 112, 324, 124), "~ As Entered", 'E', 1),
        radioButton(rectSet(312, 140, 324, 152), "~ Use Current PC", 'U', 1),
        spinChoice(rectSet(30, 172, 131, 191), rectSet(55, 172, 106, 191), 6, "Baud Rate", 'B'),
        readOnlyField(rectSet(110, 218, 300, 237), 33, &v.printer, "Printer", 'N'),
        listArea(rectSet(466, 48, 566, 120), LIST_AREA_TEXTS, STYLE_LIST),
        scrollBarControl(rectSet(570, 48, 588, 120)),
        listArea(rectSet(466, 150, 566, 200), LIST_AREA_OWNER_DRAWN, STYLE_LIST, note("own list")),
        arrowButton(rectSet(570, 130, 588, 148), STYLE_UP_ARROW, note("up held"), 0),
        arrowButton(rectSet(570, 202, 588, 220), STYLE_DOWN_ARROW, note("down clicked")),
        pushButton(rectSet(170, 270, 246, 293), "~ Okay", 'O'),
        pushButton(rectSet(270, 270, 346, 293), "~ Cancel", 'C'),
    };
    c[USE_POSITION].checked = true;
    c[AS_ENTERED].checked = true;
    c[BAUD].choices = {"76800", "38400", "19200", " 9600", " 4800", " 2400", " 1200", "  600"};
    c[BAUD].choice = 3;
    c[FILES].choices = {"A.LOG", "B.LOG", "C.LOG", "D.LOG", "E.LOG", "F.LOG", "G.LOG", "H.LOG"};
    c[FILES].link = FILES_BAR;
    return c;
}

TEST(Dialog, EveryControlEditedByKeysAndMouseLeavesTheRightValues) {
    const std::string script =
        // The name field has the focus: "ZT.LOG" becomes "ZT.BIN".
        "key end\nkey backspace\nkey backspace\nkey backspace\ntext BIN\n"
        // Tab to the height: a letter is refused, the rest is typed.
        "key tab\nkey end\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n"
        "key backspace\ntext 4a5\n"
        // Tab to the percentage: "-" is no number, so the old value comes back.
        "key tab\nkey backspace\nkey backspace\nkey backspace\ntext -\nkey tab\n"
        // The mouse: Use Position off, Use Current PC on, the baud rate two steps on, the
        // fourth file, the owner's list, both arrows.
        "click " +
        at(300, 44) + "\nclick " + at(318, 146) + "\n" + "click " + at(120, 180) + "\nclick " +
        at(120, 180) + "\n" + "click " + at(480, 105) + "\n" + "click " + at(500, 170) + "\n" +
        "click " + at(578, 140) + "\nclick " + at(578, 210) +
        "\n"
        // Enter chooses Okay.
        "key enter\n";
    ScriptedToolkit t(script);
    Values v;
    std::vector<std::string> actions;
    Dialog d(t.widgets(), "Every Control", 600, 310, controls(v, actions));
    // A timer due on every pass runs while the dialog waits for the user, told where the
    // pointer is (the script waits for nothing, so the clock stands still).
    int timerCalls = 0;
    Point timerSaw;
    {
        test::WhileWaiting timer(
            t.toolkit(),
            [&](Point pointer) {
                ++timerCalls;
                timerSaw = pointer;
            },
            0);
        EXPECT_EQ(d.run(), OKAY);
    }
    EXPECT_GT(timerCalls, 10);
    EXPECT_EQ(timerSaw, (Point{578 + DX, 210 + DY})); // where the last click left it
    EXPECT_EQ(v.name, "ZT.BIN");
    EXPECT_EQ(v.height, 45.0);
    EXPECT_EQ(v.percent, 150);
    EXPECT_EQ(d.fieldText(PERCENT), "150");
    EXPECT_FALSE(d.checked(USE_POSITION));
    EXPECT_FALSE(d.checked(AS_ENTERED));
    EXPECT_TRUE(d.checked(USE_PC));
    EXPECT_EQ(d.choiceIndex(BAUD), 5);
    EXPECT_EQ(d.choiceIndex(FILES), 3);
    EXPECT_EQ(actions, (std::vector<std::string>{"own list", "up held", "down clicked"}));
    // A beep for the letter and one for the refused number.
    EXPECT_EQ(t.trace(), "beep\nbeep\ndialog \"Every Control\" -> 14\n");
    d.close();
}

TEST(Dialog, HotKeysEndingControlsAndEscAnswerTheirIndex) {
    struct Case {
        const char* name;
        const char* script;
        int answer;
    };
    const Case cases[] = {
        {"Alt and a check box that ends the run", "key alt+t\n", USE_TIME},
        {"Alt and a push button", "key alt+o\n", OKAY},
        {"Esc chooses Cancel", "key esc\n", CANCEL},
        {"a click on the read-only field", "click 150 313\n", PRINTER},
        {"a press on Okay released outside does nothing",
         "press 230 367\nrelease 400 60\n"
         "key alt+c\n",
         CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedToolkit t(c.script);
        Values v;
        std::vector<std::string> actions;
        Dialog d(t.widgets(), "Keys", 600, 310, controls(v, actions));
        EXPECT_EQ(d.run(), c.answer);
    }
}

TEST(Dialog, TheSpinChoiceStepsByArrowsAndWrapsAtItsEnds) {
    // Eight baud rates, " 9600" (3) chosen; the hot key gives the spin choice the focus.
    const struct {
        std::string script;
        int choice;
    } cases[] = {
        {"key alt+b\nkey left\nkey down\nkey esc\n", 1},
        {"key alt+b\nkey left\nkey left\nkey left\nkey left\nkey esc\n", 7},
        {"key alt+b\nkey up\nkey up\nkey up\nkey right\nkey right\nkey esc\n", 0},
        {"click " + at(40, 180) + "\nclick " + at(40, 180) + "\nclick " + at(40, 180) + "\n" +
             "click " + at(40, 180) + "\nkey esc\n",
         7},
        // Held for 600 ms: a step at the press, then at 350, 440 and 530 ms, each on time
        // though nothing else falls due.
        {"press " + at(40, 180) + "\nwait 600\nrelease " + at(40, 180) + "\nkey esc\n", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedToolkit t(c.script);
        Values v;
        std::vector<std::string> actions;
        Dialog d(t.widgets(), "Spin", 600, 310, controls(v, actions));
        EXPECT_EQ(d.run(), CANCEL);
        EXPECT_EQ(d.choiceIndex(BAUD), c.choice);
    }
}

TEST(Dialog, TheFieldExitAndKeyHooksSeeTheUserLeaveAFieldAndEveryKey) {
    ScriptedToolkit t("text X\nkey tab\nkey down\nkey f5\nkey alt+o\n");
    Values v;
    std::vector<std::string> actions;
    Dialog d(t.widgets(), "Hooks", 600, 310, controls(v, actions));
    std::vector<int> left;
    int keys = 0;
    d.setFieldExitHook([&](Dialog& dialog, int field) {
        left.push_back(field);
        // The bound text is stored before the hook hears of it.
        EXPECT_EQ(v.name, "ZT.LOGX");
        EXPECT_EQ(dialog.currentField(), NAME);
        return HOOK_NOT_USED;
    });
    d.setKeyHook([&](Dialog&, const Event& e) {
        ++keys;
        return e.scanCode() == scan::F1 + 4 ? HOOK_USED : HOOK_NOT_USED;
    });
    EXPECT_EQ(d.run(), OKAY);
    EXPECT_EQ(left, std::vector<int>{NAME});
    EXPECT_EQ(keys, 5);
    EXPECT_EQ(d.currentField(), HEIGHT);
}

TEST(Dialog, AFieldHookAnsweringUsedKeepsTheFocus) {
    ScriptedToolkit t("key tab\nkey tab\nkey esc\n");
    Values v;
    std::vector<std::string> actions;
    Dialog d(t.widgets(), "Hooks", 600, 310, controls(v, actions));
    d.setFieldExitHook([](Dialog&, int) { return HOOK_USED; });
    EXPECT_EQ(d.run(), CANCEL);
    EXPECT_EQ(d.currentField(), NAME);
}

TEST(Dialog, EnterMovesToTheNextFieldOnlyWhileTheOptionIsOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        ScriptedToolkit t("key enter\nkey esc\n");
        t.widgets().setDialogOption(DialogOption::ENTER_NEXT_FIELD, on);
        Values v;
        std::vector<std::string> actions;
        Dialog d(t.widgets(), "Enter", 600, 310, controls(v, actions));
        EXPECT_EQ(d.run(), on ? CANCEL : OKAY);
    }
}

TEST(Dialog, TheProgramSetsAndRedrawsControlsAndAClosedDialogLeavesTheScreen) {
    ScriptedToolkit t("key esc\n");
    t.windows().buildMainScreen("test");
    const auto before = t.pixels();
    Values v;
    std::vector<std::string> actions;
    Dialog d(t.widgets(), "Set", 600, 310, controls(v, actions));
    d.open();
    v.height = 7.25;
    d.redraw(HEIGHT);
    EXPECT_EQ(d.fieldText(HEIGHT), "7.25");
    d.setFieldText(NAME, "NEW.LOG");
    EXPECT_EQ(v.name, "NEW.LOG");
    d.setChecked(USE_PC, true);
    EXPECT_FALSE(d.checked(AS_ENTERED));
    d.setEnabled(USE_PC, false);
    d.setScrollValue(FILES_BAR, 50, true);
    EXPECT_EQ(d.thumbOffset(FILES_BAR), d.troughLength(FILES_BAR) / 2);
    EXPECT_TRUE(t.toolkit().screen().at(DX + 10, DY + 10) != before[(DY + 10) * 640 + DX + 10]);
    EXPECT_EQ(d.run(), CANCEL);
    d.close();
    EXPECT_EQ(t.pixels(), before);
}

TEST(DialogFields, NumbersAreReadWholeOrRefused) {
    struct Case {
        FieldType type;
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {FieldType::DOUBLE, "1.5e3", true, 1500}, {FieldType::DOUBLE, "-0.25", true, -0.25},
        {FieldType::DOUBLE, "1.2.3", false, 9},   {FieldType::DOUBLE, "", false, 9},
        {FieldType::DOUBLE, "e", false, 9},       {FieldType::DOUBLE, "1e999", false, 9},
        {FieldType::INT16, "32767", true, 32767}, {FieldType::INT16, "-32768", true, -32768},
        {FieldType::INT16, "32768", false, 9},    {FieldType::INT16, "12-", false, 9},
        {FieldType::INT16, "+7", true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double real = 9;
        std::int16_t integer = 9;
        DialogControl f = c.type == FieldType::DOUBLE
                              ? doubleField(rectSet(0, 0, 50, 10), 9, &real)
                              : int16Field(rectSet(0, 0, 50, 10), 6, &integer);
        f.editText = c.text;
        EXPECT_EQ(commitField(f), c.ok);
        EXPECT_EQ(c.type == FieldType::DOUBLE ? real : integer, c.value);
        if (!c.ok) {
            EXPECT_EQ(f.editText, "9");
        }
    }
    DialogControl number = doubleField(rectSet(0, 0, 50, 10), 9, nullptr);
    for (unsigned char ch : std::string("0123456789+-.eE"))
        EXPECT_TRUE(fieldAccepts(number, ch));
    for (unsigned char ch : std::string("aZ x,"))
        EXPECT_FALSE(fieldAccepts(number, ch));
}

} // namespace
} // namespace zt

namespace zt {
namespace {

TEST(Dialog, AScrollBarsThumbIsDraggedAndItsListFollows) {
    // The thumb of the file list's bar starts at the top; it is dragged 60 pixels down, past the
    // bottom of its travel, and released there.
    test::ScriptedToolkit t("press " + at(579, 55) + "\nmove " + at(579, 85) + "\nmove " +
                            at(579, 115) + "\nrelease " + at(579, 115) + "\nkey esc\n");
    Values v;
    std::vector<std::string> actions;
    auto list = controls(v, actions);
    int movesWhileDragging = 0;
    int calls = 0;
    Dialog* dialog = nullptr;
    list[FILES_BAR].action = [&](Dialog& d, int) {
        ++calls;
        movesWhileDragging += d.draggingThumb() ? 1 : 0;
        return HOOK_NOT_USED;
    };
    Dialog d(t.widgets(), "Drag", 600, 310, std::move(list));
    dialog = &d;
    EXPECT_EQ(dialog->run(), CANCEL);
    EXPECT_EQ(d.scrollValue(FILES_BAR), 100);
    EXPECT_EQ(d.thumbOffset(FILES_BAR), d.troughLength(FILES_BAR));
    EXPECT_EQ(d.control(FILES).top, 4); // 8 files, 4 rows shown
    EXPECT_GE(movesWhileDragging, 1);
    EXPECT_EQ(calls, movesWhileDragging + 1); // and once more when the thumb is let go
}

TEST(Dialog, ADoubleClickOnATextListChoosesTheDefaultButton) {
    test::ScriptedToolkit t("click " + at(480, 70) + "\nclick " + at(480, 70) + "\n");
    Values v;
    std::vector<std::string> actions;
    Dialog d(t.widgets(), "Twice", 600, 310, controls(v, actions));
    EXPECT_EQ(d.run(), OKAY);
    EXPECT_EQ(d.choiceIndex(FILES), 1);
}

} // namespace
} // namespace zt
