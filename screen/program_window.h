#pragma once

#include "link/announced_record.h"
#include "platform/toolkit/drawing/rect.h"

namespace zt {

struct MenuItem;

// A window of the program (the data windows, the Lat-Lon Plot and whatever window comes next),
// as the window layer, the menus and the packet dispatch meet it. The window layer calls update
// and restart inside the window's drawing context (the window the selected port, its text
// cells' font selected); the others select what they draw into themselves.
class ProgramWindow {
  public:
    virtual ~ProgramWindow() = default;

    // The window's View menu command: shows the window (creating it the first time), or brings
    // it to the front when it is open under another; answers 1.
    virtual int open(MenuItem& item) = 0;
    // A record the dispatch announced, or a change a command made to what the window shows
    // (PacketCounted with ANY_PACKET): the window draws it if it shows it.
    virtual void update(const AnnouncedRecord& record) = 0;
    // A part of the window (window coordinates) that lay under another window is in view again;
    // what shows there is what the window looked like when it was covered, so it is drawn anew.
    virtual void redraw(const Rect& area) = 0;
    // Restart: what the run before showed is gone.
    virtual void restart() = 0;
    // The close box: the window is hidden; it keeps its place for the next opening.
    virtual void close() = 0;
    // The window took a new size or place (a zoom): its frame and content drawn anew.
    virtual void frame() = 0;
    // A mouse press at a screen point inside the window, not on its title bar, and the release
    // of a press the window took, wherever the pointer then is.
    virtual void click(Point pointer) { (void)pointer; }
    virtual void release(Point pointer) { (void)pointer; }
};

} // namespace zt
