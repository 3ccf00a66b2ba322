// The widgets demonstration, run headless with a script: it opens every kind of box and the
// dialog with every control, answers as its trace says, and leaves a screenshot of the dialog
// in the build folder (widgets-demo.png) for a person to look at.

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zt {
namespace {

TEST(WidgetsDemo, EveryControlOnTheScreenAndEveryBoxAnswered) {
    test::TempFolder folder;
    const std::string shot = std::string(ZT_BIN_DIR) + "/../widgets-demo.png";
    folder.write("run.scr", "menu Demo/Every Control...\n"
                            "key tab\nkey tab\nkey tab\n"
                            "wait 20\nshot " +
                                shot +
                                "\nkey esc\n"
                                "menu Demo/Message\nkey enter\n"
                                "menu Demo/Confirm\nkey y\n"
                                "menu Demo/Input...\ntext 42\nkey enter\n"
                                "menu Demo/List...\nkey down\nkey enter\n"
                                "menu File/Quit\n");
    const std::string command = "cd '" + folder.path().string() + "' && '" +
                                std::string(ZT_BIN_DIR) +
                                "/zt-widgets-demo' --display=headless --script=run.scr "
                                "--trace=trace.txt >out.txt 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << folder.read("out.txt");
    EXPECT_EQ(folder.read("trace.txt"),
              "menu \"Demo\" \"Every Control...\"\n"
              "dialog \"Every Control\" -> 15\n"
              "menu \"Demo\" \"Message\"\n"
              "box \"NOTE\" \"EOF reached.\\nThe replay is at its end.\"\n"
              "menu \"Demo\" \"Confirm\"\n"
              "confirm \"CONFIRM\" \"File already exists...overwrite?\" -> yes\n"
              "menu \"Demo\" \"Input...\"\n"
              "input \"Go To Record Number\" -> \"42\"\n"
              "menu \"Demo\" \"List...\"\n"
              "list \"Select Printer\" -> \"TRIAL.LOG\"\n"
              "menu \"File\" \"Quit\"\n"
              "exit 0 \" \"\n");
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

} // namespace
} // namespace zt
