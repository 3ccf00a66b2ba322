#pragma once

#include "common/colour_preferences.h"
#include "platform/toolkit/drawing/rect.h"
#include "screen/context_stack.h"
#include "screen/program_window.h"
#include "screen/window_geometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zt {

class Widgets;
class Windows;
class Toolkit;
struct MenuItem;

// What kind of window to make: its title, its text cells and where it goes on the desktop.
struct WindowSpec {
    std::string title;
    int rows = 0;
    int cols = 0;
    int xmode = PLACE_LEFT;
    double xfrac = 0.0;
    int ymode = PLACE_TOP;
    double yfrac = 0.0;
};

// How many program windows there are; an eighth is a program fault.
constexpr int WINDOW_TABLE_SIZE = 7;
// Every other window may lie over a window.
constexpr int COVERED_MAX = WINDOW_TABLE_SIZE - 1;

// A program window at run time. Rectangles are in window coordinates (the origin at the
// window's top-left corner) unless said otherwise.
struct WindowRecord {
    Rect content;  // the toolkit's content rectangle, its top below the title bar
    Rect titleBar; // the program's title bar
    Rect frame;    // the toolkit's frame, screen coordinates
    std::array<Rect, COVERED_MAX> covered{}; // parts lying under other windows
    Rect closeBox;
    Rect zoomBox; // set by the plot window only
    int titleHeight = TITLE_BAR_HEIGHT;
    bool hasZoomBox = false;
    bool zoomed = false; // the window fills the desktop
    int coveredCount = 0;
    // Text rows from shiftedFromRow on (1-based; 0 for none) lie rowShift pixels lower: below a
    // label separator where the lines leave it no blank pixel rows (a line spacing of 1.0).
    int shiftedFromRow = 0;
    int rowShift = 0;
    int rows = 0;
    int cols = 0;
    int width = 0;
    int height = 0;
    int x = 0; // screen position
    int y = 0;
    int normalWidth = 0;
    int normalHeight = 0;
    int normalX = 0;
    int normalY = 0;
    int id = -1;        // toolkit window id; -1 before creation
    bool drawn = false; // shown with its frame drawn: values may be drawn
    bool open = false;  // shown
    int titleColour = 0;
    int closeBoxColour = 0;
    std::string titleText; // " " + title + " "
    // The View item that opens the window: enabled while the window is closed or lies partly
    // under another, which choosing it brings to the front.
    MenuItem* viewItem = nullptr;
    // The window object behind the record, which the window layer calls.
    ProgramWindow* window = nullptr;
};

// One entry of a window's label table: a fixed text at a row (1-based) and column (0-based),
// or a separator line under the labels drawn so far when the row is 0. A table ends at its
// last entry or at the first whose row is negative.
struct LabelEntry {
    std::int8_t row = -1;
    std::int8_t col = 0;
    const char* text = "";
};

// The program's window layer over the toolkit's windows: sizes windows in text cells, places
// them on the desktop, draws their title bars with a close box, routes mouse presses on them,
// draws text into their cells with truncation without drawing over windows or pop-ups that
// lie on top, and brackets drawing from outside a window's handlers with the context stack.
class WindowManager {
  public:
    using Fatal = std::function<void(const std::string& message)>;

    WindowManager(Widgets& widgets, const ColourPreferences& colours, Fatal fatal);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // The screen size decides the line spacing: 1.5 on 480 rows or more, else 1.0.
    void recordScreenSize();
    double lineSpacing() const { return metrics_.lineSpacing; }
    const CellMetrics& metrics() const { return metrics_; }

    // A new window, hidden, from a spec, with the object behind it, whose open shows it. An
    // eighth ends the program.
    WindowRecord& windowCreate(const WindowSpec& spec, ProgramWindow& window);
    void windowDeriveGeometry(WindowRecord& win);
    // The title bar at the top of the toolkit's content, the content below it: after the
    // toolkit has resized or zoomed the window.
    void buildTitleBar(WindowRecord& win);
    // The title bar with its close box, stripes and title; the data windows' frame.
    void windowDrawFrame(WindowRecord& win);
    // Brings every open window's list of parts lying under other windows up to date, and the
    // states of their View items with them, then redraws in every window the parts that have
    // come into view.
    void windowsComputeCovered();
    // Raises an open window that another lies over (a press on it, its View item).
    void windowBringToFront(WindowRecord& win);
    // The first created window whose title holds `text`, or null.
    WindowRecord* windowFind(std::string_view text);
    // The window layer's share of the latest event: a mouse press raises the window under it
    // and works its close box, zoom box or title bar, or goes to the window's click; the
    // release of a press a window took goes to that window.
    void windowClickDispatch();
    void windowToggleZoom(WindowRecord& win);

    // Text into a window's cells (row 1-based, column 0-based) in the pen colour: cut to the
    // room left with "..", and not drawn at all when its cell meets a pop-up or a window on
    // top. Answers the cell rectangle drawn (window coordinates), or nothing.
    std::optional<Rect> windowDrawText(WindowRecord& win, int row, int col, std::string_view text,
                                       TextFace face);
    // Text with its top-left corner at a window position, cut at the window's right edge with
    // an asterisk; the same clear test. Answers the rectangle drawn, or nothing.
    std::optional<Rect> windowDrawTextPx(WindowRecord& win, int x, int y, std::string_view text,
                                         TextFace face);
    // Whether a rectangle of the content (origin at the content's top-left corner) meets no
    // pop-up being shown and no part of the window lying under another.
    bool windowContentClear(const WindowRecord& win, const Rect& rect) const;
    void windowDrawLabels(WindowRecord& win, std::span<const LabelEntry> table);

    // Drawing into a window from outside its handlers.
    void contextPush(WindowRecord& win) { contexts_.contextPush(win.id); }
    void contextPop() { contexts_.contextPop(); }
    ContextStack& contexts() { return contexts_; }
    // A window's update with a record, inside its drawing context (packet arrival and
    // commands).
    void updateWindow(WindowRecord& win, const AnnouncedRecord& record);
    // A window's restart, inside its drawing context (the Restart command).
    void restartWindow(WindowRecord& win);

    // The windows created so far, in creation order.
    std::span<WindowRecord> windowTable() { return {table_.data(), created_}; }
    // The program window of a toolkit window id, or null.
    WindowRecord* windowOfId(int id);
    // Closes every shown window through its close (front first) and destroys it; a toolkit
    // window of no program window is destroyed without one.
    void closeAllWindows();

    Widgets& widgets() { return widgets_; }
    const ColourPreferences& colours() const { return colours_; }

  private:
    class Ports;

    Windows& windows();
    Toolkit& toolkit();
    void drawTitleBar(WindowRecord& win);
    void computeCovered(WindowRecord& win);
    // Within the drawing context of a window, the font its text cells were measured in.
    template <typename Call> void callInContext(WindowRecord& win, Call call);
    void trackCloseBox(WindowRecord& win);
    void drawCloseBoxLook(const WindowRecord& win, bool pressed);
    void dragByTitleBar(WindowRecord& win, Point pressedAt);
    void backToScreen();

    Widgets& widgets_;
    const ColourPreferences& colours_;
    Fatal fatal_;
    std::unique_ptr<Ports> ports_;
    ContextStack contexts_;
    CellMetrics metrics_;
    int cellFont_ = 0; // the font current at the first creation, which sets the cells
    bool metricsKnown_ = false;
    std::array<WindowRecord, WINDOW_TABLE_SIZE> table_{};
    std::size_t created_ = 0;
    WindowRecord* pressed_ = nullptr; // the window that took the last press, until its release
};

// Styles the program's windows are made with: the client area in `eachwinbcolor`, the frame
// and title bar in `eachwintitlecolor`.
constexpr int STYLE_WINDOW_CLIENT = 16;
constexpr int STYLE_WINDOW_FRAME = 17;

} // namespace zt
