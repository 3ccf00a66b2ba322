/*
 * Checks the values a fresh PlotSettingsOwner hands out, the unit constants, and when storing
 * settings calls the redraw handler. Each change goes through a copy: the test takes the settings,
 * edits them and hands the whole set back, so fields it leaves alone must survive the trip. The
 * handler is optional and can be replaced at run time, and the redraw test counts its calls to
 * tell a request from a plain store.
 */
#include "plot/plot_settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zt {
namespace {

TEST(PlotSettings, BuiltInValuesShowTheWholeGlobe) {
    PlotSettings s = PlotSettingsOwner().getPlotSettings();
    EXPECT_EQ(s.LatFindWidth, 1000.0);
    EXPECT_EQ(s.LonFindWidth, 1000.0);
    EXPECT_EQ(s.LatCenter, 0.0);
    EXPECT_EQ(s.LonCenter, 0.0);
    EXPECT_EQ(s.LatWidth, 180.0);
    EXPECT_EQ(s.LonWidth, 180.0);
    EXPECT_EQ(s.ReSizeFactor, 2.0);
    EXPECT_EQ(s.latLonShare, 0.75);
    EXPECT_EQ(s.AltCenter, 0.0);
    EXPECT_EQ(s.AltWidth, 200.0);
    EXPECT_EQ(s.AltFindWidth, 200.0);
    EXPECT_EQ(s.MaxStore, 1800);
    EXPECT_EQ(s.radiusCount, 9);
    EXPECT_EQ(s.radii, (std::array<double, 9>{10, 50, 100, 500, 1000, 5000, 10000, 50000, 100000}));
    EXPECT_EQ(s.AutoTrack, 0);
}

TEST(PlotSettings, ConstantsAreTheStoredDoubles) {
    // EXPECT_EQ on doubles is an exact comparison, so a constant that came out one bit different
    // would fail here.
    EXPECT_EQ(DEG_TO_RAD, 0.017453292519943334);
    EXPECT_EQ(RAD_TO_DEG, 57.295779513082195);
    EXPECT_EQ(METRES_PER_DEGREE, 111319.49079327381);
    EXPECT_EQ(DEGREES_PER_METRE, 8.983152841195194e-06);
    // Close to, but not necessarily the same bits as, values computed from pi.
    EXPECT_NEAR(DEG_TO_RAD, M_PI / 180, 1e-15);
    EXPECT_NEAR(METRES_PER_DEGREE * DEGREES_PER_METRE, 1.0, 1e-15);
}

TEST(PlotSettings, RedrawHappensOnlyWhenAskedAndInstalled) {
    PlotSettingsOwner owner;
    PlotSettings s = owner.getPlotSettings();
    s.radiusCount = 2;
    owner.setPlotSettings(s, Redraw::YES); // no plot window yet: nothing to redraw
    EXPECT_EQ(owner.getPlotSettings(), s);

    int redraws = 0;
    owner.setRedrawHandler([&] { ++redraws; });
    owner.setPlotSettings(owner.getPlotSettings(), Redraw::NO);
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(owner.getPlotSettings(), s) << "an unchanged copy changes nothing";

    s.LatCenter = 51.5;
    owner.setPlotSettings(s, Redraw::YES);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(owner.getPlotSettings().LatCenter, 51.5);
    EXPECT_EQ(owner.getPlotSettings().radii[8], 100000) << "unused ring slots keep their values";

    // An empty function takes the handler out again, so the next request leaves the count at 1.
    owner.setRedrawHandler({});
    owner.setPlotSettings(s, Redraw::YES);
    EXPECT_EQ(redraws, 1);
}

} // namespace
} // namespace zt
