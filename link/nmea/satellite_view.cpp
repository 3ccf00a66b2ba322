#include "link/nmea/satellite_view.h"

#include "common/channel_sky.h"
#include "link/nmea/nmea_fields.h"
#include "link/sky_channels.h"

#include <algorithm>

namespace zt {
namespace {

constexpr std::size_t GSV_FIRST_SATELLITE_FIELD = 4;
constexpr std::size_t GSV_FIELDS_PER_SATELLITE = 4;
constexpr std::size_t GSA_FIRST_USED_FIELD = 3;
// Twelve satellites, then PDOP, HDOP and VDOP: the fields of a GSA without its system id.
constexpr std::size_t GSA_STANDARD_FIELDS = 17;
constexpr unsigned SATELLITE_NUMBER_MAX = 999;
// The signal of a series whose signal id is not one (out of range, or damaged).
constexpr std::uint8_t UNKNOWN_SIGNAL = 0xFF;

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// NMEA 4.10's one hex digit of a system id or a signal id; -1 for anything else.
int hexId(std::string_view field) {
    if (field.size() != 1 || !isHexDigit(field[0]))
        return -1;
    return field[0] <= '9' ? field[0] - '0' : field[0] - 'A' + 10;
}

bool parseSatelliteNumber(std::string_view field, std::uint16_t& number) {
    unsigned value = 0;
    if (!parseNmeaUnsigned(field, value) || value < 1 || value > SATELLITE_NUMBER_MAX)
        return false;
    number = static_cast<std::uint16_t>(value);
    return true;
}

// GSA's system id field, when the sentence ends in one: a single hex digit where the standard
// sentence has its VDOP, a number with a point.
bool gsaHasSystemId(const NmeaSentence& gsa) {
    return gsa.fieldCount > GSA_STANDARD_FIELDS && hexId(gsa.field(gsa.fieldCount)) >= 0;
}

// The number of the last field before the system id: VDOP's.
std::size_t gsaVdopFieldNumber(const NmeaSentence& gsa) {
    const std::size_t dops = gsa.fieldCount - (gsaHasSystemId(gsa) ? 1 : 0);
    return std::max(dops, GSA_STANDARD_FIELDS);
}

// GSA's system id (1 GPS, 2 GLONASS, 3 Galileo, 4 BeiDou, 5 QZSS, 6 NavIC) where given, else the
// talker's system.
GnssSystem systemOfGsa(const NmeaSentence& gsa) {
    constexpr GnssSystem BY_ID[] = {GnssSystem::unknown, GnssSystem::gps,    GnssSystem::glonass,
                                    GnssSystem::galileo, GnssSystem::beidou, GnssSystem::qzss,
                                    GnssSystem::navic};
    if (gsaHasSystemId(gsa)) {
        const int id = hexId(gsa.field(gsa.fieldCount));
        if (id >= 1 && id < static_cast<int>(std::size(BY_ID)))
            return BY_ID[id];
    }
    return systemOfTalker(gsa.talker);
}

// The satellite of one GSV group of four fields (number, elevation, azimuth, SNR).
bool parseSatelliteInView(const NmeaSentence& gsv, std::size_t first, GnssSystem talkerSystem,
                          GnssSatellite& satellite) {
    if (!parseSatelliteNumber(gsv.field(first), satellite.number))
        return false;
    satellite.system = systemOfSatellite(talkerSystem, satellite.number);
    if (unsigned elevation = 0;
        parseNmeaUnsigned(gsv.field(first + 1), elevation) && elevation <= 90)
        satellite.elevation = static_cast<std::uint8_t>(elevation);
    if (unsigned azimuth = 0; parseNmeaUnsigned(gsv.field(first + 2), azimuth) && azimuth <= 360)
        satellite.azimuth = static_cast<std::uint16_t>(azimuth % 360);
    if (unsigned snr = 0; parseNmeaUnsigned(gsv.field(first + 3), snr) && snr <= 99)
        satellite.snr = static_cast<std::uint8_t>(snr);
    return true;
}

// What a second signal of a satellite already in the sky adds to it.
void addSignal(GnssSatellite& satellite, const GnssSatellite& other) {
    if (!satellite.elevation)
        satellite.elevation = other.elevation;
    if (!satellite.azimuth)
        satellite.azimuth = other.azimuth;
    if (other.snr && (!satellite.snr || *other.snr > *satellite.snr))
        satellite.snr = other.snr;
}

} // namespace

GnssSystem systemOfTalker(std::string_view talker) {
    if (talker == "GP")
        return GnssSystem::gps;
    if (talker == "GL")
        return GnssSystem::glonass;
    if (talker == "GA")
        return GnssSystem::galileo;
    if (talker == "GB" || talker == "BD")
        return GnssSystem::beidou;
    if (talker == "GQ" || talker == "QZ")
        return GnssSystem::qzss;
    if (talker == "GI")
        return GnssSystem::navic;
    return GnssSystem::unknown; // GN and the rest: any system
}

GnssSystem systemOfSatellite(GnssSystem sentenceSystem, unsigned number) {
    if (sentenceSystem != GnssSystem::gps && sentenceSystem != GnssSystem::unknown)
        return sentenceSystem;
    const GnssSystem byNumber =
        number <= 0xFFFF ? systemOfNumber(static_cast<std::uint16_t>(number)) : GnssSystem::unknown;
    return byNumber != GnssSystem::unknown ? byNumber : sentenceSystem;
}

std::string_view gsaHdopField(const NmeaSentence& gsa) {
    return gsa.field(gsaVdopFieldNumber(gsa) - 1);
}

SatelliteView::Series& SatelliteView::seriesOf(GnssSystem talkerSystem, std::uint8_t signal) {
    for (Series& series : series_) {
        if (series.talkerSystem == talkerSystem && series.signal == signal)
            return series;
    }
    Series& series = series_.emplace_back();
    series.talkerSystem = talkerSystem;
    series.signal = signal;
    return series;
}

void SatelliteView::addSatellitesInView(const NmeaSentence& gsv) {
    unsigned total = 0;
    unsigned message = 0;
    if (!parseNmeaUnsigned(gsv.field(1), total) || !parseNmeaUnsigned(gsv.field(2), message) ||
        message < 1 || message > total)
        return;
    // NMEA 4.10 puts the signal id after the satellites' groups of four.
    const std::size_t satelliteFields = gsv.fieldCount > GSV_FIRST_SATELLITE_FIELD
                                            ? gsv.fieldCount - GSV_FIRST_SATELLITE_FIELD + 1
                                            : 0;
    std::uint8_t signal = 0;
    if (satelliteFields % GSV_FIELDS_PER_SATELLITE == 1) {
        const int id = hexId(gsv.field(gsv.fieldCount));
        signal = id < 0 ? UNKNOWN_SIGNAL : static_cast<std::uint8_t>(id);
    }
    const GnssSystem talkerSystem = systemOfTalker(gsv.talker);
    Series& series = seriesOf(talkerSystem, signal);
    if (message == 1) {
        series.incoming.clear();
    } else if (message != series.nextMessage) {
        series.nextMessage = 0; // a message went missing: wait for the next series
        return;
    }

    for (std::size_t first = GSV_FIRST_SATELLITE_FIELD;
         first + GSV_FIELDS_PER_SATELLITE - 1 <= gsv.fieldCount;
         first += GSV_FIELDS_PER_SATELLITE) {
        GnssSatellite satellite;
        if (series.incoming.size() < GNSS_SKY_MAX &&
            parseSatelliteInView(gsv, first, talkerSystem, satellite))
            series.incoming.push_back(satellite);
    }

    series.nextMessage = message + 1;
    if (message == total) {
        series.shown = series.incoming;
        series.nextMessage = 0;
        anySeriesComplete_ = true;
    }
}

void SatelliteView::addSatellitesUsed(const NmeaSentence& gsa) {
    if (!usedStarted_) {
        incomingUsed_.clear();
        usedStarted_ = true;
    }
    const GnssSystem system = systemOfGsa(gsa);
    const std::size_t pdop = gsaVdopFieldNumber(gsa) - 2;
    for (std::size_t n = GSA_FIRST_USED_FIELD; n < pdop; ++n) {
        std::uint16_t number = 0;
        if (parseSatelliteNumber(gsa.field(n), number) && incomingUsed_.size() < GNSS_SKY_MAX)
            incomingUsed_.push_back({systemOfSatellite(system, number), number});
    }
}

void SatelliteView::endEpoch() {
    // Without a GSA in the epoch the earlier list stays in force.
    if (usedStarted_)
        used_ = incomingUsed_;
    usedStarted_ = false;
}

bool SatelliteView::isUsed(const GnssSatellite& satellite) const {
    for (const UsedSatellite& used : used_) {
        // A GN talker's GSA without a system id names satellites of any system.
        if (used.number == satellite.number &&
            (used.system == satellite.system || used.system == GnssSystem::unknown ||
             satellite.system == GnssSystem::unknown))
            return true;
    }
    return false;
}

GnssSky SatelliteView::sky() const {
    GnssSky sky;
    for (const Series& series : series_) {
        for (const GnssSatellite& satellite : series.shown) {
            const auto same = std::find_if(sky.begin(), sky.end(), [&](const GnssSatellite& s) {
                return s.system == satellite.system && s.number == satellite.number;
            });
            if (same != sky.end())
                addSignal(*same, satellite);
            else if (sky.size() < GNSS_SKY_MAX)
                sky.push_back(satellite);
        }
    }
    for (GnssSatellite& satellite : sky)
        satellite.used = isUsed(satellite);
    return sky;
}

ChannelRecord SatelliteView::channels() const {
    std::vector<SkySatellite> satellites;
    for (const GnssSatellite& satellite : sky()) {
        if (satellite.number > 255) // beyond what a channel entry holds
            continue;
        SkySatellite channel;
        channel.number = satellite.number;
        if (satellite.elevation) {
            channel.elevation = *satellite.elevation;
            channel.status |= CHANNEL_HAS_POSITION;
        }
        if (satellite.snr) {
            channel.signal = *satellite.snr;
            channel.status |= CHANNEL_HAS_SIGNAL;
        }
        if (satellite.used)
            channel.status |= CHANNEL_USED_IN_FIX;
        satellites.push_back(channel);
    }
    return skyChannels(satellites);
}

} // namespace zt
