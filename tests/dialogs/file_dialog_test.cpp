// The file selection dialog on a headless toolkit driven by scripts: the path filter it opens
// with and what it keeps of a run, the refusal of a filter too long, Cancel, and the search
// along PATH for a file that must exist.

#include "dialogs/file_dialog.h"

#include "platform/toolkit/widgets/widgets.h"
#include "tests/support/scripted_toolkit.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::ScriptedToolkit;
using test::ToolkitEnded;

// A fatal end of the dialog is a failure of the test.
const FileDialogFatal NOT_FATAL = [](const std::string& message) {
    ADD_FAILURE() << "fatal: " << message;
};

FileDialogState stateWith(const std::string& directory, const std::string& filter,
                          const std::string& name = "") {
    FileDialogState state;
    state.directory = directory;
    state.filter = filter;
    state.name = name;
    return state;
}

TEST(FileDialog, ThePatternJoinsFolderAndWildcard) {
    EXPECT_EQ(fileDialogPattern(FileDialogState{}), "./*.LOG");
    EXPECT_EQ(fileDialogPattern(stateWith("data", "*.TXT")), "data/*.TXT");
    EXPECT_EQ(fileDialogPattern(stateWith("data/", "*.TXT")), "data/*.TXT");
    EXPECT_EQ(fileDialogPattern(stateWith("/", "*")), "/*");
    // Without a folder the wildcard names the current directory, not the root.
    EXPECT_EQ(fileDialogPattern(stateWith("", "*.TXT")), "*.TXT");
}

TEST(FileDialog, AChoiceKeepsTheFilterAndMakesThePath) {
    struct Case {
        const char* pattern;
        const char* name;
        const char* directory;
        const char* filter;
        const char* path;
    };
    const Case cases[] = {
        {"data/*.TXT", "X.TXT", "data/", "*.TXT", "data/X.TXT"},
        {"./logs/run/*.LOG", "A.LOG", "./logs/run/", "*.LOG", "./logs/run/A.LOG"},
        {"*.LOG", "N.LOG", "", "*.LOG", "N.LOG"},
        {"/tmp/", "Z", "/tmp/", "", "/tmp/Z"},
    };
    for (const Case& c : cases) {
        FileDialogState state;
        storeFileDialogChoice(state, c.pattern, c.name);
        EXPECT_EQ(state.directory, c.directory) << c.pattern;
        EXPECT_EQ(state.filter, c.filter) << c.pattern;
        EXPECT_EQ(state.name, c.name) << c.pattern;
        EXPECT_EQ(state.path, c.path) << c.pattern;
        EXPECT_EQ(state.title, "Log Filename");
    }
}

TEST(FileDialog, TypedFilterAndNameAreKeptAndEnterChoosesOkay) {
    std::string keys = "key End\n";
    for (int i = 0; i < 8; ++i)
        keys += "key Backspace\n";
    ScriptedToolkit kit(keys + "text data/*.TXT\nkey Tab\ntext X.TXT\nkey Enter\n");
    test::InFolder inside(kit.folder().path());
    FileDialogState state;
    ASSERT_EQ(runFileDialog(kit.widgets(), state, FileChoice::ANY, NOT_FATAL), FILE_DIALOG_CHOSEN);
    EXPECT_EQ(state.path, "data/X.TXT");
    EXPECT_EQ(state.directory, "data/");
    EXPECT_EQ(state.filter, "*.TXT");
    EXPECT_EQ(state.name, "X.TXT");
    EXPECT_EQ(kit.trace(), "dialog \"Log Filename\" -> 6\n");
    EXPECT_TRUE(kit.widgets().dialogOption(DialogOption::ENTER_NEXT_FIELD)) << "put back";
}

TEST(FileDialog, CancelLeavesTheStateAsItWas) {
    ScriptedToolkit kit("text more\nkey Tab\ntext NAME.LOG\nkey Esc\n");
    test::InFolder inside(kit.folder().path());
    FileDialogState state = stateWith("./", "*.LOG", "OLD.LOG");
    const FileDialogState before = state;
    EXPECT_EQ(runFileDialog(kit.widgets(), state, FileChoice::EXISTING, NOT_FATAL),
              FILE_DIALOG_NOT_CHOSEN);
    EXPECT_EQ(state, before);
    EXPECT_EQ(kit.trace(), "dialog \"Log Filename\" -> 7\n");
}

// A filter longer than the field takes (possible only in a state made elsewhere) is told, and
// the dialog is not shown.
TEST(FileDialog, APatternTooLongIsRefusedWithoutShowingTheDialog) {
    ScriptedToolkit kit("key Enter\n");
    FileDialogState state = stateWith("./" + std::string(28, 'd') + "/", "*.LOG");
    const FileDialogState before = state;
    EXPECT_EQ(runFileDialog(kit.widgets(), state, FileChoice::ANY, NOT_FATAL),
              FILE_DIALOG_NOT_CHOSEN);
    EXPECT_EQ(state, before);
    EXPECT_EQ(kit.trace(), "box \"Filename Too Long\" \"" + fileDialogPattern(before) + "\"\n");
}

// A name without a folder that must exist is looked for in the current directory, then along
// PATH; the path becomes the one found.
TEST(FileDialog, AFileThatMustExistIsLookedForAlongPath) {
    ScriptedToolkit kit("key Enter\n");
    kit.folder().write("far/FAR.LOG", "x");
    kit.folder().write("here/EMPTY.LOG", "");
    test::InFolder inside(kit.folder().path() / "here");
    test::EnvVar path("PATH", kit.folder().file("far"));
    FileDialogState state = stateWith("", "*.LOG", "far.log");
    ASSERT_EQ(runFileDialog(kit.widgets(), state, FileChoice::EXISTING, NOT_FATAL),
              FILE_DIALOG_CHOSEN);
    EXPECT_EQ(state.path, kit.folder().file("far") + "/FAR.LOG");
    EXPECT_EQ(state.name, "far.log");
}

} // namespace
} // namespace zt
