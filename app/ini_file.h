#pragma once

#include "common/config_settings.h"
#include "common/coordinates.h"
#include "plot/plot_settings.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

class ConfigLines;

// The name of the configuration file; it is looked for in the current directory only, the
// name matched without regard to letter case.
constexpr const char* INI_FILE_NAME = "ZT.INI";

// Ends the program with a message. The shell passes the toolkit's fatal exit (message on the
// text screen, exit status 1); a test passes a function that keeps the message. The reader
// stops at once after calling it, so a function that returns leaves the read unfinished.
using FatalExit = std::function<void(const std::string& message)>;

// Reads ZT.INI into the settings records and writes them back. Lines take effect in file order;
// a later line for a key replaces the earlier value, except PlotRadius, which appends. Any error
// ends the program with a message that shows the whole line.
class IniFile {
  public:
    IniFile(ConfigSettings& settings, PlotSettingsOwner& plot, FatalExit fatal,
            std::string folder = ".");

    // Applies every line of ZT.INI. Without the file, the values in force stay (apart from the
    // initialisation time and flags, the almanac file name and the ellipsoid, which every read
    // resets first).
    void readIniFile();

    // Reads ZT.INI again while the program runs (the Plot Options dialog's Revert). A rejected
    // line does not end the program: every setting goes back to what was in force before the
    // read, and the answer is the message that would have ended it; nothing when all was read.
    [[nodiscard]] std::optional<std::string> revertIniFile();

    // Writes the settings in force to ZT.INI. The new text goes to a file beside it that
    // replaces ZT.INI only once it is completely on disk, so a failed write leaves the old file
    // as it was. A ZT.INI that may not be written (read-only) is left alone. Answers whether the
    // file was written.
    [[nodiscard]] bool writeIniFile();

    // The text writeIniFile writes.
    std::string iniText() const;

  private:
    friend class IniReader;

    // Closes the file (when given), puts `text` into the one "%s" of `format` and hands the
    // message to `end`.
    void iniFatal(ConfigLines* file, std::string_view format, std::string_view text,
                  const FatalExit& end);

    // The path of the existing ZT.INI in any letter case, else the path to create.
    std::string iniPath() const;

    ConfigSettings& settings_;
    PlotSettingsOwner& plot_;
    FatalExit fatal_;
    std::string folder_;
    Ellipsoid ellipsoid_;
};

} // namespace zt
