#pragma once

#include "dialogs/file_dialog.h"

namespace zt {

struct AppState;
class ConfigSettings;
class MenuBar;
class ReplayControl;
class WindowManager;
struct MenuItem;

// The File menu's New... (Live mode: the file the live link logs to) and Open... (Replay mode:
// the file to replay). Both choose the file in the file selection dialog, whose state carries
// over from one command to the next, then restart the link on the new file and show its name
// in the Status window.
class NewOpenCommands {
  public:
    NewOpenCommands(Widgets& widgets, ConfigSettings& config, AppState& app, WindowManager& windows,
                    ReplayControl& replay, MenuBar& menuBar, FileDialogFatal fatal);

    // Asks before an existing file would be replaced ("No" puts the dialog's state back as it
    // was). Answers 1.
    int newCommand(MenuItem& item);
    // Insists on an existing file that holds something. Answers 1.
    int openCommand(MenuItem& item);

    const FileDialogState& state() const { return state_; }

  private:
    void useChosenFile();

    Widgets& widgets_;
    ConfigSettings& config_;
    AppState& app_;
    WindowManager& windows_;
    ReplayControl& replay_;
    MenuBar& menuBar_;
    FileDialogFatal fatal_;
    FileDialogState state_;
};

} // namespace zt
