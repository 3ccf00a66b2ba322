/*
 * Takes one record per call out of a log or a capture: while capture_ is held, reading, counts and
 * waits go to it, otherwise to log_. In a log, readUntil finds a DLE, reads header, data and
 * trailer, takes in the filler and checks the checksum; damage is answered with 0 and id 0, so
 * that callers simply go on. headerSynced_ and search_ carry the place in the byte stream from one
 * call to the next, so a pause may fall in the middle of a damaged record. poll wraps this in
 * bounded passes that deliver what was read.
 */
#include "link/replay_reader.h"

#include "link/capture/capture_names.h"
#include "link/packet_ids.h"

#include <filesystem>

#include <algorithm>
#include <limits>

namespace zt {

namespace {

// The answer of a search that did not find what it looked for.
int searchFailure(LogSkip skip) {
    if (skip == LogSkip::limit)
        return READ_PAUSED;
    return skip == LogSkip::end ? READ_END_OF_FILE : 1;
}

} // namespace

std::string nothingToReplayText(const std::string& path) {
    return path + " holds no log record, NMEA sentence or gpsd report.";
}

// The callback keeps this object's address, so the reader has to stay where it was constructed.
ReplayReader::ReplayReader()
    : source_([this](std::uint8_t* position, int count) {
          return log_.readFromLog(position, count);
      }) {}

bool ReplayReader::open(const std::string& path) {
    close();
    resetSync();
    recordCount_ = 0;
    const bool opened = log_.open(path);
    lastError_ = log_.lastError();
    return opened;
}

bool ReplayReader::openCapture(const std::string& path, CaptureKind kind) {
    close();
    capture_ = std::make_unique<CaptureReplay>();
    if (capture_->open(path, kind))
        return true;
    // The error is fetched first, as close() destroys capture_.
    lastError_ = capture_->lastError();
    close();
    return false;
}

bool ReplayReader::openLogOrCapture(const std::string& path) {
    std::error_code ec;
    // With ec the check answers false instead of throwing, so a missing path goes on to open(),
    // which sets lastError_.
    const CaptureKind kind = std::filesystem::is_regular_file(path, ec)
                                 ? captureKindOf(path, PASS_SEARCH_MAX)
                                 : CaptureKind::log;
    if (kind == CaptureKind::nmea || kind == CaptureKind::gpsdJson)
        return openCapture(path, kind);
    if (kind == CaptureKind::unknown && namedAsCapture(path)) {
        close();
        lastError_ = 0;
        return false;
    }
    return open(path);
}

void ReplayReader::close() {
    log_.close();
    capture_.reset();
}

bool ReplayReader::rewind() {
    resetSync();
    recordCount_ = 0;
    return capture_ ? capture_->rewind() : log_.rewind();
}

std::int32_t ReplayReader::recordCount() const {
    return capture_ ? capture_->fixCount() : recordCount_;
}

std::int64_t ReplayReader::bytesRead() const {
    return capture_ ? capture_->bytesRead() : log_.offset();
}

bool ReplayReader::stepEndsWith(std::uint8_t id) const {
    return capture_ ? capture_->epochEnded() : isShownPacket(id);
}

// At an interval of 300 a shown log record is followed by a wait of 100, and a capture gap of 2000
// becomes 2000 * 300 / 1000 = 600.
std::int64_t ReplayReader::waitAfter(bool shown, std::int32_t interval) const {
    if (!capture_)
        return shown ? interval / 3 : 0;
    if (!capture_->epochEnded())
        return 0;
    return capture_->gapToNextEpoch() * interval / 1000;
}

int ReplayReader::readReplayPacket(RxFrame& rxFrame, std::uint8_t& id) {
    if (capture_)
        return readCaptured(rxFrame, id);
    // No file offset reaches this limit, so callers of this overload need no case for READ_PAUSED.
    return readUntil(rxFrame, id, std::numeric_limits<std::int64_t>::max());
}

int ReplayReader::readReplayPacket(RxFrame& rxFrame, std::uint8_t& id, std::int64_t searchLimit) {
    if (capture_)
        return readCaptured(rxFrame, id);
    return readUntil(rxFrame, id, log_.offset() + searchLimit);
}

int ReplayReader::readCaptured(RxFrame& rxFrame, std::uint8_t& id) {
    id = 0;
    lastSkip_ = ReplaySkip::none;
    CapturedRecord record;
    switch (capture_->next(record)) {
    case CaptureRead::record:
        std::copy_n(record.record.begin(), record.length, rxFrame.begin());
        id = record.id;
        lastLength_ = record.length;
        return 0;
    case CaptureRead::end:
        return READ_END_OF_FILE;
    case CaptureRead::failure:
        break;
    }
    return 1;
}

int ReplayReader::readUntil(RxFrame& rxFrame, std::uint8_t& id, std::int64_t stopAt) {
    id = 0;
    // A damaged record that an earlier call began to pass over is still the one reported on.
    if (search_ != Search::none)
        return skipDamagedRecord(rxFrame, stopAt);
    lastSkip_ = ReplaySkip::none;
    recordOffset_ = -1;
    // After a complete frame the next record is expected right here and its header is read without
    // a search. Otherwise the search stops in front of a DLE, which the header read then takes as
    // its first byte.
    if (!headerSynced_) {
        if (const LogSkip skip = log_.skipTo(DLE, stopAt); skip != LogSkip::found)
            return searchFailure(skip);
    }
    recordOffset_ = log_.offset();
    if (int result = source_(&rxFrame[0], 3); result != 0) {
        headerSynced_ = false;
        return endedAt(result);
    }
    headerSynced_ = true;

    int size = replayHeaderSize(rxFrame);
    if (size < 0) {
        headerSynced_ = false;
        lastSkip_ = ReplaySkip::badHeader;
        // Set before the skip, so that after a pause the next call finishes this record instead of
        // looking for a new header.
        search_ = Search::trailer;
        return skipDamagedRecord(rxFrame, stopAt);
    }
    // The rest is the data, the checksum, a DLE and an ETX: size 10 makes 13 bytes here and 16 in
    // all.
    if (int result = source_(&rxFrame[3], size + 3); result != 0) {
        headerSynced_ = false;
        return endedAt(result);
    }
    int extraCount = 0;
    int result = completeFrame(rxFrame, size + 6, source_, extraCount);
    if (result == FRAME_TOO_LONG) {
        headerSynced_ = false;
        lastSkip_ = ReplaySkip::frameTooLong;
        return 0;
    }
    if (result != 0)
        return endedAt(result);
    extraCount = takeWholeFiller(rxFrame, size, extraCount);
    ++recordCount_;
    // A wrong checksum leaves headerSynced_ set, since the frame's end was found and the next
    // record should follow it.
    if (frameChecksumOk(rxFrame, size + 6 + extraCount))
        id = rxFrame[1];
    else
        lastSkip_ = ReplaySkip::badChecksum;
    return 0;
}

// Alternates between two states kept in search_: up to a DLE, then the first byte after it that is
// no DLE. In 41 10 10 03 it passes 41, reads 10, passes the second 10 and stops after 03; another
// byte in place of 03 sends it back to looking for a DLE.
int ReplayReader::skipDamagedRecord(RxFrame& rxFrame, std::int64_t stopAt) {
    for (;;) {
        const bool afterDle = search_ == Search::trailerAfterDle;
        // After a DLE, more DLEs keep the search just after one.
        const LogSkip skip = afterDle ? log_.skipWhile(DLE, stopAt) : log_.skipTo(DLE, stopAt);
        if (skip == LogSkip::limit)
            return READ_PAUSED;
        const int at = afterDle ? 1 : 0;
        if (skip != LogSkip::found || source_(&rxFrame[at], 1) != 0)
            break;
        if (!afterDle)
            search_ = Search::trailerAfterDle;
        else if (rxFrame[1] == ETX)
            break;
        else
            search_ = Search::trailer;
    }
    search_ = Search::none;
    return 0;
}

// With size 5, two 0x10 bytes counted and extraCount 0, at is 11 and missing 2: bytes 11 and 12
// are read, and 2 is answered only if they are DLE ETX.
int ReplayReader::takeWholeFiller(RxFrame& rxFrame, int size, int extraCount) {
    // The filler holds one byte for each 0x10 the frame had doubled on the wire (id, size, data
    // and checksum). A DLE ETX met before all of them is inside the filler: a last data byte
    // 0x10 before a checksum 0x03 leaves 10 03 there.
    const auto plain = rxFrame.begin() + 1;
    const int doubled = static_cast<int>(std::count(plain, plain + size + 3, DLE));
    const int at = size + 6 + extraCount;
    const int missing = doubled - extraCount;
    if (missing <= 0 || at + missing > RX_FRAME_SIZE)
        return extraCount;
    const std::int64_t end = log_.offset();
    if (source_(&rxFrame[at], missing) == 0 && rxFrame[at + missing - 2] == DLE &&
        rxFrame[at + missing - 1] == ETX)
        return doubled;
    // A record written without its filler ends where it seemed to. The bytes were read from
    // this file a moment ago, so it can be positioned back to them.
    (void)log_.seek(end);
    return extraCount;
}

SourcePass ReplayReader::poll(RxFrame& rxFrame, const Deliver& deliver) {
    std::uint8_t id = 0;
    const int result = readReplayPacket(rxFrame, id, PASS_SEARCH_MAX);
    if (result == READ_PAUSED)
        return SourcePass::more;
    if (result == READ_END_OF_FILE)
        return SourcePass::ended;
    if (result != 0)
        return SourcePass::failed;
    if (capture_) {
        deliver(NativePacket{id, std::span<const std::uint8_t>(rxFrame).first(
                                     static_cast<std::size_t>(lastLength_))});
        return SourcePass::more;
    }
    // A skipped stretch may be longer than any record: only a record's own bytes stand in
    // rxFrame.
    const std::int64_t start = recordOffset_ >= 0 ? recordOffset_ : offset();
    const auto length = std::min<std::int64_t>(offset() - start, RX_FRAME_SIZE);
    deliver(NativePacket{
        id, std::span<const std::uint8_t>(rxFrame).first(static_cast<std::size_t>(length))});
    return SourcePass::more;
}

// An end met with reading still at recordOffset_ falls between records and is the plain end of the
// file; past that offset, part of a record has been taken.
int ReplayReader::endedAt(int result) {
    if (result == READ_END_OF_FILE && log_.offset() > recordOffset_)
        lastSkip_ = ReplaySkip::cutOff;
    return result;
}

} // namespace zt
