/*
 * Builds the table of five pull-down menus and keeps the enabled and ticked state of their items
 * in step with the link. The constructor lays out the table and connects the menu layer's own
 * commands; startUp then expects the other commands and callbacks to be connected already. Two
 * notions of mode run through the rules: app_.replayMode is what the user chose, while
 * linkReplays_ answers what the link does, and the two can differ. Choices of mode or receiver
 * kind read linkReplays_ before and after the change and let followLinkMode bring the menus along.
 */
#include "dialogs/menu_bar_commands.h"

#include "common/app_state.h"
#include "link/receiver_link.h"
#include "platform/toolkit/widgets/message_box.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/status_window.h"
#include "screen/window_manager.h"

#include <string>
#include <utility>

namespace zt {
namespace {

struct ItemText {
    const char* text;
    char hotKey;
    MenuItemKind kind = MenuItemKind::COMMAND;
};

// A pull-down with its items laid out 20 pixels apart: File, View and Help items span the
// whole width from x 0 with the first at y 8; Control and Options items start at x 4 and y 12.
PullDownMenu pullDown(const char* title, char hotKey, Rect titleRect, Rect pullDownRect,
                      std::initializer_list<ItemText> items, bool inset) {
    // Rows are 20 pixels apart and 19 high, and the caller's pullDownRect must leave room for
    // them. Control, for instance, is inset: its four items start at y 12, 32, 52 and 72, the last
    // ends at 91, and the rectangle's bottom is 99. One more item therefore needs a bottom 20
    // larger.
    PullDownMenu menu;
    menu.title = title;
    menu.hotKey = hotKey;
    menu.titleRect = titleRect;
    menu.pullDownRect = pullDownRect;
    int top = inset ? 12 : 8;
    for (const ItemText& it : items) {
        MenuItem item;
        item.kind = it.kind;
        item.text = it.text;
        item.hotKey = it.hotKey;
        item.rect = rectSet(inset ? 4 : 0, top, pullDownRect.right, top + 19);
        menu.items.push_back(std::move(item));
        top += 20;
    }
    return menu;
}

// A separator takes a row and an index like a command does, which is why FILE_PRINT is 4 and not
// 3.
constexpr ItemText SEPARATOR{"", 0, MenuItemKind::SEPARATOR};

// The receiver kinds of the Options menu, by their items' hot keys.
struct KindItem {
    int index;
    char hotKey;
    ReceiverKind kind;
};
// These hot keys must equal those given to the same items in buildMenuTable: receiverKindCommand
// finds the chosen kind by comparing them, and a key without a match would choose nothing.
constexpr KindItem KIND_ITEMS[] = {{OPTIONS_NATIVE, 'N', ReceiverKind::native},
                                   {OPTIONS_NMEA, 'M', ReceiverKind::nmea},
                                   {OPTIONS_GPSD, 'G', ReceiverKind::gpsd}};

} // namespace

// The order of the menus and of the items in each must follow the MENU_ constants and the item
// constants of the header, since item() looks up by position alone. An item put in the middle
// shifts the index of those below it.
std::vector<PullDownMenu> buildMenuTable() {
    std::vector<PullDownMenu> menus;
    menus.push_back(pullDown(" File ", 'F', {8, 1, 48, 22}, {0, 0, 61, 135},
                             {{"New...", 'N'},
                              {"Open...", 'O'},
                              {"Export...", 'E'},
                              SEPARATOR,
                              {"Print", 'P'},
                              {"Quit", 'Q'}},
                             false));
    menus.push_back(pullDown(" Control ", 'C', {49, 1, 114, 22}, {4, 4, 86, 99},
                             {{"Go", 'G'}, {"Stop", 'S'}, {"Jump To...", 'J'}, {"Restart", 'R'}},
                             true));
    // Below the plot's commands, the windows of a receiver of several satellite systems, which
    // open only when chosen.
    menus.push_back(pullDown(" View ", 'V', {115, 1, 164, 22}, {0, 0, 93, 295},
                             {{"Channel", 'C'},
                              {"Navigation", 'N'},
                              {"Status", 'S'},
                              {"Lat-Lon-Alt", 'L'},
                              SEPARATOR,
                              {"Find", 'F'},
                              {"Truth", 'T'},
                              {"Zoom In", 'I'},
                              {"Zoom Out", 'O'},
                              {"Erase", 'E'},
                              SEPARATOR,
                              {"Sky View", 'K'},
                              {"Satellites", 'A'},
                              {"Fix", 'X'}},
                             false));
    // Below the first seven items, the truth taken from the plot's mean, then the kind of
    // receiver behind the port, ticked as Live and Replay are; the pull-down is as wide as the
    // longest of them.
    menus.push_back(pullDown(" Options ", 'O', {165, 1, 231, 22}, {4, 4, 171, 259},
                             {{"  Live", 'L'},
                              {"  Replay", 'R'},
                              SEPARATOR,
                              {"Serial I/F...", 'S'},
                              {"Initialization...", 'I'},
                              {"Almanac...", 'A'},
                              {"Plot...", 'P'},
                              {"Set Truth From Mean", 'T'},
                              SEPARATOR,
                              {"  Native", 'N'},
                              {"  NMEA", 'M'},
                              {"  gpsd", 'G'}},
                             true));
    menus.push_back(
        pullDown(" Help ", 'H', {232, 1, 277, 22}, {0, 0, 67, 35}, {{"About...", 'A'}}, false));
    return menus;
}

// The commands connected here capture this, so the items in menus_ call back into the object they
// were built in; a copy's items would still act on the first one. Open... and the receiver kinds
// are left disabled here, and startUp settles them through updateFileItems and enableLinkItems.
MenuBarCommands::MenuBarCommands(AppState& app, WindowManager& windows,
                                 std::function<bool()> linkReplays)
    : app_(app), windows_(windows), linkReplays_(std::move(linkReplays)), menus_(buildMenuTable()) {
    // The states every item has before the start-up sequence sets them: the View items
    // open their windows, the plot's commands and the rest are always there.
    for (int i :
         {VIEW_CHANNEL, VIEW_NAVIGATION, VIEW_STATUS, VIEW_LAT_LON_ALT, VIEW_FIND, VIEW_TRUTH,
          VIEW_ZOOM_IN, VIEW_ZOOM_OUT, VIEW_ERASE, VIEW_SKY, VIEW_SATELLITES, VIEW_FIX})
        item(MENU_VIEW, i).enabled = true;
    for (int i : {OPTIONS_LIVE, OPTIONS_REPLAY, OPTIONS_SERIAL, OPTIONS_INITIALIZATION,
                  OPTIONS_ALMANAC, OPTIONS_PLOT, OPTIONS_TRUTH_FROM_MEAN})
        item(MENU_OPTIONS, i).enabled = true;
    for (int i : {FILE_NEW, FILE_EXPORT, FILE_PRINT, FILE_QUIT})
        item(MENU_FILE, i).enabled = true;
    item(MENU_CONTROL, CONTROL_GO).enabled = true;
    item(MENU_HELP, HELP_ABOUT).enabled = true;

    setCommand(MENU_OPTIONS, OPTIONS_LIVE, [this](MenuItem& it) { return liveReplayCommand(it); });
    setCommand(MENU_OPTIONS, OPTIONS_REPLAY,
               [this](MenuItem& it) { return liveReplayCommand(it); });
    setCommand(MENU_OPTIONS, OPTIONS_ALMANAC, [](MenuItem&) { return 1; });
    for (const KindItem& kind : KIND_ITEMS)
        setCommand(MENU_OPTIONS, kind.index,
                   [this](MenuItem& it) { return receiverKindCommand(it); });
    setCommand(MENU_FILE, FILE_QUIT, [this](MenuItem& it) { return quitCommand(it); });
}

// Replaces whatever command the item had. A wrong menu or index throws std::out_of_range from
// item().
void MenuBarCommands::setCommand(int menu, int index, std::function<int(MenuItem&)> command) {
    item(menu, index).command = std::move(command);
}

// The order matters: the View commands run first, capabilityTest must come before the mode rules
// because it sets the item pointers they use, and the Control menu's own states come last so that
// they override what was set before.
void MenuBarCommands::startUp(const ReceiverCapabilities& capabilities) {
    for (PullDownMenu& menu : menus_) {
        menu.drawFlags |= MENU_DRAW_HOT_KEY;
        for (MenuItem& it : menu.items) {
            it.drawFlags |= MENU_DRAW_HOT_KEY;
            it.drawFlags &= ~MENU_HIGHLIGHTED;
        }
    }
    // This pointer and those set in capabilityTest point into the vectors of menus_, so no menu or
    // item may be added or removed once they are taken.
    app_.printMenuItem = &item(MENU_FILE, FILE_PRINT);

    // The four data windows open at start-up, so their View items start disabled.
    for (MenuItem& it : menus_[MENU_VIEW].items) {
        // Stopping at the first separator limits the loop to Channel, Navigation, Status and
        // Lat-Lon-Alt; Find, Erase and the others below it must not run at start-up.
        if (it.separator())
            break;
        // Calling an empty std::function would throw, so an item that nobody connected is passed
        // over and its window is not opened here.
        if (it.command)
            it.command(it);
    }

    updateFileItems();
    capabilityTest(capabilities);
    applyModeToMenus();
    markReceiverKind();
    enableLinkItems();
    setPrintEnabled(true);
    if (controlStartUp_)
        controlStartUp_();
}

void MenuBarCommands::updateFileItems() {
    // Follows what the link does and not the user's choice: with Live chosen but the link
    // replaying, Open... is enabled and New... is not.
    const bool live = !linkReplays_();
    item(MENU_FILE, FILE_NEW).enabled = live;
    item(MENU_FILE, FILE_OPEN).enabled = !live;
}

void MenuBarCommands::capabilityTest(const ReceiverCapabilities& capabilities) {
    live_ = &item(MENU_OPTIONS, OPTIONS_LIVE);
    replay_ = &item(MENU_OPTIONS, OPTIONS_REPLAY);
    serial_ = &item(MENU_OPTIONS, OPTIONS_SERIAL);
    initialization_ = &item(MENU_OPTIONS, OPTIONS_INITIALIZATION);
    almanac_ = &item(MENU_OPTIONS, OPTIONS_ALMANAC);
    plot_ = &item(MENU_OPTIONS, OPTIONS_PLOT);
    // Either of the two kinds of support is enough to keep the item. Setting the pointer to null
    // is what makes the disabling last, as setEnabled ignores null and later mode changes pass the
    // item by.
    if (capabilities.initSupportA == 0 && capabilities.initSupportB == 0) {
        initialization_->enabled = false;
        initialization_ = nullptr;
    }
    if (capabilities.almanacSupport == 0) {
        almanac_->enabled = false;
        almanac_ = nullptr;
    }
}

// Ticks follow the link, enabling follows the choice. With Live chosen and no receiver to use,
// Replay is ticked while Serial I/F... stays enabled. live_ and replay_ are used without a null
// test, so capabilityTest must have run.
void MenuBarCommands::applyModeToMenus() {
    const bool live = !linkReplays_();
    live_->checked = live;
    replay_->checked = !live;
    // The receiver's own items belong to the choice of Live, also while the link replays for
    // want of a receiver: they are how one is set up.
    const bool liveChosen = app_.replayMode == MODE_LIVE;
    setEnabled(serial_, liveChosen);
    setEnabled(initialization_, liveChosen);
    setEnabled(almanac_, liveChosen);

    refreshStatusWindow(windows_);
    updateFileItems();

    if (firstModeChange_) {
        firstModeChange_ = false;
        return;
    }
    // The plot is redrawn only if it exists and is open. Its frame is drawn inside its own
    // context, and each push needs its pop.
    if (WindowRecord* plot = windows_.windowFind("Lat-Lon Plot"); plot && plot->open) {
        windows_.contextPush(*plot);
        plot->window->frame();
        windows_.contextPop();
    }
}

// Initialization... is touched neither here nor in disableLinkItems; its state comes from
// applyModeToMenus.
void MenuBarCommands::enableLinkItems() {
    const bool live = app_.replayMode == MODE_LIVE;
    live_->enabled = true;
    replay_->enabled = true;
    for (const KindItem& kind : KIND_ITEMS)
        item(MENU_OPTIONS, kind.index).enabled = true;
    setEnabled(serial_, live);
    setEnabled(almanac_, live);
}

void MenuBarCommands::disableLinkItems() {
    live_->enabled = false;
    replay_->enabled = false;
    for (const KindItem& kind : KIND_ITEMS)
        item(MENU_OPTIONS, kind.index).enabled = false;
    setEnabled(serial_, false);
    setEnabled(almanac_, false);
}

void MenuBarCommands::setControlItemEnabled(ControlItem control, bool enabled) {
    switch (control) {
    case ControlItem::go:
        item(MENU_CONTROL, CONTROL_GO).enabled = enabled;
        break;
    case ControlItem::stop:
        item(MENU_CONTROL, CONTROL_STOP).enabled = enabled;
        break;
    case ControlItem::jumpTo:
        item(MENU_CONTROL, CONTROL_JUMP_TO).enabled = enabled;
        break;
    case ControlItem::restart:
        item(MENU_CONTROL, CONTROL_RESTART).enabled = enabled;
        break;
    }
}

void MenuBarCommands::setPrintEnabled(bool enabled) {
    item(MENU_FILE, FILE_PRINT).enabled = enabled;
}

// Does nothing until the plot has installed its callback.
void MenuBarCommands::redrawPlotButtons() {
    if (plotButtonsRedraw_)
        plotButtonsRedraw_();
}

void MenuBarCommands::redrawWindows() {
    for (WindowRecord& win : windows_.windowTable())
        windows_.restartWindow(win);
}

void MenuBarCommands::redrawStatusWindow() {
    if (WindowRecord* status = windows_.windowFind("Status"))
        windows_.restartWindow(*status);
}

int MenuBarCommands::liveReplayCommand(MenuItem& it) {
    const int mode = it.hotKey == 'L' ? MODE_LIVE : MODE_REPLAY;
    // Must be read before replayMode is written, because the answer may depend on the choice; read
    // afterwards, the change would go unnoticed and the link's open files would not be closed.
    const bool replayedBefore = linkReplays_();
    app_.replayMode = mode;
    const bool replays = followLinkMode(replayedBefore);
    // The tick stays on Replay: the user is told why Live changed nothing.
    if (mode == MODE_LIVE && replays)
        messageBox(windows_.widgets(), "NOTE",
                   "Live needs a receiver: a port (Options / Serial I/F...) or gpsd.\n"
                   "Until then the log file is replayed.");
    return 1;
}

bool MenuBarCommands::followLinkMode(bool replayedBefore) {
    const bool replays = linkReplays_();
    // The link is told only of a real change. Choosing Live with nothing to go live on gives true
    // before and after, so modeChange_ is not called, but the menus are still refreshed below, and
    // Jump To... stays enabled because the link replays.
    if (replays != replayedBefore && modeChange_)
        modeChange_();
    applyModeToMenus();
    item(MENU_CONTROL, CONTROL_JUMP_TO).enabled = replays;
    return replays;
}

int MenuBarCommands::receiverKindCommand(MenuItem& it) {
    // Taken before chooseKind_, since another kind can by itself switch the link between live and
    // replay.
    const bool replayedBefore = linkReplays_();
    for (const KindItem& kind : KIND_ITEMS) {
        if (kind.hotKey == it.hotKey && chooseKind_)
            chooseKind_(kind.kind);
    }
    receiverChanged(replayedBefore);
    return 1;
}

// The caller must have read replayedBefore ahead of its change. If gpsd is chosen while the link
// replays for want of a port, true turns to false and the whole change of mode follows; if the
// mode stays the same, only the tick moves.
void MenuBarCommands::receiverChanged(bool replayedBefore) {
    markReceiverKind();
    if (linkReplays_() != replayedBefore)
        followLinkMode(replayedBefore);
}

void MenuBarCommands::markReceiverKind() {
    // Until setReceiverKindAccess has been called, native counts as the kind in force.
    const ReceiverKind current = currentKind_ ? currentKind_() : ReceiverKind::native;
    for (const KindItem& kind : KIND_ITEMS)
        item(MENU_OPTIONS, kind.index).checked = kind.kind == current;
}

// Only raises the flag; nothing is closed or stopped here.
int MenuBarCommands::quitCommand(MenuItem&) {
    app_.quitRequested = true;
    return 1;
}

} // namespace zt
