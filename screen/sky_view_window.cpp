/*
 * Draws the satellites as a round plot of the sky, and beside it a legend of the systems present
 * and a list of the satellites that lack an azimuth or an elevation. layoutOf works out the places
 * afresh from the window's content for each drawing. drawValues draws the plot and the legend's
 * symbols together, when the sky differs from the one last plotted or plotStale_ is set, and
 * passes on to drawSideTexts on each call. restart, redraw and frame set plotStale_ before they
 * call DataWindow.
 */
#include "screen/sky_view_window.h"

#include "common/format_text.h"
#include "common/gnss_names.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/window_specs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace zt {

namespace {

constexpr int SYMBOL_RADIUS = 3;
// The legend's order from the top. drawLegendSymbols and drawSideTexts both walk it and skip
// absent systems, so a symbol and its name land on the same row; the two loops must stay alike.
constexpr std::array<GnssSystem, 8> SYSTEMS = {
    GnssSystem::gps,    GnssSystem::sbas, GnssSystem::glonass, GnssSystem::galileo,
    GnssSystem::beidou, GnssSystem::qzss, GnssSystem::navic,   GnssSystem::unknown};

// A place in the plot needs both angles. drawSatellite reads them unchecked, so it may only be
// called for satellites that pass here.
bool placed(const GnssSatellite& satellite) {
    return satellite.azimuth && satellite.elevation;
}

bool present(const GnssSky& sky, GnssSystem system) {
    return std::any_of(sky.begin(), sky.end(),
                       [&](const GnssSatellite& s) { return s.system == system; });
}

Rect around(int x, int y, int radius) {
    return rectSet(x - radius, y - radius, x + radius, y + radius);
}

} // namespace

int systemColour(GnssSystem system) {
    switch (system) {
    case GnssSystem::gps:
        return 2; // green
    case GnssSystem::sbas:
        return 8; // dark grey
    case GnssSystem::glonass:
        return 4; // red
    case GnssSystem::galileo:
        return 1; // blue
    case GnssSystem::beidou:
        return 6; // brown
    case GnssSystem::qzss:
        return 5; // magenta
    case GnssSystem::navic:
        return 3; // cyan
    case GnssSystem::unknown:
        break;
    }
    return 0;
}

// Where the parts of the window lie, in the window's port coordinates: the plot's square with
// room for the compass letters around it, and the text column beside it.
struct SkyViewWindow::Layout {
    Rect plotArea; // erased and drawn whole
    int centreX = 0;
    int centreY = 0;
    int radius = 0;    // the horizon's
    int symbolCol = 0; // the legend's symbols' text column
    int textCol = 0;   // the legend's names and the unplaced satellites
    int charW = 0;
    int lineH = 0;
    Rect symbolStrip; // the legend's symbols, erased and drawn with the plot
};

SkyViewWindow::SkyViewWindow(WindowManager& windows, PacketDispatch& dispatch)
    : DataWindow(windows, dispatch, skyViewWindowSpec(), {}, ValuesOnOpen::ALWAYS) {}

SkyViewWindow::Layout SkyViewWindow::layoutOf(const WindowRecord& win) const {
    const CellMetrics& m = windows_.metrics();
    Layout l;
    l.charW = m.charW;
    l.lineH = static_cast<int>(m.lineH());
    const Rect& c = win.content;
    const int margin = m.charH + 4; // a compass letter and a gap
    const int height = std::min(c.height(), spec().rows * l.lineH);
    // With a height of 300 and a charH of 16 the margin is 20 and the radius (300 - 40) / 2 = 130;
    // it never falls below 8, however low the window.
    l.radius = std::max(8, (height - 2 * margin) / 2);
    l.centreX = c.left + margin + l.radius;
    l.centreY = c.top + margin + l.radius;
    l.plotArea = rectSet(c.left, c.top, l.centreX + l.radius + margin, c.top + height - 1);
    // The first text column that starts right of the plot: a plot 300 pixels wide with a charW of
    // 8 gives 300 / 8 + 1 = 38, which starts at pixel 304.
    l.symbolCol = (l.plotArea.right - c.left) / l.charW + 1;
    l.textCol = l.symbolCol + 2;
    l.symbolStrip = rectSet(c.left + l.symbolCol * l.charW, c.top, c.left + l.textCol * l.charW - 1,
                            c.top + height - 1);
    return l;
}

void SkyViewWindow::drawValues(WindowRecord& win) {
    const Layout layout = layoutOf(win);
    const GnssSky& sky = shown_.sky();
    // plotted_ holds nothing until the first plot, so even an empty sky gets its rings and letters
    // drawn.
    if (plotStale_ || !plotted_ || *plotted_ != sky) {
        Rect both = rectUnion(layout.plotArea, layout.symbolStrip);
        rectOffset(both, -win.content.left, -win.content.top);
        // Under a pop-up or another window the plot keeps its look; it is drawn once in view.
        if (windows_.windowContentClear(win, both)) {
            drawPlot(layout);
            drawLegendSymbols(layout);
            // Noted only after the drawing: a plot that was covered stays due, and the next call
            // tries again.
            plotted_ = sky;
            plotStale_ = false;
        }
    }
    drawSideTexts(win, layout);
}

void SkyViewWindow::drawPlot(const Layout& l) {
    const ColourPreferences& colours = windows_.colours();
    Painter& painter = windows_.widgets().painter();
    painter.setBackColour(colours.eachwinbcolor);
    painter.eraseRect(l.plotArea);
    painter.setPenColour(colours.plotgridcolor);
    // The horizon (elevation 0) and the rings of elevations 30 and 60 degrees.
    for (int ring = 3; ring >= 1; --ring)
        painter.frameEllipse(around(l.centreX, l.centreY, l.radius * ring / 3));
    painter.moveTo(l.centreX - l.radius, l.centreY);
    painter.lineTo(l.centreX + l.radius, l.centreY);
    painter.moveTo(l.centreX, l.centreY - l.radius);
    painter.lineTo(l.centreX, l.centreY + l.radius);

    painter.setPenColour(colours.statcolor);
    const int cellH = painter.cellHeight();
    const int halfW = l.charW / 2;
    // Text runs rightwards from its start, so N and S begin half a character left of the axis, and
    // W a whole character and a gap left of the horizon.
    painter.drawText(l.centreX - halfW, l.centreY - l.radius - 3, "N");
    painter.drawText(l.centreX - halfW, l.centreY + l.radius + cellH + 2, "S");
    painter.drawText(l.centreX + l.radius + 3, l.centreY + cellH / 2 - 1, "E");
    painter.drawText(l.centreX - l.radius - 3 - l.charW, l.centreY + cellH / 2 - 1, "W");

    for (const GnssSatellite& satellite : shown_.sky())
        if (placed(satellite))
            drawSatellite(l, satellite);
}

void SkyViewWindow::drawSatellite(const Layout& l, const GnssSatellite& satellite) {
    Painter& painter = windows_.widgets().painter();
    // An elevation below 0 is drawn on the horizon's ring, not outside it.
    const double elevation = std::clamp(static_cast<double>(*satellite.elevation), 0.0, 90.0);
    const double azimuth = static_cast<double>(*satellite.azimuth) * std::numbers::pi / 180.0;
    // The distance from the centre grows evenly as the elevation falls, from 0 at 90 degrees to
    // the whole radius at 0. Radius 130, elevation 30 and azimuth 90 give 130 * 60 / 90, about
    // 86.7: the symbol lies 87 pixels right of the centre, level with it.
    const double fromCentre = l.radius * (90.0 - elevation) / 90.0;
    const int x = l.centreX + static_cast<int>(std::lround(fromCentre * std::sin(azimuth)));
    const int y = l.centreY - static_cast<int>(std::lround(fromCentre * std::cos(azimuth)));
    painter.setPenColour(systemColour(satellite.system));
    const Rect symbol = around(x, y, SYMBOL_RADIUS);
    if (satellite.used)
        painter.fillEllipse(symbol);
    else
        painter.frameEllipse(symbol);
    painter.drawText(x + SYMBOL_RADIUS + 2, y + painter.cellHeight() / 2 - 1,
                     formatText("%u", unsigned{satellite.number}));
}

void SkyViewWindow::drawLegendSymbols(const Layout& l) {
    Painter& painter = windows_.widgets().painter();
    painter.setBackColour(windows_.colours().eachwinbcolor);
    painter.eraseRect(l.symbolStrip);
    int row = 0;
    for (GnssSystem system : SYSTEMS) {
        if (!present(shown_.sky(), system))
            continue;
        painter.setPenColour(systemColour(system));
        const int x = l.symbolStrip.left + l.charW;
        const int y = l.symbolStrip.top + row * l.lineH + l.lineH / 2;
        painter.fillEllipse(around(x, y, SYMBOL_RADIUS));
        ++row;
    }
}

void SkyViewWindow::drawSideTexts(WindowRecord& win, const Layout& l) {
    const ColourPreferences& colours = windows_.colours();
    Painter& painter = windows_.widgets().painter();
    painter.setBackColour(colours.eachwinbcolor);
    const int cells = win.cols - l.textCol;
    int row = 1;
    for (GnssSystem system : SYSTEMS) {
        if (!present(shown_.sky(), system))
            continue;
        painter.setPenColour(systemColour(system));
        drawField(win, {row++, l.textCol, cells}, systemName(system));
    }
    std::vector<const GnssSatellite*> unplaced;
    for (const GnssSatellite& satellite : shown_.sky())
        if (!placed(satellite))
            unplaced.push_back(&satellite);
    // A blank row after the legend, then the heading and one satellite a row; the last row
    // counts those that find no room.
    painter.setPenColour(colours.plotgridcolor);
    drawField(win, {row++, l.textCol, cells}, "");
    painter.setPenColour(colours.statcolor);
    drawField(win, {row++, l.textCol, cells}, unplaced.empty() ? "" : "No azimuth:");
    // Three systems, the blank row and the heading take rows 1 to 5; with 16 rows that leaves 16 -
    // 6 + 1 = 11. Eleven satellites just fit; of 14, ten are listed and the last row says "+4
    // more".
    const std::size_t room = static_cast<std::size_t>(std::max(0, spec().rows - row + 1));
    const bool overflow = unplaced.size() > room;
    const std::size_t listed = overflow ? room - 1 : unplaced.size();
    // Runs to the window's last row, not to the end of the list, so that rows an earlier, longer
    // list filled are written again.
    for (std::size_t i = 0; row <= spec().rows; ++i, ++row) {
        std::string text;
        if (i < listed) {
            const GnssSatellite& s = *unplaced[i];
            painter.setPenColour(s.used ? colours.dyncolor : colours.plotgridcolor);
            text = formatText("%s %u", systemName(s.system), unsigned{s.number});
        } else if (i == listed && overflow) {
            painter.setPenColour(colours.statcolor);
            text = formatText("+%zu more", unplaced.size() - listed);
        }
        drawField(win, {row, l.textCol, cells}, text);
    }
}

// Answers 0 while the window has no record, since there is no content to lay out.
int SkyViewWindow::sideTextColumn() const {
    const WindowRecord* win = record();
    return win ? layoutOf(*win).textCol : 0;
}

// The satellites go first, so that anything DataWindow::restart draws through drawValues starts
// from an empty sky.
void SkyViewWindow::restart() {
    shown_.forget();
    plotted_.reset();
    plotStale_ = true;
    DataWindow::restart();
}

// The pixels can be lost while the sky stays the same, which the comparison with plotted_ cannot
// notice; hence the flag.
void SkyViewWindow::redraw(const Rect& area) {
    plotStale_ = true;
    DataWindow::redraw(area);
}

void SkyViewWindow::frame() {
    plotStale_ = true;
    DataWindow::frame();
}

} // namespace zt
