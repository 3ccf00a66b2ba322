#include "common/coordinates.h"

#include "common/format_text.h"
#include "common/geodesy.h"
#include "common/math_errors.h"
#include "common/text_tokens.h"

#include <cctype>
#include <cmath>

namespace zt {

namespace {

// The whole part of v, where a value a hair below a whole number counts as that number and
// then becomes it, so that it leaves no fraction (59.99999999999 minutes give 60, never
// 59 minutes and 60 seconds).
double wholePart(double& v) {
    double whole = std::floor(v + 1e-10);
    if (whole != std::floor(v))
        v = whole;
    return whole;
}

// Far below a hundredth's truncation (59.99964 seconds stay 59.99) and far above the rounding
// error of a degree value below 360 carried down to hundredths of seconds (about 2e-8).
constexpr double HUNDREDTHS_TOLERANCE = 1e-6;

std::string withPrefix(const char* prefix, double value, CoordLayout layout) {
    return prefix + coordFormat(value, layout);
}

} // namespace

std::string coordFormat(double value, CoordLayout layout) {
    // Not a number or infinite: no minutes or seconds to write, and converting them to int
    // would be undefined; the degrees field tells the user what the value was.
    double v = std::isfinite(value) ? std::fabs(value) : 0.0;
    double d = wholePart(v);
    v = (v - d) * 60;
    double m = wholePart(v);
    v = (v - m) * 60;
    double s = wholePart(v);
    // Hundredths are truncated, not rounded, but a typed 30.25 seconds is held a few 1e-9
    // hundredths below 30.25 after the sums of the conversion; without this allowance half of
    // all typed texts would come back one hundredth less.
    double h = std::trunc((v - s) * 100 + HUNDREDTHS_TOLERANCE);
    if (h > 99) {
        h = 0;
        s += 1;
    }
    if (s > 59) {
        s = 0;
        m += 1;
    }
    if (m > 59) {
        m = 0;
        d += 1;
    }
    if (!std::isfinite(value))
        d = std::fabs(value);
    // The fields are whole numbers held as doubles; "%3.0f" writes the degrees as "%3d" would,
    // without an integer conversion that an absurd value could overflow.
    if (layout == CoordLayout::SYMBOLS)
        return formatText("%3.0f%c %02d' %02d.%02d\"", d, DEGREE_SIGN, static_cast<int>(m),
                          static_cast<int>(s), static_cast<int>(h));
    return formatText("%3.0f %02d %02d.%02d", d, static_cast<int>(m), static_cast<int>(s),
                      static_cast<int>(h));
}

std::string latitudeText(double value, CoordLayout layout) {
    return withPrefix(value >= 0.0 ? "N " : "S ", value, layout);
}

std::string longitudeText(double value, CoordLayout layout) {
    return withPrefix(value >= 0.0 ? "E " : "W ", value, layout);
}

namespace {

// The first character of a coordinate text names its hemisphere: the letter of either
// hemisphere of the coordinate, or a blank for the positive one. Anything else is a text
// typed without its letter, whose first digit would be lost.
bool isHemisphere(char first, char negLetter) {
    const int letter = std::toupper(static_cast<unsigned char>(first));
    const char posLetter = negLetter == 'S' ? 'N' : 'E';
    return first == ' ' || letter == negLetter || letter == posLetter;
}

} // namespace

CoordParseResult coordParse(std::string_view text, char negLetter, double& out) {
    out = 0;
    if (text.empty())
        return CoordParseResult::PARTIAL;
    if (!isHemisphere(text[0], negLetter))
        return CoordParseResult::INVALID;
    TextTokens tokens(text.substr(1));
    CoordParseResult result = CoordParseResult::COMPLETE;
    auto field = [&](std::string_view delimiters, double limit, double& value) {
        auto token = tokens.next(delimiters);
        if (!token) {
            result = CoordParseResult::PARTIAL;
            return false;
        }
        auto number = tokenReal(*token);
        if (!number || *number < 0 || *number >= limit) {
            result = CoordParseResult::INVALID;
            return false;
        }
        value = *number;
        return true;
    };
    double degrees = 0, minutes = 0, seconds = 0;
    constexpr char degreeDelimiters[] = {' ', ':', DEGREE_SIGN};
    if (field(std::string_view(degreeDelimiters, sizeof degreeDelimiters), 360, degrees)) {
        out = degrees;
        if (field(" :'", 60, minutes)) {
            out += minutes * 0.016666666666666666;
            if (field(" :\"", 60, seconds))
                out += seconds * 0.0002777777777777778;
        }
    }
    if (result == CoordParseResult::INVALID)
        return result;
    // No latitude lies beyond a pole.
    if (negLetter == 'S' && out > 90) {
        out = 0;
        return CoordParseResult::INVALID;
    }
    if (out > 180)
        out -= 360;
    if (std::toupper(static_cast<unsigned char>(text[0])) == negLetter)
        out = -out;
    return result;
}

void Ellipsoid::ellipsoidSet(const EllipsoidRecord& record) {
    record_ = record;
    const double a = record.a, b = record.b;
    bOverA_ = b / a;
    aOverB_ = a / b;
    bSquaredOverA_ = b * b / a;
    aSquaredOverB_ = a * a / b;
    aSquaredOverBMinusB_ = a * a / b - b;
}

std::optional<GeodeticPosition> Ellipsoid::ecefToGeodetic(double x, double y, double z) {
    if (!(record_.a > 0))
        ellipsoidSet(WGS84_ELLIPSOID);
    const double a = record_.a, b = record_.b;
    const double X = x - record_.dX, Y = y - record_.dY, Z = z - record_.dZ;
    const double P = math::sqrt(X * X + Y * Y);
    const double sign = Z < 0 ? -1.0 : 1.0;
    const double Zp = std::fabs(Z);

    // T = tan(latitude) while it is at most 1, else Q = cot(latitude), so neither grows large.
    const double k = Zp + aSquaredOverBMinusB_;
    bool tangent = k < P;
    double T = tangent ? k / P : 0.0;
    double Q = tangent ? 0.0 : P / k;
    double h = 0.0;
    for (int pass = 0; pass < 3; ++pass) {
        double cosPhi, sinPhi, cosBeta, sinBeta;
        if (tangent) {
            cosPhi = 1 / math::sqrt(T * T + 1);
            sinPhi = T * cosPhi;
            double tb = T * bOverA_;
            cosBeta = 1 / math::sqrt(1 + tb * tb);
            sinBeta = tb * cosBeta;
        } else {
            sinPhi = 1 / math::sqrt(Q * Q + 1);
            cosPhi = Q * sinPhi;
            double cb = Q * aOverB_;
            sinBeta = 1 / math::sqrt(1 + cb * cb);
            cosBeta = cb * sinBeta;
        }
        h = (Zp - b * sinBeta) * sinPhi + (P - a * cosBeta) * cosPhi;
        double n = (Zp - b * sinBeta) * cosPhi - (P - a * cosBeta) * sinPhi;
        if (tangent) {
            double ratio = cosBeta / cosPhi;
            double R = ratio * ratio * ratio * bSquaredOverA_ + h;
            if (R < 1e-6)
                R = 1e-6;
            double next = T + (n / R) * (1 + T * T);
            T = next > 0 ? next : 0.001 * T;
            if (T > 1) {
                tangent = false;
                Q = 1 / T;
            }
        } else {
            double ratio = sinBeta / sinPhi;
            double R = ratio * ratio * ratio * aSquaredOverB_ + h;
            if (R <= 0)
                return std::nullopt;
            double next = Q - (n / R) * (1 + Q * Q);
            Q = next > 0 ? next : 0.001 * Q;
            if (Q > 1) {
                tangent = true;
                T = 1 / Q;
            }
        }
    }

    GeodeticPosition out;
    out.height = h;
    if (tangent)
        out.lat = math::atan(T) * RAD_TO_DEG;
    else
        out.lat = Q < 1e-15 ? 90.0 : math::atan(1 / Q) * RAD_TO_DEG;
    out.lat *= sign;
    if (std::fabs(X) < 1e-16 && std::fabs(Y) < 1e-16)
        out.lon = 0.0;
    else
        out.lon = math::atan2(Y, X) * RAD_TO_DEG;
    return out;
}

double flatDistance(double lat1, double lon1, double lat2, double lon2) {
    double east = (lon2 - lon1) * METRES_PER_DEGREE;
    double north = (lat2 - lat1) * METRES_PER_DEGREE;
    return math::sqrt(east * east + north * north);
}

} // namespace zt
