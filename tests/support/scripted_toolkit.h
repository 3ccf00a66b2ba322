#pragma once

#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widgets/widgets.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace zt::test {

// How a toolkit in a test ends: its exit handler throws this instead of ending the test
// program, so a script that runs out (or a fatal end) shows up as a failure of the test.
struct ToolkitEnded {
    int status;
    std::string message;
};

// A headless toolkit whose input comes from a script, with the shipped fonts installed and the
// widgets on it; the trace goes to a file of the test's own folder. It runs on the script's
// clock, so the script's waits cost no time.
class ScriptedToolkit {
  public:
    explicit ScriptedToolkit(const std::string& script) {
        ToolkitOptions options;
        options.display = DisplayKind::HEADLESS;
        options.clock = ClockKind::SCRIPT;
        options.script = folder_.write("run.scr", script);
        options.trace = folder_.file("trace.txt");
        toolkit_ = std::make_unique<Toolkit>(options);
        toolkit_->setExitHandler([](int status, const std::string& message) {
            throw ToolkitEnded{status, message};
        });
        toolkit_->start();
        for (const char* name : {"zt.fnt", "zt2.fnt"}) {
            std::ifstream in(std::string(ZT_DATA_DIR) + "/" + name, std::ios::binary);
            const std::vector<std::uint8_t> block((std::istreambuf_iterator<char>(in)), {});
            std::string error;
            EXPECT_GT(toolkit_->installFont(block, error), 0) << name << ": " << error;
        }
        widgets_ = std::make_unique<Widgets>(*toolkit_);
    }

    Toolkit& toolkit() { return *toolkit_; }
    Widgets& widgets() { return *widgets_; }
    Windows& windows() { return widgets_->windows(); }
    const TempFolder& folder() const { return folder_; }
    std::string trace() const { return folder_.read("trace.txt"); }
    std::vector<std::uint8_t> pixels() const { return toolkit_->screen().pixels(); }

  private:
    TempFolder folder_;
    std::unique_ptr<Toolkit> toolkit_;
    std::unique_ptr<Widgets> widgets_;
};

} // namespace zt::test
