#pragma once

#include <string>

namespace zt {

struct MenuItem;

// The operating modes of the Options menu.
constexpr int MODE_LIVE = 0;
constexpr int MODE_REPLAY = 1;

// The program-wide state of the start-up and the main loop, read and changed by the commands
// and the windows that are given it.
struct AppState {
    // Set by Quit; the main loop ends when it is set.
    bool quitRequested = false;
    // The log file name as the Status window shows it; New... and Open... replace it with the
    // part of the chosen path after its last '/'.
    std::string logDisplayName;
    // The File menu's Print item: Go disables it and Stop enables it again.
    MenuItem* printMenuItem = nullptr;
    // MODE_LIVE or MODE_REPLAY.
    int replayMode = MODE_LIVE;
};

} // namespace zt
