#include "app/ini_file.h"

#include "app/config_lines.h"
#include "platform/files/file_search.h"
#include "platform/toolkit/input/trace.h"

#include <utility>

namespace zt {

IniFile::IniFile(ConfigSettings& settings, PlotSettingsOwner& plot, FatalExit fatal,
                 std::string folder)
    : settings_(settings), plot_(plot), fatal_(std::move(fatal)), folder_(std::move(folder)) {}

void IniFile::iniFatal(ConfigLines* file, std::string_view format, std::string_view text,
                       const FatalExit& end) {
    if (file)
        file->close();
    // The text comes from the file: its control characters are shown escaped, all but the
    // newline that ends a line, which keeps the message laid out as it always was.
    const bool endsLine = !text.empty() && text.back() == '\n';
    if (endsLine)
        text.remove_suffix(1);
    std::string message(format);
    auto at = message.find("%s");
    if (at != std::string::npos)
        message.replace(at, 2, Trace::escape(text) + (endsLine ? "\n" : ""));
    end(message);
}

std::string IniFile::iniPath() const {
    if (auto found = findFileIn(INI_FILE_NAME, {folder_}))
        return *found;
    return folder_ == "." ? std::string(INI_FILE_NAME) : folder_ + "/" + INI_FILE_NAME;
}

} // namespace zt
