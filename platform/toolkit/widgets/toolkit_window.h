#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class Toolkit;

// Window ids: 1-15 are the program's windows, 0 is the whole screen.
constexpr int SCREEN_WINDOW = 0;
constexpr int MAX_WINDOW_ID = 15;

// The numbered rectangles of a window (windowRect): its frame and its content, and for the
// whole-screen window the menu-bar strip along the top of the screen.
constexpr int WINDOW_FRAME_RECT = 0;
constexpr int WINDOW_CONTENT_RECT = 1;
constexpr int WINDOW_MENU_BAR_RECT = 2;

// Height of the menu-bar strip; the desktop (the whole-screen window's content) lies below it.
constexpr int MENU_BAR_HEIGHT = 24;

// A copy of the screen's pixels under a rectangle, put back later at the same or another
// place. The windows and pop-ups keep what lies under them in these.
struct PixelBlock {
    Rect area; // the screen rectangle copied (the part on the screen)
    std::vector<std::uint8_t> pixels;
};

// The windows of the toolkit and the pop-ups (pull-down menus, dialogs, boxes) shown over
// them, as one stack of layers on the one screen. A window or pop-up shown keeps a copy of what
// lies under it; taking one away, raising one or moving one takes the layers above it off the
// screen (top first, each keeping its own pixels), changes the stack and puts them back, so any
// window can be hidden, raised or moved without disturbing the others. Pop-ups always lie above
// every window. Drawing in a window's port reaches only what the window shows of itself.
//
// Coordinates: a window's frame is in screen coordinates; its content rectangle and its drawing
// port count from the window's top-left corner. Window operations given an id outside 0-15, or
// one without a window, do nothing and answer 0 (or no rectangle).
class Windows {
  public:
    explicit Windows(Toolkit& toolkit);
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    Toolkit& toolkit() { return toolkit_; }

    // Paints the whole screen: the desktop in the main screen's background style and the
    // menu-bar strip in the menu style, and names the display after `title`.
    void buildMainScreen(std::string_view title);
    // The desktop: the screen below the menu-bar strip.
    Rect desktop() const;

    // Styles of windows created from now on: the client area's and the frame's.
    void setNewWindowStyles(int clientStyle, int frameStyle);

    // A new hidden window of the given size (at most the desktop's); answers its id, or 0 when
    // all 15 are in use. The title is kept as the window's name.
    [[nodiscard]] int create(std::string_view title, int width, int height);
    // Shows the window with its top-left corner at (x, y) (kept on the desktop), over every
    // other window, keeping what lies under it; its frame and content are painted in their
    // styles for the owner to draw on.
    int show(int id, int x, int y);
    // Takes the window off the screen, putting back what lay under it.
    int hide(int id);
    // Hides the window and frees its id.
    int destroy(int id);
    int bringToFront(int id);
    // Moves a window (shown or not) to (x, y); a shown one takes its pixels along.
    int move(int id, int x, int y);
    // Gives the window a new size; a shown one is painted anew in its styles for its owner to
    // draw again. The content rectangle is laid out anew from the frame and the border.
    int resize(int id, int width, int height);
    // The window comes to the front and follows the pointer until the mouse button is released
    // (Esc puts it back); answers 1 when it moved. It keeps the offset from the window to the
    // point it was grabbed at: the pointer now, or the press that began the drag, so that
    // motion between the press and the drag's start is not lost.
    int drag(int id, std::optional<Point> grabbedAt = std::nullopt);
    // A rubber-band outline follows the pointer from the window's bottom-right corner until the
    // button is released, then the window takes that size (no smaller than its minimum size);
    // answers 1 when the size changed.
    int resizeInteractively(int id);
    // The smallest size resizeInteractively gives the window.
    int setMinimumSize(int id, int width, int height);

    // The window's frame in screen coordinates; nullptr for a bad id.
    const Rect* frame(int id) const;
    // The content rectangle in window coordinates; nullptr for a bad id.
    const Rect* content(int id) const;
    // Moves the content's top edge, for an owner that draws a title bar of its own above it
    // (a program window, not the whole screen); resize lays the content out anew.
    int setContentTop(int id, int top);
    // A numbered rectangle: WINDOW_FRAME_RECT, WINDOW_CONTENT_RECT, and for window 0
    // WINDOW_MENU_BAR_RECT; nullptr for anything else.
    const Rect* windowRect(int id, int number);
    int borderWidth(int id) const;
    int setBorderWidth(int id, int width);
    int clientStyle(int id) const;
    int frameStyle(int id) const;
    std::string title(int id) const;

    bool exists(int id) const;
    bool shown(int id) const;
    // The front-most shown window whose frame holds the screen point; 0 when none.
    int windowAt(int x, int y) const;
    // The front-most shown window; 0 when none is shown.
    int frontWindow() const;
    // Whether a shown window lying above this one overlaps its frame.
    bool covered(int id) const;
    // The shown windows lying above this one, one bit per id (bit id - 1).
    std::uint16_t windowsAbove(int id) const;

    // Makes the window the drawing port: its coordinates count from the window's top-left
    // corner and drawing is clipped to its frame. Window 0 is the whole screen. Activating
    // also makes it the active window.
    int select(int id, bool activate = false);
    int activeWindow() const { return active_; }

    // The screen rectangles of the pop-ups being shown, bottom first.
    std::vector<Rect> popups() const;
    // Whether a screen rectangle meets any pop-up being shown.
    bool meetsPopup(const Rect& screenRect) const;

  private:
    friend class Popup;
    struct Layer;

    struct WindowState {
        bool exists = false;
        std::string title;
        Rect frame;   // screen coordinates
        Rect content; // window coordinates
        int border = 1;
        int clientStyle = 0;
        int frameStyle = 0;
        int minWidth = 0;
        int minHeight = 0;
        Layer* layer = nullptr; // while shown
    };

    bool valid(int id) const { return id >= 1 && id <= MAX_WINDOW_ID && windows_[id].exists; }
    void layoutContent(WindowState& w);
    Rect keptOnDesktop(Rect frame) const;
    void paintWindow(int id);
    std::size_t indexOf(const Layer* layer) const;
    std::size_t firstPopupIndex() const;
    // Takes the layers from position `from` up off the screen, top first, keeping each one's
    // pixels; answers those pixels, bottom first.
    std::vector<PixelBlock> peel(std::size_t from);
    // Puts the layers from position `from` up back on the screen, bottom first, each over a
    // fresh copy of what now lies under it; a layer whose pixels are empty is painted anew.
    void restack(std::size_t from, std::vector<PixelBlock>& images);
    void hiddenParts(int id, std::vector<Rect>& out) const;
    void pushPopup(Layer* layer);
    // Puts the layer under every pop-up shown, above every window, and has `paint` draw it
    // while the pop-ups above it are off the screen.
    void insertUnderPopups(Layer* layer, const std::function<void()>& paint);
    void removePopup(Layer* layer);

    Toolkit& toolkit_;
    std::array<WindowState, MAX_WINDOW_ID + 1> windows_{};
    std::vector<std::unique_ptr<Layer>> ownedLayers_;
    std::vector<Layer*> stack_; // bottom first; pop-ups after every window
    int newClientStyle_ = 0;
    int newFrameStyle_ = 0;
    int active_ = SCREEN_WINDOW;
    bool restacking_ = false; // the layers from the one being put back up are off the screen
    Rect screenFrame_;
    Rect menuBarRect_;
    Rect screenContent_;
};

// A pop-up over a screen rectangle for as long as it lives: while it is shown it lies above
// every window, with what lies under it kept and put back when it goes.
class Popup {
  public:
    Popup(Windows& windows, const Rect& screenRect);
    // A pop-up that lies under those already shown (menus, dialogs) and over every window, for
    // what must not cover the pop-up the user works in; `paint` draws it on the screen once it
    // is in its place. Pop-ups shown later lie above it.
    Popup(Windows& windows, const Rect& screenRect, const std::function<void()>& paint);
    ~Popup();
    Popup(const Popup&) = delete;
    Popup& operator=(const Popup&) = delete;

    const Rect& area() const;

  private:
    Windows& windows_;
    std::unique_ptr<Windows::Layer> layer_;
};

} // namespace zt
