#pragma once

#include "screen/window_manager.h"

#include <cstdint>
#include <vector>

namespace zt {

class PacketDispatch;

// When a data window draws its values on being opened: every time (Status), or every time
// but the first (Channel Data and Navigation Data, whose values come with the next packet).
enum class ValuesOnOpen { ALWAYS, AFTER_FIRST };

// The protocol shared by the data windows. A data window is a small object: it gives its spec,
// its label table, the packets it wants and how it draws its values; this base creates the
// window at the first opening, registers it for the packets, shows it with its labels and
// frame, draws the values, hides it again on closing (it keeps its place), redraws it after a
// Restart, and keeps its View menu item disabled while the window is open and uncovered
// (chosen while another window lies over it, the item brings the window to the front).
class DataWindow {
  public:
    DataWindow(WindowManager& windows, PacketDispatch& dispatch, WindowSpec spec,
               std::vector<LabelEntry> labels, std::vector<std::uint8_t> packetIds,
               ValuesOnOpen valuesOnOpen);
    virtual ~DataWindow() = default;
    DataWindow(const DataWindow&) = delete;
    DataWindow& operator=(const DataWindow&) = delete;

    // The View menu command: opens the window (creating it the first time), or brings it to
    // the front when it is open under another; answers 1.
    int onOpen(MenuItem& item);
    // Hides the window and enables its View item again.
    void onClose(WindowRecord& win);
    // After a Restart: the content erased (when nothing lies over it) and the labels drawn.
    virtual void onRedraw(WindowRecord& win);
    // A packet arrived or a command changed what the window shows.
    void onUpdate(WindowRecord& win);
    void onFrame(WindowRecord& win) { windows_.windowDrawFrame(win); }

    // The window's record once created, else null.
    WindowRecord* record() { return record_; }
    bool isOpen() const { return record_ && record_->open; }
    const WindowSpec& spec() const { return spec_; }

  protected:
    // Draws the values in the window's drawing context (the window is the selected port).
    virtual void drawValues(WindowRecord& win) { (void)win; }
    // The window was put on the screen with a blank content, before its labels and values.
    virtual void shownAfresh() {}
    // Erases the content in the window's background colour when nothing lies over it.
    void clearContent(WindowRecord& win);
    void drawLabels(WindowRecord& win) { windows_.windowDrawLabels(win, labels_); }

    WindowManager& windows_;

  private:
    PacketDispatch& dispatch_;
    WindowSpec spec_;
    std::vector<LabelEntry> labels_;
    std::vector<std::uint8_t> packetIds_;
    ValuesOnOpen valuesOnOpen_;
    WindowRecord* record_ = nullptr;
};

} // namespace zt
