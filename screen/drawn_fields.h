#pragma once

#include <string>
#include <unordered_map>

namespace zt {

// What a value's field shows: the text last drawn there (before its padding), the cells it was
// padded to, and its pen and background colours.
struct ShownText {
    std::string text;
    int cells = 0;
    int pen = 0;
    int back = 0;
};

// What a window's value fields show, by their cell position. A window asks before it draws a
// value and draws only the cells that change: most packets change a few characters of a
// window's values, and drawing all of them again would cost nearly all of the time a packet
// takes. Whatever may lose the window's pixels (an erase, an exposure, a new frame) forgets
// them all, so that the next drawing draws everything.
class DrawnFields {
  public:
    // What the field at (row, col) shows, or null when that is not known.
    const ShownText* shown(int row, int col) const;
    void remember(int row, int col, ShownText shown);
    // A text longer than its field runs over the fields after it on its row: they must be
    // drawn again to cover it.
    void forgetRightOf(int row, int col);
    void forgetAll() { fields_.clear(); }

  private:
    static constexpr int ROW_KEYS = 256; // more than any window's columns
    static int key(int row, int col) { return row * ROW_KEYS + col; }

    std::unordered_map<int, ShownText> fields_;
};

} // namespace zt
