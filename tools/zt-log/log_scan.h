#pragma once

// A log read record by record exactly as replay reads it, with what replay passes over without a
// word made visible: where each record stands in the file, and why a stretch of it was skipped.
// A capture of NMEA sentences or of gpsd's reports (the kind found from its content) is read
// as the records a log of the same receiver's session holds, each standing at the line that
// completed it.

#include "link/capture/capture_kind.h"
#include "link/capture/capture_reader.h"
#include "link/frame.h"
#include "link/replay_reader.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zt::ztlog {

enum class ItemKind {
    record,      // a counted record, sound or with a bad checksum
    damage,      // bytes replay skips without counting them as a record
    end,         // the end of the file
    readFailure, // the file could not be read
};

enum class Damage {
    none,
    badChecksum,  // a counted record that replay does not show
    badHeader,    // no DLE or an unknown id: skipped up to the next DLE ETX
    frameTooLong, // no DLE ETX where the record should end
    strayBytes,   // bytes before the next record's DLE (or before the end of the file)
    cutOff,       // the file ends inside a record
};

struct LogItem {
    ItemKind kind = ItemKind::end;
    Damage damage = Damage::none;
    // A record's own number; for anything else the number of the last record before it (0 when
    // none came before).
    std::int32_t number = 0;
    std::int64_t offset = 0; // file offset of the item's first byte
    std::int64_t length = 0; // its bytes in the file
    std::uint8_t id = 0;     // a record's id byte
    int error = 0;           // readFailure: the system's error number, when it gave one
};

class LogScan {
  public:
    // Opens the log or capture; false with errno set when it cannot be read, and false for a
    // file that holds nothing the monitor reads (kind() unknown). Offsets and byte counts are
    // 64-bit, so a file of any size is read.
    bool open(const std::string& path) { return open(path, captureKindOf(path)); }
    // Opens it as a file of that kind, whatever it holds.
    bool open(const std::string& path, CaptureKind kind);
    CaptureKind kind() const { return kind_; }
    bool isCapture() const { return kind_ == CaptureKind::nmea || kind_ == CaptureKind::gpsdJson; }
    const CaptureReader& capture() const { return capture_; }

    // The next item of the file, in file order.
    LogItem next();

    // The record of the last record item, plain: DLE, id, size, data, checksum.
    const RxFrame& frame() const { return rxFrame_; }
    // The id replay answered for it: its id when it is sound, 0 when its checksum is bad.
    std::uint8_t shownId() const { return shownId_; }
    // Records counted so far.
    std::int32_t recordCount() const {
        return isCapture() ? capturedCount_ : reader_.recordCount();
    }

  private:
    LogItem readItem();
    LogItem readCapturedItem();

    CaptureKind kind_ = CaptureKind::log;
    ReplayReader reader_;
    CaptureReader capture_;
    CapturedRecord captured_;
    std::int32_t capturedCount_ = 0;
    RxFrame rxFrame_{};
    std::uint8_t shownId_ = 0;
    std::int64_t end_ = 0; // where the last item handed out ended
    bool hasPending_ = false;
    LogItem pending_;
};

// Opens the log for a subcommand; false after telling standard error why it cannot be read.
bool openLog(LogScan& scan, const std::string& file);

// Tells standard error that the file holds no sentence, report or record the monitor reads.
void reportNothingReadable(const std::string& file);
// Whether a capture read to its end gave no record; told by reportNothingReadable.
bool readNothing(const LogScan& scan);

// Reads the rest of the log, handing each record replay shows to `shown` (the scan's frame()
// and shownId() hold it), and tells standard error how many damaged records were left out.
// False after telling standard error when the file cannot be read, or is a capture of which
// nothing could be read.
bool readShownRecords(LogScan& scan, const std::string& file,
                      const std::function<void(const LogItem&)>& shown);

} // namespace zt::ztlog
