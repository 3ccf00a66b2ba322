/*
 * Turns command-line arguments and environment variables into checked toolkit settings. The
 * environment is read first, into one optional string per setting; the argument loop then writes
 * over those strings, and only the text that remains is checked and converted. A bad environment
 * value therefore does no harm when an option replaces it. The caller's argument list is replaced
 * only once everything has succeeded, so after a failure it is still complete and the error text
 * gives the reason.
 */
#include "platform/toolkit/toolkit_options.h"

#include <cstdlib>

namespace zt {
namespace {

// Raw text of each setting before any check. An unset optional keeps the default of
// ToolkitOptions, while an empty string counts as given and is refused by apply().
struct OptionValues {
    std::optional<std::string> display, screen, scale, script, trace, clock;

    // The pointer leads into this object, so storing through it sets the option; an unknown name
    // gives null.
    std::optional<std::string>* find(std::string_view name) {
        if (name == "display")
            return &display;
        if (name == "screen")
            return &screen;
        if (name == "scale")
            return &scale;
        if (name == "script")
            return &script;
        if (name == "trace")
            return &trace;
        if (name == "clock")
            return &clock;
        return nullptr;
    }
};

// Stops at the first bad value, so the error names one problem. The options may be half filled by
// then, and the caller drops them.
bool apply(OptionValues& v, ToolkitOptions& o, std::string& error) {
    if (v.display) {
        if (*v.display == "sdl")
            o.display = DisplayKind::SDL;
        else if (*v.display == "headless")
            o.display = DisplayKind::HEADLESS;
        else
            return error = "unknown display \"" + *v.display + "\" (sdl or headless)", false;
    }
    if (v.screen) {
        if (*v.screen == "640x480")
            o.screen = ScreenSize::VGA_640x480;
        else if (*v.screen == "640x350")
            o.screen = ScreenSize::EGA_640x350;
        else
            return error = "unknown screen \"" + *v.screen + "\" (640x480 or 640x350)", false;
    }
    if (v.scale) {
        char* end = nullptr;
        // strtol stops at the first character it can't use, so "2x" leaves end at the x and is
        // refused. A number too big for long comes back as the largest long and fails the upper
        // limit.
        const long scale = std::strtol(v.scale->c_str(), &end, 10);
        if (v.scale->empty() || *end != '\0' || scale < 1 || scale > 16)
            return error = "bad scale \"" + *v.scale + "\" (a whole number from 1 to 16)", false;
        o.scale = static_cast<int>(scale);
    }
    if (v.script) {
        if (v.script->empty())
            return error = "--script needs a file name", false;
        o.script = *v.script;
    }
    if (v.trace) {
        if (v.trace->empty())
            return error = "--trace needs a file name", false;
        o.trace = *v.trace;
    }
    if (v.clock) {
        if (*v.clock == "real")
            o.clock = ClockKind::REAL;
        else if (*v.clock == "script")
            o.clock = ClockKind::SCRIPT;
        else
            return error = "unknown clock \"" + *v.clock + "\" (script or real)", false;
    }
    // Only a script's waits move the script clock: with a window or without a script, nothing
    // would move it.
    if (o.clock == ClockKind::SCRIPT && (o.display != DisplayKind::HEADLESS || o.script.empty()))
        return error = "--clock=script needs --display=headless and a --script", false;
    return true;
}

} // namespace

std::optional<ToolkitOptions>
parseToolkitOptions(std::vector<std::string>& args,
                    const std::function<std::optional<std::string>(const char*)>& getenv,
                    std::string& error) {
    OptionValues values;
    values.display = getenv("ZT_DISPLAY");
    values.screen = getenv("ZT_SCREEN");
    values.scale = getenv("ZT_SCALE");
    values.script = getenv("ZT_SCRIPT");
    values.trace = getenv("ZT_TRACE");
    values.clock = getenv("ZT_CLOCK");
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // What follows "--" is copied unread, so the program can have an argument of its own
            // that is spelled like a toolkit option.
            rest.insert(rest.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        }
        if (!arg.starts_with("--")) {
            rest.push_back(arg);
            continue;
        }
        // The first equals sign splits the text, so --script=a=b has the value a=b. For --scale=2
        // it is at 7, and the name is the 5 characters from position 2.
        const std::size_t equals = arg.find('=');
        const std::string name =
            arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        std::optional<std::string>* slot = values.find(name);
        if (!slot) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        // In the two-argument form the next argument is the value whatever it looks like, and the
        // loop skips it. An option given twice keeps its last value.
        if (equals != std::string::npos) {
            *slot = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            *slot = args[++i];
        } else {
            error = "option " + arg + " needs a value";
            return std::nullopt;
        }
    }
    ToolkitOptions options;
    if (!apply(values, options, error))
        return std::nullopt;
    args = std::move(rest);
    return options;
}

std::string toolkitUsage(const std::string& program) {
    return "usage: " + program + " [toolkit options] [program arguments]\n" + toolkitOptionsHelp();
}

std::string toolkitOptionsHelp() {
    // The accepted words and the scale limits are repeated here by hand, so a change in apply()
    // needs the same change in this text.
    return "toolkit options (each also an environment variable):\n"
           "  --display=sdl|headless    ZT_DISPLAY  a real window, or none (input from a script)\n"
           "  --screen=640x480|640x350  ZT_SCREEN   the screen size\n"
           "  --scale=N                 ZT_SCALE    the window's integer scale, 1-16\n"
           "  --script=FILE             ZT_SCRIPT   input events from a script\n"
           "  --trace=FILE              ZT_TRACE    a line per event a script is judged by\n"
           "  --clock=real|script       ZT_CLOCK    the program clock: real time, or time that\n"
           "                                        only the script's waits move (headless)\n";
}

} // namespace zt
