#pragma once

#include "platform/toolkit/drawing/drawing_state.h"
#include "platform/toolkit/drawing/framebuffer.h"
#include "platform/toolkit/drawing/rect.h"
#include "platform/toolkit/text/font.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zt {

// Where one row of an ellipse starts, and where its inside starts (past the last pixel when
// it has none), counted from the left of the ellipse's rectangle; both mirror around its centre.
struct EllipseRun {
    long long first, inside;
};

// The drawing operations of the toolkit on its framebuffer. Coordinates are those of the
// selected port; everything is clipped to the clip rectangle, the port and the screen, so any
// coordinates are safe. Colours are palette numbers (only their low four bits count). A window's
// port draws only on what the window shows: the parts of the screen under the windows and
// pop-ups lying above it, and all of it while the window is hidden, are left alone.
//
// Text is drawn with the text position at the bottom-left pixel of the first character's cell:
// the cells cover the rows y - cellHeight + 1 to y. The glyph's ink is drawn in the pen colour
// and the rest of the cell in the background colour, both through the raster operation (so
// exclusive-or text drawn twice goes away, and a blank erases what lay under it).
class Painter {
  public:
    static constexpr int STATE_DEPTH = 8;

    explicit Painter(Framebuffer& screen);

    Framebuffer& framebuffer() { return screen_; }
    const Framebuffer& framebuffer() const { return screen_; }
    const DrawingState& state() const { return state_; }

    // Drawing state.
    void setPenColour(int colour) { state_.penColour = colour & 15; }
    void setBackColour(int colour) { state_.backColour = colour & 15; }
    void setPattern(PenPattern pattern) { state_.pattern = pattern; }
    void setDash(DashStyle dash) { state_.dash = dash; }
    void setRasterOp(RasterOp op) { state_.rasterOp = op; }
    void setDrawMode(DrawMode mode) { state_.mode = mode; }
    void setFace(TextFace face) { state_.face = face; }
    // The clip rectangle, in port coordinates; drawing stays inside it and inside the port.
    void setClip(const Rect& clip);
    // Clipping to the whole port again.
    void clipToPort();
    // Makes `port` the drawing port: coordinates count from its origin, the clip is all of it.
    void setPort(const Port& port);
    const Port& port() const { return state_.port; }
    // The whole screen as port 0.
    Port screenPort() const;
    // Answers, for a window's port id, the screen rectangles its drawing must leave alone (the
    // windows and pop-ups lying above it); the toolkit's windows install it.
    // The answer is kept for the port until hiddenPartsChanged() says the windows moved.
    using HiddenParts = std::function<void(int portId, std::vector<Rect>& out)>;
    void setHiddenParts(HiddenParts hiddenParts) {
        hiddenParts_ = std::move(hiddenParts);
        hiddenPartsChanged();
    }
    void hiddenPartsChanged() { hiddenFor_ = -1; }

    // Saves the whole drawing state on a stack 8 deep; answers false (saving nothing) when the
    // stack is full. A restore without a matching save, or matching one that did not fit,
    // changes nothing and answers false, so saves and restores always pair up.
    bool saveState();
    bool restoreState();
    int savedDepth() const { return static_cast<int>(saved_.size()); }

    // Fonts: slot 0 is the built-in font; installFont adds one and answers its slot (1, 2, ...).
    int installFont(Font font);
    // Selects the font of a slot; an empty slot selects nothing and answers false.
    bool selectFont(int slot);
    const Font& font() const { return *fonts_[state_.font]; }
    int cellWidth() const { return font().cellWidth(); }
    int cellHeight() const { return font().cellHeight(); }
    // The text position's y that centres one line of the current font in r.
    int centredBaseline(const Rect& r) const {
        return r.top + (r.height() - cellHeight()) / 2 + cellHeight() - 1;
    }
    // Width in pixels of `text` (code page 437) in the current font and face.
    int textWidth(std::string_view text) const;

    // Lines: the pen moves; lineTo draws from the pen to (x, y), both ends included, in the
    // pen colour and dash style, and leaves the pen there.
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    Point pen() const { return state_.pen; }

    // Rectangles. Erase fills with the background colour (always replacing); fill uses the pen
    // colour, pattern and raster operation; frame draws the one-pixel outline in the pen colour
    // and dash style; invert flips every colour (exclusive-or with 15).
    void eraseRect(const Rect& r);
    void fillRect(const Rect& r);
    void frameRect(const Rect& r);
    void invertRect(const Rect& r);
    // The shadow a box casts `depth` pixels below and to the right of it, filled as fillRect
    // fills (pen colour and pattern).
    void dropShadow(const Rect& r, int depth);

    // Ellipses touching the four sides of `r`: outline, or filled with the pen colour and
    // pattern. The time taken grows with the part inside the clip, not with the ellipse.
    void frameEllipse(const Rect& r);
    void fillEllipse(const Rect& r);

    // Text (code page 437) at the pen, which then moves to the end of the text, or at (x, y).
    void drawText(std::string_view text);
    void drawText(int x, int y, std::string_view text);

    // The colour at a port position, or -1 off the screen.
    int pixel(int x, int y) const;

    // Saved pixels: a copy of the screen under `r` (the part on the screen), answering a
    // handle, or -1 when nothing of it is on the screen or no more can be kept. Restoring puts
    // the pixels back moved by (dx, dy), as they were, whatever the clip and the raster
    // operation; the copy stays until released. Unknown handles (and -1) are ignored.
    [[nodiscard]] int savePixels(const Rect& r);
    bool restorePixels(int handle, int dx = 0, int dy = 0);
    void releasePixels(int handle);
    // How many saved copies are held (not yet released).
    int savedPixelCount() const;

  private:
    struct Box { // a screen rectangle in full-width integers, edges inclusive
        int left, top, right, bottom;
    };
    struct SavedArea {
        Box box;
        std::vector<std::uint8_t> pixels;
    };

    Box toScreen(const Rect& r) const;
    // Runs `draw` once for each piece of the clip that the port's window shows, with the
    // effective clip narrowed to that piece, and marks the screen changed.
    template <class Draw> void eachShownPart(Draw&& draw) {
        const Box whole = clip_;
        for (const Box& part : shownParts(whole)) {
            clip_ = part;
            draw();
        }
        clip_ = whole;
        changed();
    }
    const std::vector<Box>& shownParts(const Box& whole);
    Box clipped(Box b) const;
    void updateClip();
    void changed() { screen_.markChanged(); }
    void put(std::uint8_t* p, int colour) const {
        if (state_.rasterOp == RasterOp::XOR)
            *p ^= static_cast<std::uint8_t>(colour);
        else
            *p = static_cast<std::uint8_t>(colour);
    }
    void plot(int x, int y);                   // screen coordinates, clipped, in the pen colour
    void fillSpan(int y, int left, int right); // pen colour, pattern and raster op
    void dashedRun(int fixed, int from, int to, bool vertical, int firstIndex, int step);
    void lineScreen(long long x0, long long y0, long long x1, long long y1);
    void ellipse(const Rect& r, bool filled);
    void textRun(std::string_view text);

    Framebuffer& screen_;
    DrawingState state_;
    Box clip_{}; // effective clip in screen coordinates
    HiddenParts hiddenParts_;
    std::vector<Rect> hidden_;    // the parts of the screen port hiddenFor_ may not draw on
    int hiddenFor_ = -1;          // the port hidden_ was asked for; -1: ask again
    std::vector<Box> shownParts_; // scratch: the clip less those parts
    std::vector<Box> pieces_;     // scratch: the next cut of shownParts_
    std::vector<DrawingState> saved_;
    int overflowedSaves_ = 0;
    std::vector<std::unique_ptr<Font>> installed_;
    std::vector<const Font*> fonts_;
    std::vector<std::optional<SavedArea>> areas_;
    // Text: the eight pixels of each glyph byte in the pen and background colours.
    std::array<std::uint64_t, 256> expand_{};
    int expandPen_ = -1;
    int expandBack_ = -1;
    // Ellipses: where each row's run and its inside start, relative to the rectangle, for the
    // last small size drawn, or for the clipped rows of a large one.
    std::vector<EllipseRun> ellipseRuns_;
    int ellipseWidth_ = 0;
    int ellipseHeight_ = 0;
};

// Saves the drawing state for its life: whatever a routine changes is put back on every exit.
class StateGuard {
  public:
    explicit StateGuard(Painter& painter) : painter_(painter) { painter_.saveState(); }
    ~StateGuard() { painter_.restoreState(); }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

  private:
    Painter& painter_;
};

// Pixels saved for the life of the object: put back when asked, given up on every exit.
class SavedPixels {
  public:
    SavedPixels(Painter& painter, const Rect& r)
        : painter_(painter), handle_(painter.savePixels(r)) {}
    ~SavedPixels() { painter_.releasePixels(handle_); }
    SavedPixels(const SavedPixels&) = delete;
    SavedPixels& operator=(const SavedPixels&) = delete;

    // Puts the pixels back moved by (dx, dy); false when none could be saved.
    bool restore(int dx = 0, int dy = 0) { return painter_.restorePixels(handle_, dx, dy); }

  private:
    Painter& painter_;
    int handle_;
};

} // namespace zt
