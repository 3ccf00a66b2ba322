#include "screen/window_geometry.h"

#include <algorithm>

namespace zt {
namespace {

// One axis of the placement: `low` and `high` are the desktop's first pixel and the first one
// past it, `extent` its size, `size` the window's.
int place(int mode, double fraction, int low, int high, int extent, int size, int startMode) {
    switch (mode - startMode) {
    case 0:
        return static_cast<int>(extent * fraction) + low;
    case 1:
        return static_cast<int>(high * fraction) - size;
    case 2:
        return static_cast<int>(low * (1.0 - fraction) + high * fraction) - size / 2;
    default:
        return 0;
    }
}

} // namespace

WindowPlacement windowPlacement(int rows, int cols, int xmode, double xfrac, int ymode,
                                double yfrac, const CellMetrics& metrics,
                                const DesktopEdges& desktop) {
    WindowPlacement p;
    p.width = cols * metrics.charW + 2 * WINDOW_BORDER;
    p.height =
        static_cast<int>((rows + 0.5) * metrics.lineH()) + 4 * WINDOW_BORDER + TITLE_BAR_HEIGHT;
    p.x =
        place(xmode, xfrac, desktop.left, desktop.right + 1, desktop.width(), p.width, PLACE_LEFT);
    p.y =
        place(ymode, yfrac, desktop.top, desktop.bottom + 1, desktop.height(), p.height, PLACE_TOP);
    return p;
}

int windowCols(int width, const CellMetrics& metrics) {
    return width / metrics.charW;
}

int windowRows(int height, const CellMetrics& metrics) {
    return static_cast<int>(height / metrics.lineH());
}

FittedText fitCellText(std::string_view text, int cols, int col) {
    const int avail = cols - col - 2;
    if (static_cast<int>(text.size()) > avail) {
        const std::size_t keep = static_cast<std::size_t>(std::max(0, avail - 3));
        // The cut text is one cell short of its room: a blank fills that cell, so that no
        // character of a longer value drawn there before is left standing after the "..".
        std::string cut = std::string(text.substr(0, keep)) + "..";
        cut.resize(std::max(cut.size(), static_cast<std::size_t>(std::max(0, avail))), ' ');
        return {cut, avail};
    }
    return {std::string(text), static_cast<int>(text.size())};
}

std::string fitPixelText(std::string_view text, int x, int width, int charW) {
    std::string out(text.substr(0, 119));
    if (x + static_cast<int>(out.size()) * charW > width) {
        out.resize(static_cast<std::size_t>(std::max(0, (width - x) / charW)));
        out += '*';
    }
    return out;
}

} // namespace zt
