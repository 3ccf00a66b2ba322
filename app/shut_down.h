#pragma once

#include "common/math_errors.h"

#include <functional>
#include <string>
#include <string_view>

namespace zt {

class ErrorFile;
class WindowManager;
class Widgets;

// How the program ends: 0 for Quit, 1 for every fatal message, so that a script can tell
// failure from success.
enum class ExitStatus { SUCCESS = 0, FAILURE = 1 };

// The message Quit ends the program with.
constexpr const char* QUIT_MESSAGE = " ";

// The program's one orderly way out, for Quit and for every fatal condition of its own code:
// the link closed, the windows closed, ZT.ERR checked, the printer list released, the toolkit
// ended with the message on the text screen.
class ShutDown {
  public:
    ShutDown(Widgets& widgets, WindowManager& windows, ErrorFile& errorFile);

    // Work of other parts that must run at the end: closing the receiver link (its port and
    // log file) and releasing the printer list.
    void setCloseLink(std::function<void()> work) { closeLink_ = std::move(work); }
    void setReleasePrintList(std::function<void()> work) { releasePrintList_ = std::move(work); }

    [[noreturn]] void shutDown(std::string_view message, ExitStatus status = ExitStatus::FAILURE);

    // The math error hook: ends the program with "MATH ERROR (kind)".
    [[noreturn]] void mathErrorHandler(const MathError& error);

  private:
    Widgets& widgets_;
    WindowManager& windows_;
    ErrorFile& errorFile_;
    std::function<void()> closeLink_;
    std::function<void()> releasePrintList_;
    bool running_ = false;
};

} // namespace zt
