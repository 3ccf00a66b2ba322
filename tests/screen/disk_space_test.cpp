#include "screen/disk_space.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

namespace zt {
namespace {

TEST(DiskSpace, FreeSpaceOfTheFolderHoldingTheLog) {
    test::TempFolder folder;
    const FileSystemDiskSpace disk;
    struct statvfs fs {};
    ASSERT_EQ(statvfs(folder.path().c_str(), &fs), 0);
    // The log need not exist yet: its folder is measured.
    const auto free = disk.freeBytes(folder.file("ZT.LOG"));
    ASSERT_TRUE(free);
    EXPECT_GT(*free, 0);
    EXPECT_NEAR(static_cast<double>(*free),
                static_cast<double>(fs.f_bavail) * static_cast<double>(fs.f_frsize), 64e6);
    // A bare name is in the current directory, and a folder that is not there has no answer.
    test::InFolder here(folder.path());
    EXPECT_TRUE(disk.freeBytes("ZT.LOG"));
    EXPECT_FALSE(disk.freeBytes(folder.file("gone/ZT.LOG")));
}

TEST(DiskSpace, FileSizes) {
    test::TempFolder folder;
    const FileSystemDiskSpace disk;
    EXPECT_EQ(disk.fileBytes(folder.write("a.log", std::string(1234, 'x'))), 1234);
    EXPECT_EQ(disk.fileBytes(folder.write("empty.log", "")), 0);
    EXPECT_LT(disk.fileBytes(folder.file("missing.log")), 0);
}

} // namespace
} // namespace zt
