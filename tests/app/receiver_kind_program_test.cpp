// The Options menu's receiver kinds in the real program, run headless with scripts: the kind
// chosen is what Save writes to ZT.INI with the other settings.

#include "dialogs/gpsd_dialog.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zt {
namespace {

std::string receiverLine(const std::string& ini) {
    const std::size_t at = ini.find("Receiver=");
    return at == std::string::npos ? "" : ini.substr(at, ini.find('\n', at) - at);
}

TEST(ReceiverKindProgram, TheKindChosenInTheMenuIsSavedWithTheOtherSettings) {
    struct Case {
        const char* ini;         // ZT.INI before
        const char* environment; // for the run
        const char* choices;     // the kinds chosen, in order
        const char* saved;       // the Receiver line Save writes (none for the native receiver)
    };
    const Case cases[] = {
        {"CommPort=COM1,4800,N,8,1\n", "", "NMEA", "Receiver=NMEA"},
        {"CommPort=COM1,4800,N,8,1\nReceiver=NMEA\n", "", "Native", ""},
        {"", "", "gpsd", "Receiver=GPSD"},
        // gpsd's server stays through a change of kind and back.
        {"Receiver=GPSD,gps.lan:2948\n", "", "NMEA gpsd", "Receiver=GPSD,gps.lan:2948"},
        // The menu's choice is the one in force, over the environment's for the run.
        {"Receiver=NMEA\n", "ZT_RECEIVER=GPSD", "Native", ""},
        {"", "ZT_RECEIVER=GPSD", "NMEA", "Receiver=NMEA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ini) + c.environment + " / " + c.choices);
        test::ZtProcess zt;
        if (*c.ini)
            zt.folder().write("ZT.INI", c.ini);
        std::string script;
        std::istringstream choices(c.choices);
        for (std::string kind; choices >> kind;)
            script += "menu Options/" + kind + "\n";
        ASSERT_EQ(zt.run(script + "menu Options/Plot...\nkey alt+s\nkey Esc\nmenu File/Quit\n", "",
                         c.environment),
                  0)
            << zt.output();
        EXPECT_EQ(receiverLine(zt.folder().read("ZT.INI")), c.saved);
    }
}

std::string erase(int count) {
    std::string keys = "key End\n";
    for (int i = 0; i < count; ++i)
        keys += "key Backspace\n";
    return keys;
}

// For gpsd, Serial I/F... sets its server: a port that is not one is refused with a message
// and the dialog goes on; Okay keeps the server, which Save writes.
TEST(ReceiverKindProgram, ForGpsdTheSerialDialogSetsTheServer) {
    test::ZtProcess zt;
    zt.folder().write("ZT.INI", "Receiver=GPSD\n");
    const std::string script = "menu Options/Serial I/F...\n" + erase(9) +
                               "text gps.lan\nkey Tab\n" + erase(4) +
                               "text 99999\nkey Enter\nkey Enter\n" + erase(5) +
                               "text 2948\nkey Enter\nmenu Options/Plot...\nkey alt+s\nkey Esc\n"
                               "menu File/Quit\n";
    ASSERT_EQ(zt.run(script), 0) << zt.output();
    EXPECT_NE(zt.trace().find("menu \"Options\" \"Serial I/F...\"\ndialog \"gpsd Server\" -> 2\n"
                              "box \"ERROR\" \"Not a gpsd server: gps.lan port 99999\\nThe port "
                              "is a number from 1 to 65535.\"\ndialog \"gpsd Server\" -> 2\n"),
              std::string::npos)
        << zt.trace();
    EXPECT_EQ(receiverLine(zt.folder().read("ZT.INI")), "Receiver=GPSD,gps.lan:2948");
}

TEST(ReceiverKindProgram, AGpsdServerIsAHostAndATcpPort) {
    struct Case {
        const char* host;
        const char* port;
        bool accepted;
    };
    const Case cases[] = {
        {"gps.lan", "2948", true},  {"::1", "2947", true},       {"10.0.0.7", "1", true},
        {"gps.lan", "65535", true}, {"", "2947", false},         {"gps lan", "2947", false},
        {"gps!lan", "2947", false}, {"[::1]", "2947", false},    {"a,b", "2947", false},
        {"gps.lan", "0", false},    {"gps.lan", "65536", false}, {"gps.lan", "29x", false},
        {"gps.lan", "", false},     {"gps.lan", "-1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gpsdServerFrom(c.host, c.port).has_value(), c.accepted)
            << c.host << " " << c.port;
    EXPECT_EQ(gpsdServerFrom("::1", "2950"), (ReceiverChoice{ReceiverKind::gpsd, "::1", 2950}));
}

} // namespace
} // namespace zt
