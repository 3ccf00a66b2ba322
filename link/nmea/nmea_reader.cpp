#include "link/nmea/nmea_reader.h"

namespace zt {
namespace {

constexpr double METRES_PER_SECOND_PER_KNOT = 1852.0 / 3600.0;
constexpr double METRES_PER_SECOND_PER_KMH = 1000.0 / 3600.0;

// A talker's two upper-case letters or digits as a number below 36 * 36.
std::size_t talkerIndex(std::string_view talker) {
    const auto digit = [](char c) {
        return static_cast<std::size_t>(c >= 'A' ? c - 'A' + 10 : c - '0');
    };
    return digit(talker[0]) * 36 + digit(talker[1]);
}

// The FAA mode indicator of NMEA 2.3 and later: N says the data are not valid.
bool modeSaysNoFix(std::string_view mode) {
    return !mode.empty() && mode[0] == 'N';
}

} // namespace

void NmeaReader::feed(const std::uint8_t* bytes, std::size_t count) {
    splitter_.feed(bytes, count, [this](std::string_view line) { takeLine(line); });
}

void NmeaReader::reset() {
    splitter_ = NmeaLineSplitter{};
    satellites_ = SatelliteView{};
    epoch_ = Epoch{};
    epochEnded_ = false;
    expectedKinds_ = 0;
    haveDate_ = false;
    checksummedTalkers_.reset();
}

void NmeaReader::takeLine(std::string_view line) {
    ++counts_.lines;
    NmeaSentence sentence;
    if (!parseNmeaSentence(line, sentence)) {
        if (sentence.checksum == NmeaChecksum::wrong)
            ++counts_.badChecksum;
        return;
    }
    if (cutByNoise(sentence)) {
        ++counts_.cutChecksum;
        return;
    }
    ++counts_.sentences;
    takeSentence(sentence);
}

bool NmeaReader::cutByNoise(const NmeaSentence& sentence) {
    const std::size_t talker = talkerIndex(sentence.talker);
    if (sentence.checksum == NmeaChecksum::matching) {
        checksummedTalkers_.set(talker);
        return false;
    }
    return checksummedTalkers_.test(talker);
}

void NmeaReader::takeSentence(const NmeaSentence& sentence) {
    const std::string_view type = sentence.type;
    if (type == "RMC")
        takeRmc(sentence);
    else if (type == "GGA")
        takeGgaOrGns(sentence, false);
    else if (type == "GNS")
        takeGgaOrGns(sentence, true);
    else if (type == "VTG")
        takeVtg(sentence);
    else if (type == "ZDA")
        takeZda(sentence);
    else if (type == "GSA")
        takeGsa(sentence);
    else if (type == "GSV")
        satellites_.addSatellitesInView(sentence);
}

bool NmeaReader::enterEpoch(const NmeaTime& time) {
    if (epoch_.timed && epoch_.time.millisecondOfDay != time.millisecondOfDay)
        endEpoch();
    if (!epoch_.timed) {
        if (epochEnded_ && time.millisecondOfDay == endedTime_)
            return false;
        epoch_.timed = true;
        epoch_.time = time;
    }
    return true;
}

void NmeaReader::takeRmc(const NmeaSentence& rmc) {
    NmeaTime time;
    if (!parseNmeaTime(rmc.field(1), time))
        return;
    if (!enterEpoch(time)) {
        expectedKinds_ |= RMC;
        return;
    }
    if (NmeaDate date; parseNmeaDate(rmc.field(9), date)) {
        epoch_.date = date;
        epoch_.dated = true;
    }
    if (rmc.field(2) != "A" || modeSaysNoFix(rmc.field(12))) {
        epoch_.invalid = true;
    } else {
        takePosition(rmc.field(3), rmc.field(4), rmc.field(5), rmc.field(6));
        if (double knots = 0.0; parseNmeaNumber(rmc.field(7), knots) && knots >= 0.0) {
            epoch_.details.speed = knots * METRES_PER_SECOND_PER_KNOT;
            epoch_.details.present |= FIX_HAS_SPEED;
        }
        if (double course = 0.0;
            parseNmeaNumber(rmc.field(8), course) && course >= 0.0 && course < 360.0) {
            epoch_.details.heading = course;
            epoch_.details.present |= FIX_HAS_HEADING;
        }
    }
    noteKind(RMC);
}

void NmeaReader::takeGgaOrGns(const NmeaSentence& sentence, bool gns) {
    const Kind kind = gns ? GNS : GGA;
    NmeaTime time;
    if (!parseNmeaTime(sentence.field(1), time))
        return;
    if (!enterEpoch(time)) {
        expectedKinds_ |= kind;
        return;
    }
    // GGA's quality indicator, or GNS's mode letters (one per constellation, any one with a
    // fix will do) mapped onto it.
    unsigned quality = 0;
    if (gns) {
        constexpr std::string_view MODES = "NADPRFEMS"; // in the order of GGA's indicator
        for (char mode : sentence.field(6)) {
            const std::size_t at = MODES.find(mode);
            if (at != std::string_view::npos && at > quality)
                quality = static_cast<unsigned>(at);
        }
    } else if (!parseNmeaUnsigned(sentence.field(6), quality)) {
        return;
    }
    if (quality == 0) {
        epoch_.invalid = true;
        noteKind(kind);
        return;
    }

    FixDetailsRecord& details = epoch_.details;
    takePosition(sentence.field(2), sentence.field(3), sentence.field(4), sentence.field(5));
    details.fixQuality = static_cast<std::uint8_t>(quality > 255 ? 255 : quality);
    if (unsigned used = 0; parseNmeaUnsigned(sentence.field(7), used)) {
        details.satellitesUsed = static_cast<std::uint8_t>(used > 255 ? 255 : used);
        details.present |= FIX_HAS_SATELLITES;
    }
    takeHdop(sentence.field(8));
    if (double altitude = 0.0; parseNmeaNumber(sentence.field(9), altitude)) {
        details.altitude = altitude;
        details.present |= FIX_HAS_ALTITUDE;
    }
    noteKind(kind);
}

void NmeaReader::takeVtg(const NmeaSentence& vtg) {
    // NMEA 2.0 and later put a unit letter after each value; the older form has none.
    const bool lettered = vtg.field(2) == "T";
    const std::string_view course = vtg.field(1);
    const std::string_view kmh = lettered ? vtg.field(7) : vtg.field(4);
    if (lettered && modeSaysNoFix(vtg.field(9)))
        return;
    FixDetailsRecord& details = epoch_.details;
    if (double degrees = 0.0;
        parseNmeaNumber(course, degrees) && degrees >= 0.0 && degrees < 360.0) {
        details.heading = degrees;
        details.present |= FIX_HAS_HEADING;
    }
    if (double speed = 0.0; parseNmeaNumber(kmh, speed) && speed >= 0.0) {
        details.speed = speed * METRES_PER_SECOND_PER_KMH;
        details.present |= FIX_HAS_SPEED;
    }
    noteKind(VTG);
}

void NmeaReader::takeZda(const NmeaSentence& zda) {
    NmeaTime time;
    NmeaDate date;
    if (!parseNmeaTime(zda.field(1), time) ||
        !parseNmeaDate(zda.field(2), zda.field(3), zda.field(4), date))
        return;
    if (!enterEpoch(time)) {
        expectedKinds_ |= ZDA;
        return;
    }
    epoch_.date = date;
    epoch_.dated = true;
    noteKind(ZDA);
}

void NmeaReader::takeGsa(const NmeaSentence& gsa) {
    satellites_.addSatellitesUsed(gsa);
    if ((epoch_.details.present & FIX_HAS_HDOP) == 0)
        takeHdop(gsa.field(16));
}

void NmeaReader::takePosition(std::string_view lat, std::string_view latHemisphere,
                              std::string_view lon, std::string_view lonHemisphere) {
    double latitude = 0.0;
    double longitude = 0.0;
    if (!parseNmeaLatitude(lat, latHemisphere, latitude) ||
        !parseNmeaLongitude(lon, lonHemisphere, longitude))
        return;
    epoch_.lat = latitude;
    epoch_.lon = longitude;
    epoch_.positioned = true;
}

void NmeaReader::takeHdop(std::string_view field) {
    if (double hdop = 0.0; parseNmeaNumber(field, hdop) && hdop >= 0.0) {
        epoch_.details.hdop = hdop;
        epoch_.details.present |= FIX_HAS_HDOP;
    }
}

void NmeaReader::noteKind(Kind kind) {
    epoch_.kinds |= kind;
    if (epoch_.timed && expectedKinds_ != 0 && (epoch_.kinds & expectedKinds_) == expectedKinds_)
        endEpoch();
}

void NmeaReader::endEpoch() {
    if (!epoch_.timed) {
        // Only untimed sentences since the last epoch: they belong to the next one.
        return;
    }
    if (epoch_.dated) {
        lastDate_ = epoch_.date;
        haveDate_ = true;
    }
    if (epoch_.invalid)
        sink_.fixLost();
    if (haveDate_) {
        DateTimeRecord dateTime;
        dateTime.year = lastDate_.year;
        dateTime.month = lastDate_.month;
        dateTime.day = lastDate_.day;
        dateTime.hour = epoch_.time.hour;
        dateTime.minute = epoch_.time.minute;
        dateTime.second = epoch_.time.second;
        sink_.fixDateTime(dateTime);
    }
    if (epoch_.positioned && !epoch_.invalid) {
        sink_.fixPosition(fixPositionRecord(epoch_.lat, epoch_.lon, epoch_.details),
                          epoch_.details);
    }
    satellites_.endEpoch();
    if (satellites_.hasSatellites())
        sink_.fixChannels(satellites_.channels());

    expectedKinds_ = epoch_.kinds;
    endedTime_ = epoch_.time.millisecondOfDay;
    epochEnded_ = true;
    epoch_ = Epoch{};
}

} // namespace zt
