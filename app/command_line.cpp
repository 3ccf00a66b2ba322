#include "app/command_line.h"

#include <algorithm>
#include <cctype>

namespace zt {

std::string usageText() {
    return std::string("\nUsage: ZT_xxx [<log file>]") +
           "\n\nwhere the log file defaults to ZT.LOG" +
           "\nif not explicitly specified.  ZT.INI is" + "\nused as the initialization file.";
}

bool isUsageRequest(std::string_view firstArgument) {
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
    if (name.find('.') == std::string::npos)
        name += ".LOG";
    return name;
}

std::string examineCommandLine(int argc, char** argv, const CommandLineSteps& steps) {
    std::string name = DEFAULT_LOG_NAME;
    if (argc > 1) {
        if (isUsageRequest(argv[1]))
            steps.usageExit(usageText());
        name = argv[1];
    }
    steps.readIniFile();
    name = withLogExtension(name);
    if (name.size() > LOG_NAME_MAX)
        steps.fatal("Log file name too long (at most " + std::to_string(LOG_NAME_MAX) +
                    " characters):\n" + name);
    return name;
}

} // namespace zt
