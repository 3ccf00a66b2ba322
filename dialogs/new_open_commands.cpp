#include "dialogs/new_open_commands.h"

#include "common/app_state.h"
#include "common/config_settings.h"
#include "common/status_format.h"
#include "dialogs/capture_listing.h"
#include "dialogs/menu_bar_commands.h"
#include "dialogs/replay_control.h"
#include "platform/files/file_search.h"
#include "platform/toolkit/widgets/menu_bar.h"
#include "screen/message_routines.h"
#include "screen/status_window.h"

namespace zt {

NewOpenCommands::NewOpenCommands(Widgets& widgets, ConfigSettings& config, AppState& app,
                                 WindowManager& windows, ReplayControl& replay, MenuBar& menuBar,
                                 FileDialogFatal fatal)
    : widgets_(widgets), config_(config), app_(app), windows_(windows), replay_(replay),
      menuBar_(menuBar), fatal_(std::move(fatal)) {}

int NewOpenCommands::newCommand(MenuItem&) {
    const FileDialogState before = state_;
    if (runFileDialog(widgets_, state_, FileChoice::ANY, fatal_) != FILE_DIALOG_CHOSEN)
        return 1;
    if (fileSize(state_.path) >= 0 &&
        confirmBox(widgets_, menuBar_.itemScreenRect(MENU_FILE, FILE_NEW), "CONFIRM",
                   "File already exists...overwrite?") == 0) {
        state_ = before;
        return 1;
    }
    useChosenFile();
    return 1;
}

int NewOpenCommands::openCommand(MenuItem&) {
    // Captures of other receivers replay as logs do, so they are listed with them.
    if (runFileDialog(widgets_, state_, FileChoice::EXISTING, fatal_, listedAsCapture) ==
        FILE_DIALOG_CHOSEN)
        useChosenFile();
    return 1;
}

// The link starts again on the chosen file; the Status window shows its name without folders.
// A running link is stopped first, so that the Control and File menus and the plot's buttons
// follow it into its stopped state rather than staying as they were while it ran.
void NewOpenCommands::useChosenFile() {
    if (replay_.isRunning())
        replay_.stopCommand();
    replay_.restartCommand();
    PortSettings port = config_.getPortSettings();
    port.logPath = state_.path;
    config_.setPortSettings(port);
    app_.logDisplayName = logDisplayNameOf(state_.path);
    refreshStatusWindow(windows_);
}

} // namespace zt
