/*
 * Draws lines, rectangles and saved pixel areas into the framebuffer for the selected port.
 * Callers give port coordinates; toScreen adds the port's origin, and clip_ holds the screen area
 * that may be written. Line and rectangle drawing runs once for each part of the clip that
 * shownParts finds uncovered by other windows. The drawing state is saved and restored as a whole,
 * but clip_ is derived from it and must be worked out again whenever the clip or port changes.
 * Saving, restoring and reading pixels go past both clip and covering windows and stop only at the
 * screen's edges.
 */
#include "platform/toolkit/drawing/painter.h"

#include <algorithm>
#include <cstdlib>

namespace zt {
namespace {

// Saved pixels are kept in memory; past these bounds a runaway caller gets -1 instead of
// exhausting it.
constexpr std::size_t MAX_SAVED_AREAS = 64;
// At one byte per pixel this is 16,777,216 pixels, or 54 whole 640 x 480 screens.
constexpr std::size_t MAX_SAVED_BYTES = 16u << 20;

// Dashes: 4 pixels on, 4 off (the index of a pixel along a line is never negative).
bool dashOn(DashStyle dash, long long index) {
    // Indices 0 to 3 are drawn, 4 to 7 skipped, and 8 starts the next dash.
    return dash != DashStyle::DASHED || (index & 7) < 4;
}

} // namespace

Painter::Painter(Framebuffer& screen) : screen_(screen) {
    // Slot 0 must be the built-in font, as the default state selects it; installed fonts follow
    // from slot 1.
    fonts_.push_back(&Font::builtinDefault());
    state_.port = screenPort();
    clipToPort();
}

Port Painter::screenPort() const {
    return Port{0, Point{0, 0}, screen_.bounds()};
}

// ---- drawing state ----

void Painter::setClip(const Rect& clip) {
    state_.clip = clip;
    updateClip();
}

void Painter::clipToPort() {
    // The port's bounds are in screen coordinates and the clip in port coordinates, so the origin
    // is taken off: bounds 100,50 to 299,149 with origin (100,50) give a clip of 0,0 to 199,99.
    Rect portArea = state_.port.bounds;
    rectOffset(portArea, -state_.port.origin.x, -state_.port.origin.y);
    setClip(portArea);
}

void Painter::setPort(const Port& port) {
    // The port goes in first because clipToPort reads it; a narrower clip set for the earlier port
    // is lost.
    state_.port = port;
    clipToPort();
}

void Painter::updateClip() {
    const Box c = toScreen(state_.clip);
    const Rect& p = state_.port.bounds;
    // Framebuffer::row checks nothing, so this cut to the screen is what keeps drawing inside the
    // pixel buffer. Where the three areas do not meet, left ends up beyond right or top beyond
    // bottom, and drawing loops run zero times.
    clip_ = {std::max({c.left, int{p.left}, 0}), std::max({c.top, int{p.top}, 0}),
             std::min({c.right, int{p.right}, screen_.width() - 1}),
             std::min({c.bottom, int{p.bottom}, screen_.height() - 1})};
}

bool Painter::saveState() {
    if (saved_.size() >= STATE_DEPTH) {
        // A save that finds the stack full is counted, so that its matching restore is swallowed
        // too. After two such saves, the next two restores only count down and the third brings
        // back the newest stored state; without the count, inner restores would pop states that
        // belong to outer callers.
        ++overflowedSaves_;
        return false;
    }
    saved_.push_back(state_);
    return true;
}

bool Painter::restoreState() {
    if (overflowedSaves_ > 0) {
        --overflowedSaves_;
        return false;
    }
    if (saved_.empty())
        return false;
    state_ = saved_.back();
    saved_.pop_back();
    // clip_ is not part of the saved state, so it has to follow the clip and port just brought
    // back.
    updateClip();
    return true;
}

// ---- fonts ----

int Painter::installFont(Font font) {
    // Each font sits in its own allocation, so the pointers in fonts_ stay good when installed_
    // grows.
    installed_.push_back(std::make_unique<Font>(std::move(font)));
    fonts_.push_back(installed_.back().get());
    return static_cast<int>(fonts_.size()) - 1;
}

bool Painter::selectFont(int slot) {
    // An unknown slot leaves the current font selected.
    if (slot < 0 || slot >= static_cast<int>(fonts_.size()))
        return false;
    state_.font = slot;
    return true;
}

// ---- helpers ----

Painter::Box Painter::toScreen(const Rect& r) const {
    const int ox = state_.port.origin.x;
    const int oy = state_.port.origin.y;
    return {r.left + ox, r.top + oy, r.right + ox, r.bottom + oy};
}

// The clip cut around every part of the screen that lies over the port's window; the pieces
// do not overlap, so exclusive-or drawing touches each pixel once.
const std::vector<Painter::Box>& Painter::shownParts(const Box& whole) {
    shownParts_.assign(1, whole);
    if (state_.port.id == 0 || !hiddenParts_ || whole.left > whole.right ||
        whole.top > whole.bottom)
        return shownParts_;
    // The covering rectangles are asked for once per port id and reused while hiddenFor_ matches,
    // so a change in what covers the window takes effect only after hiddenFor_ is reset or another
    // window's port is drawn in.
    if (hiddenFor_ != state_.port.id) {
        hidden_.clear();
        hiddenParts_(state_.port.id, hidden_);
        hiddenFor_ = state_.port.id;
    }
    // Both lists are members and keep their storage between calls; the returned reference holds
    // only until the next call.
    std::vector<Box>& pieces = pieces_;
    for (const Rect& h : hidden_) {
        pieces.clear();
        for (const Box& b : shownParts_) {
            if (h.right < b.left || h.left > b.right || h.bottom < b.top || h.top > b.bottom) {
                pieces.push_back(b);
                continue;
            }
            // A covered piece leaves up to four: full-width strips above and below, then left and
            // right parts of just the overlapped rows. Cutting 3,3 to 6,6 out of 0,0 to 9,9 leaves
            // 30 + 30 + 12 + 12 = 84 pixels, which is 100 less the 16 hidden. A piece wholly
            // covered leaves nothing.
            const int top = std::max<int>(b.top, h.top);
            const int bottom = std::min<int>(b.bottom, h.bottom);
            if (h.top > b.top)
                pieces.push_back({b.left, b.top, b.right, h.top - 1});
            if (h.bottom < b.bottom)
                pieces.push_back({b.left, h.bottom + 1, b.right, b.bottom});
            if (h.left > b.left)
                pieces.push_back({b.left, top, h.left - 1, bottom});
            if (h.right < b.right)
                pieces.push_back({h.right + 1, top, b.right, bottom});
        }
        // The pieces left by this rectangle are what the next one cuts.
        shownParts_.swap(pieces);
    }
    return shownParts_;
}

Painter::Box Painter::clipped(Box b) const {
    return {std::max(b.left, clip_.left), std::max(b.top, clip_.top),
            std::min(b.right, clip_.right), std::min(b.bottom, clip_.bottom)};
}

void Painter::plot(int x, int y) {
    if (x >= clip_.left && x <= clip_.right && y >= clip_.top && y <= clip_.bottom)
        put(screen_.row(y) + x, state_.penColour);
}

void Painter::fillSpan(int y, int left, int right) {
    if (y < clip_.top || y > clip_.bottom)
        return;
    // After this left may exceed right; the loops then do nothing, but std::fill needs the
    // explicit test because it must not get a backward range.
    left = std::max(left, clip_.left);
    right = std::min(right, clip_.right);
    std::uint8_t* row = screen_.row(y);
    const int pen = state_.penColour;
    if (state_.pattern != PenPattern::HALFTONE) {
        if (state_.rasterOp == RasterOp::XOR)
            for (int x = left; x <= right; ++x)
                row[x] ^= static_cast<std::uint8_t>(pen);
        else if (left <= right)
            std::fill(row + left, row + right + 1, static_cast<std::uint8_t>(pen));
        return;
    }
    // The halftone is fixed to the screen, so neighbouring fills join without a seam.
    for (int x = left; x <= right; ++x) {
        // Pixels with an even x + y take the pen. The others take the background only when
        // replacing; under exclusive-or they stay untouched, so a second identical fill still
        // undoes the first.
        if (((x + y) & 1) == 0)
            put(row + x, pen);
        else if (state_.rasterOp == RasterOp::REPLACE)
            row[x] = static_cast<std::uint8_t>(state_.backColour);
    }
}

// ---- lines ----

void Painter::moveTo(int x, int y) {
    state_.pen = {clampCoord(x), clampCoord(y)};
}

void Painter::lineTo(int x, int y) {
    // The start is copied before moveTo overwrites the pen, which ends at the new point even when
    // nothing of the line is visible.
    const Point from = state_.pen;
    moveTo(x, y);
    const long long ox = state_.port.origin.x;
    const long long oy = state_.port.origin.y;
    eachShownPart(
        [&] { lineScreen(from.x + ox, from.y + oy, state_.pen.x + ox, state_.pen.y + oy); });
}

// Steps along the longer axis from the start point; each point's other coordinate is the
// rounded exact one, computed directly for the first point inside the clip and incrementally
// after it, so a long line costs only the part that is visible.
void Painter::lineScreen(long long x0, long long y0, long long x1, long long y1) {
    // Index i counts from the line's true start, not from the clip, so dashes and rounding agree
    // across the separately drawn parts of a partly covered line.
    const long long dx = std::llabs(x1 - x0);
    const long long dy = std::llabs(y1 - y0);
    const bool xMajor = dx >= dy;
    const long long major0 = xMajor ? x0 : y0;
    const long long minor0 = xMajor ? y0 : x0;
    const long long majorStep = (xMajor ? x1 - x0 : y1 - y0) >= 0 ? 1 : -1;
    const long long minorStep = (xMajor ? y1 - y0 : x1 - x0) >= 0 ? 1 : -1;
    const long long len = xMajor ? dx : dy; // steps; len + 1 points
    const long long rise = xMajor ? dy : dx;
    const long long clipLo = xMajor ? clip_.left : clip_.top;
    const long long clipHi = xMajor ? clip_.right : clip_.bottom;
    if (clip_.left > clip_.right || clip_.top > clip_.bottom)
        return;
    // Index range whose major coordinate lies inside the clip.
    long long first = majorStep > 0 ? clipLo - major0 : major0 - clipHi;
    // Going backwards, the clip's ends swap roles: from 250 with a clip of 100 to 200, first is
    // 250 - 200 = 50 and last is 250 - 100 = 150.
    long long last = majorStep > 0 ? clipHi - major0 : major0 - clipLo;
    first = std::max(first, 0LL);
    last = std::min(last, len);
    if (first > last)
        return;
    // A single point also comes here, with len and rise both 0, so the stepping below has a len of
    // at least 1.
    if (rise == 0) {
        // Horizontal and vertical lines: one row or column, walked directly.
        const long long lo = xMajor ? clip_.top : clip_.left;
        const long long hi = xMajor ? clip_.bottom : clip_.right;
        if (minor0 < lo || minor0 > hi)
            return;
        const long long firstMajor = major0 + majorStep * first;
        std::uint8_t* start = xMajor ? screen_.row(static_cast<int>(minor0)) + firstMajor
                                     : screen_.row(static_cast<int>(firstMajor)) + minor0;
        // Rows lie end to end in the buffer, so one step down is a whole screen width.
        const long long stride = majorStep * (xMajor ? 1 : screen_.width());
        for (long long i = first; i <= last; ++i)
            if (dashOn(state_.dash, i))
                put(start + (i - first) * stride, state_.penColour);
        return;
    }
    const long long twoLen = 2 * std::max(len, 1LL);
    // Adding len, half of twoLen, rounds to nearest. With len 10, rise 4 and first 5, the
    // numerator is 40 + 10 = 50, so minor moves 50 / 20 = 2 and the remainder is 10.
    long long numerator = 2 * first * rise + std::max(len, 1LL);
    long long minor = minor0 + minorStep * (numerator / twoLen);
    long long remainder = numerator % twoLen;
    for (long long i = first; i <= last; ++i) {
        if (dashOn(state_.dash, i)) {
            const long long major = major0 + majorStep * i;
            // Both stay within the 16-bit range plus the origin, so they fit an int.
            if (xMajor)
                plot(static_cast<int>(major), static_cast<int>(minor));
            else
                plot(static_cast<int>(minor), static_cast<int>(major));
        }
        remainder += 2 * rise;
        // One subtraction is enough, because rise is at most len and so 2 * rise never exceeds
        // twoLen.
        if (remainder >= twoLen) {
            remainder -= twoLen;
            minor += minorStep;
        }
    }
}

// ---- rectangles ----

void Painter::eraseRect(const Rect& r) {
    eachShownPart([&] {
        const Box b = clipped(toScreen(r));
        // Background is written whatever the pattern, raster op or mode. The std::max turns an
        // empty clipped width into an empty range instead of a backward one.
        for (int y = b.top; y <= b.bottom; ++y)
            std::fill(screen_.row(y) + b.left, screen_.row(y) + std::max(b.left, b.right + 1),
                      static_cast<std::uint8_t>(state_.backColour));
    });
}

void Painter::fillRect(const Rect& r) {
    // Whatever is drawn through fillRect, dropShadow's strips included, becomes an outline in this
    // mode.
    if (state_.mode == DrawMode::FRAME_ONLY) {
        frameRect(r);
        return;
    }
    eachShownPart([&] {
        // The clipping belongs inside the lambda: the part being drawn reaches it through clip_,
        // not as an argument.
        const Box b = clipped(toScreen(r));
        for (int y = b.top; y <= b.bottom; ++y)
            fillSpan(y, b.left, b.right);
    });
}

void Painter::dropShadow(const Rect& r, int depth) {
    if (r.empty() || depth <= 0)
        return;
    // The strips must not overlap, as the caller's raster op may be exclusive-or. For 0,0 to 9,9
    // and depth 2 they are 2,10 to 11,11 and 10,2 to 11,9.
    fillRect(rectSet(r.left + depth, r.bottom + 1, r.right + depth, r.bottom + depth));
    fillRect(rectSet(r.right + 1, r.top + depth, r.right + depth, r.bottom));
}

void Painter::invertRect(const Rect& r) {
    eachShownPart([&] {
        const Box b = clipped(toScreen(r));
        // Exclusive-or with 15 pairs index 0 with 15 and 7 with 8, so a second call restores the
        // picture; the pen and raster op play no part.
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.left; x <= b.right; ++x)
                screen_.row(y)[x] ^= 15;
    });
}

// One side of a frame: the pixels from `from` to `to` (inclusive, either direction) along a
// row or column, whose first pixel has dash index `firstIndex`. Only the clipped part is
// walked.
void Painter::dashedRun(int fixed, int from, int to, bool vertical, int firstIndex, int step) {
    const int lo = vertical ? clip_.top : clip_.left;
    const int hi = vertical ? clip_.bottom : clip_.right;
    const int fixedLo = vertical ? clip_.left : clip_.top;
    const int fixedHi = vertical ? clip_.right : clip_.bottom;
    if (fixed < fixedLo || fixed > fixedHi)
        return;
    const int a = std::max(std::min(from, to), lo);
    const int b = std::min(std::max(from, to), hi);
    for (int v = a; v <= b; ++v) {
        // The loop always runs upwards, while step gives the direction of the dashes: a side from
        // 9 down to 0 with firstIndex 19 and step -1 has index 19 at 9 and 20 at 8.
        const long long index = firstIndex + static_cast<long long>(step) * (v - from);
        if (!dashOn(state_.dash, index))
            continue;
        if (vertical)
            put(screen_.row(v) + fixed, state_.penColour);
        else
            put(screen_.row(fixed) + v, state_.penColour);
    }
}

// Each pixel of the outline is drawn once (exclusive-or frames come off cleanly), the dashes
// running clockwise from the top-left corner.
void Painter::frameRect(const Rect& r) {
    if (r.empty())
        return;
    const Box b = toScreen(r);
    const int w = b.right - b.left + 1;
    const int h = b.bottom - b.top + 1;
    eachShownPart([&] {
        // With w 4 and h 3 the sides take indices 0-3, 4-5, 6-8 and 9, ten pixels in all. The
        // tests on w and h skip sides that would redraw pixels of a frame one or two pixels thick.
        dashedRun(b.top, b.left, b.right, false, 0, 1);
        if (h > 1)
            dashedRun(b.right, b.top + 1, b.bottom, true, w, 1);
        if (h > 1 && w > 1)
            dashedRun(b.bottom, b.right - 1, b.left, false, w + h - 1, -1);
        if (h > 2 && w > 1)
            dashedRun(b.left, b.bottom - 1, b.top + 1, true, 2 * w + h - 2, -1);
    });
}

// ---- pixels ----

int Painter::pixel(int x, int y) const {
    // The sum is made in long long so that a far-off coordinate cannot overflow before the range
    // test.
    const long long sx = static_cast<long long>(x) + state_.port.origin.x;
    const long long sy = static_cast<long long>(y) + state_.port.origin.y;
    if (sx < 0 || sy < 0 || sx >= screen_.width() || sy >= screen_.height())
        return -1;
    return screen_.at(static_cast<int>(sx), static_cast<int>(sy));
}

int Painter::savePixels(const Rect& r) {
    Box b = toScreen(r);
    // Only the screen limits the area, and the box is kept in screen coordinates, so a later
    // change of port does not move it.
    b = {std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, screen_.width() - 1),
         std::min(b.bottom, screen_.height() - 1)};
    if (b.left > b.right || b.top > b.bottom)
        return -1;
    // Released slots count as 0 bytes.
    std::size_t used = 0;
    for (const auto& area : areas_)
        used += area ? area->pixels.size() : 0;
    const std::size_t size =
        static_cast<std::size_t>(b.right - b.left + 1) * (b.bottom - b.top + 1);
    if (used + size > MAX_SAVED_BYTES)
        return -1;
    // A released slot is used again before the list grows, so a handle must not be used after its
    // release.
    auto slot = std::find_if(areas_.begin(), areas_.end(), [](const auto& a) { return !a; });
    if (slot == areas_.end()) {
        if (areas_.size() >= MAX_SAVED_AREAS)
            return -1;
        slot = areas_.insert(areas_.end(), std::nullopt);
    }
    SavedArea area{b, {}};
    area.pixels.reserve(size);
    for (int y = b.top; y <= b.bottom; ++y)
        area.pixels.insert(area.pixels.end(), screen_.row(y) + b.left,
                           screen_.row(y) + b.right + 1);
    *slot = std::move(area);
    return static_cast<int>(slot - areas_.begin());
}

bool Painter::restorePixels(int handle, int dx, int dy) {
    if (handle < 0 || handle >= static_cast<int>(areas_.size()) || !areas_[handle])
        return false;
    const SavedArea& area = *areas_[handle];
    const int w = area.box.right - area.box.left + 1;
    for (int y = area.box.top; y <= area.box.bottom; ++y) {
        // dx and dy shift the copy from where it was saved, and pixels that land off the screen
        // are dropped. The area stays saved, so it can be restored again.
        const long long ty = static_cast<long long>(y) + dy;
        if (ty < 0 || ty >= screen_.height())
            continue;
        const std::uint8_t* src =
            area.pixels.data() + static_cast<std::size_t>(y - area.box.top) * w;
        for (int x = area.box.left; x <= area.box.right; ++x) {
            const long long tx = static_cast<long long>(x) + dx;
            if (tx >= 0 && tx < screen_.width())
                screen_.row(static_cast<int>(ty))[tx] = src[x - area.box.left];
        }
    }
    changed();
    return true;
}

void Painter::releasePixels(int handle) {
    // The slot is emptied but not removed, since removing it would shift the handles after it.
    // Releasing an unknown or already released handle does nothing.
    if (handle >= 0 && handle < static_cast<int>(areas_.size()))
        areas_[handle].reset();
}

int Painter::savedPixelCount() const {
    // Counts occupied slots only, as areas_ never shrinks here.
    return static_cast<int>(std::count_if(areas_.begin(), areas_.end(),
                                          [](const auto& area) { return area.has_value(); }));
}

} // namespace zt
