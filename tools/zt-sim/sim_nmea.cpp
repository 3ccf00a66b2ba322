#include "tools/zt-sim/sim_nmea.h"

#include "common/geodesy.h"
#include "common/packet_records.h"
#include "link/nmea/nmea_sentence.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace zt::sim {
namespace {

constexpr double KNOTS_PER_METRE_PER_SECOND = 3600.0 / 1852.0;
constexpr double GEOID_SEPARATION = 47.0; // metres, a plausible value for the default point

struct SkySatellite {
    int prn;
    int elevation;
    int azimuth;
    int snr;
    bool used;
};

std::string format(const char* pattern, auto... values) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// ddmm.mmmmm and dddmm.mmmmm with the hemisphere letter.
std::string angle(double degrees, int degreeDigits, char positive, char negative) {
    const double magnitude = std::fabs(degrees);
    int whole = static_cast<int>(magnitude);
    double minutes = (magnitude - whole) * 60.0;
    if (minutes >= 59.999995) { // would print as 60.00000
        minutes = 0.0;
        ++whole;
    }
    return format("%0*d%08.5f,%c", degreeDigits, whole, minutes, degrees < 0 ? negative : positive);
}

// The model's satellites in view, as its channel packet gives them; the azimuth, which the
// packet does not carry, spread round the sky by satellite number.
std::vector<SkySatellite> sky(const Bytes& channels) {
    std::vector<SkySatellite> satellites;
    for (std::size_t at = 0; at + sizeof(ChannelEntry) <= channels.size();
         at += sizeof(ChannelEntry)) {
        ChannelEntry entry;
        std::memcpy(&entry, &channels[at], sizeof entry);
        if (entry.satellite == NO_SATELLITE)
            continue;
        const int prn = entry.satellite + 1;
        satellites.push_back(
            {prn, entry.elevation, (prn * 47) % 360, entry.signal, entry.tracked != 0});
    }
    return satellites;
}

} // namespace

NmeaTalker::NmeaTalker(ReceiverModel& model, const NmeaOptions& options, Send send)
    : model_(model), options_(options), send_(std::move(send)) {}

void NmeaTalker::tick(std::int64_t ms) {
    if (ms < nextEpoch_)
        return;
    const std::string text = epoch(static_cast<double>(ms) / 1000);
    send_(Bytes(text.begin(), text.end()));
    nextEpoch_ += options_.interval;
    if (nextEpoch_ <= ms) // after a stall, keep the rhythm from now on
        nextEpoch_ = ms + options_.interval;
}

std::string NmeaTalker::epoch(double seconds) {
    // The model's position packet is the one source of the simulated fix.
    double radians[2];
    const Bytes position = model_.positionData(seconds);
    std::memcpy(radians, position.data(), sizeof radians);
    const double lat = radians[0] * RAD_TO_DEG;
    const double lon = radians[1] * RAD_TO_DEG;
    double speed = 0.0;
    double heading = 0.0;
    if (moved_ && seconds > lastSeconds_) {
        const double north = (lat - lastLat_) * METRES_PER_DEGREE;
        const double east = (lon - lastLon_) * METRES_PER_DEGREE * std::cos(lat * DEG_TO_RAD);
        speed = std::hypot(north, east) / (seconds - lastSeconds_);
        heading = std::atan2(east, north) * RAD_TO_DEG;
        if (heading < 0)
            heading += 360.0;
    }
    moved_ = true;
    lastLat_ = lat;
    lastLon_ = lon;
    lastSeconds_ = seconds;
    const double altitude = options_.altitude + 3.0 * std::sin(seconds / 60.0);

    const Bytes dateTime = model_.dateTimeData(seconds);
    DateTimeRecord when;
    std::memcpy(&when, dateTime.data(), sizeof when);
    // The hundredths keep the fixes of a receiver faster than 1 Hz apart: each has a time of
    // its own, as the reader needs to tell one epoch from the next.
    const int hundredths = static_cast<int>((seconds - std::floor(seconds)) * 100);
    const std::string time =
        format("%02u%02u%02u.%02d", when.hour, when.minute, when.second, hundredths);
    const std::string date = format("%02u%02u%02u", when.day, when.month, when.year % 100);
    const std::string latitude = angle(lat, 2, 'N', 'S');
    const std::string longitude = angle(lon, 3, 'E', 'W');

    const std::vector<SkySatellite> satellites = sky(model_.channelData(seconds));
    std::string used;
    int usedCount = 0;
    for (const SkySatellite& s : satellites) {
        if (s.used) {
            used += format("%02d,", s.prn);
            ++usedCount;
        }
    }
    for (int i = usedCount; i < 12; ++i)
        used += ",";
    const double hdop = usedCount > 0 ? 0.8 + 4.0 / usedCount : 99.9;

    std::string text;
    text += nmeaLine("GPGGA," + time + "," + latitude + "," + longitude +
                     format(",1,%02d,", usedCount) +
                     format("%.1f,%.1f,M,%.1f,M,,", hdop, altitude, GEOID_SEPARATION));
    text += nmeaLine("GPGSA,A,3," + used + format("%.1f,%.1f,%.1f", hdop * 1.3, hdop, hdop * 0.9));
    const int messages = static_cast<int>((satellites.size() + 3) / 4);
    for (int message = 0; message < messages; ++message) {
        std::string gsv =
            format("GPGSV,%d,%d,%02d", messages, message + 1, static_cast<int>(satellites.size()));
        for (std::size_t i = message * 4u; i < satellites.size() && i < message * 4u + 4; ++i) {
            const SkySatellite& s = satellites[i];
            gsv += format(",%02d,%02d,%03d,", s.prn, s.elevation, s.azimuth);
            if (s.snr > 0)
                gsv += format("%02d", s.snr);
        }
        text += nmeaLine(gsv);
    }
    const double knots = speed * KNOTS_PER_METRE_PER_SECOND;
    text += nmeaLine("GPRMC," + time + ",A," + latitude + "," + longitude +
                     format(",%.2f,%.1f,", knots, heading) + date + ",,,A");
    text += nmeaLine(format("GPVTG,%.1f,T,,M,%.2f,N,%.2f,K,A", heading, knots, speed * 3.6));
    text += nmeaLine("GPZDA," + time +
                     format(",%02u,%02u,%04u,00,00", when.day, when.month, unsigned{when.year}));
    return text;
}

} // namespace zt::sim
