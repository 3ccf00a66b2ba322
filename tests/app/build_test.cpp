#include <gtest/gtest.h>

#include <filesystem>

// The build lays out the program beside its data, as an installation does.
TEST(Build, ProgramAndDataFolderExist) {
    EXPECT_TRUE(std::filesystem::exists(ZT_BIN_DIR "/zt"));
    EXPECT_TRUE(std::filesystem::is_directory(ZT_DATA_DIR));
}
