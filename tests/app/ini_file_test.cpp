/*
 * Drives the reader and writer of ZT.INI on real files in temporary folders and checks the
 * settings records they fill. Text goes in through a fixture, the reader applies it line by line,
 * and a test then looks at the records, at the messages handed to the fatal callback, or at the
 * file a save leaves behind. Plain reading reports a rejected line through that callback and keeps
 * what earlier lines set, while a revert returns the message and rolls everything back. Records
 * outlive a read, so a second read on one fixture starts from what the first one left. Round trips
 * use a second fixture with its own folder, so that values can only come back through the file.
 */
#include "app/ini_file.h"

#include "app/port_spec.h"
#include "common/geodesy.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <sys/resource.h>

namespace zt {
namespace {

using test::TempFolder;

// Limits the size of any file the process writes for the life of the guard, as a full disk
// would; the signal such a write raises is ignored, so the write fails with EFBIG instead.
class FileSizeLimit {
  public:
    // Saves the limit and the signal handler before changing either. SIGXFSZ is ignored before the
    // limit drops, because its default action ends the process. Only the soft limit is lowered: an
    // unprivileged process may raise that again up to the hard limit, which is what lets the
    // destructor undo it.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the old limit comes back while SIGXFSZ is still ignored,
    // so no write in between can end the test process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    // The limit belongs to the whole process. A copy would restore it when the copy died, while
    // the original guard was still meant to hold.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

// A fresh set of settings records with a ZT.INI reader on a folder of its own. The fatal end
// only keeps its message, so a test sees what the program would have said.
struct IniFixture {
    // The order of the members matters: ini is built from settings, plot and tmp and its callback
    // fills fatal, so these come first and are destroyed after it. The callback captures this, so
    // a fixture has to stay where it was built.
    TempFolder tmp;
    ConfigSettings settings;
    PlotSettingsOwner plot;
    std::vector<std::string> fatal;
    IniFile ini{settings, plot, [this](const std::string& m) { fatal.push_back(m); },
                tmp.path().string()};

    // Replaces ZT.INI in the fixture's folder and reads it into the same records. Nothing is reset
    // to the start values in between except what the reader itself clears, which the tests with
    // two reads depend on.
    void read(const std::string& text) {
        tmp.write("ZT.INI", text);
        ini.readIniFile();
    }
    PlotSettings plotSettings() const { return plot.getPlotSettings(); }
    // Returns a reference to the live record, unlike plotSettings() and port(), which return
    // values. A test that wants to compare with an earlier state has to copy the result before the
    // next read.
    const InitSettings& init() const { return settings.initSettings(); }
    PortSettings port() const { return settings.getPortSettings(); }
};

// Lists texts the reader refuses with the exact message for each. Some rows sit on an edge: the
// tenth PlotRadius is one more than the nine slots, the long MaxStore line has 14 + 4083 = 4097
// characters, one over the limit, and -2e154 squared is 4e308, beyond the largest double. In the
// AlmFile row with two carriage returns one goes with the line end, and the other is left as the
// value and shown escaped.
TEST(IniFile, RejectedLinesEndTheProgramWithTheirMessage) {
    const std::string longName(64, 'a');
    struct Case {
        // A std::string and not a C string, because one row holds a zero byte. Its constructor is
        // given the length 11, counting the zero and the newline, or the text would end after
        // NavInt.
        std::string text;
        std::string message;
    } cases[] = {
        {"\n", "Could not find token '=' in line:\n\n"},
        {"NavInt=5\n\nMaxStore=20\n", "Could not find token '=' in line:\n\n"},
        {"===\n", "Could not find token '=' in line:\n===\n"},
        {"NavInt =5\n", "Found unknown token in ZT.INI: NavInt "},
        {" NavInt=5\n", "Found unknown token in ZT.INI:  NavInt"},
        {"Colour=red\n", "Found unknown token in ZT.INI: Colour"},
        {"NavInt 5\n", "Found unknown token in ZT.INI: NavInt 5"},
        {"NavInt=\n", "Missing NavInt parameter in line:\nNavInt=\n"},
        {"navint\n", "Missing NavInt parameter in line:\nnavint\n"},
        {"MaxStore=  !! \n", "Missing MaxStore parameter in line:\nMaxStore=  !! \n"},
        {"TrueLat=!\n", "Missing TrueLat parameter in line:\nTrueLat=!\n"},
        // Blanks and '!' before a value are skipped, so a comment there becomes the value.
        {"MaxStore= ! none\n", "Invalid max # report stores in line:\nMaxStore= ! none\n"},
        {"NavInt=abc\n", "Invalid NAV msg interval in line:\nNavInt=abc\n"},
        {"NavInt=99999999999\n", "Invalid NAV msg interval in line:\nNavInt=99999999999\n"},
        {"CommPort=COM5\n", "Invalid Port specification data."},
        {"CommPort=COM1,fast\n", "Invalid Port specification data."},
        {"CommPort=COM1,9600,X\n", "Invalid Port specification data."},
        {"CommPort=COM1,9600,N,eight\n", "Invalid Port specification data."},
        {"CommPort=COM1,9600,N,8,one\n", "Invalid Port specification data."},
        {"TrueLat=N37 75 0\n", "Invalid lat in line:\nTrueLat=N37 75 0\n"},
        {"TrueLon=W400 0 0\n", "Invalid lon in line:\nTrueLon=W400 0 0\n"},
        // Without its hemisphere letter the first digit would be taken for one.
        {"TrueLat=51 28 40.44\n", "Invalid lat in line:\nTrueLat=51 28 40.44\n"},
        {"TrueLat=E51 28 40.44\n", "Invalid lat in line:\nTrueLat=E51 28 40.44\n"},
        {"TrueLat=S 91 00 00\n", "Invalid lat in line:\nTrueLat=S 91 00 00\n"},
        {"LatCenter=N 95 0 0\n",
         "Invalid lat center <nDD MM SS.SS> in line:\nLatCenter=N 95 0 0\n"},
        {"LonCenter=0 05 00\n", "Invalid lon center <nDDD MM SS.SS> in line:\nLonCenter=0 05 00\n"},
        {"TrueAlt=high\n", "Invalid alt in line:\nTrueAlt=high\n"},
        {"AlmFile=" + longName + "\n",
         "Invalid almanac file name in line:\nAlmFile=" + longName + "\n"},
        {"UtcOffset=+-1\n", "Invalid UTC Offset in line:\nUtcOffset=+-1\n"},
        {"LatFindWidth=0\n", "Invalid lat find width in line:\nLatFindWidth=0\n"},
        {"LonFindWidth=-5\n", "Invalid lon find width in line:\nLonFindWidth=-5\n"},
        {"ReSizeFactor=99\n", "Invalid resize factor in line:\nReSizeFactor=99\n"},
        {"ReSizeFactor=big\n", "Invalid resize factor in line:\nReSizeFactor=big\n"},
        {"LatCenter=N 37 61 0\n",
         "Invalid lat center <nDD MM SS.SS> in line:\nLatCenter=N 37 61 0\n"},
        {"LonCenter=E 360\n", "Invalid lon center <nDDD MM SS.SS> in line:\nLonCenter=E 360\n"},
        {"LatWidth=0\n", "Invalid lat width in line:\nLatWidth=0\n"},
        {"LonWidth=wide\n", "Invalid lon width in line:\nLonWidth=wide\n"},
        {"PlotRadius=-1\n", "Invalid plot radius in line:\nPlotRadius=-1\n"},
        {"AltFindWidth=0\n", "Invalid alt find width in line:\nAltFindWidth=0\n"},
        {"AltCenter=sea\n", "Invalid alt center in line:\nAltCenter=sea\n"},
        {"AltWidth=-200\n", "Invalid alt width in line:\nAltWidth=-200\n"},
        {"MaxStore=many\n", "Invalid max # report stores in line:\nMaxStore=many\n"},
        {"TrueX=x\n", "Invalid position in line:\nTrueX=x\n"},
        {"TrueY=nan\n", "Invalid position in line:\nTrueY=nan\n"},
        {"TrueZ=inf\n", "Invalid position in line:\nTrueZ=inf\n"},
        // Finite, but beyond what the conversion to latitude, longitude and height can square.
        {"TrueX=1e160\n", "Invalid position in line:\nTrueX=1e160\n"},
        {"TrueX=1e3\nTrueZ=0\nTrueY=-2e154\n", "Invalid position in line:\nTrueY=-2e154\n"},
        {"AlmFile=a\x01.alm\n", "Invalid almanac file name in line:\nAlmFile=a\\x01.alm\n"},
        {"AlmFile=\r\r\n", "Invalid almanac file name in line:\nAlmFile=\\x0D\n"},
        // What the file holds reaches the terminal with its control characters escaped.
        {"TrueAlt=\x1b]0;owned\x07\n", "Invalid alt in line:\nTrueAlt=\\x1B]0;owned\\x07\n"},
        {"\x1b[2J=1\n", "Found unknown token in ZT.INI: \\x1B[2J"},
        {std::string("NavInt\0x=5\n", 11), "Found unknown token in ZT.INI: NavInt\\x00x"},
        {"AutoTrack=some\n", "Invalid AutoTrack in line:\nAutoTrack=some\n"},
        {"AutoTrack=40000\n", "Invalid AutoTrack in line:\nAutoTrack=40000\n"},
        {"Receiver=FOO\n", "Invalid receiver in line:\nReceiver=FOO\n"},
        // Longer than INI_LINE_MAX characters: refused by its number, too long to show.
        {"NavInt=5\nMaxStore=20 ! " + std::string(4083, '-') + "\nNavInt=6\n",
         "Line 2 of ZT.INI too long (at most 4096 characters)."},
        {"PlotRadius=1\nPlotRadius=2\nPlotRadius=3\nPlotRadius=4\nPlotRadius=5\nPlotRadius=6\n"
         "PlotRadius=7\nPlotRadius=8\nPlotRadius=9\nPlotRadius=10\n",
         "Invalid plot radius in line:\nPlotRadius=10\n"},
    };
    for (const auto& c : cases) {
        IniFixture f;
        f.read(c.text);
        // Comparing the whole list also demands that there is exactly one message: a reader that
        // went on after the rejected line and complained again would fail here.
        EXPECT_EQ(f.fatal, std::vector<std::string>{c.message}) << c.text;
    }
}

// Revert reads the file again while the program runs: a rejected line is answered, not fatal,
// and every setting goes back to what was in force, those of the lines read before it and those
// every read resets included.
TEST(IniFile, ARevertThatRejectsALineKeepsTheSettingsInForce) {
    // Brings settings into force with a good read, then reverts to a file whose fourth line is
    // bad. The three good lines before it carry other values, so a revert that applied them and
    // did not roll back would show in the port, the width or the altitude.
    IniFixture f;
    f.read("CommPort=COM2,4800\nLatWidth=5000\nTrueAlt=12\nInitWithPos=YES\nAlmFile=alm.dat\n");
    ASSERT_TRUE(f.fatal.empty());
    // These are copies, taken before the revert, so the comparisons below are with the old state
    // and not with the live records.
    const PortSettings port = f.port();
    const PlotSettings plot = f.plotSettings();
    const InitSettings init = f.init();
    f.tmp.write("ZT.INI", "CommPort=COM3,9600\nLatWidth=100\nTrueAlt=99\nMaxStore=many\n");
    EXPECT_EQ(f.ini.revertIniFile(),
              std::optional<std::string>("Invalid max # report stores in line:\nMaxStore=many\n"));
    // The revert hands its message back as the return value; the fatal callback must not be called
    // as well.
    EXPECT_TRUE(f.fatal.empty()) << "the program goes on";
    EXPECT_EQ(f.port(), port);
    EXPECT_EQ(f.plotSettings().LatWidth, plot.LatWidth);
    EXPECT_EQ(f.init(), init);
    // The rejected file has no AlmFile line, and a read starts by clearing the name. The name is
    // therefore still here only if the rollback covers that reset too.
    EXPECT_EQ(f.settings.almanacFileName(), "alm.dat");

    f.tmp.write("ZT.INI", "TrueAlt=99\n");
    // An empty optional means the file was accepted. The value 99 was also in the refused file
    // above and did not stick then; now it does.
    EXPECT_EQ(f.ini.revertIniFile(), std::nullopt);
    EXPECT_EQ(f.init().trueAlt, 99.0);
    EXPECT_EQ(f.settings.almanacFileName(), "") << "a good read resets as every read does";
}

// An editor that marks its UTF-8 puts a byte-order mark before the first key; only there is it
// no part of the text.
TEST(IniFile, AByteOrderMarkAtTheStartIsSkipped) {
    IniFixture f;
    // The literal is split after the mark because a hex escape takes in as many hex digits as
    // follow it, and the C of CommPort is one. Joined, the last escape would run on into the key.
    f.read("\xEF\xBB\xBF"
           "CommPort=COM2,4800\nNavInt=5\n");
    // The streamed part is evaluated only when the check fails, and then the list has at least one
    // entry, so front() is never called on an empty list. The same holds for the fatal[0] messages
    // further down.
    EXPECT_TRUE(f.fatal.empty()) << f.fatal.front();
    // Port indexes count from zero: COM2 is 1.
    EXPECT_EQ(f.port().portIndex, 1);
    EXPECT_EQ(f.port().baud, 4800);
    EXPECT_EQ(f.settings.getNavInterval(), 5U);

    IniFixture later;
    later.read("NavInt=5\n\xEF\xBB\xBF"
               "CommPort=COM2\n");
    EXPECT_EQ(later.fatal,
              std::vector<std::string>{"Found unknown token in ZT.INI: \\xEF\\xBB\\xBFCommPort"})
        << "the mark is part of the key, and shown escaped as every byte beyond ASCII";
}

// A plain read applies lines as it goes and does not roll back, in contrast to revertIniFile().
// The trace: NavInt becomes 5, MaxStore 20, LatWidth=0 is refused, and neither MaxStore=30 nor
// AutoTrack=5 is reached, so 20 and the starting 0 remain.
TEST(IniFile, ReadingStopsAtTheRejectedLine) {
    IniFixture f;
    f.read("NavInt=5\nMaxStore=20\nLatWidth=0\nMaxStore=30\nAutoTrack=5\n");
    ASSERT_EQ(f.fatal.size(), 1u);
    EXPECT_EQ(f.settings.getNavInterval(), 5u);  // applied before the error
    EXPECT_EQ(f.plotSettings().MaxStore, 20);    // ditto
    EXPECT_EQ(f.plotSettings().LatWidth, 180.0); // the line in error changes nothing
    EXPECT_EQ(f.plotSettings().AutoTrack, 0);    // nothing after it is read
}

// One accepted configuration text and what it must leave in the records.
struct Accepted {
    const char* text;
    // The check gets the fixture as const, so it can look at the records but not change them. The
    // rows pass lambdas with an auto& parameter, which take the const type by deduction.
    std::function<void(const IniFixture&)> check;
};

// Shows how typed values become stored ones. Horizontal widths are typed in metres and kept in
// degrees, so 20037508.34 m, half the equator, gives 180. ReSizeFactor is a percentage, 150
// becoming 1.5. MaxStore is clamped to 10 up to 1000000, even for 99999999999, whereas NavInt
// refuses a number that large and turns zero or less into NAV_INTERVAL_NEVER. A longitude past 180
// wraps, 190 east becoming -170, and InitWithTime=YES sets two flags.
TEST(IniFile, AcceptedValuesAreStoredInInternalUnits) {
    const Accepted cases[] = {
        {"navint=5\n", [](auto& f) { EXPECT_EQ(f.settings.getNavInterval(), 5u); }},
        {"NavInt= 5 ! every fifth\n", [](auto& f) { EXPECT_EQ(f.settings.getNavInterval(), 5u); }},
        {"NAVINT=7!\n", [](auto& f) { EXPECT_EQ(f.settings.getNavInterval(), 7u); }},
        {"NavInt=0\n", [](auto& f) { EXPECT_EQ(f.settings.getNavInterval(), NAV_INTERVAL_NEVER); }},
        {"NavInt=-1\n",
         [](auto& f) { EXPECT_EQ(f.settings.getNavInterval(), NAV_INTERVAL_NEVER); }},
        {"NavInt=4294967294\n",
         [](auto& f) { EXPECT_EQ(f.settings.getNavInterval(), 0xFFFFFFFEu); }},
        {"=NavInt=3\n", [](auto& f) { EXPECT_EQ(f.settings.getNavInterval(), 3u); }},
        {"NavInt=2\nNavInt=9\n", [](auto& f) { EXPECT_EQ(f.settings.getNavInterval(), 9u); }},
        {"MaxStore=5\n", [](auto& f) { EXPECT_EQ(f.plotSettings().MaxStore, 10); }},
        {"MaxStore=5000\n", [](auto& f) { EXPECT_EQ(f.plotSettings().MaxStore, 5000); }},
        {"MaxStore=1000000\n", [](auto& f) { EXPECT_EQ(f.plotSettings().MaxStore, 1000000); }},
        {"MaxStore=1000001\n", [](auto& f) { EXPECT_EQ(f.plotSettings().MaxStore, 1000000); }},
        {"RingsOnTruth=yes\n", [](auto& f) { EXPECT_TRUE(f.plotSettings().ringsOnTruth); }},
        {"RingsOnTruth=YES\nRingsOnTruth=NO\n",
         [](auto& f) { EXPECT_FALSE(f.plotSettings().ringsOnTruth); }},
        {"MaxStore=-3\n", [](auto& f) { EXPECT_EQ(f.plotSettings().MaxStore, 10); }},
        {"MaxStore=99999999999\n", [](auto& f) { EXPECT_EQ(f.plotSettings().MaxStore, 1000000); }},
        {"MaxStore=1000\n", [](auto& f) { EXPECT_EQ(f.plotSettings().MaxStore, 1000); }},
        {"ReSizeFactor=150\n", [](auto& f) { EXPECT_EQ(f.plotSettings().ReSizeFactor, 1.5); }},
        {"ReSizeFactor=100\n", [](auto& f) { EXPECT_EQ(f.plotSettings().ReSizeFactor, 1.0); }},
        {"LatWidth=1000\n",
         [](auto& f) { EXPECT_EQ(f.plotSettings().LatWidth, 1000 * 8.983152841195194e-06); }},
        {"LonWidth=20037508.342789285\n",
         [](auto& f) { EXPECT_NEAR(f.plotSettings().LonWidth, 180.0, 1e-12); }},
        {"LatFindWidth=500\nLonFindWidth=2e3\n",
         [](auto& f) {
             // The expected value is written as the same product of metres and degrees per metre,
             // which is why exact equality can be asked for here. The longitude width uses the
             // same factor as the latitude width, with no correction for latitude.
             EXPECT_EQ(f.plotSettings().LatFindWidth, 500 * 8.983152841195194e-06);
             EXPECT_EQ(f.plotSettings().LonFindWidth, 2000 * 8.983152841195194e-06);
         }},
        {"AltCenter=-12.5\nAltWidth=50\nAltFindWidth=75\n",
         [](auto& f) {
             // Altitude values are stored as typed; the factor from metres to degrees applies to
             // the horizontal widths only.
             EXPECT_EQ(f.plotSettings().AltCenter, -12.5);
             EXPECT_EQ(f.plotSettings().AltWidth, 50.0);
             EXPECT_EQ(f.plotSettings().AltFindWidth, 75.0);
         }},
        {"AutoTrack=-5\n", [](auto& f) { EXPECT_EQ(f.plotSettings().AutoTrack, -5); }},
        // The coordinate keys keep blanks in their values; only '!' ends them.
        {"LatCenter=S 33 30 00 ! Sydney\nLonCenter=E 151 12 00\n",
         [](auto& f) {
             // Degrees, minutes and seconds become a signed decimal, south and west negative: S 33
             // 30 00 is -(33 + 30/60) = -33.5.
             EXPECT_DOUBLE_EQ(f.plotSettings().LatCenter, -33.5);
             EXPECT_DOUBLE_EQ(f.plotSettings().LonCenter, 151.2);
         }},
        {"TrueLat=N 37 15 30.25\nTrueLon=W 122 30\nTrueAlt=100.5\n",
         [](auto& f) {
             // 37 + 15/60 + 30.25/3600 = 37.2584027... The longitude in this row leaves out its
             // seconds, which then count as zero: W 122 30 is -122.5.
             EXPECT_DOUBLE_EQ(f.init().trueLat, 37.258402777777775);
             EXPECT_DOUBLE_EQ(f.init().trueLon, -122.5);
             EXPECT_EQ(f.init().trueAlt, 100.5);
         }},
        {"TrueLon=E190 0 0\n", [](auto& f) { EXPECT_DOUBLE_EQ(f.init().trueLon, -170.0); }},
        {"UtcOffset=-8\n", [](auto& f) { EXPECT_EQ(f.init().utcOffset, -8.0); }},
        {"AlmFile=ALMANAC.DAT extra\n",
         [](auto& f) { EXPECT_EQ(f.settings.almanacFileName(), "ALMANAC.DAT"); }},
        {"InitWithPos=yes\nInitWithAlm=YES\nInitCold=Yes\nInitReset=no\n",
         [](auto& f) { EXPECT_EQ(f.init().initFlags, INIT_WITH_POS | INIT_WITH_ALM | INIT_COLD); }},
        {"InitWithTime=YES\n",
         [](auto& f) { EXPECT_EQ(f.init().initFlags, INIT_WITH_TIME | INIT_TIME_FROM_PC); }},
        {"InitWithPos=YES\nInitWithPos=NO\n", [](auto& f) { EXPECT_EQ(f.init().initFlags, 0); }},
        // A file written on DOS or Windows.
        {"NavInt=6\r\nLatCenter=N 10 00 00\r\n",
         [](auto& f) {
             EXPECT_EQ(f.settings.getNavInterval(), 6u);
             EXPECT_DOUBLE_EQ(f.plotSettings().LatCenter, 10.0);
         }},
        // The last line needs no newline.
        {"NavInt=8", [](auto& f) { EXPECT_EQ(f.settings.getNavInterval(), 8u); }},
    };
    for (const auto& c : cases) {
        IniFixture f;
        f.read(c.text);
        EXPECT_TRUE(f.fatal.empty()) << c.text << (f.fatal.empty() ? "" : f.fatal[0]);
        // The checks inside the rows have no message of their own, so the trace is what names the
        // failing text.
        SCOPED_TRACE(c.text);
        c.check(f);
    }
}

TEST(IniFile, WithoutTheFileTheStartValuesStand) {
    IniFixture f;
    // Calls the reader directly, since read() would create the file first. A missing file is no
    // error: nothing is reported, and the records stay equal to freshly built ones.
    f.ini.readIniFile();
    EXPECT_TRUE(f.fatal.empty());
    EXPECT_EQ(f.plotSettings(), PlotSettings{});
    EXPECT_EQ(f.port(), PortSettings{});
    EXPECT_FALSE(f.port().portEnabled); // so Go replays the log file
    EXPECT_EQ(f.port().portName, "COM1");
    EXPECT_EQ(f.port().baud, 9600);
    EXPECT_EQ(f.port().parity, 'N');
    EXPECT_EQ(f.port().logPath, "ZT.LOG");
    EXPECT_EQ(f.port().rxBufferSize, 7530);
    EXPECT_EQ(f.port().txBufferSize, 680);
    EXPECT_EQ(f.init(), InitSettings{});
    EXPECT_EQ(f.settings.getNavInterval(), 1u);
    EXPECT_EQ(f.settings.almanacFileName(), "");
}

TEST(IniFile, EveryReadClearsTheInitialisationTimeFlagsAndAlmanac) {
    IniFixture f;
    // A reference to the record inside settings, so the checks after the read see what the read
    // did to it.
    InitSettings& init = *f.settings.getInitSettings();
    init.initFlags = INIT_WITH_POS | INIT_RESET;
    init.initTime = {1, 2, 3, 4, 5, 1996};
    init.trueLat = 12.0;
    f.settings.setAlmanacFileName("OLD.ALM");
    // The clearing does not depend on there being any lines, or even a file. The true latitude set
    // above is left alone, because it is not among the values a read resets.
    f.ini.readIniFile(); // no file
    EXPECT_EQ(init.initFlags, 0);
    EXPECT_EQ(init.initTime, InitDateTime{});
    EXPECT_EQ(f.settings.almanacFileName(), "");
    EXPECT_EQ(init.trueLat, 12.0) << "only what the lines name changes";
}

TEST(IniFile, PlotRadiusLinesReplaceTheListOncePerRead) {
    IniFixture f;
    f.read("PlotRadius=25\nNavInt=2\nPlotRadius=75.5\n");
    EXPECT_EQ(f.plotSettings().radiusCount, 2);
    // The first PlotRadius line of a read sets the count back to the start and later ones append,
    // so two lines give a count of 2. Only slots below radiusCount mean anything; the rest may
    // hold older numbers.
    EXPECT_EQ(f.plotSettings().radii[0], 25.0);
    EXPECT_EQ(f.plotSettings().radii[1], 75.5);
    EXPECT_EQ(f.plotSettings().radii[2], 100.0) << "slots beyond the count keep their values";

    // Were the count not restarted for each read, this second pass over the same two lines would
    // leave four radii.
    f.ini.readIniFile(); // the same file again starts the list again
    EXPECT_EQ(f.plotSettings().radiusCount, 2);
    EXPECT_EQ(f.plotSettings().radii[0], 25.0);

    f.read("NavInt=3\n"); // a file without radii leaves the list alone
    EXPECT_EQ(f.plotSettings().radiusCount, 2);

    std::string nine;
    for (int i = 1; i <= 9; ++i)
        nine += "PlotRadius=" + std::to_string(i * 10) + "\n";
    // Nine lines fill the list exactly and are accepted. The row with ten in the table of rejected
    // lines covers the step beyond.
    f.read(nine);
    EXPECT_TRUE(f.fatal.empty());
    EXPECT_EQ(f.plotSettings().radiusCount, 9);
    EXPECT_EQ(f.plotSettings().radii[8], 90.0);
}

TEST(IniFile, EarthCentredTruthOverridesLatLonAltWhereverTheyStand) {
    // GeographicLib: echo "51.4778 -0.0015 45" | CartConvert -p 6
    const char* texts[] = {
        "TrueX=3980609.237115\nTrueY=-104.212106\nTrueZ=4966859.728455\n"
        "TrueLat=N 10 00 00\nTrueLon=E 20 00 00\nTrueAlt=5\n",
        "TrueLat=N 10 00 00\nTrueX=3980609.237115\nTrueLon=E 20 00 00\nTrueY=-104.212106\n"
        "TrueAlt=5\nTrueZ=4966859.728455\n",
    };
    // Both orders must end at the same point. In the second text TrueAlt=5 stands after TrueX and
    // TrueY, yet the altitude comes out as 45, so the conversion cannot simply be overwritten by a
    // later latitude, longitude or altitude line.
    for (const char* text : texts) {
        IniFixture f;
        f.read(text);
        ASSERT_TRUE(f.fatal.empty());
        EXPECT_NEAR(f.init().trueLat, 51.4778, 1e-8) << text;
        EXPECT_NEAR(f.init().trueLon, -0.0015, 1e-8) << text;
        EXPECT_NEAR(f.init().trueAlt, 45.0, 1e-3) << text;
    }
    // A missing component counts as 0: X alone is a point on the equator's prime meridian.
    IniFixture f;
    // The equatorial radius of WGS 84 is 6378137 m, so an X of 6378237 with Y and Z zero lies 100
    // m above the ellipsoid. TrueAlt=5 gives way even though just one component is named.
    f.read("TrueAlt=5\nTrueX=6378237\n");
    EXPECT_NEAR(f.init().trueLat, 0, 1e-12);
    EXPECT_EQ(f.init().trueLon, 0.0);
    EXPECT_NEAR(f.init().trueAlt, 100, 1e-6);
}

TEST(IniFile, CommPortSelectsThePortAndKeepsTheFieldsLeftOut) {
    struct Case {
        const char* text;
        bool enabled;
        const char* name;
        int index;
        int baud;
        // A parity that was typed is kept as its first letter in lower case, so odd gives 'o'. The
        // capital 'N' in some rows is the start value, left there because the line did not name a
        // parity.
        char parity;
        int dataBits, stopBits;
    } cases[] = {
        {"CommPort=NO\n", false, "NO", 0, 9600, 'N', 8, 1},
        {"CommPort=no,4800,E,7,2\n", false, "no", 0, 4800, 'e', 7, 2},
        {"CommPort=com2\n", true, "com2", 1, 9600, 'N', 8, 1},
        {"CommPort=COM2,9600,N,8,1\n", true, "COM2", 1, 9600, 'n', 8, 1},
        {"CommPort=COM4,19200\n", true, "COM4", 3, 19200, 'N', 8, 1},
        {"CommPort=COM3,2400,odd\n", true, "COM3", 2, 2400, 'o', 8, 1},
        {"CommPort=COM1,1200,e,7\n", true, "COM1", 0, 1200, 'e', 7, 1},
        {"CommPort=COM3,4800\nCommPort=COM1,,N\n", false, "", 0, 0, 0, 0, 0}, // fails
    };
    for (const auto& c : cases) {
        IniFixture f;
        f.read(c.text);
        // An empty name marks the row that must be refused: a baud field that is present but blank
        // is an error, not a field left out. The remaining columns of that row are unused.
        if (c.name[0] == 0) {
            EXPECT_EQ(f.fatal, std::vector<std::string>{INVALID_PORT_SPEC}) << c.text;
            continue;
        }
        ASSERT_TRUE(f.fatal.empty()) << c.text;
        PortSettings p = f.port();
        EXPECT_EQ(p.portEnabled, c.enabled) << c.text;
        EXPECT_EQ(p.portName, c.name) << c.text;
        EXPECT_EQ(p.portIndex, c.index) << c.text;
        EXPECT_EQ(p.baud, c.baud) << c.text;
        EXPECT_EQ(p.parity, c.parity) << c.text;
        EXPECT_EQ(p.dataBits, c.dataBits) << c.text;
        EXPECT_EQ(p.stopBits, c.stopBits) << c.text;
    }
}

// A device path stands for the port itself, whatever ZT_COM1..4 say; Save writes it back as
// it was read, and the file Save wrote comes back byte for byte.
TEST(IniFile, CommPortTakesADevicePathAndSaveWritesItBackAsRead) {
    // The device path and the enabled flag are separate: a COM name leaves the path empty, so a
    // later line with a COM name or NO also has to clear a path set by an earlier one.
    struct Case {
        const char* lines;
        const char* device; // the path the port opens, or empty for a COM name's
        bool enabled;
        const char* written; // the CommPort line Save writes
    };
    const Case cases[] = {
        {"CommPort=/dev/ttyACM0,4800,N,8,1\n", "/dev/ttyACM0", true,
         "CommPort=/dev/ttyACM0,4800,N,8,1"},
        {"CommPort=/dev/serial/by-id/usb-GNSS_receiver-if00,9600,o,7,2 ! the USB one\n",
         "/dev/serial/by-id/usb-GNSS_receiver-if00", true,
         "CommPort=/dev/serial/by-id/usb-GNSS_receiver-if00,9600,O,7,2"},
        {"CommPort=/tmp/ttySIM\n", "/tmp/ttySIM", true, "CommPort=/tmp/ttySIM,9600,N,8,1"},
        {"CommPort=COM3,4800\n", "", true, "CommPort=COM3,4800,N,8,1"},
        // A later line replaces the path, and a path a COM name.
        {"CommPort=/dev/ttyUSB0\nCommPort=com2\n", "", true, "CommPort=COM2,9600,N,8,1"},
        {"CommPort=COM4\nCommPort=/dev/ttyUSB1,19200\n", "/dev/ttyUSB1", true,
         "CommPort=/dev/ttyUSB1,19200,N,8,1"},
        {"CommPort=/dev/ttyUSB0,4800\nCommPort=NO\n", "", false, "CommPort=NO,4800,N,8,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        IniFixture f;
        f.read(c.lines);
        ASSERT_TRUE(f.fatal.empty()) << f.fatal[0];
        EXPECT_EQ(f.port().devicePath, c.device);
        EXPECT_EQ(f.port().portEnabled, c.enabled);
        ASSERT_TRUE(f.ini.writeIniFile());
        const std::string saved = f.tmp.read("ZT.INI");
        // CommPort is the first key a save writes, so the text up to the first newline is its
        // line. Fields left out of the input appear there with their values filled in, COM names
        // and parity letters in capitals, and the trailing comment is gone.
        EXPECT_EQ(saved.substr(0, saved.find('\n')), c.written);

        IniFixture again;
        again.read(saved);
        ASSERT_TRUE(again.fatal.empty()) << again.fatal[0];
        EXPECT_EQ(again.port().devicePath, c.device);
        ASSERT_TRUE(again.ini.writeIniFile());
        // The first save may tidy what the user typed, but saving what was saved must change
        // nothing more.
        EXPECT_EQ(again.tmp.read("ZT.INI"), saved);
    }
}

// A name that is neither a word the port knows nor an absolute path of a sound length is
// refused at its line.
TEST(IniFile, CommPortRefusesANameThatIsNoDevicePath) {
    const std::string tooLong = "CommPort=/" + std::string(DEVICE_PATH_MAX, 'd') + "\n";
    // The names fail for different reasons: no leading slash, a bare slash with no name after it,
    // a control character inside, and a path of DEVICE_PATH_MAX + 1 characters with its slash.
    for (const std::string& line :
         {std::string("CommPort=ttyACM0,4800\n"), std::string("CommPort=dev/ttyUSB0\n"),
          std::string("CommPort=/\n"), std::string("CommPort=/dev/tty\x01USB0\n"), tooLong}) {
        IniFixture f;
        f.read(line);
        EXPECT_EQ(f.fatal, std::vector<std::string>{INVALID_PORT_SPEC}) << line;
    }
}

TEST(PortSpec, ChangesFieldByField) {
    // The same record goes through all the calls below, so their order matters: each one starts
    // from what the last one left, including what a refused text had already changed.
    PortSettings port;
    EXPECT_EQ(parsePortSpec("COM9,4800", port), INVALID_PORT_SPEC);
    EXPECT_EQ(port.portName, "COM9") << "the name is taken before it is checked";
    EXPECT_TRUE(port.portEnabled);
    EXPECT_EQ(parsePortSpec("COM2,4800,Q", port), INVALID_PORT_SPEC);
    EXPECT_EQ(port.baud, 4800) << "fields before the bad one are already changed";
    EXPECT_EQ(parsePortSpec("", port), INVALID_PORT_SPEC);
    EXPECT_EQ(parsePortSpec("LONGPORTNAME", port), INVALID_PORT_SPEC);
    EXPECT_EQ(port.portName, "LONGPOR") << "at most seven characters kept";
    // Success is a null pointer, not an empty message. The trailing newline is accepted, and the
    // earlier failures leave nothing behind that stops a good text from being taken.
    EXPECT_EQ(parsePortSpec("COM3,38400,E,7,2\n", port), nullptr);
    EXPECT_EQ(port.portIndex, 2);
    EXPECT_EQ(port.stopBits, 2);
}

// A line is read whole up to INI_LINE_MAX characters, so a long host name, device path or
// trailing comment never spills into a line of its own.
TEST(IniFile, LinesOfAnyLengthUpTo4096CharactersReadWhole) {
    const std::string host(200, 'h');
    struct Case {
        std::string text;
        std::uint32_t navInterval;
    } cases[] = {
        {"NavInt=4" + std::string(71, ' ') + "\nMaxStore=100\n", 4},        // 79 characters
        {"NavInt=4" + std::string(71, ' ') + "x\nMaxStore=100\n", 4},       // 80
        {"NavInt=4 ! " + std::string(4085, '-') + "\nMaxStore=100\n", 4},   // 4096
        {"NavInt=4 ! " + std::string(4085, '-') + "\r\nMaxStore=100\n", 4}, // 4096 and CR LF
        {"Receiver=GPSD," + host + ":2947\nNavInt=6\nMaxStore=100", 6},
    };
    for (const auto& c : cases) {
        IniFixture f;
        f.read(c.text);
        EXPECT_TRUE(f.fatal.empty()) << f.fatal[0];
        EXPECT_EQ(f.settings.getNavInterval(), c.navInterval) << c.text.substr(0, 20);
        // MaxStore stands on the line after the long one. Its value shows that the reader found
        // the real start of the next line and did not take the tail of the long one for a line.
        EXPECT_EQ(f.plotSettings().MaxStore, 100) << c.text.substr(0, 20);
    }
    IniFixture gpsd;
    gpsd.read("Receiver=GPSD," + host + ":2947\n");
    // The last colon part is split off as the port number, and the host of 200 characters arrives
    // uncut.
    EXPECT_EQ(gpsd.settings.receiver(), (ReceiverChoice{ReceiverKind::gpsd, host, 2947}));
    // A rejected long line is shown whole.
    IniFixture alm;
    const std::string name(90, 'n');
    alm.read("AlmFile=" + name + "\n");
    EXPECT_EQ(alm.fatal, std::vector<std::string>{
                             "Invalid almanac file name in line:\nAlmFile=" + name + "\n"});
}

TEST(IniFile, TheFileNameIsMatchedWithoutRegardToCase) {
    IniFixture f;
    f.tmp.write("zt.ini", "NavInt=12\n");
    f.ini.readIniFile();
    EXPECT_EQ(f.settings.getNavInterval(), 12u);
    // Saving has to find the file under the spelling it has on disk. On a file system that tells
    // case apart, writing to the capital name would leave two files, and the check below would see
    // the second.
    EXPECT_TRUE(f.ini.writeIniFile());
    EXPECT_FALSE(std::filesystem::exists(f.tmp.path() / "ZT.INI")) << "the user's file is replaced";
    EXPECT_NE(f.tmp.read("zt.ini").find("NavInt=12\n"), std::string::npos);
}

TEST(IniFile, WritesEveryKeyInOrderAndFormat) {
    IniFixture f;
    PortSettings port = f.port();
    ASSERT_EQ(parsePortSpec("COM2,4800,e,7,2", port), nullptr);
    f.settings.setPortSettings(port);
    InitSettings& init = *f.settings.getInitSettings();
    init.trueLat = -33.5;
    init.trueLon = 151.2;
    init.trueAlt = 58.25;
    init.utcOffset = 10;
    // The written file has one key for the time, so this flag alone is enough for
    // InitWithTime=YES. Flags that are not set, here those for the almanac and the cold start, get
    // no line at all.
    init.initFlags = INIT_WITH_POS | INIT_WITH_TIME | INIT_RESET; // time without "from PC"
    // Zero is written as NavInt=-1, which the reader turns into NAV_INTERVAL_NEVER.
    f.settings.setNavInterval(0);
    f.settings.setAlmanacFileName("ALM.DAT");
    PlotSettings plot = f.plotSettings();
    plot.MaxStore = 500;
    // Widths are held in degrees and written in metres with six significant digits. This one comes
    // out as 1000, the 1.0 degree below as 111319, and the 180 degrees of LatWidth as 2.00375e+07.
    plot.LatFindWidth = 1000 * DEGREES_PER_METRE;
    plot.LonFindWidth = 1.0;
    plot.AltFindWidth = 300;
    plot.ReSizeFactor = 1.5;
    plot.LatCenter = 0.0;
    plot.LonCenter = -0.5;
    plot.AltCenter = 12.125;
    plot.LatWidth = 180.0;
    plot.LonWidth = 0.001;
    plot.AltWidth = 1234567;
    // Only the first two slots may reach the file; the sevens after them would show up as extra
    // PlotRadius lines if the writer ignored the count.
    plot.radiusCount = 2;
    plot.radii = {5, 0.25, 7, 7, 7, 7, 7, 7, 7};
    plot.AutoTrack = 40;
    f.plot.setPlotSettings(plot, Redraw::NO);

    ASSERT_TRUE(f.ini.writeIniFile());
    EXPECT_EQ(f.tmp.read("ZT.INI"), "CommPort=COM2,4800,E,7,2\n"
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
                                    "InitWithTime=YES\n"
                                    "InitReset=YES\n"
                                    "AlmFile=ALM.DAT\n"
                                    "AutoTrack=40\n");
    // The new text is complete under its final name, with no leftover beside it.
    EXPECT_FALSE(std::filesystem::exists(f.tmp.path() / "ZT.INI.new"));
}

TEST(IniFile, WithoutAnyCommPortLineTheWrittenFileEnablesCom1) {
    IniFixture f;
    f.read("NavInt=3\n");
    ASSERT_TRUE(f.ini.writeIniFile());
    std::string text = f.tmp.read("ZT.INI");
    // The port is disabled in memory here, yet the line written names COM1, and a line with a COM
    // name enables the port when read. A save followed by a new start therefore changes the port
    // from disabled to enabled, which the second half of the test confirms.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "CommPort=COM1,9600,N,8,1\n");
    EXPECT_EQ(text.find("AlmFile"), std::string::npos);
    EXPECT_EQ(text.find("AutoTrack"), std::string::npos);
    EXPECT_EQ(text.find("InitWith"), std::string::npos);
    // The true position is saved as latitude, longitude and altitude. Earth-centred lines would
    // override those on the next read.
    EXPECT_EQ(text.find("TrueX"), std::string::npos);

    IniFixture next;
    next.read(text);
    EXPECT_TRUE(next.port().portEnabled);
    EXPECT_EQ(next.port().portIndex, 0);
}

TEST(IniFile, WriteThenReadKeepsEveryValueToSixDigits) {
    IniFixture f;
    f.read("CommPort=COM3,19200,O,7,2\n"
           "TrueLat=S 33 51 07.68\nTrueLon=E 151 12 33.48\nTrueAlt=58.123456789\n"
           "NavInt=0\nMaxStore=777\nUtcOffset=-3.5\n"
           "LatFindWidth=1234.5678\nLonFindWidth=98765.4321\nAltFindWidth=321.123456\n"
           "ReSizeFactor=175.25\nLatCenter=N 51 28 40.08\nLonCenter=W 0 00 05.40\n"
           "AltCenter=-45.6789123\nLatWidth=5000.123\nLonWidth=3333.3333\nAltWidth=99.999999\n"
           "PlotRadius=12.3456789\nPlotRadius=100000\nPlotRadius=0.5\n"
           "InitWithPos=YES\nInitWithAlm=YES\nInitWithTime=YES\nInitCold=YES\nInitReset=YES\n"
           "AlmFile=MY.ALM\nAutoTrack=-25\n");
    ASSERT_TRUE(f.fatal.empty()) << f.fatal[0];
    ASSERT_TRUE(f.ini.writeIniFile());

    // A fresh fixture starts from the default records, so a value the writer dropped would come
    // back as its default and fail the comparison.
    IniFixture g;
    g.read(f.tmp.read("ZT.INI"));
    ASSERT_TRUE(g.fatal.empty()) << g.fatal[0];
    EXPECT_EQ(g.port(), f.port());
    EXPECT_EQ(g.settings.getNavInterval(), NAV_INTERVAL_NEVER);
    EXPECT_EQ(g.settings.almanacFileName(), "MY.ALM");
    EXPECT_EQ(g.init().initFlags, f.init().initFlags);
    // Coordinates as typed, to the hundredth of a second.
    EXPECT_EQ(g.init().trueLat, f.init().trueLat);
    EXPECT_EQ(g.init().trueLon, f.init().trueLon);
    EXPECT_EQ(g.plotSettings().LatCenter, f.plotSettings().LatCenter);
    EXPECT_EQ(g.plotSettings().LonCenter, f.plotSettings().LonCenter);
    // Everything else to the six significant digits of "%lg".
    auto six = [](double a, double b) { EXPECT_NEAR(a, b, std::fabs(b) * 5e-6) << b; };
    // Rounding to six significant digits is off by at most half a unit in the sixth, relatively
    // 5e-6 at worst, when the number begins with 1. For example 58.123456789 is written as
    // 58.1235, an error of 0.00004 where about 0.0003 is allowed.
    six(g.init().trueAlt, f.init().trueAlt);
    six(g.init().utcOffset, f.init().utcOffset);
    const PlotSettings a = g.plotSettings(), b = f.plotSettings();
    six(a.LatFindWidth, b.LatFindWidth);
    six(a.LonFindWidth, b.LonFindWidth);
    six(a.AltFindWidth, b.AltFindWidth);
    six(a.ReSizeFactor, b.ReSizeFactor);
    six(a.AltCenter, b.AltCenter);
    six(a.LatWidth, b.LatWidth);
    six(a.LonWidth, b.LonWidth);
    six(a.AltWidth, b.AltWidth);
    EXPECT_EQ(a.radiusCount, 3);
    for (int i = 0; i < 3; ++i)
        six(a.radii[i], b.radii[i]);
    EXPECT_EQ(a.MaxStore, 777);
    EXPECT_EQ(a.AutoTrack, -25);
}

TEST(IniFile, InitWithTimeSurvivesASave) {
    IniFixture f;
    f.read("InitWithTime=YES\n");
    ASSERT_EQ(f.init().initFlags, INIT_WITH_TIME | INIT_TIME_FROM_PC);
    ASSERT_TRUE(f.ini.writeIniFile());
    EXPECT_NE(f.tmp.read("ZT.INI").find("\nInitWithTime=YES\n"), std::string::npos);
    // This read clears the flags before it looks at any line, so finding both set afterwards
    // proves they came from the saved file and not from the first read.
    f.ini.readIniFile();
    EXPECT_EQ(f.init().initFlags, INIT_WITH_TIME | INIT_TIME_FROM_PC);
}

TEST(IniFile, AFailedWriteLeavesTheOldFileAsItWas) {
    IniFixture f;
    f.read("NavInt=5\n");
    f.settings.setNavInterval(9);
    {
        // The disk takes no more than a few bytes of the new file.
        FileSizeLimit limit(16);
        // The CommPort line alone takes 25 bytes, so 16 cannot hold even the first key. The guard
        // ends with this block; otherwise the good save further down would fail as well.
        EXPECT_FALSE(f.ini.writeIniFile());
    }
    EXPECT_EQ(f.tmp.read("ZT.INI"), "NavInt=5\n");
    // Counts the entries of the folder: ZT.INI must be the only one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.tmp.path()), {}), 1)
        << "the unfinished new file is gone";

    // Under the common umask of 022 a newly created file would get 0644, so 0640 shows whether the
    // permissions were carried over.
    std::filesystem::permissions(f.tmp.path() / "ZT.INI", std::filesystem::perms(0640));
    EXPECT_TRUE(f.ini.writeIniFile());
    EXPECT_NE(f.tmp.read("ZT.INI").find("NavInt=9\n"), std::string::npos);
    EXPECT_EQ(std::filesystem::status(f.tmp.path() / "ZT.INI").permissions(),
              std::filesystem::perms(0640))
        << "the new file keeps the old one's permissions";
}

TEST(IniFile, ALinkPlantedBesideZtIniIsNeverWrittenThrough) {
    IniFixture f;
    f.read("NavInt=5\n");
    const std::string victim = f.tmp.write("victim.txt", "mine\n");
    // Opening either of these names for writing in the ordinary way would follow the link and
    // empty victim.txt.
    std::filesystem::create_symlink(victim, f.tmp.path() / "ZT.INI.new");
    std::filesystem::create_symlink(victim, f.tmp.path() / "ZT.INI.tmp");
    f.settings.setNavInterval(9);
    ASSERT_TRUE(f.ini.writeIniFile());
    EXPECT_EQ(f.tmp.read("victim.txt"), "mine\n");
    EXPECT_NE(f.tmp.read("ZT.INI").find("NavInt=9\n"), std::string::npos);
    // Renaming a link into place would also leave the victim's text alone at first, but ZT.INI
    // would then be the link itself.
    EXPECT_FALSE(std::filesystem::is_symlink(f.tmp.path() / "ZT.INI"));
}

TEST(IniFile, AZtIniThatIsALinkStaysALink) {
    IniFixture f;
    const std::string real = f.tmp.write("settings/mine.ini", "NavInt=5\n");
    std::filesystem::create_symlink(real, f.tmp.path() / "ZT.INI");
    f.ini.readIniFile();
    EXPECT_EQ(f.settings.getNavInterval(), 5u);
    f.settings.setNavInterval(9);
    ASSERT_TRUE(f.ini.writeIniFile());
    // Replacing ZT.INI by a rename would turn the link into a plain file and leave the old value
    // in settings/mine.ini. The two checks together require the write to land on the file the link
    // points to.
    EXPECT_TRUE(std::filesystem::is_symlink(f.tmp.path() / "ZT.INI"));
    EXPECT_NE(f.tmp.read("settings/mine.ini").find("NavInt=9\n"), std::string::npos);
}

TEST(IniFile, PlotKeysReachThePlotWithoutARedraw) {
    IniFixture f;
    int redraws = 0;
    // The handler is set before the read so that a redraw asked for by any of the three plot keys
    // would be counted.
    f.plot.setRedrawHandler([&] { ++redraws; });
    f.read("LatCenter=N 45 00 00\nMaxStore=100\nAutoTrack=10\n");
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(f.plotSettings().LatCenter, 45.0);
    EXPECT_EQ(f.plotSettings().AutoTrack, 10);
}

} // namespace
} // namespace zt
