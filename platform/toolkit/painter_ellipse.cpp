#include "platform/toolkit/painter.h"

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

} // namespace

void Painter::frameEllipse(const Rect& r) {
    ellipse(r, false);
}

void Painter::fillEllipse(const Rect& r) {
    ellipse(r, state_.mode != DrawMode::FRAME_ONLY);
}

// Only the rows inside the clip are visited, and on each only the runs that are drawn, so a
// ring far larger than the screen costs no more than the screen.
void Painter::ellipse(const Rect& r, bool filled) {
    if (r.empty())
        return;
    const Box box = toScreen(r);
    // Rows drawn, and their neighbours, whose runs tell the outline where the inside is.
    const long long rowLo = std::max<long long>(box.top, clip_.top - 1);
    const long long rowHi = std::min<long long>(box.bottom, clip_.bottom + 1);
    if (rowLo > rowHi || clip_.left > clip_.right)
        return;
    const int width = r.width();
    const int height = r.height();
    constexpr int CACHED_HEIGHT = 1024;
    const bool cached = height <= CACHED_HEIGHT;
    if (cached && (width != ellipseWidth_ || height != ellipseHeight_ ||
                   ellipseRows_.size() != static_cast<std::size_t>(height))) {
        const Spans shape(0, 0, width - 1, height - 1);
        ellipseRows_.resize(height);
        for (int y = 0; y < height; ++y)
            ellipseRows_[y] = shape.firstOnRow(y);
        ellipseWidth_ = width;
        ellipseHeight_ = height;
    } else if (!cached) {
        const Spans shape(box.left, box.top, box.right, box.bottom);
        ellipseRows_.resize(static_cast<std::size_t>(rowHi - rowLo + 1));
        for (long long y = rowLo; y <= rowHi; ++y)
            ellipseRows_[y - rowLo] = shape.firstOnRow(y) - box.left;
        ellipseWidth_ = ellipseHeight_ = 0;
    }
    const auto firstOnRow = [&](long long y) {
        return box.left + ellipseRows_[cached ? y - box.top : y - rowLo];
    };
    const auto lastOnRow = [&](long long first) { return box.left + box.right - first; };

    const long long yFrom = std::max<long long>(box.top, clip_.top);
    const long long yTo = std::min<long long>(box.bottom, clip_.bottom);
    for (long long y = yFrom; y <= yTo; ++y) {
        const long long first = firstOnRow(y);
        const long long last = lastOnRow(first);
        if (first > clip_.right || last < clip_.left)
            continue;
        const int row = static_cast<int>(y);
        const auto run = [&](long long a, long long b) {
            a = std::max<long long>(a, clip_.left);
            b = std::min<long long>(b, clip_.right);
            if (filled) {
                fillSpan(row, static_cast<int>(a), static_cast<int>(b));
                return;
            }
            for (long long x = a; x <= b; ++x)
                put(screen_.row(row) + x, state_.penColour);
        };
        if (filled) {
            run(first, last);
            continue;
        }
        // The outline: pixels of this row's run that the rows above and below do not both
        // cover. The run between is the inside; the top and bottom rows have none.
        long long innerFirst = first + 1;
        long long innerLast = last - 1;
        if (y == box.top || y == box.bottom) {
            innerFirst = last + 1;
        } else {
            for (long long n : {y - 1, y + 1}) {
                const long long nFirst = firstOnRow(n);
                innerFirst = std::max(innerFirst, nFirst);
                innerLast = std::min(innerLast, lastOnRow(nFirst));
            }
        }
        if (innerFirst > innerLast) {
            run(first, last);
        } else {
            run(first, innerFirst - 1);
            run(innerLast + 1, last);
        }
    }
    changed();
}

} // namespace zt
