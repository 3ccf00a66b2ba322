#pragma once

#include "common/geodesy.h"
#include "plot/plot_geometry.h"
#include "plot/plot_layout.h"

namespace zt::test {

// A view whose pixels are whole degrees at the equator: the globe on 360 x 180 pixels, with an
// altitude band 100 pixels high below it.
struct GlobeView {
    PlotSettings s;
    PlotView view;
    GlobeView() {
        s.LonWidth = 360.0;
        view.plotRect = {0, 0, 360, 180};
        view.altRect = {0, 186, 360, 286};
        setPlotSizes(view);
        computeView(s, view);
    }
};

// A view of 400 x 300 pixels near 37 degrees north, `metresPerPixel` metres a pixel (400 x 300
// metres at the default).
struct MetricView {
    PlotSettings s;
    PlotView view;
    explicit MetricView(double metresPerPixel = 1.0) {
        s.LatCenter = 37.0;
        s.LonCenter = -122.0;
        s.LatWidth = 300 * metresPerPixel * DEGREES_PER_METRE;
        s.LonWidth = 400 * metresPerPixel * DEGREES_PER_METRE;
        view.plotRect = {0, 0, 400, 300};
        setPlotSizes(view);
        computeView(s, view);
    }
};

// The window's usual icon and font sizes: borders of 1, icons of 16 x 16 and buttons 24 wide,
// a 14-pixel standard font and a 5-pixel wide second font.
inline PlotLayoutSizes usualLayoutSizes(bool noAltitudePlot = false) {
    PlotLayoutSizes sizes;
    sizes.m = 1;
    sizes.w1 = sizes.h1 = 16;
    sizes.w2 = 24;
    sizes.charHeight = 14;
    sizes.smallCharWidth = 5;
    sizes.noAltitudePlot = noAltitudePlot;
    return sizes;
}

} // namespace zt::test
