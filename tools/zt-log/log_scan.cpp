/*
 * Turns a log or a capture into one stream of items in file order, so that the subcommands also
 * see the stretches replay passes over. open picks the reader by the file's kind, and next pulls
 * one item at a time through readItem. The latest record's bytes and shown id stay in members that
 * a later read overwrites, so they must be used before the next call. readShownRecords runs that
 * loop for commands that want only the records replay shows.
 */
#include "tools/zt-log/log_scan.h"

#include "tools/zt-log/record_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace zt::ztlog {

bool LogScan::open(const std::string& path, CaptureKind kind) {
    // Kept even when opening fails: openLog asks for it to tell a file with nothing readable from
    // one that cannot be opened. Counts, position and the held-back item are not reset, so each
    // file takes a fresh LogScan.
    kind_ = kind;
    switch (kind_) {
    case CaptureKind::log:
        return reader_.open(path);
    case CaptureKind::nmea:
    case CaptureKind::gpsdJson:
        return capture_.open(path, kind_);
    case CaptureKind::unknown:
    case CaptureKind::unreadable:
        break;
    }
    return false;
}

LogItem LogScan::next() {
    // An item held back behind stray bytes is handed out before anything more is read, so rxFrame_
    // and shownId_ still belong to it.
    if (hasPending_) {
        hasPending_ = false;
        end_ = pending_.offset + pending_.length;
        return pending_;
    }
    LogItem item = readItem();
    // Bytes between the last item and this one were passed over by the search for a DLE: they
    // come first, as an item of their own. A capture's records are made from its lines, and
    // what lies between them is the capture's check to tell.
    if (!isCapture() && item.kind != ItemKind::readFailure && item.offset > end_) {
        // With the last item ending at 100 and record 6 starting at 112, this gives a stray item
        // at offset 100, 12 bytes long, numbered 5. Record 6 waits in pending_ for the next call.
        // The end item carries an offset too, so junk after the last record is also found.
        LogItem stray;
        stray.kind = ItemKind::damage;
        stray.damage = Damage::strayBytes;
        // A record has already counted itself, so one is taken off; the other kinds carry the
        // number of the last record before them.
        stray.number = item.kind == ItemKind::record ? item.number - 1 : item.number;
        stray.offset = end_;
        stray.length = item.offset - end_;
        pending_ = item;
        hasPending_ = true;
        end_ = item.offset;
        return stray;
    }
    end_ = item.offset + item.length;
    return item;
}

LogItem LogScan::readCapturedItem() {
    LogItem item;
    // Cleared so that an error number left by an earlier call is not taken for the cause of a
    // failure here.
    errno = 0;
    switch (capture_.next(captured_)) {
    case CaptureRead::record:
        // Replaces only the bytes of this record; beyond its length the frame may still hold those
        // of a longer one before it.
        std::copy_n(captured_.record.begin(), captured_.length, rxFrame_.begin());
        item.kind = ItemKind::record;
        // Captured records are numbered here, from 1, while a log's records are counted by the
        // replay reader.
        item.number = ++capturedCount_;
        item.offset = captured_.offset;
        item.id = captured_.id;
        shownId_ = captured_.id;
        break;
    case CaptureRead::end:
        item.kind = ItemKind::end;
        item.number = capturedCount_;
        break;
    case CaptureRead::failure:
        item.kind = ItemKind::readFailure;
        item.number = capturedCount_;
        item.error = errno;
        break;
    }
    return item;
}

LogItem LogScan::readItem() {
    if (isCapture())
        return readCapturedItem();
    std::uint8_t id = 0;
    errno = 0;
    const int result = reader_.readReplayPacket(rxFrame_, id);
    LogItem item;
    // A negative record offset means the reader has no record start to give. The current position
    // then serves, which makes the length 0.
    item.offset = reader_.recordOffset() >= 0 ? reader_.recordOffset() : reader_.offset();
    item.length = reader_.offset() - item.offset;
    item.number = reader_.recordCount();
    item.id = rxFrame_[1];
    // A positive result is a read failure and is dealt with before the skip reason is looked at.
    if (result > 0) {
        item.kind = ItemKind::readFailure;
        item.error = errno;
        return item;
    }
    switch (reader_.lastSkip()) {
    case ReplaySkip::none:
        // No skip covers two cases: result 0 is a sound record, a negative one the end of the
        // file.
        item.kind = result == 0 ? ItemKind::record : ItemKind::end;
        break;
    case ReplaySkip::badChecksum:
        // Still a record, because replay counts it; only its damage mark keeps it from being
        // shown.
        item.kind = ItemKind::record;
        item.damage = Damage::badChecksum;
        break;
    case ReplaySkip::badHeader:
        item.kind = ItemKind::damage;
        item.damage = Damage::badHeader;
        break;
    case ReplaySkip::frameTooLong:
        item.kind = ItemKind::damage;
        item.damage = Damage::frameTooLong;
        break;
    case ReplaySkip::cutOff:
        item.kind = ItemKind::damage;
        item.damage = Damage::cutOff;
        break;
    }
    shownId_ = item.kind == ItemKind::record ? id : 0;
    return item;
}

void reportNothingReadable(const std::string& file) {
    std::fprintf(stderr,
                 "zt-log: %s: holds no NMEA sentence, gpsd report or log record the monitor "
                 "reads\n",
                 file.c_str());
}

bool readNothing(const LogScan& scan) {
    // Only captures qualify: a log without records is not reported as unreadable here.
    return scan.isCapture() && scan.recordCount() == 0;
}

bool openLog(LogScan& scan, const std::string& file) {
    if (scan.open(file))
        return true;
    // Told apart first, because for a file of unknown kind errno has no cause to give.
    if (scan.kind() == CaptureKind::unknown) {
        reportNothingReadable(file);
        return false;
    }
    std::fprintf(stderr, "zt-log: %s: cannot open: %s\n", file.c_str(), std::strerror(errno));
    return false;
}

bool readShownRecords(LogScan& scan, const std::string& file,
                      const std::function<void(const LogItem&)>& shown) {
    std::int64_t damaged = 0;
    for (;;) {
        const LogItem item = scan.next();
        if (item.kind == ItemKind::end)
            break;
        if (item.kind == ItemKind::readFailure) {
            reportReadFailure(file, item);
            return false;
        }
        // Bad checksums and skipped stretches both count as damaged. A bad record keeps its
        // number, so with record 2 bad `shown` gets 1 and then 3.
        if (item.damage != Damage::none)
            ++damaged;
        else
            shown(item);
    }
    if (readNothing(scan)) {
        reportNothingReadable(file);
        return false;
    }
    if (damaged != 0)
        std::fprintf(stderr,
                     "zt-log: %s: %lld damaged records left out, as replay leaves them out "
                     "(zt-log check lists them)\n",
                     file.c_str(), static_cast<long long>(damaged));
    return true;
}

} // namespace zt::ztlog
