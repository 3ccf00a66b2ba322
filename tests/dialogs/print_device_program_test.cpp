// Printing to a printer device that is a FIFO, in the real program: the reader at its other end
// may never come, never read, or go away, and none of it may hold or end the program.

#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {
namespace {

using test::ZtProcess;

// A colour PostScript printer whose page, quickly made, is far larger than a pipe holds.
const std::string LARGE_PAGE_PRINTER = "default 1\n[Colour]\ntype R\nlanguage postscript\n"
                                       "paper 8.5 11 in\nmode 0 150 0 0 1275 1650\n"
                                       "mode 1 150 0 0 1275 1650\nmode 2 150 0 0 1275 1650\n";
const std::string PRINT_TO_LPT1 = "menu File/Print\nkey Enter\n";

struct FifoPrinter {
    ZtProcess zt{ClockKind::REAL};
    std::string fifo = zt.folder().file("lp.fifo");
    FifoPrinter() {
        zt.folder().write("ZT.PDT", LARGE_PAGE_PRINTER);
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    }
    int run(const std::string& script) { return zt.run(script, "", "ZT_LPT1='" + fifo + "'"); }
};

TEST(PrintDeviceProgram, AFifoWithoutAReaderIsToldAtOnce) {
    FifoPrinter printer;
    ASSERT_EQ(printer.run(PRINT_TO_LPT1 + "key Enter\nmenu File/Quit\n"), 0) << printer.zt.output();
    EXPECT_NE(printer.zt.trace().find("box \"ERROR\" \"Cannot open LPT1 (" + printer.fifo +
                                      "):\\nNo such device or address\""),
              std::string::npos)
        << printer.zt.trace();
}

// The reader holds its end open and never reads: the print waits for room, and a key stops it
// as it stops any print.
TEST(PrintDeviceProgram, AKeyStopsAPrintToAReaderThatNeverReads) {
    FifoPrinter printer;
    const int reader = ::open(printer.fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(printer.run(PRINT_TO_LPT1 + "wait 1500\nkey x\nkey Enter\nmenu File/Quit\n"), 0)
        << printer.zt.output();
    ::close(reader);
    EXPECT_NE(printer.zt.trace().find("box \"NOTE\" \"User-requested abort\"\n"), std::string::npos)
        << printer.zt.trace();
}

// The reader takes the first bytes and goes away: the write fails with the reason, and the
// program goes on (once SIGPIPE ended it with status 141).
TEST(PrintDeviceProgram, AReaderThatGoesAwayIsToldAsAFailedWrite) {
    FifoPrinter printer;
    const int reader = ::open(printer.fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::thread readOnceAndLeave([reader] {
        pollfd data{reader, POLLIN, 0};
        while (::poll(&data, 1, 100) == 0) {
        }
        char bytes[512];
        [[maybe_unused]] ssize_t n = ::read(reader, bytes, sizeof bytes);
        ::close(reader);
    });
    const int status = printer.run(PRINT_TO_LPT1 + "wait 3000\nkey Enter\nmenu File/Quit\n");
    readOnceAndLeave.join();
    ASSERT_EQ(status, 0) << printer.zt.output() << printer.zt.trace();
    EXPECT_NE(printer.zt.trace().find("box \"ERROR\" \"Cannot write to LPT1 (" + printer.fifo +
                                      "):\\nBroken pipe\""),
              std::string::npos)
        << printer.zt.trace();
}

} // namespace
} // namespace zt
