/*
 * Checks the text of coordinate labels in their three forms, and the shortening of a delimited
 * piece of text to a compact label.
 */
#include "plot/plot_labels.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(PlotLabels, CoordinateLabelsInTheirThreeForms) {
    struct Case {
        double value;
        LabelAxis axis;
        LabelForm form;
        const char* want;
    };
    // Seconds are cut, not rounded: 37.2584027 leaves 30.2497 seconds, shown as 30.24. The
    // hemisphere depends on the value rather than on the digits shown, so 2e-6 still gets its E
    // although it prints as zero.
    const Case cases[] = {
        {37.2584027, LabelAxis::LATITUDE, LabelForm::FULL,
         "N37\xF8"
         "15'30.24"},
        {-33.5, LabelAxis::LATITUDE, LabelForm::FULL,
         "S33\xF8"
         "30'00.00"},
        {-122.5, LabelAxis::LONGITUDE, LabelForm::FULL,
         "W122\xF8"
         "30'00.00"},
        {151.25, LabelAxis::LONGITUDE, LabelForm::FULL,
         "E151\xF8"
         "15'00.00"},
        {-122.5, LabelAxis::LONGITUDE, LabelForm::DEGREES_MINUTES,
         "W122\xF8"
         "30"},
        {-122.5, LabelAxis::LONGITUDE, LabelForm::MINUTES_SECONDS, "30'00.00"},
        {0.0, LabelAxis::LATITUDE, LabelForm::FULL,
         "0\xF8"
         "00'00.00"}, // no hemisphere
        {-5e-7, LabelAxis::LONGITUDE, LabelForm::FULL,
         "0\xF8"
         "00'00.00"},
        {2e-6, LabelAxis::LONGITUDE, LabelForm::FULL,
         "E0\xF8"
         "00'00.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(coordinateLabel(c.value, c.axis, c.form), c.want);
    }
}

TEST(PlotLabels, CompactLabelWithoutItsStartCharacterIsEmpty) {
    EXPECT_EQ(compactLabel("N 12 34", '+', '"'), "");
    // The start character is dropped and the spaces are removed.
    EXPECT_EQ(compactLabel("+N 12 34", '+', '"'), "N1234"); // no end: to the end of the text
}

} // namespace
} // namespace zt
