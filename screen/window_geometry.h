#pragma once

#include <string>
#include <string_view>

namespace zt {

// Placement modes of a window spec. Horizontal: the left edge at a fraction of the desktop's
// width, the right edge at a fraction of its right edge, or the centre between its left and
// right edges; vertical the same with top and bottom. Any other mode puts that edge at 0.
constexpr int PLACE_LEFT = 0;
constexpr int PLACE_RIGHT = 1;
constexpr int PLACE_CENTRE_X = 2;
constexpr int PLACE_TOP = 3;
constexpr int PLACE_BOTTOM = 4;
constexpr int PLACE_CENTRE_Y = 5;

// Height of the program's own title bar above a window's content.
constexpr int TITLE_BAR_HEIGHT = 16;
// Border width of the program's windows.
constexpr int WINDOW_BORDER = 2;

// The text metrics every window is laid out with: the cell of the font current at the first
// window creation, and the line spacing (1.5 on screens of 480 rows or more, else 1.0).
struct CellMetrics {
    int charW = 6;
    int charH = 9;
    double lineSpacing = 1.5;
    double lineH() const { return charH * lineSpacing; }
};

// The desktop, with inclusive edges as the toolkit's rectangles have them.
struct DesktopEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

struct WindowPlacement {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

// A window's size from its text cells and its place on the desktop from the modes. The size
// holds cols cells across and rows and a half lines down, inside the border, the title bar
// and the gaps around the content. The desktop's right and bottom edges count as the first
// column and row past it, so a window placed against them ends on its last pixel.
WindowPlacement windowPlacement(int rows, int cols, int xmode, double xfrac, int ymode,
                                double yfrac, const CellMetrics& metrics,
                                const DesktopEdges& desktop);

// The text capacity of a window of the given pixel size.
int windowCols(int width, const CellMetrics& metrics);
int windowRows(int height, const CellMetrics& metrics);

// A value text fitted to the room a window leaves at column `col`: at most cols - col - 2
// characters. A text longer than that keeps its first avail - 3 characters and ends in "..";
// `avail` is then the room, else the text's length (the width of the cell rectangle in
// characters).
struct FittedText {
    std::string text;
    int avail = 0;
};
FittedText fitCellText(std::string_view text, int cols, int col);

// A text placed at pixel column x of a window `width` pixels wide: cut to 119 characters, and
// when it would pass the window's right edge cut to the characters that fit, with an asterisk
// appended to show the cut.
std::string fitPixelText(std::string_view text, int x, int width, int charW);

} // namespace zt
