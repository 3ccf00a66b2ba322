#include "link/nmea/nmea_reader.h"

#include <algorithm>
#include <cstdlib>

namespace zt {
namespace {

// A knot is 1852 m an hour, so 10 knots give 5.144 m/s.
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
    // A sentence too short to have a mode field yields an empty one, which is no objection, so
    // receivers that send no mode still give fixes.
    return !mode.empty() && mode[0] == 'N';
}

// GNS's mode letters, one per satellite system, as the quality indicator of GGA: the best
// fix any system gives (RTK before differential before autonomous before the estimated ones).
unsigned qualityOfModes(std::string_view modes) {
    constexpr std::string_view BY_QUALITY = "NADPRFEMS"; // a letter's place is its GGA quality
    constexpr std::string_view BEST_FIRST = "RFPDAEMS";
    for (char best : BEST_FIRST) {
        if (modes.find(best) != std::string_view::npos)
            return static_cast<unsigned>(BY_QUALITY.find(best));
    }
    return 0;
}

constexpr std::int32_t DAY_MS = 86400000;
// How far before the epoch under way (or the one handed on last) a timed sentence's time may
// lie to be taken as late rather than as the start of a new run of times (a receiver restarted,
// a capture played again).
constexpr std::int32_t LATE_MS = 2000;
// How long a kind of sentence whose interval is not sure yet is waited for after it came last.
constexpr std::int32_t UNSURE_WAIT_MS = 2500;
// The longest interval taken as a kind's rate.
constexpr std::int32_t LONGEST_PERIOD_MS = 10000;

// The milliseconds from `earlier` to `later` on a clock that goes round each day.
std::int32_t msAfter(std::int32_t later, std::int32_t earlier) {
    const std::int32_t difference =
        (std::min(later, DAY_MS - 1) - std::min(earlier, DAY_MS - 1)) % DAY_MS;
    return difference < 0 ? difference + DAY_MS : difference;
}

bool isLeapYear(unsigned year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

NmeaDate nextDay(NmeaDate date) {
    constexpr std::uint8_t DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const unsigned days = date.month == 2 && isLeapYear(date.year) ? 29 : DAYS[date.month - 1];
    if (++date.day > days) {
        date.day = 1;
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
    return date;
}

} // namespace

void NmeaReader::feed(const std::uint8_t* bytes, std::size_t count) {
    // The line is a view into the splitter's buffer, and so are the fields cut from it. They hold
    // only during this call, so whatever is kept must be stored as a value.
    splitter_.feed(bytes, count, [this](std::string_view line) { takeLine(line); });
}

void NmeaReader::reset() {
    splitter_ = NmeaLineSplitter{};
    satellites_ = SatelliteView{};
    epoch_ = Epoch{};
    cadence_ = {};
    epochs_ = {};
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
        takeGgaOrGns(sentence, GGA);
    else if (type == "GNS")
        takeGgaOrGns(sentence, GNS);
    else if (type == "GLL")
        takeGll(sentence);
    else if (type == "GST")
        takeGst(sentence);
    else if (type == "VTG")
        takeVtg(sentence);
    else if (type == "ZDA")
        takeZda(sentence);
    else if (type == "GSA")
        takeGsa(sentence);
    else if (type == "GSV")
        satellites_.addSatellitesInView(sentence);
}

NmeaReader::Timing NmeaReader::enterEpoch(const NmeaTime& time, Kind kind) {
    const std::int32_t ms = time.millisecondOfDay;
    if (epoch_.timed && ms == epoch_.time.millisecondOfDay)
        return Timing::current;
    const bool handedOn = epochs_.seen && msAfter(endedTime_, ms) <= LATE_MS;
    const bool beforeCurrent = epoch_.timed && msAfter(epoch_.time.millisecondOfDay, ms) <= LATE_MS;
    if (handedOn || beforeCurrent) {
        noteCadence(kind, ms);
        return Timing::late;
    }
    endEpoch();
    epoch_.timed = true;
    epoch_.time = time;
    epoch_.expected = kindsDueAt(ms);
    return Timing::current;
}

void NmeaReader::takeRmc(const NmeaSentence& rmc) {
    NmeaTime time;
    if (!parseNmeaTime(rmc.field(1), time))
        return;
    const Timing timing = enterEpoch(time, RMC);
    if (NmeaDate date; parseNmeaDate(rmc.field(9), date))
        takeDate(date, time, timing);
    if (timing == Timing::late)
        return;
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

void NmeaReader::takeGgaOrGns(const NmeaSentence& sentence, Kind kind) {
    NmeaTime time;
    if (!parseNmeaTime(sentence.field(1), time) || enterEpoch(time, kind) == Timing::late)
        return;
    // GGA's quality indicator, or GNS's mode letters mapped onto it.
    unsigned quality = 0;
    if (kind == GNS)
        quality = qualityOfModes(sentence.field(6));
    else if (!parseNmeaUnsigned(sentence.field(6), quality))
        return;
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

void NmeaReader::takeGll(const NmeaSentence& gll) {
    NmeaTime time;
    if (!parseNmeaTime(gll.field(5), time) || enterEpoch(time, GLL) == Timing::late)
        return;
    if (gll.field(6) != "A" || modeSaysNoFix(gll.field(7)))
        epoch_.invalid = true;
    else
        takePosition(gll.field(1), gll.field(2), gll.field(3), gll.field(4));
    noteKind(GLL);
}

void NmeaReader::takeGst(const NmeaSentence& gst) {
    // Its error estimates are not shown; its time still belongs to the epoch's burst, whose
    // end waits for it as for the others.
    NmeaTime time;
    if (parseNmeaTime(gst.field(1), time) && enterEpoch(time, GST) == Timing::current)
        noteKind(GST);
}

void NmeaReader::takeVtg(const NmeaSentence& vtg) {
    // NMEA 2.0 and later put a unit letter after each value; the older form has none.
    const bool lettered = vtg.field(2) == "T";
    const std::string_view course = vtg.field(1);
    // With letters, values and units alternate, so the fourth value, km/h, is field 7; without
    // them it is field 4.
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
    const Timing timing = enterEpoch(time, ZDA);
    takeDate(date, time, timing);
    if (timing == Timing::current)
        noteKind(ZDA);
}

void NmeaReader::takeGsa(const NmeaSentence& gsa) {
    satellites_.addSatellitesUsed(gsa);
    if ((epoch_.details.present & FIX_HAS_HDOP) == 0)
        takeHdop(gsaHdopField(gsa));
}

void NmeaReader::takeDate(const NmeaDate& date, const NmeaTime& time, Timing timing) {
    if (timing == Timing::current) {
        epoch_.date = date;
        epoch_.dated = true;
        return;
    }
    // Too late for its epoch's fix, but the date of the fixes after it.
    lastDate_ = date;
    lastDateTime_ = time.millisecondOfDay;
    haveDate_ = true;
}

void NmeaReader::takePosition(std::string_view lat, std::string_view latHemisphere,
                              std::string_view lon, std::string_view lonHemisphere) {
    double latitude = 0.0;
    double longitude = 0.0;
    // Both halves must parse before either is stored, so a latitude is never paired with the
    // longitude of another sentence.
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
    epoch_.kinds |= 1u << kind;
    if (epoch_.timed && epoch_.expected != 0 && (epoch_.kinds & epoch_.expected) == epoch_.expected)
        endEpoch();
}

unsigned NmeaReader::kindsDueAt(std::int32_t ms) const {
    unsigned due = 0;
    for (unsigned kind = 0; kind < KIND_COUNT; ++kind) {
        const Cadence& cadence = cadence_[kind];
        if (!cadence.seen || epochs_.periodMs == 0)
            continue;
        const std::int32_t elapsed = msAfter(ms, cadence.lastMs);
        const std::int32_t period = cadence.periodMs;
        // A kind whose interval is not sure yet is waited for at every epoch for a while, as a
        // wait that is not needed costs an epoch's delay and one given up too soon its values.
        // A kind that has stopped coming is no longer waited for.
        const bool isDue = cadence.confirmed ? elapsed * 4 >= period * 3 && elapsed <= 3 * period
                                             : elapsed <= std::max(UNSURE_WAIT_MS, period);
        if (isDue)
            due |= 1u << kind;
    }
    return due;
}

void NmeaReader::noteCadence(Kind kind, std::int32_t ms) {
    noteInterval(cadence_[kind], ms);
}

void NmeaReader::noteInterval(Cadence& cadence, std::int32_t ms) {
    if (cadence.seen) {
        const std::int32_t interval = msAfter(ms, cadence.lastMs);
        if (interval == 0)
            return;
        if (interval > LONGEST_PERIOD_MS) {
            // A gap no rate explains (a receiver restarted, its times gone back): start afresh.
            cadence.periodMs = 0;
            cadence.confirmed = false;
        } else if (cadence.periodMs != 0 &&
                   std::abs(interval - cadence.periodMs) * 8 <= cadence.periodMs) {
            cadence.confirmed = true;
        } else if (!cadence.confirmed || interval < cadence.periodMs ||
                   interval > 3 * cadence.periodMs) {
            // Once sure, an interval twice as long is a sentence lost on the line, not a rate.
            cadence.periodMs = interval;
            cadence.confirmed = false;
        }
    }
    cadence.seen = true;
    cadence.lastMs = ms;
}

void NmeaReader::dateEpoch() {
    const std::int32_t ms = epoch_.time.millisecondOfDay;
    if (epoch_.dated) {
        lastDate_ = epoch_.date;
        haveDate_ = true;
    } else if (haveDate_ && ms < lastDateTime_ && msAfter(ms, lastDateTime_) < DAY_MS / 2) {
        lastDate_ = nextDay(lastDate_); // the time has passed midnight since the date came
    }
    lastDateTime_ = ms;
}

void NmeaReader::endEpoch() {
    if (!epoch_.timed) {
        // Only untimed sentences since the last epoch: they belong to the next one.
        return;
    }
    dateEpoch();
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

    for (unsigned kind = 0; kind < KIND_COUNT; ++kind) {
        if ((epoch_.kinds & (1u << kind)) != 0)
            noteCadence(static_cast<Kind>(kind), epoch_.time.millisecondOfDay);
    }
    noteInterval(epochs_, epoch_.time.millisecondOfDay);
    endedTime_ = epoch_.time.millisecondOfDay;
    epoch_ = Epoch{};
}

} // namespace zt
