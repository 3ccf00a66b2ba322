#pragma once

// Reads the records of a log file back into rxFrame, one per call, as the replay and the jump to
// a record number need them.

#include "link/frame.h"
#include "link/log_file.h"

#include <cstdint>
#include <string>

namespace zt {

// Why the last record read was not one to show, for tools that report on a log.
enum class ReplaySkip {
    none,         // a sound record, the end of the file, or a failed read
    badHeader,    // no DLE or an unknown id: skipped up to the next DLE ETX, not counted
    frameTooLong, // no DLE ETX where the record should end: dropped, not counted
    badChecksum,  // counted as a record, not shown
    cutOff,       // the file ends inside the record (the call answered the end of the file)
};

class ReplayReader {
  public:
    // packetCount counts the records read, logBytes the bytes read; both belong to the link.
    ReplayReader(std::int32_t& packetCount, std::int32_t& logBytes);

    [[nodiscard]] bool open(const std::string& path);
    bool isOpen() const { return log_.isOpen(); }
    int fd() const { return log_.fd(); }
    void close() { log_.close(); }
    // Back to the first record; false when the file cannot be positioned.
    [[nodiscard]] bool rewind();
    // The next header is looked for from scratch (a newly opened link).
    void resetSync() { headerSynced_ = false; }

    // Reads the next record into rxFrame. Answers 0 with its id, or with id 0 when the record was
    // skipped (a damaged header, a damaged or overlong frame: nothing to show); -1 at the end of
    // the file; a positive code when the file cannot be read. A record whose checksum is wrong
    // still counts as a record, so record numbers stay the file's, but answers id 0.
    [[nodiscard]] int readReplayPacket(RxFrame& rxFrame, std::uint8_t& id);

    // What the last readReplayPacket met: why its record was skipped, the file offset of the
    // record's DLE (-1 when the call found none), and how far into the file reading has got,
    // which is where the record ended.
    ReplaySkip lastSkip() const { return lastSkip_; }
    std::int64_t recordOffset() const { return recordOffset_; }
    std::int64_t offset() const { return log_.offset(); }

  private:
    // Notes a record that the file's end cut off, and answers the result unchanged.
    int endedAt(int result);

    std::int32_t& packetCount_;
    std::int32_t& logBytes_;
    LogReader log_;
    ByteSource source_;
    bool headerSynced_ = false;
    ReplaySkip lastSkip_ = ReplaySkip::none;
    std::int64_t recordOffset_ = -1;
};

} // namespace zt
