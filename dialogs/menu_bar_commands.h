#pragma once

#include "common/receiver_choice.h"
#include "dialogs/control_menu.h"
#include "platform/toolkit/widgets/menu_bar.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace zt {

struct AppState;
struct ReceiverCapabilities;
class WindowManager;

// The menus, in bar order, and their items (separators counted).
constexpr int MENU_FILE = 0;
constexpr int MENU_CONTROL = 1;
constexpr int MENU_VIEW = 2;
constexpr int MENU_OPTIONS = 3;
constexpr int MENU_HELP = 4;

constexpr int FILE_NEW = 0;
constexpr int FILE_OPEN = 1;
constexpr int FILE_EXPORT = 2;
constexpr int FILE_PRINT = 4;
constexpr int FILE_QUIT = 5;
constexpr int CONTROL_GO = 0;
constexpr int CONTROL_STOP = 1;
constexpr int CONTROL_JUMP_TO = 2;
constexpr int CONTROL_RESTART = 3;
constexpr int VIEW_CHANNEL = 0;
constexpr int VIEW_NAVIGATION = 1;
constexpr int VIEW_STATUS = 2;
constexpr int VIEW_LAT_LON_ALT = 3;
constexpr int VIEW_FIND = 5;
constexpr int VIEW_TRUTH = 6;
constexpr int VIEW_ZOOM_IN = 7;
constexpr int VIEW_ZOOM_OUT = 8;
constexpr int VIEW_ERASE = 9;
constexpr int VIEW_SKY = 11;
constexpr int VIEW_SATELLITES = 12;
constexpr int VIEW_FIX = 13;
constexpr int OPTIONS_LIVE = 0;
constexpr int OPTIONS_REPLAY = 1;
constexpr int OPTIONS_SERIAL = 3;
constexpr int OPTIONS_INITIALIZATION = 4;
constexpr int OPTIONS_ALMANAC = 5;
constexpr int OPTIONS_PLOT = 6;
constexpr int OPTIONS_TRUTH_FROM_MEAN = 7;
constexpr int OPTIONS_NATIVE = 9;
constexpr int OPTIONS_NMEA = 10;
constexpr int OPTIONS_GPSD = 11;
constexpr int HELP_ABOUT = 0;

// The five menus with every item's text, hot key and rectangle, all items disabled and
// without commands (the program connects them).
std::vector<PullDownMenu> buildMenuTable();

// The program's menu bar: the table, the item states and every rule that changes them, and
// the commands of the menu layer itself (Live/Replay, Quit). Other parts change states
// through item() and the rules below; the Control commands through the ControlMenu side.
// The items of a mode follow the mode the link runs in, which linkReplays answers: the Options
// menu's choice, unless the link has nothing to go live on and replays in either mode.
class MenuBarCommands final : public ControlMenu {
  public:
    MenuBarCommands(AppState& app, WindowManager& windows, std::function<bool()> linkReplays);

    std::vector<PullDownMenu>& menus() { return menus_; }
    MenuItem& item(int menu, int index) { return menus_.at(menu).items.at(index); }
    // Connects an item to its command.
    void setCommand(int menu, int index, std::function<int(MenuItem&)> command);
    // The Control menu's states at rest (the Control commands own them), set at the end of the
    // start-up sequence.
    void setControlStartUp(std::function<void()> work) { controlStartUp_ = std::move(work); }
    // What a change between Live and Replay does to the link (it closes what is open).
    void setModeChange(std::function<void()> work) { modeChange_ = std::move(work); }
    // The receiver kind in force, and the choice of another (the program connects them to its
    // settings).
    void setReceiverKindAccess(std::function<ReceiverKind()> current,
                               std::function<void(ReceiverKind)> choose) {
        currentKind_ = std::move(current);
        chooseKind_ = std::move(choose);
    }
    // Redraws the plot window's buttons (the plot installs it).
    void setPlotButtonsRedraw(std::function<void()> work) { plotButtonsRedraw_ = std::move(work); }

    // The start-up sequence: drawing flags, the Print item remembered, the four data windows
    // opened through their View items, then every item state.
    void startUp(const ReceiverCapabilities& capabilities);

    // New... while live, Open... while replaying.
    void updateFileItems();
    // Initialization... and Almanac... disabled for good when the receiver cannot do them.
    void capabilityTest(const ReceiverCapabilities& capabilities);
    // The Live/Replay marks and the items of the mode, the Status window, the File items, and
    // from the second call on the plot redrawn.
    void applyModeToMenus();

    // The Control commands' side (ControlMenu).
    void setControlItemEnabled(ControlItem control, bool enabled) override;
    void setPrintEnabled(bool enabled) override;
    // Live, Replay and the receiver kinds enabled; Serial I/F... and Almanac... as the mode
    // allows.
    void enableLinkItems() override;
    // Live, Replay, the receiver kinds, Serial I/F... and Almanac... disabled until a Restart or
    // the end of a run.
    void disableLinkItems() override;
    void redrawPlotButtons() override;
    // Every window's restart, each inside its drawing context.
    void redrawWindows() override;
    void redrawStatusWindow() override;

    // Live and Replay share this command; the item's hot key tells which it is. A change of
    // the mode the link runs in closes what the link has open.
    int liveReplayCommand(MenuItem& item);
    int quitCommand(MenuItem& item);
    // The three receiver kinds share this command; the item's hot key tells which it is.
    int receiverKindCommand(MenuItem& item);
    // The kind in force ticked.
    void markReceiverKind();
    // The receiver's set-up changed (its kind, its port; replayedBefore is the mode before):
    // the kind ticked, and when the change made the link run in the other mode (gpsd needs no
    // port), what a change of mode does.
    void receiverChanged(bool replayedBefore);

  private:
    // After a choice that may have changed the mode the link runs in: what the link has open
    // for the other mode is closed, and the items follow the mode, which is answered (true
    // for a replay).
    bool followLinkMode(bool replayedBefore);
    void setEnabled(MenuItem* item, bool enabled) {
        if (item)
            item->enabled = enabled;
    }

    AppState& app_;
    WindowManager& windows_;
    std::function<bool()> linkReplays_;
    std::vector<PullDownMenu> menus_;
    std::function<void()> controlStartUp_;
    std::function<void()> modeChange_;
    std::function<void()> plotButtonsRedraw_;
    std::function<ReceiverKind()> currentKind_;
    std::function<void(ReceiverKind)> chooseKind_;
    // The Options items the rules work on; an item the receiver cannot do is forgotten.
    MenuItem* live_ = nullptr;
    MenuItem* replay_ = nullptr;
    MenuItem* serial_ = nullptr;
    MenuItem* initialization_ = nullptr;
    MenuItem* almanac_ = nullptr;
    MenuItem* plot_ = nullptr;
    // Suppresses the plot redraw of the first applyModeToMenus (the start-up's).
    bool firstModeChange_ = true;
};

} // namespace zt
