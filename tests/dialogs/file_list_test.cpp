// The file list of the file selection dialog, built from real folders: the wildcard without
// regard to case, the sort, what is left out, and the look-up of a typed name.

#include "dialogs/file_list.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zt {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(FileList, WildcardsMatchWithoutRegardToCase) {
    struct Case {
        const char* wildcard;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.LOG", "a.log", true},
        {"*.LOG", "RUN.LOG", true},
        {"*.LOG", "RUN.LOGS", false},
        {"*.LOG", "LOG", false},
        {"*.log", "x.y.LOG", true},
        {"?.LOG", "A.LOG", true},
        {"?.LOG", "AB.LOG", false},
        {"ZT?.LOG", "zt1.log", true},
        {"*", "anything", true},
        {"*a*b", "xaybzb", true},
        {"*a*b", "xaybz", false},
        {"**", "", true},
        {"", "", true},
        {"", "a", false},
        {"*.*", "README", false},
        {"RUN.LOG", "run.log", true},
        {"RUN.LOG", "run.lo", false},
    };
    // In "xaybzb" the first b fits the pattern's b but leaves "zb" over, so the second star has to
    // stretch to the last b. "*.*" needs a real point, which README lacks.
    for (const Case& c : cases)
        EXPECT_EQ(wildcardMatches(c.wildcard, c.name), c.matches) << c.wildcard << " " << c.name;
}

TEST(FileList, APathFilterSplitsAtItsLastSlash) {
    struct Case {
        const char* pattern;
        const char* directory;
        const char* wildcard;
    };
    const Case cases[] = {{"./*.LOG", "./", "*.LOG"},
                          {"data/sub/*.TXT", "data/sub/", "*.TXT"},
                          {"*.LOG", "", "*.LOG"},
                          {"/", "/", ""},
                          {"", "", ""}};
    for (const Case& c : cases) {
        // The slash stays with the folder, so folder and wildcard joined give the pattern back,
        // even for "/" alone.
        EXPECT_EQ(patternDirectory(c.pattern), c.directory) << c.pattern;
        EXPECT_EQ(patternWildcard(c.pattern), c.wildcard) << c.pattern;
    }
}

TEST(FileList, NormalFilesOfTheFolderSortedWithoutFoldersOrHiddenFiles) {
    TempFolder folder;
    for (const char* name : {"B.LOG", "a.log", "C.LOG", "notes.txt", ".hidden.LOG", "sub/D.LOG"})
        folder.write(name, "x");
    // The folder's name fits the wildcard, so only its being a folder can keep it out of the list.
    fs::create_directory(folder.path() / "DIR.LOG");
    fs::create_symlink(folder.path() / "B.LOG", folder.path() / "LINK.LOG");
    // The target does not exist, so this link must be left out, while LINK.LOG leads to a real
    // file and is listed under its own name.
    fs::create_symlink(folder.path() / "gone", folder.path() / "BROKEN.LOG");

    FileList list;
    EXPECT_EQ(list.build(folder.path().string() + "/*.LOG"), FILE_LIST_BUILT);
    // The sort does respect case: capitals come before small letters, which puts a.log last
    // although the wildcard ignores case.
    EXPECT_EQ(list.names(), (std::vector<std::string>{"B.LOG", "C.LOG", "LINK.LOG", "a.log"}));
    // The index is the place in the sorted list, and case is ignored: c.log finds C.LOG at 1.
    EXPECT_EQ(list.indexOf("c.log"), 1);
    EXPECT_EQ(list.indexOf("A.LOG"), 3);
    EXPECT_EQ(list.indexOf(""), -1);
    EXPECT_EQ(list.indexOf("D.LOG"), -1);

    // A filter without a folder lists the current directory.
    {
        test::InFolder inside(folder.path() / "sub");
        EXPECT_EQ(list.build("*.log"), FILE_LIST_BUILT);
        // The same list is built again, so the four earlier names must be gone, not added to.
        EXPECT_EQ(list.names(), std::vector<std::string>{"D.LOG"});
    }
    EXPECT_EQ(list.build(folder.path().string() + "/*.none"), FILE_LIST_NO_MATCH);
    // A build without a match also empties the list; otherwise D.LOG would still be counted.
    EXPECT_EQ(list.count(), 0);
    // A folder that does not exist is answered like one without a match, so callers have one
    // result to handle for both.
    EXPECT_EQ(list.build(folder.path().string() + "/missing/*.LOG"), FILE_LIST_NO_MATCH);
    EXPECT_EQ(list.count(), 0);
}

} // namespace
} // namespace zt
