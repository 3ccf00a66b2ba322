#pragma once

#include "screen/drawn_fields.h"
#include "screen/program_window.h"
#include "screen/window_manager.h"

#include <optional>
#include <string_view>
#include <vector>

namespace zt {

class PacketDispatch;

// A value's place in a data window: its row (1-based), its column and the text cells it owns.
struct ValueField {
    int row = 1;
    int col = 0;
    int cells = 0;
};

// When a data window draws its values on being opened: every time (Status), or every time
// but the first (Channel Data and Navigation Data, whose values come with the next packet).
enum class ValuesOnOpen { ALWAYS, AFTER_FIRST };

// The protocol shared by the data windows. A data window is a small object: it gives its spec,
// its label table, the records it shows and how it draws its values; this base creates the
// window at the first opening, subscribes it to the dispatch, shows it with its labels and
// frame, draws the values, hides it again on closing (it keeps its place), redraws it after a
// Restart, and keeps its View menu item disabled while the window is open and uncovered
// (chosen while another window lies over it, the item brings the window to the front). Of a
// value, only the characters its field does not show already are drawn.
class DataWindow : public ProgramWindow {
  public:
    DataWindow(WindowManager& windows, PacketDispatch& dispatch, WindowSpec spec,
               std::vector<LabelEntry> labels, ValuesOnOpen valuesOnOpen);
    DataWindow(const DataWindow&) = delete;
    DataWindow& operator=(const DataWindow&) = delete;

    // The View menu command: opens the window (creating it the first time), or brings it to
    // the front when it is open under another; answers 1.
    int open(MenuItem& item) override;
    // Hides the window and enables its View item again.
    void close() override;
    // After a Restart: the content erased and the labels drawn; the values of the run before
    // are gone until the next packet brings new ones.
    void restart() override;
    // A record the window shows arrived, or a command changed what it shows: kept, and drawn
    // while the window is open.
    void update(const AnnouncedRecord& record) override;
    // A part that lay under another window is in view again: the labels and the values drawn
    // anew, or the content cleared and the labels drawn when it shows no values.
    void redraw(const Rect& area) override;
    // The frame drawn anew, perhaps on a window painted afresh: every value is drawn next time.
    void frame() override;

    // The window's record once created, else null.
    WindowRecord* record() { return record_; }
    const WindowRecord* record() const { return record_; }
    bool isOpen() const { return record_ && record_->open; }
    const WindowSpec& spec() const { return spec_; }

  protected:
    // Whether the window shows what a record holds; the dispatch's other records pass it by.
    // A window of labels only shows none.
    virtual bool shows(const AnnouncedRecord& record) const {
        (void)record;
        return false;
    }
    // Keeps what the window shows of a record it shows, for its values' next drawing.
    virtual void keep(const AnnouncedRecord& record) { (void)record; }
    // Draws the values in the window's drawing context (the window is the selected port).
    virtual void drawValues(WindowRecord& win) { (void)win; }
    // The window was put on the screen with a blank content, before its labels and values.
    virtual void shownAfresh() {}
    // drawValues, remembering that the window now shows values.
    void showValues(WindowRecord& win);
    // A value drawn over its whole field, in the pen colour on the background colour: the text
    // padded with blanks to the field's cells (as many as the window has room for), so that
    // nothing of a longer value before it, a damaged packet's three-digit number say, stays
    // behind. A text longer than the field is drawn whole, as far as the window has room.
    // Only the characters the field does not show in these colours already are drawn. Answers
    // the field's cells (window coordinates) when any were drawn, or nothing: shown already,
    // or lying under a window or pop-up on top.
    std::optional<Rect> drawField(WindowRecord& win, const ValueField& field,
                                  std::string_view text);
    // Erases the content in the window's background colour. Whatever lies over a part of it
    // keeps its look (the toolkit protects it); that part is drawn when it comes into view.
    // Every value is then drawn again, whatever its field showed.
    void clearContent(WindowRecord& win);
    void drawLabels(WindowRecord& win) { windows_.windowDrawLabels(win, labels_); }

    WindowManager& windows_;

  private:
    PacketDispatch& dispatch_;
    WindowSpec spec_;
    std::vector<LabelEntry> labels_;
    ValuesOnOpen valuesOnOpen_;
    bool valuesShown_ = false; // drawn since the window was opened or last cleared
    DrawnFields drawnFields_;
    WindowRecord* record_ = nullptr;
};

} // namespace zt
