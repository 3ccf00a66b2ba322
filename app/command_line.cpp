/*
 * Interprets the program's arguments, as a request for text or as the log file's name. The search
 * for --help and --version goes through the arguments and only returns the text, leaving output
 * and exit to its caller. The start-up step looks at the first argument alone and acts through the
 * callbacks it is given: usage exit, reading of the settings, fatal end. No state is shared
 * between the two.
 */
#include "app/command_line.h"

#include "app/program_version.h"
#include "platform/toolkit/backends/toolkit_options.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace zt {

// The leading newline must stay: the application's usage callback cuts off the first character
// before printing.
std::string usageText() {
    return std::string("\nUsage: ZT_xxx [<log file>]") +
           "\n\nwhere the log file defaults to ZT.LOG" +
           "\nif not explicitly specified.  ZT.INI is" + "\nused as the initialization file.";
}

// The default log name and the file names are typed out in this text, so a change to a constant
// such as DEFAULT_LOG_NAME has to be made here too.
std::string helpText(const std::string& program) {
    return "usage: " + program + " [toolkit options] [LOGFILE]\n" +
           "A real-time monitor for a GPS receiver on a serial port.\n"
           "\n"
           "  LOGFILE    the log file Live mode writes and Replay mode reads (default ZT.LOG);\n"
           "             \".LOG\" is added to a name without a '.'\n"
           "  --help     show this text and end\n"
           "  --version  show the version and end\n"
           "\n" +
           toolkitOptionsHelp() +
           "\n"
           "files:\n"
           "  ZT.INI     the configuration, read from the current folder only (without it the\n"
           "             built-in values stand and Go replays the log file)\n"
           "  zt.prf     the colour preferences, in the current folder, then along PATH\n"
           "  ZT.PDT     the printers, in the current folder, along PATH, then in the data folder\n"
           "             (../share/zenotrak beside the program), as the fonts and icons are\n"
           "  ZT.ERR     the run's error messages, in the current folder, removed when empty\n"
           "\n"
           "environment:\n"
           "  ZT_COM1..ZT_COM4  the devices COM1 to COM4 name (default /dev/ttyS0 to /dev/ttyS3)\n"
           "  ZT_LPT1, ZT_LPT2  the printer devices of LPT1 and LPT2; without one, LPT1 prints to\n"
           "                    the default CUPS destination, LPT2 to the one ZT_LPT2_QUEUE names\n"
           "  ZT_RECEIVER       the receiver for this run, over ZT.INI's Receiver line:\n"
           "                    NATIVE, NMEA, GPSD or GPSD,HOST:PORT\n"
           "\n"
           "exit status: 0 after Quit, 1 after a fatal error, 2 for a bad toolkit option.\n";
}

std::optional<std::string> informationText(int argc, char** argv) {
    // Only the last part of the path is shown; argv[0] must be a valid string even when no option
    // is given.
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // What follows "--" is never taken as an option, so a log file may itself be called
        // --help.
        if (arg == "--")
            break;
        if (arg == "--help")
            return helpText(program);
        if (arg == "--version")
            return versionLine(program);
    }
    return std::nullopt;
}

bool isUsageRequest(std::string_view firstArgument) {
    // Upper-cases a copy, so the name keeps its typed spelling. An empty argument is no usage
    // request.
    std::string upper(firstArgument);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // "/H" is the switch when it starts the argument and no path follows it, or when it ends
    // the argument (x/H): here '/' also separates folders, so logs/hike.log or
    // /home/me/run.log name log files.
    const bool helpSwitch = (upper.starts_with("/H") && upper.find('/', 1) == std::string::npos) ||
                            upper.ends_with("/H");
    return upper.starts_with('?') || helpSwitch;
}

std::string withLogExtension(std::string name) {
    // An empty name has no dot either and becomes ".LOG".
    if (name.find('.') == std::string::npos)
        name += ".LOG";
    return name;
}

std::string examineCommandLine(int argc, char** argv, const CommandLineSteps& steps) {
    std::string name = DEFAULT_LOG_NAME;
    if (argc > 1) {
        // Tested before the settings are read, so usage does not depend on ZT.INI. The callback
        // must not return, or the request would go on as a log file name.
        if (isUsageRequest(argv[1]))
            steps.usageExit(usageText());
        name = argv[1];
    }
    steps.readIniFile();
    name = withLogExtension(name);
    // Measured with the extension on: 58 characters without a dot grow to 62 and fit, 59 grow to
    // 63 and are refused.
    if (name.size() > LOG_NAME_MAX)
        steps.fatal("Log file name too long (at most " + std::to_string(LOG_NAME_MAX) +
                    " characters):\n" + name);
    return name;
}

} // namespace zt
