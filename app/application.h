#pragma once

#include "app/colour_prefs.h"
#include "app/ini_file.h"
#include "app/link_plot_controls.h"
#include "app/shut_down.h"
#include "app/toolkit_link_ui.h"
#include "common/app_state.h"
#include "common/config_settings.h"
#include "dialogs/export_command.h"
#include "dialogs/menu_bar_commands.h"
#include "dialogs/new_open_commands.h"
#include "dialogs/plot_options_dialog.h"
#include "dialogs/print_command.h"
#include "dialogs/replay_control.h"
#include "dialogs/serial_dialog.h"
#include "link/packet_dispatch.h"
#include "link/receiver_link.h"
#include "platform/serial/serial_driver.h"
#include "platform/toolkit/widgets/menu_bar.h"
#include "platform/toolkit/widgets/widgets.h"
#include "plot/plot_settings.h"
#include "plot/plot_window.h"
#include "screen/data_window.h"
#include "screen/disk_space.h"
#include "screen/window_manager.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zt {

class ErrorFile;

// The program: its settings, screen, windows, menus and link, started up in order, run until
// Quit and ended through the orderly shutdown. Built on a started toolkit and the run's error
// file, so that a test can run a whole program in its own process.
class Application {
  public:
    Application(Toolkit& toolkit, ErrorFile& errorFile);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The steps after the toolkit's start: fonts, command line, floating point, start-up, the
    // event loop and the end. Never returns.
    [[noreturn]] void run(int argc, char** argv);

    // The orderly end with a message (status 1 unless told otherwise).
    [[noreturn]] void shutDown(std::string_view message, ExitStatus status = ExitStatus::FAILURE) {
        shutDown_.shutDown(message, status);
    }

    AppState& state() { return state_; }
    Widgets& widgets() { return widgets_; }
    WindowManager& windows() { return windows_; }
    MenuBarCommands& menus() { return menus_; }
    MenuBar& menuBar() { return menuBar_; }
    PacketDispatch& dispatch() { return dispatch_; }
    ReceiverLink& link() { return link_; }
    ReplayControl& replay() { return replay_; }
    ConfigSettings& config() { return config_; }
    PlotSettingsOwner& plotSettings() { return plotSettings_; }
    const ColourPreferences& colours() const { return colours_; }

  private:
    void loadFonts();
    void examineCommandLine(int argc, char** argv);
    void startUp();
    void connectCommands();
    void createDataWindows();
    void eventLoop();

    Toolkit& toolkit_;
    Widgets widgets_;
    AppState state_;
    ConfigSettings config_;
    PlotSettingsOwner plotSettings_;
    ColourPreferences colours_;
    IniFile iniFile_;
    WindowManager windows_;
    ShutDown shutDown_;
    PacketDispatch dispatch_;
    MenuBarCommands menus_;
    MenuBar menuBar_;
    SerialDriver serial_;
    ToolkitLinkUi linkUi_;
    ReceiverLink link_;
    ReplayControl replay_;
    PrintCommand print_;
    NewOpenCommands fileCommands_;
    ExportCommand export_;
    SerialDialog serialDialog_;
    PlotOptionsDialog plotOptions_;
    // What the Status window's gauge measures.
    FileSystemDiskSpace disk_;
    // The View menu's data windows, in menu order: Channel, Navigation, Status, and below the
    // plot's commands Sky View, Satellites, Fix.
    std::array<std::unique_ptr<DataWindow>, 6> viewWindows_;
    LinkPlotControls plotControls_;
    PlotWindow plotWindow_;
    std::vector<std::vector<std::uint8_t>> fontBlocks_;
};

} // namespace zt
