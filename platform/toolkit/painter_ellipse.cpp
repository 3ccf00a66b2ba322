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

    // The first pixel of row y inside the ellipse; the last one is left + right - first.
    long long firstOnRow(long long y) const {
        // Work from the nearer half so that rows y and top + bottom - y get the same span.
        const double dy = std::min(std::fabs(y - cy), std::fabs((top + bottom - y) - cy));
        const double q = dy / b;
        const double half = a * std::sqrt(std::max(0.0, 1.0 - q * q));
        long long first = static_cast<long long>(std::ceil(cx - half - 1e-9));
        first = std::max(first, left);
        return std::min(first, static_cast<long long>(std::floor(cx)));
    }
    long long lastOnRow(long long first) const { return left + right - first; }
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
    const Spans spans(box.left, box.top, box.right, box.bottom);
    const long long yFrom = std::max<long long>(box.top, clip_.top);
    const long long yTo = std::min<long long>(box.bottom, clip_.bottom);
    for (long long y = yFrom; y <= yTo; ++y) {
        const long long first = spans.firstOnRow(y);
        const long long last = spans.lastOnRow(first);
        if (first > clip_.right || last < clip_.left)
            continue;
        if (filled) {
            fillSpan(static_cast<int>(y), static_cast<int>(std::max<long long>(first, clip_.left)),
                     static_cast<int>(std::min<long long>(last, clip_.right)));
            continue;
        }
        // The outline: pixels of this row's run that the rows above and below do not both
        // cover. The run between is the inside.
        long long innerFirst = first + 1;
        long long innerLast = last - 1;
        for (long long n : {y - 1, y + 1}) {
            if (n < box.top || n > box.bottom) {
                innerFirst = last + 1;
                innerLast = first; // no inside on the top and bottom rows
                break;
            }
            const long long nFirst = spans.firstOnRow(n);
            innerFirst = std::max(innerFirst, nFirst);
            innerLast = std::min(innerLast, spans.lastOnRow(nFirst));
        }
        const int cy = static_cast<int>(y);
        const auto run = [&](long long a, long long b) {
            a = std::max<long long>(a, clip_.left);
            b = std::min<long long>(b, clip_.right);
            for (long long x = a; x <= b; ++x)
                put(screen_.row(cy) + x, state_.penColour);
        };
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
