#pragma once

#include "platform/toolkit/drawing/framebuffer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zt {

enum class DisplayKind { SDL, HEADLESS };

// What the program clock counts: real time, or a headless script's time, which moves only
// while the program waits (a `wait MS` of the script, a pass up to its due time), so a
// scripted run takes as long as its work and not as long as its waits.
enum class ClockKind { REAL, SCRIPT };

// The toolkit's own command-line options; each also has an environment variable, which the
// option overrides:
//   --display=sdl|headless     ZT_DISPLAY   a real window, or none (input from a script)
//   --screen=640x480|640x350   ZT_SCREEN    the screen size
//   --scale=N                  ZT_SCALE     the window's integer scale, 1-16 (default: the
//                                           largest that fits the desktop)
//   --script=FILE              ZT_SCRIPT    input events from a script
//   --trace=FILE               ZT_TRACE     one line per event a script's outcome is judged by
//   --clock=real|script        ZT_CLOCK     the program clock: real time (the default), or the
//                                           script's time (headless with a script only)
// Each option may also be given as two arguments (--display headless).
struct ToolkitOptions {
    DisplayKind display = DisplayKind::SDL;
    ScreenSize screen = ScreenSize::VGA_640x480;
    int scale = 0; // 0: the largest that fits
    std::string script;
    std::string trace;
    ClockKind clock = ClockKind::REAL;
};

// Reads the toolkit's options from `args` (the arguments after the program name) and removes
// them, leaving the program's own; "--" ends the options and is removed. `getenv` answers an
// environment variable or nothing. Answers the options, or nothing with the reason in `error`
// (an unknown --option or a bad value).
std::optional<ToolkitOptions>
parseToolkitOptions(std::vector<std::string>& args,
                    const std::function<std::optional<std::string>(const char*)>& getenv,
                    std::string& error);

// The usage text of the toolkit options, for the message after a bad one.
std::string toolkitUsage(const std::string& program);

// The lines of toolkitUsage that list the options, for a program's own --help text.
std::string toolkitOptionsHelp();

} // namespace zt
