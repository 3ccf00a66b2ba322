#pragma once

#include <algorithm>
#include <cstdint>

namespace zt {

// A rectangle of pixels, signed 16-bit, with inclusive edges: the pixels from left to right and
// from top to bottom all belong to it, so (0, 0, 9, 9) is 10 x 10 pixels and a one-pixel
// rectangle has left == right. A rectangle with right < left or bottom < top is empty.
// Copying one is plain assignment.
struct Rect {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool empty() const { return right < left || bottom < top; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A point of the screen or of a drawing port.
struct Point {
    std::int16_t x = 0;
    std::int16_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// Converts a wider integer to a pixel coordinate, clamped to the 16-bit range so that a
// position far off the screen stays far off instead of wrapping onto it.
constexpr std::int16_t clampCoord(long long v) {
    return static_cast<std::int16_t>(std::clamp<long long>(v, INT16_MIN, INT16_MAX));
}

inline Rect rectSet(long long left, long long top, long long right, long long bottom) {
    return {clampCoord(left), clampCoord(top), clampCoord(right), clampCoord(bottom)};
}

inline Point pointSet(long long x, long long y) {
    return {clampCoord(x), clampCoord(y)};
}

// Moves the rectangle by (dx, dy).
inline void rectOffset(Rect& r, int dx, int dy) {
    r = rectSet(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

// Moves every edge inwards by dx (left and right) and dy (top and bottom); negative values
// grow the rectangle.
inline void rectInset(Rect& r, int dx, int dy) {
    r = rectSet(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy);
}

// The common part of a and b in `out`; answers whether they meet (out is then not empty).
inline bool rectIntersect(const Rect& a, const Rect& b, Rect& out) {
    out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return !out.empty();
}

inline bool rectsMeet(const Rect& a, const Rect& b) {
    Rect common;
    return rectIntersect(a, b, common);
}

// The smallest rectangle holding both; an empty rectangle adds nothing.
inline Rect rectUnion(const Rect& a, const Rect& b) {
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

inline bool rectEqual(const Rect& a, const Rect& b) {
    return a == b;
}

inline bool rectContains(const Rect& r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

inline bool rectContains(const Rect& r, Point p) {
    return rectContains(r, p.x, p.y);
}

} // namespace zt
