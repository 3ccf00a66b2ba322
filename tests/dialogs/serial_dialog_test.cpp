// The Serial Interface dialog on the real toolkit, headless, driven by scripted keys: what its
// four choices show for a port record, and what Okay and Cancel leave in the record.

#include "dialogs/serial_dialog.h"
#include "platform/serial/serial_devices.h"
#include "tests/support/scripted_toolkit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/while_waiting.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace zt {
namespace {

using test::ScriptedToolkit;

using Shown = std::array<std::string, 4>;

struct DialogRun {
    Shown shown;
    PortSettings after;
    ReceiverChoice receiver;
    std::string portShown; // as the dialog ended
    std::string trace;
};

// Opens the dialog once on `before` with `keys` as the user's input, the devices looked for
// in `devFolder` (by default an empty one, so that no device of this machine is offered); a
// timer, which the dialog's wait loop runs while it is open, reads what the choices show before
// any key.
DialogRun runDialog(const PortSettings& before, const std::string& keys, ConfigSettings config = {},
                    const std::string& devFolder = {}) {
    ScriptedToolkit t(keys);
    t.windows().buildMainScreen("test");
    config.setPortSettings(before);
    const test::TempFolder noDevices;
    SerialDialog dialog(t.widgets(), config,
                        devFolder.empty() ? noDevices.path().string() : devFolder);
    DialogRun run;
    bool read = false;
    test::WhileWaiting timer(t.toolkit(), [&](Point) {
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
    run.receiver = config.linkReceiver();
    run.portShown = dialog.shownChoice(SERIAL_PORT);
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

// The devices present follow COM1 to COM4 in the Port list; the one chosen is the device the
// port opens, a COM name chosen again drops it. A configured path that is not present still
// shows, so that Okay keeps it.
TEST(SerialDialog, ThePortListOffersTheDevicesPresentBesideTheComNames) {
    test::TempFolder dev;
    dev.write("ttyACM0", "");
    dev.write("ttyS0", "");
    std::filesystem::create_directories(dev.path() / "serial/by-id");
    const std::string byId = dev.file("serial/by-id/usb-u-blox_AG_GNSS_receiver-if00");
    std::filesystem::create_symlink("../../ttyACM0", byId);
    const std::string d = dev.path().string();
    EXPECT_EQ(portChoicesFor(PortSettings{}, listSerialDevices(d)),
              (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4", byId, d + "/ttyACM0",
                                        d + "/ttyS0"}));

    struct Case {
        const char* device; // the port's device path before, or empty
        const char* keys;
        const char* shownBefore;
        std::string deviceAfter;
        int indexAfter;
    };
    const Case cases[] = {
        // From COM4 one step on: the by-id name.
        {"", "key alt+p\nkey Right\nkey Right\nkey Right\nkey Right\n", "COM1", byId, 0},
        // Back from COM1 round to the end of the list.
        {"", "key alt+p\nkey Left\nkey Left\n", "COM1", d + "/ttyACM0", 0},
        // Back to a COM name from a device, round from the end.
        {"/dev/ttyUSB3", "key alt+p\nkey Right\n", "/dev/ttyUSB3", "", 0},
        {"/dev/ttyUSB3", "", "/dev/ttyUSB3", "/dev/ttyUSB3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " / " + c.keys);
        PortSettings before;
        before.devicePath = c.device;
        before.portEnabled = true;
        const DialogRun run = runDialog(before, std::string(c.keys) + "key Enter\n", {}, d);
        EXPECT_EQ(run.shown[3], c.shownBefore);
        EXPECT_EQ(run.after.devicePath, c.deviceAfter);
        EXPECT_EQ(run.after.portIndex, c.indexAfter);
        EXPECT_TRUE(run.after.portEnabled);
    }
    EXPECT_EQ(shownPortName(byId.substr(d.size()).insert(0, "/dev")), "usb-u-blox_AG_G..er-if00")
        << "without its folder, and cut to fit";
}

// The receiver on the port is chosen beside it: Okay makes it the kind in force, the one Save
// writes, and Cancel leaves ZT_RECEIVER's choice for the run as it was.
TEST(SerialDialog, TheReceiverOnThePortIsChosenBesideIt) {
    ConfigSettings config;
    const DialogRun nmea = runDialog(PortSettings{}, "key alt+v\nkey Right\nkey Enter\n", config);
    EXPECT_EQ(nmea.receiver.kind, ReceiverKind::nmea);
    EXPECT_EQ(nmea.shown[3], "COM1");

    ConfigSettings overridden;
    overridden.setReceiverOverride(ReceiverChoice{ReceiverKind::nmea});
    const DialogRun native =
        runDialog(PortSettings{}, "key alt+v\nkey Right\nkey Enter\n", overridden);
    EXPECT_EQ(native.receiver.kind, ReceiverKind::native);

    const DialogRun cancelled =
        runDialog(PortSettings{}, "key alt+v\nkey Right\nkey Esc\n", overridden);
    EXPECT_EQ(cancelled.receiver.kind, ReceiverKind::nmea);
}

} // namespace
} // namespace zt
