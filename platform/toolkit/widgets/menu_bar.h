#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class Painter;
class Widgets;
class Popup;
struct Event;

// Drawing flags of menus and items. MENU_DRAW_HOT_KEY: the toolkit draws the text with its
// hot-key letter in the hot-key colour (without it the text is drawn plain, and the hot key
// still works). MENU_HIGHLIGHTED: the entry is shown highlighted (the one under the pointer or
// the keyboard's choice); the toolkit sets and clears it as the user moves, and the program
// clears it on every item at start-up so that none starts highlighted.
constexpr int MENU_DRAW_HOT_KEY = 0x40;
constexpr int MENU_HIGHLIGHTED = 0x20;

// What an item of a pull-down is: a command the user can choose, or the etched line that
// parts two groups of commands.
enum class MenuItemKind { COMMAND, SEPARATOR };

struct MenuItem {
    MenuItemKind kind = MenuItemKind::COMMAND;
    std::string text; // as shown; empty for a separator
    char hotKey = 0;  // upper-case letter that chooses the item; 0 for separators
    Rect rect;        // inside the pull-down, in its own coordinates
    std::function<int(MenuItem&)> command;
    bool enabled = false; // the item can be chosen; separators never are
    bool checked = false; // a check mark is drawn in front of the text
    int drawFlags = 0;

    bool separator() const { return kind == MenuItemKind::SEPARATOR; }
};

struct PullDownMenu {
    std::string title; // with one leading and one trailing blank
    char hotKey = 0;
    Rect titleRect;    // on the bar, in screen coordinates
    Rect pullDownRect; // in the pull-down's own coordinates
    std::vector<MenuItem> items;
    int drawFlags = 0;
};

// What running the menu bar for one event answered: the chosen menu and item (indices), or
// -1 for both when the event was no menu choice: a menu closed without one, or an event that
// was not for the menus at all, which is passed on.
struct MenuChoice {
    int menu = -1;
    int item = -1;
    bool passedOn = false; // the toolkit's latest event is for the window layer
    bool chosen() const { return menu >= 0; }
};

// The menu bar along the top of the screen with its pull-down menus. A pull-down lies with the
// top-left corner of its rectangle at the left of its title, just below the strip.
//
// Mouse: a press on a title opens its menu; while the button is held the highlight follows
// the pointer across items and titles, and the release on an enabled item chooses it. A
// release on the title leaves the menu open, to be clicked in. Keyboard: Alt with a title's
// hot key, or F10, opens a menu; Up and Down move among the items, Left and Right among the
// menus, Enter or an item's hot key chooses, Esc closes. Disabled items and separators cannot
// be chosen. An open pull-down keeps what lies under it and puts it back when it closes, and
// the timers and watches keep running while it is open.
class MenuBar {
  public:
    // The bar over the program's menus (kept, not copied: the program changes their states).
    MenuBar(Widgets& widgets, std::vector<PullDownMenu>& menus);
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    // Draws the titles on the menu-bar strip.
    void draw();
    // Waits for one user event and answers the chosen menu and item. When the event was not
    // for the menus the answer is -1, passed on, and the event stays readable as the toolkit's
    // latest event, for the window layer; what closed a menu (Esc, a press elsewhere) is not.
    MenuChoice run();

    // The screen point of a title, or of an item of the open menu (the script's `menu`).
    std::optional<Point> locate(std::string_view title, std::string_view item) const;
    // The screen rectangle of a menu's item (its pull-down placed below its title).
    Rect itemScreenRect(int menu, int item) const;
    // The index of the open menu, -1 when none is open.
    int openMenu() const { return open_; }

  private:
    enum class Mode { MOUSE_HELD, MOUSE_CLICKED, KEYBOARD };

    // How a menu is being worked while it is open, and whether the release of the press that
    // opened it is still to come.
    struct Tracking {
        Mode mode;
        bool openedByThisPress;
    };

    // Runs an open menu until it closes. Each event handler answers the outcome when the
    // event ends the tracking (a choice, or none), nothing when the menu stays open.
    MenuChoice track(int menu, Mode mode);
    void followPointer();
    void switchTo(int menu);
    std::optional<MenuChoice> handleEvent(const Event& event, Tracking& tracking);
    std::optional<MenuChoice> handleRelease(Point p, Tracking& tracking);
    std::optional<MenuChoice> handlePress(Point p, Tracking& tracking);
    std::optional<MenuChoice> handleKey(const Event& event);
    std::optional<MenuChoice> handleHotKey(const Event& event);
    void openPullDown(int menu);
    void closePullDown();
    void prepareMenuText(Painter& painter);
    void drawTitle(int menu, bool highlighted);
    void drawPullDown();
    void drawItem(int item);
    void highlight(int item);
    int titleAt(Point p) const;
    int itemAt(Point p) const;
    Point pullDownOrigin(int menu) const;
    Rect pullDownScreenRect(int menu) const;
    int nextSelectable(int from, int step) const;
    MenuChoice choose(int item);
    bool choosable(int item) const;

    Widgets& widgets_;
    std::vector<PullDownMenu>& menus_;
    int open_ = -1;
    int highlighted_ = -1;
    std::unique_ptr<Popup> popup_;
};

} // namespace zt
