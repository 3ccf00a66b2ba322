// ZT.INI as the real program reads it at start-up: a rejected line ends the run at once with
// its message on the text screen and exit status 1, before anything is drawn; a good file
// lets the program run and end as usual.

#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::ZtProcess;

TEST(IniProgram, ARejectedLineEndsTheProgramWithItsMessageAndStatus1) {
    struct Case {
        const char* file;    // the file's name, in the letter case the user gave it
        const char* text;    // its contents
        const char* message; // what the text screen shows
    } cases[] = {
        {"ZT.INI", "NavInt=5\nLatWidth=0\nMaxStore=20\n",
         "Invalid lat width in line:\nLatWidth=0\n"},
        {"zt.ini", "navint =5\n", "Found unknown token in ZT.INI: navint "},
        {"ZT.INI", "CommPort=COM5,9600\n", "Invalid Port specification data."},
        {"ZT.INI", "Receiver=FOO\n", "Invalid receiver in line:\nReceiver=FOO\n"},
        {"ZT.INI", "NavInt=3\r\n\r\nMaxStore=20\r\n", "Could not find token '=' in line:\n\n"},
    };
    for (const auto& c : cases) {
        ZtProcess zt;
        zt.folder().write(c.file, c.text);
        EXPECT_EQ(zt.run("wait 100\nmenu File/Quit\n"), 1) << c.text;
        EXPECT_EQ(zt.output(), std::string(c.message) + "\n") << c.text;
        // The message and status are all: no menu was run, no orderly end took place.
        std::string quoted;
        for (const char* p = c.message; *p; ++p)
            quoted += *p == '\n' ? std::string("\\n") : std::string(1, *p);
        EXPECT_EQ(zt.trace(), "exit 1 \"" + quoted + "\"\n") << c.text;
    }
}

TEST(IniProgram, ABadReceiverVariableEndsTheProgramLikeABadLine) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", "Receiver=NMEA\n");
    EXPECT_EQ(zt.run("wait 100\nmenu File/Quit\n", "", "ZT_RECEIVER=FOO"), 1);
    EXPECT_EQ(zt.output(), "Invalid receiver in ZT_RECEIVER:\nFOO\n");

    ZtProcess good;
    EXPECT_EQ(good.run("wait 100\nmenu File/Quit\n", "", "ZT_RECEIVER=gpsd,host:1"), 0);
}

TEST(IniProgram, AGoodFileLetsTheProgramRunAndEndAsUsual) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", "CommPort=NO,4800,N,8,1\nNavInt=5 ! every fifth\n"
                                "TrueLat=N 37 15 30.25\nTrueLon=W 122 30 00.00\n"
                                "LatCenter=N 37 15 30.25 ! the truth\nLatWidth=2000\n"
                                "PlotRadius=100\nPlotRadius=500\nMaxStore=5000\n");
    EXPECT_EQ(zt.run("wait 100\nmenu File/Quit\n"), 0) << zt.output();
    EXPECT_EQ(zt.trace(), "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    EXPECT_EQ(zt.output(), "\n \n");
}

} // namespace
} // namespace zt
