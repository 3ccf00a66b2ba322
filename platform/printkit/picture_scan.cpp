#include "platform/printkit/picture_scan.h"

namespace zt {

PictureScan::PictureScan(int left, int top, int right, int bottom, int scaleX, int scaleY,
                         int rotation)
    : left_(left), top_(top), screenWidth_(right - left + 1), screenHeight_(bottom - top + 1),
      scaleX_(scaleX), scaleY_(scaleY), turned_(rotation != 0), turnedRight_(rotation == 3),
      pictureWidth_(static_cast<std::int64_t>(screenWidth_) * scaleX / 100),
      pictureHeight_(static_cast<std::int64_t>(screenHeight_) * scaleY / 100),
      columns_(turned_ ? pictureHeight_ : pictureWidth_),
      rows_(turned_ ? pictureWidth_ : pictureHeight_) {
    along_.resize(static_cast<std::size_t>(columns_));
    for (std::int64_t c = 0; c < columns_; ++c) {
        // Upright, a page column is a picture column; turned, it is a picture row, counted
        // from the picture's top (turned left) or its bottom (turned right).
        std::int64_t dot = turnedRight_ ? pictureHeight_ - 1 - c : c;
        along_[c] = static_cast<int>(dot * 100 / (turned_ ? scaleY_ : scaleX_));
    }
    row_.resize(static_cast<std::size_t>(columns_));
}

const std::vector<std::uint8_t>& PictureScan::row(std::int64_t row,
                                                  const std::function<int(int, int)>& reader) {
    // Upright, a page row is a picture row; turned left, page rows run up the picture's
    // columns from its right edge; turned right, down them from its left edge.
    std::int64_t dot = turned_ && !turnedRight_ ? pictureWidth_ - 1 - row : row;
    int line = static_cast<int>(dot * 100 / (turned_ ? scaleX_ : scaleY_));
    if (line != lineRead_) {
        int length = turned_ ? screenHeight_ : screenWidth_;
        line_.resize(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i) {
            int colour = turned_ ? reader(left_ + line, top_ + i) : reader(left_ + i, top_ + line);
            line_[i] = static_cast<std::uint8_t>(colour);
        }
        lineRead_ = line;
    }
    for (std::int64_t c = 0; c < columns_; ++c)
        row_[c] = line_[along_[c]];
    return row_;
}

} // namespace zt
