#pragma once

// What the Control commands change outside the link: the menu items they enable and disable,
// the plot's buttons and the windows they redraw. The program's menus implement it.

namespace zt {

enum class ControlItem { go, stop, jumpTo, restart };

class ControlMenu {
  public:
    virtual ~ControlMenu() = default;

    virtual void setControlItemEnabled(ControlItem item, bool enabled) = 0;
    // The File menu's Print item.
    virtual void setPrintEnabled(bool enabled) = 0;
    // The Options menu's Live, Replay, Serial I/F... and Almanac... items, by the mode's rules.
    virtual void enableLinkItems() = 0;
    virtual void disableLinkItems() = 0;
    // The Lat-Lon Plot's buttons, whose enabling follows the running state.
    virtual void redrawPlotButtons() = 0;
    // Every window's restart, each inside its drawing context.
    virtual void redrawWindows() = 0;
    // The Status window's redraw routine, which computes its gauge at once (Jump To).
    virtual void redrawStatusWindow() = 0;
};

} // namespace zt
