#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace zt {

// How a screen rectangle becomes rows of printer dots. The picture is the rectangle scaled by
// the scale percentages (a screen pixel becomes scale / 100 dots, truncated over the whole
// width and height); rotation 0 prints it upright, 1 and 2 turn it a quarter to the left (its
// top edge along the sheet's left side), 3 a quarter to the right. The page rows are those of
// the sheet, top first, so a turned picture's page rows run along the screen's columns.
class PictureScan {
  public:
    // The screen rectangle's corners are both inside it.
    PictureScan(int left, int top, int right, int bottom, int scaleX, int scaleY, int rotation);

    // The picture in page dots: columns across the sheet, rows down it.
    std::int64_t columns() const { return columns_; }
    std::int64_t rows() const { return rows_; }

    // The screen colours of page row `row` (columns() of them), read through `reader`. Rows
    // that fall on the same screen line reuse its pixels, so each screen pixel is read once
    // when the rows are scanned in order.
    const std::vector<std::uint8_t>& row(std::int64_t row,
                                         const std::function<int(int, int)>& reader);

  private:
    int left_, top_;
    int screenWidth_, screenHeight_;
    int scaleX_, scaleY_;
    bool turned_, turnedRight_;
    std::int64_t pictureWidth_, pictureHeight_;
    std::int64_t columns_, rows_;
    // The screen pixel along the current line of each page column.
    std::vector<int> along_;
    std::vector<std::uint8_t> line_;
    int lineRead_ = -1;
    std::vector<std::uint8_t> row_;
};

} // namespace zt
