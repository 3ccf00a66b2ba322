/*
 * Checks how files are found by name on a file system that tells case apart, where a program may
 * ask for zt.prf and the disk hold ZT.PRF. The searches build on one another: findFileIn goes
 * through a given list of folders, searchPath through the current directory and then PATH, and
 * searchDataFile goes on to the program's own data folders. The tests work in temporary folders;
 * where the current directory or PATH matters, they set it before searching.
 */
#include "platform/files/file_search.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace zt {
namespace {

using test::EnvVar;
using test::InFolder;
using test::TempFolder;

// Zero is a valid size, so a caller must test for a negative answer, not for zero, to learn that
// there is no file.
TEST(FileSearch, FileSizeIsNegativeWhenMissing) {
    TempFolder tmp;
    tmp.write("five.bin", "12345");
    tmp.write("empty.bin", "");
    EXPECT_EQ(fileSize(tmp.file("five.bin")), 5);
    EXPECT_EQ(fileSize(tmp.file("empty.bin")), 0);
    EXPECT_LT(fileSize(tmp.file("missing.bin")), 0);
    EXPECT_LT(fileSize(tmp.path().string()), 0) << "a folder is not a file";
}

TEST(FileSearch, MatchesWithoutRegardToCaseAndPrefersTheExactSpelling) {
    TempFolder tmp;
    tmp.write("a/Zt.Prf", "");
    tmp.write("b/ZT.PRF", "");
    tmp.write("b/zt.prf", "");
    tmp.write("c/ZT.PRF", "");
    tmp.write("c/Zt.prf", "");
    std::filesystem::create_directories(tmp.path() / "d" / "zt.prf"); // a folder, not a file
    const std::string a = tmp.file("a"), b = tmp.file("b"), c = tmp.file("c"), d = tmp.file("d");

    // Folder c holds two case-blind matches and no exact one: "ZT.PRF" wins over "Zt.prf" because
    // 'T' (0x54) sorts before 't' (0x74).
    struct Case {
        std::vector<std::string> folders;
        std::optional<std::string> found;
    } cases[] = {
        {{a}, a + "/Zt.Prf"},
        {{b}, b + "/zt.prf"},       // exact spelling
        {{c}, c + "/ZT.PRF"},       // first in byte order of the case-blind matches
        {{d}, std::nullopt},        // folders do not count
        {{d, a, b}, a + "/Zt.Prf"}, // first folder holding it
        {{tmp.file("nowhere"), b}, b + "/zt.prf"},
        {{}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findFileIn("zt.prf", c.folders), c.found) << ::testing::PrintToString(c.folders);
}

// A folder's listing is kept between searches while the folder stays unmodified: every entry
// added, removed or renamed since is seen, in a folder left alone for an hour before as in one
// just made.
TEST(FileSearch, SeesEveryChangeToAFolderSearchedBefore) {
    namespace fs = std::filesystem;
    for (const bool leftAlone : {true, false}) {
        SCOPED_TRACE(leftAlone ? "folder left alone" : "folder just made");
        TempFolder tmp;
        const std::string folder = tmp.file("bin");
        tmp.write("bin/other", "");
        // Set after bin/other is written, as adding an entry renews the folder's modification
        // time.
        if (leftAlone)
            fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
        const std::vector<std::string> along = {folder};
        // This first search, though it finds nothing, gives the later ones an earlier listing that
        // could be out of date.
        EXPECT_EQ(findFileIn("zt.prf", along), std::nullopt);
        tmp.write("bin/ZT.PRF", "");
        EXPECT_EQ(findFileIn("zt.prf", along), folder + "/ZT.PRF");
        fs::rename(folder + "/ZT.PRF", folder + "/Zt.Prf");
        EXPECT_EQ(findFileIn("zt.prf", along), folder + "/Zt.Prf");
        fs::remove(folder + "/Zt.Prf");
        EXPECT_EQ(findFileIn("zt.prf", along), std::nullopt);
    }
}

TEST(FileSearch, NameWithFolderIsNotSearched) {
    TempFolder tmp;
    tmp.write("sub/ICONS.ICN", "");
    EXPECT_EQ(findFileIn(tmp.file("sub/icons.icn"), {tmp.file("elsewhere")}),
              tmp.file("sub/ICONS.ICN"));
    // The file does exist under the listed folder, but a relative name with a folder in it is not
    // joined to that list.
    EXPECT_EQ(findFileIn("sub/icons.icn", {tmp.path().string()}), std::nullopt);
}

TEST(FileSearch, CurrentDirectoryComesBeforePath) {
    TempFolder tmp;
    tmp.write("work/zt.prf", "here");
    tmp.write("bin1/other", "");
    tmp.write("bin2/ZT.PRF", "along path");
    EnvVar path("PATH", tmp.file("bin1") + "::" + tmp.file("bin2"));
    InFolder cwd(tmp.path() / "work");

    // The empty entry between the two colons adds no second "." to the list.
    EXPECT_EQ(currentAndPathFolders(),
              (std::vector<std::string>{".", tmp.file("bin1"), tmp.file("bin2")}));
    EXPECT_EQ(searchPath("ZT.PRF"), "zt.prf");
    std::filesystem::remove("zt.prf");
    EXPECT_EQ(searchPath("ZT.PRF"), tmp.file("bin2") + "/ZT.PRF");
    EXPECT_EQ(findInCurrentDirectory("ZT.PRF"), std::nullopt);
}

TEST(FileSearch, ShippedFilesFallBackToTheProgramsDataFolder) {
    // The test binary sits in the build's bin/ folder, whose data lie in ../share/zenotrak.
    auto folders = programDataFolders();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_TRUE(std::filesystem::equivalent(folders[1], ZT_DATA_DIR));

    TempFolder tmp;
    InFolder cwd(tmp.path());
    // PATH names a folder that was never made, so the shipped copy can come from the data folders
    // alone.
    EnvVar path("PATH", tmp.file("empty"));
    EXPECT_EQ(searchPath("zt.pdt"), std::nullopt);
    auto shipped = searchDataFile("zt.pdt");
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(std::filesystem::equivalent(*shipped, ZT_DATA_DIR "/ZT.PDT"));

    tmp.write("Zt.Pdt", "the user's own copy");
    EXPECT_EQ(searchDataFile("zt.pdt"), "Zt.Pdt");
}

} // namespace
} // namespace zt
