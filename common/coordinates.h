#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zt {

// The degree sign of the screen's character set (code page 437).
constexpr char DEGREE_SIGN = '\xF8';

// The two layouts of a coordinate text after its two-character hemisphere prefix:
// plain "%3d %02d %02d.%02d" (12 characters for degrees below 1000) or, with symbols,
// degrees, degree sign, minutes and apostrophe, seconds and double quote (15 characters).
enum class CoordLayout { PLAIN, SYMBOLS };

// Degrees, minutes, seconds and hundredths of |value|, in `layout`, without the prefix. A value
// a hair below a whole number counts as that number, and hundredths are truncated, so 60
// never appears in a field.
std::string coordFormat(double value, CoordLayout layout);

// A full latitude text: "N " (zero counts as north) or "S ", then coordFormat.
std::string latitudeText(double value, CoordLayout layout);
// A full longitude text: "E " (zero counts as east) or "W ", then coordFormat.
std::string longitudeText(double value, CoordLayout layout);

// What coordParse answers.
enum class CoordParseResult {
    COMPLETE, // degrees, minutes and seconds were all read
    PARTIAL,  // a field is missing; `out` holds what came before it
    INVALID,  // a field is out of range or not a number
};

// Reads a coordinate text: a hemisphere letter in either case (N or S for a latitude, E or W for
// a longitude) or a blank, then degrees (0 <= d < 360; a latitude at most 90), minutes and
// seconds (0 <= m, s < 60) separated by blanks, colons or the degree sign, apostrophe and double
// quote. Any other first character makes the text invalid. Longitude degrees above 180 wrap to
// the west (E190 is -170); the letter `negLetter` ('S' for latitudes, 'W' for longitudes) makes
// the value negative. Callers treat only INVALID as a wrong entry.
[[nodiscard]] CoordParseResult coordParse(std::string_view text, char negLetter, double& out);

// An ellipsoid: origin shift and the two semi-axes, metres.
struct EllipsoidRecord {
    double dX = 0.0;
    double dY = 0.0;
    double dZ = 0.0;
    double a = 0.0; // semi-major axis
    double b = 0.0; // semi-minor axis
};

constexpr EllipsoidRecord WGS84_ELLIPSOID{0.0, 0.0, 0.0, 6378137.0, 6356752.3142};

// A geodetic position: degrees north and east positive, height above the ellipsoid in metres.
struct GeodeticPosition {
    double lat = 0.0;
    double lon = 0.0;
    double height = 0.0;
};

// The installed reference ellipsoid and the conversion from earth-centred, earth-fixed
// coordinates to latitude, longitude and height on it. Starts with WGS-84.
class Ellipsoid {
  public:
    Ellipsoid() { ellipsoidSet(WGS84_ELLIPSOID); }

    // Installs `record` with the values the conversion derives from it.
    void ellipsoidSet(const EllipsoidRecord& record);
    const EllipsoidRecord& record() const { return record_; }

    // Converts (x, y, z) in metres. Three passes of an iteration on the latitude that switches
    // between a tangent and a cotangent form so that neither exceeds 1. Answers nothing when
    // the iteration breaks down (a non-positive radius of curvature, near the earth's centre).
    // An ellipsoid with a non-positive major axis is replaced by WGS-84 first.
    [[nodiscard]] std::optional<GeodeticPosition> ecefToGeodetic(double x, double y, double z);

  private:
    EllipsoidRecord record_;
    double bOverA_ = 0.0;
    double aOverB_ = 0.0;
    double bSquaredOverA_ = 0.0;
    double aSquaredOverB_ = 0.0;
    double aSquaredOverBMinusB_ = 0.0;
};

// Distance in metres between two points on a flat plot, one degree being METRES_PER_DEGREE in
// both directions, with no correction for latitude.
double flatDistance(double lat1, double lon1, double lat2, double lon2);

} // namespace zt
