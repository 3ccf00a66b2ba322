/*
 * Checks the text form of latitudes and longitudes, the conversion of earth-centred X Y Z
 * positions to latitude, longitude and height, and a flat distance in metres. Formatting and
 * parsing are tested first against fixed tables and then against each other, since text written by
 * one has to be readable by the other. The conversion runs on an Ellipsoid object that holds its
 * own record, so a test that sets another record changes what later calls on that same object
 * answer. Angles are in degrees throughout, with south and west negative.
 */
#include "common/coordinates.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zt {
namespace {

// Degrees are padded to three places, minutes and seconds to two, so 12.5 becomes " 12 30 00.00".
// The sign is dropped here because latitudeText and longitudeText put a hemisphere letter in
// front. The awkward rows sit on either side of a carry: truncation must not turn a value a hair
// below 30 seconds into 29.99, yet 29.9999999 seconds must stay 29.99.
TEST(CoordFormat, WritesDegreesMinutesSecondsAndTruncatedHundredths) {
    struct Case {
        double value;
        const char* plain;
        const char* symbols;
    } cases[] = {
        {12.5, " 12 30 00.00", " 12\xF8 30' 00.00\""},
        {-12.5, " 12 30 00.00", " 12\xF8 30' 00.00\""}, // the prefix carries the sign
        {0.0, "  0 00 00.00", "  0\xF8 00' 00.00\""},
        {37.258402777777775, " 37 15 30.25", " 37\xF8 15' 30.25\""}, // a hair below .25
        {37.25840277, " 37 15 30.24", " 37\xF8 15' 30.24\""},
        {122.5, "122 30 00.00", "122\xF8 30' 00.00\""},
        // A hair below a whole number counts as that number.
        {0.99999999999999, "  1 00 00.00", "  1\xF8 00' 00.00\""},
        {179.99999999999997, "180 00 00.00", "180\xF8 00' 00.00\""},
        // 59 degrees 59 minutes 59.99964 seconds: hundredths are truncated, not rounded.
        {59.9999999, " 59 59 59.99", " 59\xF8 59' 59.99\""},
        {1.0 / 3600 * 0.999, "  0 00 00.99", "  0\xF8 00' 00.99\""},
        // 29.999999995 seconds: the hundredths reach 100 and carry into the seconds, while
        // 29.9999999 seconds are still truncated to 29.99.
        {12.508333333331944, " 12 30 30.00", " 12\xF8 30' 30.00\""},
        {12.508333333305556, " 12 30 29.99", " 12\xF8 30' 29.99\""},
        {1234.5, "1234 30 00.00", "1234\xF8 30' 00.00\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coordFormat(c.value, CoordLayout::PLAIN), c.plain) << c.value;
        EXPECT_EQ(coordFormat(c.value, CoordLayout::SYMBOLS), c.symbols) << c.value;
    }
    // PLAIN takes 3 + 1 + 2 + 1 + 5 = 12 characters and SYMBOLS adds the three marks, making 15.
    // The widths hold while the degrees fit in three places; the 1234.5 row above is one character
    // longer.
    EXPECT_EQ(coordFormat(12.5, CoordLayout::PLAIN).size(), 12u);
    EXPECT_EQ(coordFormat(12.5, CoordLayout::SYMBOLS).size(), 15u);
}

// The degrees field shows the word and the minutes and seconds stay zero, so the text keeps its
// usual width. Negative infinity gives "inf" without a minus, just as -12.5 loses its sign.
TEST(CoordFormat, ValueThatIsNotANumberIsWrittenAsSuch) {
    EXPECT_EQ(coordFormat(std::nan(""), CoordLayout::PLAIN), "nan 00 00.00");
    EXPECT_EQ(coordFormat(-HUGE_VAL, CoordLayout::SYMBOLS), "inf\xF8 00' 00.00\"");
}

// The letter is followed by one blank and then the three-place degrees, which is why a
// single-digit value has three blanks after its letter. Zero counts as positive.
TEST(CoordFormat, PrefixFollowsTheSignAndZeroIsNorthOrEast) {
    EXPECT_EQ(latitudeText(0.0, CoordLayout::PLAIN), "N   0 00 00.00");
    EXPECT_EQ(latitudeText(-33.5, CoordLayout::PLAIN), "S  33 30 00.00");
    EXPECT_EQ(longitudeText(0.0, CoordLayout::PLAIN), "E   0 00 00.00");
    EXPECT_EQ(longitudeText(-122.5, CoordLayout::SYMBOLS), "W 122\xF8 30' 00.00\"");
}

// The negative letter also tells the parser which coordinate it reads: 'S' admits N, S or a blank,
// 'W' admits E and W. Longitudes beyond 180 wrap by a full turn, so E190 is 190 - 360 = -170 and
// W190 is -190 + 360 = 170, while E180 stays 180. Minutes and seconds must be below 60. PARTIAL
// still delivers a value, with the missing fields taken as zero.
TEST(CoordParse, AnswersCompletePartialOrInvalid) {
    // A row whose text has digits right after \xF8 splits its literal there, because a hex escape
    // would otherwise swallow those digits.
    struct Case {
        const char* text;
        char negLetter;
        CoordParseResult result;
        double value; // checked unless the result is INVALID
    } cases[] = {
        {"N37 15 30.25", 'S', CoordParseResult::COMPLETE, 37.258402777777775},
        {"n37:15:30.25", 'S', CoordParseResult::COMPLETE, 37.258402777777775},
        {"N37\xF8"
         "15'30.25\"",
         'S', CoordParseResult::COMPLETE, 37.258402777777775},
        {"N  37 15 30.25", 'S', CoordParseResult::COMPLETE,
         37.258402777777775}, // as the program writes it
        {"W122 30", 'W', CoordParseResult::PARTIAL, -122.5},
        {"w122 30", 'W', CoordParseResult::PARTIAL, -122.5}, // the letter is compared upper-cased
        {"E190 0 0", 'W', CoordParseResult::COMPLETE, -170.0},
        {"W190 0 0", 'W', CoordParseResult::COMPLETE, 170.0},
        {"E180 0 0", 'W', CoordParseResult::COMPLETE, 180.0},
        {"N37 75 0", 'S', CoordParseResult::INVALID, 0},
        {"N37 15 60", 'S', CoordParseResult::INVALID, 0},
        {"N360", 'S', CoordParseResult::INVALID, 0},
        {"N-1 0 0", 'S', CoordParseResult::INVALID, 0},
        {"Nabc", 'S', CoordParseResult::INVALID, 0},
        {"N", 'S', CoordParseResult::PARTIAL, 0.0},
        {"", 'S', CoordParseResult::PARTIAL, 0.0},
        {"S33 30 00", 'S', CoordParseResult::COMPLETE, -33.5},
        {"N 12 30 00.00", 'S', CoordParseResult::COMPLETE, 12.5},
        // The first character is the hemisphere: a letter of the coordinate's own, or a blank.
        {" 51 28 40.44", 'S', CoordParseResult::COMPLETE, 51.47789999999999},
        {"51 28 40.44", 'S', CoordParseResult::INVALID, 0}, // once read as N 1 28 40.44
        {"X33", 'S', CoordParseResult::INVALID, 0},
        {"S33 30 00", 'W', CoordParseResult::INVALID, 0},
        {"E51 0 0", 'S', CoordParseResult::INVALID, 0},
        // No latitude beyond a pole; a longitude there wraps.
        {"S 91 00 00", 'S', CoordParseResult::INVALID, 0},
        {"N 95 0 0", 'S', CoordParseResult::INVALID, 0},
        {"N 90 00 00.01", 'S', CoordParseResult::INVALID, 0},
        {"N 350", 'S', CoordParseResult::INVALID, 0},
        {"S 90 00 00", 'S', CoordParseResult::COMPLETE, -90.0},
        {"E 91 00 00", 'W', CoordParseResult::COMPLETE, 91.0},
    };
    for (const auto& c : cases) {
        // No row expects 99, so a PARTIAL or COMPLETE answer that failed to store its value would
        // show up, even where 0 is expected.
        double out = 99;
        EXPECT_EQ(coordParse(c.text, c.negLetter, out), c.result) << c.text;
        if (c.result != CoordParseResult::INVALID) {
            EXPECT_DOUBLE_EQ(out, c.value) << c.text;
        }
    }
}

// Seconds such as 0.29 have no exact binary form, so the parsed value may lie a hair below the
// typed one. Plain truncation would then print 00.28; these texts hold the formatter to its
// allowance for that.
TEST(CoordFormat, WritesBackExactlyTheTextThatWasTyped) {
    const char* typed[] = {"N  37 15 30.25", "S   0 00 00.09", "E 179 59 59.99", "W 122 30 00.29",
                           "N  89 59 59.01", "E   0 00 00.01", "W  45 45 45.45"};
    for (const char* text : typed) {
        double v = 0;
        // The first letter picks both the parser's negative letter and the matching formatter
        // below.
        const bool latitude = text[0] == 'N' || text[0] == 'S';
        ASSERT_EQ(coordParse(text, latitude ? 'S' : 'W', v), CoordParseResult::COMPLETE);
        std::string back = text[0] == 'N' || text[0] == 'S' ? latitudeText(v, CoordLayout::PLAIN)
                                                            : longitudeText(v, CoordLayout::PLAIN);
        EXPECT_EQ(back, text);
    }
}

TEST(CoordParse, ReadsBackWhatCoordFormatWrote) {
    for (double v : {0.0, 12.5, -33.86879, 51.4778, -0.0015, 89.999, -179.99, 37.2584027}) {
        double lat = 0, lon = 0;
        // Halving keeps the latitude within the poles: -179.99 becomes -89.995, while the
        // longitude uses the full value. Using PLAIN for one and SYMBOLS for the other covers both
        // layouts.
        EXPECT_EQ(coordParse(latitudeText(v / 2, CoordLayout::PLAIN), 'S', lat),
                  CoordParseResult::COMPLETE);
        EXPECT_EQ(coordParse(longitudeText(v, CoordLayout::SYMBOLS), 'W', lon),
                  CoordParseResult::COMPLETE);
        // Hundredths of a second are truncated: at most 1/360000 degree lost.
        EXPECT_NEAR(lat, v / 2, 1.0 / 360000) << v;
        EXPECT_NEAR(lon, v, 1.0 / 360000) << v;
    }
}

// Expected values from GeographicLib's CartConvert on this ellipsoid (a = 6378137,
// b = 6356752.3142, so f = 1 - b/a = 213846858/63781370000):
//   CartConvert -r -e 6378137 213846858/63781370000 -p 9
// fed the X Y Z of each row. The first twelve points were made with the forward conversion
//   CartConvert -e 6378137 213846858/63781370000 -p 6
// of "37.25 -122.5 100", "-33.8688 151.2093 58", "51.4778 -0.0015 45", "20 45 20200000",
// "-60 -70 1000000", "89.999 10 0", "-89.9999 -135 2000", "45 0 0", "31.5 35.5 -430",
// "0.0001 179.9999 10", "-12.5 -45.25 -6000000", "70 100 -6300000".
struct EcefCase {
    // Metres from the earth's centre, the input of the conversion.
    double x, y, z;
    // Expected answer: degrees, and metres above the ellipsoid, negative below its surface.
    double lat, lon, height;
    // Kept per row because the conversion loses accuracy close to the centre.
    double degreeTolerance, metreTolerance;
};

// About a tenth of a millimetre on the ground, as one degree is roughly 111 km.
constexpr double DEG = 1e-9;
constexpr double M = 1e-6;

// Inputs are rounded to a micrometre, so the expected values are those of the rounded point, such
// as 100.000000429 rather than 100. The rows cover each pole, the equator, both sides of the 180
// degree meridian, high orbit and points deep inside the earth.
const EcefCase ECEF_CASES[] = {
    {-2731269.645380, -4287234.569571, 3839575.330834, 37.25000000000259, -122.50000000000477,
     100.000000429, DEG, M},
    {-4646093.477299, 2553229.535823, -3534404.710868, -33.86879999999785, 151.20929999999953,
     58.000000542, DEG, M},
    {3980609.237115, -104.212106, 4966859.728455, 51.47779999999705, -0.00149999999772,
     44.999999951, DEG, M},
    {17661849.658593, 17661849.658593, 9076503.682978, 19.99999999999936, 45.00000000000000,
     20200000.000000089, DEG, M},
    {1264484.240716, -3474141.898622, -6366502.537674, -59.99999999999928, -69.99999999999241,
     999999.999999869, DEG, M},
    {109.997097, 19.395456, 6356752.313225, 89.99900000000027, 9.99999999964327, -0.000000284, DEG,
     M},
    {-7.900425, -7.900425, -6358752.314190, -89.99990000000386, -135.00000000000000, 1999.999999752,
     DEG, M},
    {4517590.878865, 0.000000, 4487348.408818, 44.99999999999940, 0.00000000000000, 0.000000030,
     DEG, M},
    {4431121.217533, 3160688.047478, 3313062.343137, 31.49999999999829, 35.50000000000320,
     -429.999999692, DEG, M},
    {-6378146.999981, 11.131967, 11.057445, 0.00009999999968, 179.99989999999579, 10.000000365, DEG,
     M},
    {260591.244724, -262875.312958, -72817.423369, -12.49999999991527, -45.24999999999217,
     -5999999.999999559, DEG, M},
    {-5765.249099, 32696.352402, 50976.496120, 70.00000000030130, 99.99999999961824,
     -6300000.000000080, DEG, M},
    {6378137, 0, 0, 0, 0, 0.000000002, DEG, M},
    {0, 6378137, 0, 0, 90, 0.000000002, DEG, M},
    {0, 0, 6356752.3142, 90, 0, 0, DEG, M},
    {0, 0, -6356752.3142, -90, 0, 0, DEG, M},
    {-6378137, 0, 0, 0, 180, 0.000000002, DEG, M},
    {1000, 2000, 3000, 87.20428861800404, 63.43494882292201, -6353697.780159510, DEG, M},
    // 50 km from the centre three passes leave about 1.3e-8 degrees and 1.1e-5 m.
    {-50000, 20000, -10000, -30.44910184232655, 158.19859051364818, -6321159.723512577, 1e-7, 1e-4},
};

TEST(EcefToGeodetic, AgreesWithAnIndependentReference) {
    Ellipsoid wgs84;
    for (const auto& c : ECEF_CASES) {
        auto out = wgs84.ecefToGeodetic(c.x, c.y, c.z);
        // The result may be empty and is dereferenced next, so a missing one ends the test here.
        ASSERT_TRUE(out) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(out->lat, c.lat, c.degreeTolerance) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(out->lon, c.lon, c.degreeTolerance) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(out->height, c.height, c.metreTolerance) << c.x << " " << c.y << " " << c.z;
    }
}

// Longitude has no meaning on the axis, and 0 is the agreed answer. The comparisons are exact on
// purpose: the point lies at precisely the polar radius.
TEST(EcefToGeodetic, PoleIsExactAndShiftIsApplied) {
    Ellipsoid e;
    auto pole = e.ecefToGeodetic(0, 0, 6356752.3142);
    ASSERT_TRUE(pole);
    EXPECT_EQ(pole->lat, 90.0);
    EXPECT_EQ(pole->lon, 0.0);
    EXPECT_EQ(pole->height, 0.0);

    // Copying the standard record keeps both axes, so just the centre moves.
    EllipsoidRecord shifted = WGS84_ELLIPSOID;
    shifted.dX = 100;
    shifted.dY = -50;
    shifted.dZ = 25;
    e.ellipsoidSet(shifted);
    // The shift is subtracted first, which leaves (6378137, 0, 0): latitude 0, longitude 0, on the
    // surface.
    auto moved = e.ecefToGeodetic(6378137 + 100, -50, 25);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->lat, 0, 1e-9);
    EXPECT_NEAR(moved->lon, 0, 1e-9);
    EXPECT_NEAR(moved->height, 0, 1e-6);
}

// Zero axes would leave no ellipsoid to compute with. The record itself must read as WGS84
// afterwards, not merely the converted height.
TEST(EcefToGeodetic, NonPositiveAxisFallsBackToWgs84) {
    Ellipsoid e;
    e.ellipsoidSet(EllipsoidRecord{0, 0, 0, 0, 0});
    auto out = e.ecefToGeodetic(6378137, 0, 0);
    ASSERT_TRUE(out);
    EXPECT_NEAR(out->height, 0, 1e-6);
    EXPECT_EQ(e.record().a, WGS84_ELLIPSOID.a);
    EXPECT_EQ(e.record().b, WGS84_ELLIPSOID.b);
}

// One degree counts as about 111319.49 m, its length on the equator, in both directions. At
// latitude 60 a real degree of longitude is about half that, but the result is unchanged. From (1,
// 1) to (4, 5) the sides are 3 and 4 degrees, so the distance is 5 degrees.
TEST(FlatDistance, UsesOneDegreeAsTheSameDistanceBothWays) {
    EXPECT_DOUBLE_EQ(flatDistance(0, 0, 1, 0), 111319.49079327381);
    EXPECT_DOUBLE_EQ(flatDistance(60, 10, 60, 11), 111319.49079327381); // no cos(latitude)
    EXPECT_DOUBLE_EQ(flatDistance(1, 1, 4, 5), 5 * 111319.49079327381);
    EXPECT_EQ(flatDistance(12.5, -3, 12.5, -3), 0.0);
}

} // namespace
} // namespace zt
