#include "platform/toolkit/drawing/painter.h"

#include <algorithm>
#include <cmath>

namespace zt {
namespace {

// The pixels of an ellipse on one row: those whose centres lie inside the ellipse through the
// outer edges of its rectangle (semi-axes of half the width and height in pixels). Rows are
// mirrored around the centre, so the shape is symmetric both ways, and every row of the
// rectangle holds at least its middle pixel(s), so the ellipse touches all four sides.
struct Spans {
    long long left, top, right, bottom; // the rectangle, screen coordinates
    double cx, cy, a, b;

    Spans(long long l, long long t, long long r, long long bt)
        : left(l), top(t), right(r), bottom(bt), cx((l + r) / 2.0), cy((t + bt) / 2.0),
          a((r - l + 1) / 2.0), b((bt - t + 1) / 2.0) {}

    // The first pixel of row y inside the ellipse; the last one mirrors it: left + right - first.
    long long firstOnRow(long long y) const {
        // Work from the nearer half so that rows y and top + bottom - y get the same span.
        const double dy = std::min(std::fabs(y - cy), std::fabs((top + bottom - y) - cy));
        const double q = dy / b;
        const double half = a * std::sqrt(std::max(0.0, 1.0 - q * q));
        long long first = static_cast<long long>(std::ceil(cx - half - 1e-9));
        first = std::max(first, left);
        return std::min(first, static_cast<long long>(std::floor(cx)));
    }
};

// The runs of the rows `from` to `to` of an ellipse (rows counted from its rectangle's top).
// The inside of a row is what the rows above and below both cover too; the top and bottom
// rows have none.
void ellipseRuns(const Spans& shape, long long from, long long to, std::vector<EllipseRun>& out) {
    const long long lastRow = shape.bottom - shape.top;
    auto firstOf = [&](long long y) { return shape.firstOnRow(shape.top + y) - shape.left; };
    out.clear();
    long long above = from > 0 ? firstOf(from - 1) : 0;
    long long here = firstOf(from);
    for (long long y = from; y <= to; ++y) {
        const long long below = y < lastRow ? firstOf(y + 1) : 0;
        const long long last = shape.right - shape.left - here;
        const long long inside =
            y == 0 || y == lastRow ? last + 1 : std::max({here + 1, above, below});
        out.push_back({here, inside});
        above = here;
        here = below;
    }
}

} // namespace

void Painter::frameEllipse(const Rect& r) {
    eachShownPart([&] { ellipse(r, false); });
}

void Painter::fillEllipse(const Rect& r) {
    eachShownPart([&] { ellipse(r, state_.mode != DrawMode::FRAME_ONLY); });
}

// Only the rows inside the clip are visited, and on each only the runs that are drawn, so a
// ring far larger than the screen costs no more than the screen. The runs of a small ellipse
// are kept for the next one of its size (report markers all have one).
void Painter::ellipse(const Rect& r, bool filled) {
    if (r.empty())
        return;
    const Box box = toScreen(r);
    const long long yFrom = std::max<long long>(box.top, clip_.top);
    const long long yTo = std::min<long long>(box.bottom, clip_.bottom);
    if (yFrom > yTo || clip_.left > clip_.right)
        return;
    const int width = r.width();
    const int height = r.height();
    constexpr int CACHED_HEIGHT = 1024;
    const EllipseRun* run = nullptr;
    if (height <= CACHED_HEIGHT) {
        if (width != ellipseWidth_ || height != ellipseHeight_) {
            ellipseRuns(Spans(0, 0, width - 1, height - 1), 0, height - 1, ellipseRuns_);
            ellipseWidth_ = width;
            ellipseHeight_ = height;
        }
        run = &ellipseRuns_[static_cast<std::size_t>(yFrom - box.top)];
    } else {
        ellipseRuns(Spans(box.left, box.top, box.right, box.bottom), yFrom - box.top, yTo - box.top,
                    ellipseRuns_);
        ellipseWidth_ = ellipseHeight_ = 0;
        run = ellipseRuns_.data();
    }
    const int pen = state_.penColour;
    // The outline's pixels from a to b of a row, clipped; fills go through the pen pattern.
    const auto outline = [&](int y, long long a, long long b) {
        std::uint8_t* line = screen_.row(y);
        for (long long x = std::max<long long>(a, clip_.left),
                       end = std::min<long long>(b, clip_.right);
             x <= end; ++x)
            put(line + x, pen);
    };
    for (long long y = yFrom; y <= yTo; ++y, ++run) {
        const long long first = box.left + run->first;
        const long long last = box.left + box.right - first;
        if (first > clip_.right || last < clip_.left)
            continue;
        const int row = static_cast<int>(y);
        if (filled) {
            fillSpan(row, static_cast<int>(std::max<long long>(first, clip_.left)),
                     static_cast<int>(std::min<long long>(last, clip_.right)));
            continue;
        }
        const long long inside = box.left + run->inside;
        const long long insideLast = box.left + box.right - inside;
        if (inside > insideLast) {
            outline(row, first, last);
        } else {
            outline(row, first, inside - 1);
            outline(row, insideLast + 1, last);
        }
    }
}

} // namespace zt
