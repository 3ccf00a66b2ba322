#pragma once

#include "common/track/track_writer.h"
#include "dialogs/file_dialog.h"

#include <string>

namespace zt {

class ConfigSettings;
class MenuBar;
class Widgets;
struct MenuItem;

// The File menu's Export...: the session's track (the log or capture being replayed or written)
// as GPX, KML or CSV, the format named by the ending of the file chosen in a file dialog like
// New's, which keeps its own folder and name from one export to the next.
class ExportCommand {
  public:
    ExportCommand(Widgets& widgets, ConfigSettings& config, MenuBar& menuBar,
                  FileDialogFatal fatal);

    // Asks before an existing file is replaced; says what was written or why nothing was.
    // Answers 1.
    int exportCommand(MenuItem& item);

  private:
    // Shows the dialog until it ends with a name that asks for a format, or is cancelled.
    bool chooseExportFile(const std::string& source, TrackFormat& format);
    void writeExport(const std::string& source, TrackFormat format);

    Widgets& widgets_;
    ConfigSettings& config_;
    MenuBar& menuBar_;
    FileDialogFatal fatal_;
    FileDialogState state_;
};

} // namespace zt
