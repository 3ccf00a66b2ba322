#include "link/capture/capture_replay.h"

#include "common/packet_records.h"
#include "link/packet_ids.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace zt {
namespace {

// Days from 1970-01-01 to a date of the Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// The seconds since 1970 of a date and time record.
std::int64_t secondsOf(const CapturedRecord& record) {
    DateTimeRecord dateTime;
    std::memcpy(&dateTime, &record.record[3], sizeof dateTime);
    return daysFromCivil(dateTime.year, dateTime.month, dateTime.day) * 86400 +
           dateTime.hour * 3600 + dateTime.minute * 60 + dateTime.second;
}

} // namespace

bool CaptureReplay::open(const std::string& path, CaptureKind kind) {
    path_ = path;
    kind_ = kind;
    std::error_code ec;
    fileSize_ = static_cast<std::int64_t>(std::filesystem::file_size(path, ec));
    if (ec)
        fileSize_ = 0;
    if (!rewind())
        return false;
    if (!ahead_) {
        close();
        lastError_ = 0; // nothing the monitor reads
        return false;
    }
    return true;
}

void CaptureReplay::close() {
    reader_.reset();
    ahead_.reset();
}

bool CaptureReplay::rewind() {
    // The readers keep what earlier sentences said (the date, the sentences of an epoch), so a
    // replay from the start reads with fresh ones.
    reader_ = std::make_unique<CaptureReader>();
    ahead_.reset();
    fixCount_ = 0;
    bytesRead_ = 0;
    epoch_ = Epoch{};
    epochEnded_ = false;
    gapMs_ = 0;
    lastTime_.reset();
    if (!reader_->open(path_, kind_) || !readAhead()) {
        lastError_ = errno;
        reader_.reset();
        return false;
    }
    return true;
}

bool CaptureReplay::readAhead() {
    CapturedRecord record;
    switch (reader_->next(record)) {
    case CaptureRead::record:
        ahead_ = record;
        return true;
    case CaptureRead::end:
        ahead_.reset();
        return true;
    case CaptureRead::failure:
        break;
    }
    lastError_ = errno;
    return false;
}

CaptureRead CaptureReplay::next(CapturedRecord& out) {
    if (!reader_)
        return CaptureRead::failure;
    if (!ahead_)
        return CaptureRead::end;
    out = *ahead_;
    if (epochEnded_)
        epoch_ = Epoch{};
    takeIntoEpoch(out);
    if (!readAhead())
        return CaptureRead::failure;
    bytesRead_ = ahead_ ? out.offset : fileSize_;
    epochEnded_ = !ahead_ || startsEpoch(*ahead_);
    gapMs_ = 0;
    if (epochEnded_ && ahead_) {
        if (!lastTime_)
            gapMs_ = 1000; // a capture without date and time: a fix a second
        else if (ahead_->id == PacketId::dateTime)
            gapMs_ = std::clamp<std::int64_t>((secondsOf(*ahead_) - *lastTime_) * 1000, 0,
                                              MAX_EPOCH_GAP_MS);
    }
    return CaptureRead::record;
}

bool CaptureReplay::startsEpoch(const CapturedRecord& record) const {
    // An epoch's records come in the order date and time, fix details and position, channels;
    // gpsd's satellites may come on their own between two fixes. Whatever cannot follow what
    // the epoch already holds begins the next one.
    if (record.id == PacketId::dateTime)
        return epoch_.dated || epoch_.positioned || epoch_.hasChannels;
    if (record.id == PacketId::fixDetails || record.id == PacketId::position)
        return epoch_.positioned || epoch_.hasChannels;
    if (record.id == PacketId::channelStatus)
        return epoch_.hasChannels;
    return false;
}

void CaptureReplay::takeIntoEpoch(const CapturedRecord& record) {
    if (record.id == PacketId::dateTime) {
        epoch_.dated = true;
        lastTime_ = secondsOf(record);
    } else if (record.id == PacketId::position) {
        epoch_.positioned = true;
        ++fixCount_;
    } else if (record.id == PacketId::channelStatus) {
        epoch_.hasChannels = true;
    }
}

} // namespace zt
