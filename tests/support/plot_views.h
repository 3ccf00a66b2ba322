#pragma once

#include "plot/plot_geometry.h"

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

} // namespace zt::test
