// The Serial Interface dialog on the real toolkit, headless, driven by scripted keys: what its
// four choices show for a port record, and what Okay and Cancel leave in the record.

#include "dialogs/serial_dialog.h"
#include "tests/support/scripted_toolkit.h"

#include <gtest/gtest.h>

#include <array>

namespace zt {
namespace {

using test::ScriptedToolkit;

using Shown = std::array<std::string, 4>;

struct DialogRun {
    Shown shown;
    PortSettings after;
    std::string trace;
};

// Opens the dialog once on `before` with `keys` as the user's input; the idle hook, which the
// dialog's wait loop calls while it is open, reads what the choices show before any key.
DialogRun runDialog(const PortSettings& before, const std::string& keys) {
    ScriptedToolkit t(keys);
    t.windows().buildMainScreen("test");
    ConfigSettings config;
    config.setPortSettings(before);
    SerialDialog dialog(t.widgets(), config);
    DialogRun run;
    bool read = false;
    t.toolkit().setIdleHook([&](int, int) {
        if (read)
            return;
        read = true;
        for (int i = 0; i < 4; ++i)
            run.shown[i] = dialog.shownChoice(SERIAL_BAUD + i);
    });
    EXPECT_EQ(dialog.serialCommand(), 1);
    EXPECT_TRUE(t.widgets().dialogOption(DialogOption::ENTER_NEXT_FIELD))
        << "the input option the dialog switched off is on again";
    run.after = config.getPortSettings();
    run.trace = t.trace();
    return run;
}

PortSettings port(std::int32_t baud, std::int16_t stopBits, char parity, std::int16_t index) {
    PortSettings p;
    p.baud = baud;
    p.stopBits = stopBits;
    p.parity = parity;
    p.portIndex = index;
    return p;
}

TEST(SerialDialog, ShowsTheRecordAndOkayWithoutChangesStoresTheListsValues) {
    struct Case {
        PortSettings before;
        Shown shown;
        std::int32_t baud;
        std::int16_t stopBits;
        char parity;
        std::int16_t portIndex;
    };
    const Case cases[] = {
        // The defaults come back unchanged.
        {PortSettings{}, {" 9600", "1", "NONE", "COM1"}, 9600, 1, 'N', 0},
        // The configuration reader keeps the parity letter in lower case.
        {port(4800, 2, 'e', 1), {" 4800", "2", "EVEN", "COM2"}, 4800, 2, 'E', 1},
        {port(76800, 1, 'o', 3), {"76800", "1", "ODD ", "COM4"}, 76800, 1, 'O', 3},
        {port(600, 1, 'n', 2), {"  600", "1", "NONE", "COM3"}, 600, 1, 'N', 2},
        // Out of range: the stop bits and the port clamped, an unknown letter none; a rate
        // the list lacks shows and stays.
        {port(300, 0, 'x', 7), {"  300", "1", "NONE", "COM4"}, 300, 1, 'N', 3},
        {port(9601, 3, 'E', -1), {" 9601", "2", "EVEN", "COM1"}, 9601, 2, 'E', 0},
        {port(-9600, -5, 'O', 4), {"-9600", "1", "ODD ", "COM4"}, -9600, 1, 'O', 3},
        {port(115200, 1, 'n', 0), {"115200", "1", "NONE", "COM1"}, 115200, 1, 'N', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.baud);
        const DialogRun run = runDialog(c.before, "key Enter\n");
        EXPECT_EQ(run.shown, c.shown);
        PortSettings want = c.before;
        want.baud = c.baud;
        want.stopBits = c.stopBits;
        want.parity = c.parity;
        want.portIndex = c.portIndex;
        EXPECT_EQ(run.after, want);
        EXPECT_EQ(run.trace, "dialog \"Serial Interface\" -> 4\n");
    }
}

// A configured rate the list lacks stands among the others in its place, fastest first, so the
// arrows step from it to its neighbours.
TEST(SerialDialog, AConfiguredRateTheListLacksJoinsItInItsPlace) {
    const struct {
        std::int32_t baud;
        std::vector<std::string> rates;
    } cases[] = {
        {9600, {"76800", "38400", "19200", " 9600", " 4800", " 2400", " 1200", "  600"}},
        {115200,
         {"115200", "76800", "38400", "19200", " 9600", " 4800", " 2400", " 1200", "  600"}},
        {57600, {"76800", "57600", "38400", "19200", " 9600", " 4800", " 2400", " 1200", "  600"}},
        {300, {"76800", "38400", "19200", " 9600", " 4800", " 2400", " 1200", "  600", "  300"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        EXPECT_EQ(baudChoicesFor(port(c.baud, 1, 'n', 0)), c.rates);
    }
    // One step towards the fast end from 57600, and the next opening shows the fixed list.
    ScriptedToolkit t("key Left\nkey Enter\nkey Esc\n");
    t.windows().buildMainScreen("test");
    ConfigSettings config;
    config.setPortSettings(port(57600, 1, 'n', 0));
    SerialDialog dialog(t.widgets(), config);
    dialog.serialCommand();
    EXPECT_EQ(config.getPortSettings().baud, 76800);
    dialog.serialCommand();
    EXPECT_EQ(dialog.shownChoice(SERIAL_BAUD), "76800");
}

TEST(SerialDialog, CancelLeavesEvenOutOfRangeValuesAsTheyWere) {
    PortSettings before = port(300, 0, 'e', 7);
    before.portName = "COM3";
    before.dataBits = 7;
    // Steps on every choice first: none of it may reach the record.
    const DialogRun run = runDialog(before, "key Right\nkey Tab\nkey Right\nkey Tab\nkey Right\n"
                                            "key Tab\nkey Left\nkey Esc\n");
    EXPECT_EQ(run.after, before);
    EXPECT_EQ(run.trace, "dialog \"Serial Interface\" -> 5\n");
}

TEST(SerialDialog, ChoosingAnotherPortChangesItsIndexOnly) {
    PortSettings before;
    before.portName = "COM1";
    before.portEnabled = true;
    before.logPath = "TRACK.LOG";
    // Alt+P goes to the Port choice, Right steps to COM2.
    const DialogRun run = runDialog(before, "key alt+p\nkey Right\nkey Enter\n");
    PortSettings want = before;
    want.portIndex = 1;
    EXPECT_EQ(run.after, want) << "the port's name and its enabled flag stay";
}

TEST(SerialDialog, TheArrowsStepThroughTheLists) {
    // The baud rate from 9600 two entries towards the fast end, the stop bits up, the parity
    // two steps on, with the hot keys (Alt+S, Alt+R) and the arrow keys.
    const DialogRun run = runDialog(PortSettings{}, "key Left\nkey Left\nkey alt+s\nkey Right\n"
                                                    "key alt+r\nkey Right\nkey Right\nkey Enter\n");
    EXPECT_EQ(run.after.baud, 38400);
    EXPECT_EQ(run.after.stopBits, 2);
    EXPECT_EQ(run.after.parity, 'E');
    EXPECT_EQ(run.after.portIndex, 0);
}

TEST(SerialDialog, TheListsAreAttachedOnceAndEachOpeningShowsTheRecordAnew) {
    ScriptedToolkit t("key Right\nkey Enter\nkey Esc\n");
    t.windows().buildMainScreen("test");
    ConfigSettings config;
    SerialDialog dialog(t.widgets(), config);
    dialog.serialCommand();
    EXPECT_EQ(config.getPortSettings().baud, 4800);
    PortSettings p = config.getPortSettings();
    p.baud = 19200;
    config.setPortSettings(p);
    dialog.serialCommand();
    EXPECT_EQ(dialog.shownChoice(SERIAL_BAUD), "19200");
    EXPECT_EQ(config.getPortSettings(), p);
}

} // namespace
} // namespace zt
