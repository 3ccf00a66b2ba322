#pragma once

#include "platform/toolkit/menu_bar.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace zt {

struct AppState;
class WindowManager;

// The menus, in bar order, and their items (separators counted).
constexpr int MENU_FILE = 0;
constexpr int MENU_CONTROL = 1;
constexpr int MENU_VIEW = 2;
constexpr int MENU_OPTIONS = 3;
constexpr int MENU_HELP = 4;

constexpr int FILE_NEW = 0;
constexpr int FILE_OPEN = 1;
constexpr int FILE_PRINT = 3;
constexpr int FILE_QUIT = 4;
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
constexpr int OPTIONS_LIVE = 0;
constexpr int OPTIONS_REPLAY = 1;
constexpr int OPTIONS_SERIAL = 3;
constexpr int OPTIONS_INITIALIZATION = 4;
constexpr int OPTIONS_ALMANAC = 5;
constexpr int OPTIONS_PLOT = 6;
constexpr int HELP_ABOUT = 0;

// The five menus with every item's text, hot key and rectangle, all items disabled and
// without commands (the program connects them).
std::vector<PullDownMenu> buildMenuTable();

// What the receiver model can do beyond monitoring; the Garmin 45 can do none of it.
struct ReceiverCapabilities {
    std::int16_t almanacSupport = 0;
    std::int16_t initSupportA = 0;
    std::int16_t initSupportB = 0;
};

// The program's menu bar: the table, the item states and every rule that changes them, and
// the commands of the menu layer itself (Live/Replay, Quit). Other parts change states
// through item() and the rules below.
class MenuBarCommands {
  public:
    MenuBarCommands(AppState& app, WindowManager& windows);

    std::vector<PullDownMenu>& menus() { return menus_; }
    MenuItem& item(int menu, int index) { return menus_.at(menu).items.at(index); }
    // Connects an item to its command.
    void setCommand(int menu, int index, std::function<int(MenuItem&)> command);
    // The receiver link's start-up work, run in the middle of the start-up sequence.
    void setLinkStartUp(std::function<void()> work) { linkStartUp_ = std::move(work); }

    // The start-up sequence: drawing flags, the Print item remembered, the four data windows
    // opened through their View items, the link's start-up work and every item state.
    void startUp(const ReceiverCapabilities& capabilities);

    // New... in Live mode, Open... in Replay mode.
    void updateFileItems();
    // Initialization... and Almanac... disabled for good when the receiver cannot do them.
    void capabilityTest(const ReceiverCapabilities& capabilities);
    // The Live/Replay marks and the items of the mode, the Status window, the File items, and
    // from the second call on the plot redrawn.
    void applyModeToMenus();
    // Live and Replay enabled; Serial I/F... and Almanac... as the mode allows.
    void enableLinkItems();
    // Live, Replay, Serial I/F... and Almanac... disabled until a Restart or the end of a run.
    void disableLinkItems();
    // The Control menu at rest: Go enabled, Stop and Restart disabled, Jump To... in Replay.
    void setStoppedControlStates();

    // Live and Replay share this command; the item's hot key tells which it is.
    int liveReplayCommand(MenuItem& item);
    int quitCommand(MenuItem& item);

  private:
    void setEnabled(MenuItem* item, bool enabled) {
        if (item)
            item->enabled = enabled;
    }

    AppState& app_;
    WindowManager& windows_;
    std::vector<PullDownMenu> menus_;
    std::function<void()> linkStartUp_;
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
