#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class Painter;

// A file of icons, all of one size, numbered from 1.
//
// The format (".icn") is plain text, so that icons can be read, drawn and reviewed in a diff:
//
//   # a comment line (only at the start of a line, and never inside an icon's rows)
//   icons 16 16                 the size of every icon, width then height (1-64 each); first
//   colour . 7  light grey      a legend entry: one character, the palette colour 0-15 it
//   colour k 0  black           stands for, and any words as a reminder
//   icon 1 resize box           icon 1, then its name; icons are numbered 1, 2, 3, ... in order
//   ....kkkk........            `height` rows of exactly `width` legend characters each
//
// Legend characters are any printable character but '#' and the blank. Blank lines between
// entries are allowed. Every fault (a missing size, an unknown character, a short row, a
// missing icon number) is refused with the file's name and the line number.
class IconFile {
  public:
    // Reads the icons from the text of a file; `name` only labels the messages.
    static std::optional<IconFile> parse(std::string_view text, const std::string& name,
                                         std::string& error);
    // Reads the icon file at `path`.
    static std::optional<IconFile> read(const std::string& path, std::string& error);
    // Finds an icon file that ships with the program as the program finds its data files (the
    // current directory, along PATH, then the program's data folder) and reads it.
    [[nodiscard]] static std::optional<IconFile> load(const std::string& name, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    int count() const { return static_cast<int>(names_.size()); }
    // The name the file gives icon n (1-based), empty for a number it does not hold.
    std::string name(int n) const;
    // The colour of pixel (x, y) of icon n; -1 outside the icon or for a number it lacks.
    int colour(int n, int x, int y) const;

    // Draws icon n with its top-left pixel at (x, y) of the painter's port, through its clip
    // and raster operation. A number the file does not hold draws nothing and answers false.
    bool draw(Painter& painter, int n, int x, int y) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::string> names_;
    std::vector<std::uint8_t> pixels_; // icon after icon, row after row, palette colours
};

} // namespace zt
