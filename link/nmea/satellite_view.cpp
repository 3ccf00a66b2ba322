#include "link/nmea/satellite_view.h"

#include "link/nmea/nmea_fields.h"

#include <iterator>

namespace zt {
namespace {

constexpr std::size_t GSV_FIRST_SATELLITE_FIELD = 4;
constexpr std::size_t GSV_FIELDS_PER_SATELLITE = 4;
constexpr std::size_t GSA_FIRST_USED_FIELD = 3;
constexpr std::size_t GSA_USED_FIELDS = 12;
constexpr std::size_t GSA_SYSTEM_ID_FIELD = 18;

std::size_t indexOf(GnssSystem system) {
    return static_cast<std::size_t>(system);
}

// A satellite number a channel entry can hold (it stores the number minus 1, 0xFF meaning none).
bool parseSatelliteNumber(std::string_view field, std::uint16_t& number) {
    unsigned value = 0;
    if (!parseNmeaUnsigned(field, value) || value < 1 || value > 255)
        return false;
    number = static_cast<std::uint16_t>(value);
    return true;
}

// GSA's system id (NMEA 4.10) where given, else the talker's constellation.
GnssSystem systemOfGsa(const NmeaSentence& gsa) {
    unsigned id = 0;
    // The system ids 1 to 6 in their order.
    constexpr GnssSystem SYSTEM_IDS[] = {GnssSystem::gps,     GnssSystem::glonass,
                                         GnssSystem::galileo, GnssSystem::beidou,
                                         GnssSystem::qzss,    GnssSystem::navic};
    if (parseNmeaUnsigned(gsa.field(GSA_SYSTEM_ID_FIELD), id) && id >= 1 &&
        id <= std::size(SYSTEM_IDS))
        return SYSTEM_IDS[id - 1];
    return systemOfTalker(gsa.talker);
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
    return GnssSystem::unknown; // GN and the rest: any constellation
}

void SatelliteView::addSatellitesInView(const NmeaSentence& gsv) {
    const std::size_t system = indexOf(systemOfTalker(gsv.talker));
    unsigned total = 0;
    unsigned message = 0;
    if (!parseNmeaUnsigned(gsv.field(1), total) || !parseNmeaUnsigned(gsv.field(2), message) ||
        message < 1 || message > total)
        return;
    Series& series = incoming_[system];
    if (message == 1) {
        series.count = 0;
    } else if (message != nextMessage_[system]) {
        nextMessage_[system] = 0; // a message went missing: wait for the next series
        return;
    }

    for (std::size_t first = GSV_FIRST_SATELLITE_FIELD;
         first + GSV_FIELDS_PER_SATELLITE - 1 <= gsv.fieldCount;
         first += GSV_FIELDS_PER_SATELLITE) {
        SkySatellite satellite;
        if (!parseSatelliteNumber(gsv.field(first), satellite.number) ||
            series.count == PER_SYSTEM_MAX)
            continue;
        unsigned elevation = 0;
        if (parseNmeaUnsigned(gsv.field(first + 1), elevation) && elevation <= 90) {
            satellite.elevation = static_cast<std::uint8_t>(elevation);
            satellite.status |= CHANNEL_HAS_POSITION;
        }
        unsigned signal = 0;
        if (parseNmeaUnsigned(gsv.field(first + 3), signal) && signal <= 255) {
            satellite.signal = static_cast<std::uint8_t>(signal);
            satellite.status |= CHANNEL_HAS_SIGNAL;
        }
        series.satellites[series.count++] = satellite;
    }

    nextMessage_[system] = message + 1;
    if (message == total) {
        shown_[system] = series;
        nextMessage_[system] = 0;
        anySeriesComplete_ = true;
    }
}

void SatelliteView::addSatellitesUsed(const NmeaSentence& gsa) {
    if (!usedStarted_) {
        incomingUsed_.count = 0;
        usedStarted_ = true;
    }
    const GnssSystem system = systemOfGsa(gsa);
    for (std::size_t n = GSA_FIRST_USED_FIELD; n < GSA_FIRST_USED_FIELD + GSA_USED_FIELDS; ++n) {
        std::uint16_t number = 0;
        if (parseSatelliteNumber(gsa.field(n), number) && incomingUsed_.count < USED_MAX)
            incomingUsed_.satellites[incomingUsed_.count++] = {system, number};
    }
}

void SatelliteView::endEpoch() {
    if (usedStarted_)
        used_ = incomingUsed_;
    usedStarted_ = false;
}

bool SatelliteView::isUsed(GnssSystem system, std::uint16_t number) const {
    for (std::size_t i = 0; i < used_.count; ++i) {
        const UsedSatellite& used = used_.satellites[i];
        // A GN talker's GSA without a system id names satellites of any constellation.
        if (used.number == number && (used.system == system || used.system == GnssSystem::unknown ||
                                      system == GnssSystem::unknown))
            return true;
    }
    return false;
}

ChannelRecord SatelliteView::channels() const {
    std::array<SkySatellite, PER_SYSTEM_MAX * GNSS_SYSTEM_COUNT> all{};
    std::size_t count = 0;
    for (std::size_t system = 0; system < GNSS_SYSTEM_COUNT; ++system) {
        for (std::size_t i = 0; i < shown_[system].count; ++i) {
            SkySatellite satellite = shown_[system].satellites[i];
            if (isUsed(static_cast<GnssSystem>(system), satellite.number))
                satellite.status |= CHANNEL_USED_IN_FIX;
            all[count++] = satellite;
        }
    }
    return skyChannels(std::span(all.data(), count));
}

} // namespace zt
