// ZT.INI's Receiver line and the ZT_RECEIVER variable that overrides it.

#include "app/ini_file.h"
#include "app/receiver_spec.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt {
namespace {

// Each accepted text is parsed, checked field by field, written back and parsed again, so a change
// to the parser or the writer alone shows up here. The second table holds texts the parser must
// turn down with an empty result.
TEST(ReceiverSpec, ReadsEveryFormAndWritesItBack) {
    struct Case {
        const char* text;
        ReceiverKind kind;
        const char* host;
        std::uint16_t port;
        const char* written; // what Save writes for it
    };
    const Case cases[] = {
        {"NATIVE", ReceiverKind::native, "localhost", 2947, "NATIVE"},
        {"native", ReceiverKind::native, "localhost", 2947, "NATIVE"},
        {"NMEA", ReceiverKind::nmea, "localhost", 2947, "NMEA"},
        {"Nmea", ReceiverKind::nmea, "localhost", 2947, "NMEA"},
        {"GPSD", ReceiverKind::gpsd, "localhost", 2947, "GPSD"},
        {"gpsd,localhost:2947", ReceiverKind::gpsd, "localhost", 2947, "GPSD"},
        {"GPSD,pi.local:3000", ReceiverKind::gpsd, "pi.local", 3000, "GPSD,pi.local:3000"},
        {"GPSD,192.168.1.7:2947", ReceiverKind::gpsd, "192.168.1.7", 2947, "GPSD,192.168.1.7:2947"},
        {"GPSD,[::1]:2947", ReceiverKind::gpsd, "::1", 2947, "GPSD,[::1]:2947"},
    };
    for (const Case& c : cases) {
        const auto choice = parseReceiverChoice(c.text);
        // ASSERT, not EXPECT, because the lines below dereference the optional.
        ASSERT_TRUE(choice) << c.text;
        EXPECT_EQ(choice->kind, c.kind) << c.text;
        EXPECT_EQ(choice->host, c.host) << c.text;
        EXPECT_EQ(choice->port, c.port) << c.text;
        EXPECT_EQ(receiverChoiceText(*choice), c.written) << c.text;
        EXPECT_EQ(parseReceiverChoice(receiverChoiceText(*choice)), choice) << c.text;
    }
    // NMEA takes no argument, a server needs both host and port, and the port must be a whole
    // number from 1 to 65535. A bare "::1:2947" fails too, since an IPv6 host has to stand in
    // brackets.
    for (const char* bad :
         {"", "FOO", "NMEA,4800", "GPSD,", "GPSD,host", "GPSD,host:", "GPSD,:2947", "GPSD,host:0",
          "GPSD,host:65536", "GPSD,host:29x7", "GPSD,::1:2947", "GPSD,[::1]", "GPSDX"})
        EXPECT_FALSE(parseReceiverChoice(bad)) << bad;
}

// The link takes ZT_RECEIVER's choice over the line; Save writes the line's.
TEST(IniFile, TheOverrideIsTheLinksButNeverSaved) {
    test::TempFolder tmp;
    ConfigSettings settings;
    PlotSettingsOwner plot;
    IniFile ini(
        settings, plot, [](const std::string&) {}, tmp.path().string());
    tmp.write("ZT.INI", "Receiver=NMEA\n");
    ini.readIniFile();
    EXPECT_EQ(settings.linkReceiver().kind, ReceiverKind::nmea);
    // Set after the file is read, so the settings hold both choices at once: NMEA from the line
    // and gpsd from the override.
    settings.setReceiverOverride(parseReceiverChoice("GPSD,gps.lan:2948"));
    EXPECT_EQ(settings.linkReceiver(), (ReceiverChoice{ReceiverKind::gpsd, "gps.lan", 2948}));
    ASSERT_TRUE(ini.writeIniFile());
    // The leading newline means the match must start a line and not be the file's first.
    EXPECT_NE(tmp.read("ZT.INI").find("\nReceiver=NMEA\n"), std::string::npos);
}

// Today's files have no Receiver line, and Save writes none for the native receiver: such a
// file comes back byte for byte. Another receiver's line is written after CommPort.
TEST(IniFile, TheReceiverLineIsWrittenOnlyForAnotherReceiver) {
    const std::string today = "CommPort=COM2,4800,E,7,2\n"
                              "TrueLat=S  33 30 00.00\n"
                              "TrueLon=E 151 12 00.00\n"
                              "TrueAlt=58.25\n"
                              "NavInt=-1\n"
                              "MaxStore=500\n"
                              "UtcOffset=10\n"
                              "LatFindWidth=1000\n"
                              "LonFindWidth=111319\n"
                              "AltFindWidth=300\n"
                              "ReSizeFactor=150\n"
                              "LatCenter=N   0 00 00.00\n"
                              "LonCenter=W   0 30 00.00\n"
                              "AltCenter=12.125\n"
                              "LatWidth=2.00375e+07\n"
                              "LonWidth=111.319\n"
                              "AltWidth=1.23457e+06\n"
                              "PlotRadius=5\n"
                              "PlotRadius=0.25\n"
                              "InitWithPos=YES\n"
                              "AlmFile=ALM.DAT\n"
                              "AutoTrack=40\n";
    struct Case {
        std::string receiverLine; // added after CommPort, or empty
        std::string written;      // the line Save writes there, or empty
    };
    // 129 characters of host make a Receiver line of 148, which must pass through reading and
    // writing uncut.
    const std::string longHost = "gps-receiver-on-the-roof." + std::string(100, 'x') + ".lan";
    const Case cases[] = {
        {"", ""},
        {"Receiver=NATIVE\n", ""},
        {"Receiver=nmea ! a USB receiver\n", "Receiver=NMEA\n"},
        {"Receiver=GPSD,gps.lan:2948\n", "Receiver=GPSD,gps.lan:2948\n"},
        {"Receiver=GPSD," + longHost + ":2948\n", "Receiver=GPSD," + longHost + ":2948\n"},
    };
    for (const Case& c : cases) {
        test::TempFolder tmp;
        ConfigSettings settings;
        PlotSettingsOwner plot;
        std::vector<std::string> fatal;
        IniFile ini(
            settings, plot, [&](const std::string& m) { fatal.push_back(m); }, tmp.path().string());
        // The first line is 24 characters and its newline, so the Receiver line goes in at offset
        // 25.
        const std::size_t afterCommPort = today.find('\n') + 1;
        std::string text = today;
        // insert changes the string it is called on, hence the copy that leaves today whole for
        // the next case.
        tmp.write("ZT.INI", text.insert(afterCommPort, c.receiverLine));
        ini.readIniFile();
        // fatal[0] is evaluated only when the assertion fails, that is, when there is an element
        // to show.
        ASSERT_TRUE(fatal.empty()) << fatal[0];
        ASSERT_TRUE(ini.writeIniFile());
        std::string expected = today;
        // Where written is empty, this is today's text unchanged, so an explicit NATIVE line must
        // be gone after Save.
        EXPECT_EQ(tmp.read("ZT.INI"), expected.insert(afterCommPort, c.written)) << c.receiverLine;
    }
}

} // namespace
} // namespace zt
