// The Options menu's receiver kinds in the real program, run headless with scripts: the kind
// chosen is what Save writes to ZT.INI with the other settings.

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

} // namespace
} // namespace zt
