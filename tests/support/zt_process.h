#pragma once

#include "platform/toolkit/toolkit_options.h"
#include "tests/support/screenshot_image.h"
#include "tests/support/temp_folder.h"

#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace zt::test {

// One run of the real program as a subprocess, in a folder of its own as its current
// directory, headless with a script and a trace. The program runs on the script's clock, so a
// run takes as long as its work and not as long as its script's waits; a run with a peer on
// the line (the simulator on a pseudo-terminal) asks for the real clock, which the peer keeps.
class ZtProcess {
  public:
    explicit ZtProcess(ClockKind clock = ClockKind::SCRIPT) : clock_(clock) {}

    const TempFolder& folder() const { return folder_; }

    // Runs build/bin/zt with the script (and any further arguments, environment first);
    // answers the exit status (-1 when it did not exit).
    int run(const std::string& script, const std::string& arguments = "",
            const std::string& environment = "") {
        folder_.write("run.scr", script);
        const std::string command =
            "cd '" + folder_.path().string() + "' && " + environment + " " + ZT_BIN_DIR +
            "/zt --display=headless --script=run.scr" +
            " --trace=trace.txt --clock=" + (clock_ == ClockKind::SCRIPT ? "script " : "real ") +
            arguments + " >stdout.txt 2>stderr.txt";
        const int raw = std::system(command.c_str());
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }

    int status() const { return status_; }
    std::string trace() const { return folder_.read("trace.txt"); }
    std::string output() const { return folder_.read("stdout.txt"); }
    std::optional<ScreenshotImage> shot(const std::string& name) const {
        return readScreenshot(folder_.file(name));
    }

  private:
    ClockKind clock_;
    TempFolder folder_;
    int status_ = -1;
};

} // namespace zt::test
