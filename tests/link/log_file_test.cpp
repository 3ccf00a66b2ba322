#include "link/log_file.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {
namespace {

// A FIFO named as the log once froze the window in open() until some other program came to its
// other end; it is refused at once, with or without a program at that end.
TEST(LogFile, AFifoIsRefusedAsTheLogWithoutWaiting) {
    test::TempFolder tmp;
    const std::string fifo = tmp.file("ZT.LOG");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    LogWriter writer;
    LogReader reader;
    EXPECT_FALSE(writer.create(fifo)) << "no reader";
    EXPECT_FALSE(reader.open(fifo)) << "no writer";
    const int otherEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(otherEnd, 0);
    EXPECT_FALSE(writer.create(fifo)) << "a reader at the other end";
    ::close(otherEnd);

    const std::string file = tmp.write("REAL.LOG", "x");
    EXPECT_TRUE(writer.create(file));
    writer.close();
    EXPECT_TRUE(reader.open(file));
}

} // namespace
} // namespace zt
