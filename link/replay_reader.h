#pragma once

// Reads the records of a log file back into rxFrame, one per call, as the replay and the jump to
// a record number need them; or those a capture of another receiver makes, read through the same
// decoding as that receiver's live input (link/capture/capture_replay.h), counted by fixes. As a
// packet source it hands over one record a pass, or none when the pass met only a long stretch of
// junk: the replay's pacing decides when the next pass comes.

#include "link/capture/capture_replay.h"
#include "link/frame.h"
#include "link/log_file.h"
#include "link/received_record.h"
#include "link/source_pass.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zt {

// What readReplayPacket answers at the end of the file.
constexpr int READ_END_OF_FILE = -1;
// What a bounded readReplayPacket answers when it met its limit while passing over bytes that
// are no record: nothing was read, and the next call carries on from there.
constexpr int READ_PAUSED = -3;
// How many bytes of junk one pass of the replay, or one step of a jump, passes over at most
// before it hands control back, so that a long stretch of it (a file's hole of zero bytes) never
// freezes the window.
constexpr std::int64_t PASS_SEARCH_MAX = 4 * 1024 * 1024;

// Why the last record read was not one to show, for tools that report on a log.
enum class ReplaySkip {
    none,         // a sound record, the end of the file, or a failed read
    badHeader,    // no DLE or an unknown id: skipped up to the next DLE ETX, not counted
    frameTooLong, // no DLE ETX where the record should end: dropped, not counted
    badChecksum,  // counted as a record, not shown
    cutOff,       // the file ends inside the record (the call answered the end of the file)
};

// What is said of a file that openLogOrCapture finds nothing readable in.
std::string nothingToReplayText(const std::string& path);

class ReplayReader {
  public:
    ReplayReader();

    [[nodiscard]] bool open(const std::string& path);
    // Opens a capture of the kind (nmea or gpsdJson) instead: false also when it holds nothing
    // the monitor reads, lastError() then 0.
    [[nodiscard]] bool openCapture(const std::string& path, CaptureKind kind);
    // Opens a log or a capture, whichever the head of the file (PASS_SEARCH_MAX bytes) says it
    // is. A file named as a capture that holds nothing readable fails with lastError() 0; under
    // any other name it is a log whose records are all damaged, read to its end. Only a file is
    // looked into: the open of a log refuses anything else.
    [[nodiscard]] bool openLogOrCapture(const std::string& path);
    // Why the last open failed (an errno value).
    int lastError() const { return lastError_; }
    bool isOpen() const { return capture_ || log_.isOpen(); }
    void close();
    // Back to the first record, the counts back to 0; false when the file cannot be positioned.
    [[nodiscard]] bool rewind();
    // Records read (the record number of the last one; a capture's fix number) and bytes read
    // since the open or rewind.
    std::int32_t recordCount() const;
    std::int64_t bytesRead() const;

    // Whether a single step ends with the record last read, of this id: a log's after one shown
    // record, a capture's after one fix epoch.
    bool stepEndsWith(std::uint8_t id) const;
    // How long the replay waits after the record last read, at a throttle interval: a shown
    // record of a log interval / 3, the last record of a capture's fix epoch the capture's time
    // to the next one, each second of it `interval` long; others none.
    std::int64_t waitAfter(bool shown, std::int32_t interval) const;
    // The next header is looked for from scratch (a newly opened link).
    void resetSync() {
        headerSynced_ = false;
        search_ = Search::none;
    }

    // Reads the next record into rxFrame. Answers 0 with its id, or with id 0 when the record was
    // skipped (a damaged header, a damaged or overlong frame: nothing to show); -1 at the end of
    // the file; a positive code when the file cannot be read. A record whose checksum is wrong
    // still counts as a record, so record numbers stay the file's, but answers id 0.
    [[nodiscard]] int readReplayPacket(RxFrame& rxFrame, std::uint8_t& id);
    // The same, passing over at most about `searchLimit` bytes that are no record: READ_PAUSED
    // when they were all junk.
    [[nodiscard]] int readReplayPacket(RxFrame& rxFrame, std::uint8_t& id,
                                       std::int64_t searchLimit);

    // Reads the next record into rxFrame and delivers it (a skipped or damaged one with id 0);
    // more, or the end of the file, or a failure. A pass that met only junk (PASS_SEARCH_MAX
    // bytes of it) delivers nothing and answers more.
    [[nodiscard]] SourcePass poll(RxFrame& rxFrame, const Deliver& deliver);

    // What the last readReplayPacket met: why its record was skipped, the file offset of the
    // record's DLE (-1 when the call found none), and how far into the file reading has got,
    // which is where the record ended.
    ReplaySkip lastSkip() const { return lastSkip_; }
    std::int64_t recordOffset() const { return recordOffset_; }
    std::int64_t offset() const { return log_.offset(); }

  private:
    // Where a search through bytes that are no record stands between two calls.
    enum class Search {
        none,            // the next call reads a record
        trailer,         // past a damaged header, for the DLE ETX that ends its record
        trailerAfterDle, // the same, with a DLE just passed over
    };

    // Reads the next record, searching no further than the file offset stopAt.
    int readUntil(RxFrame& rxFrame, std::uint8_t& id, std::int64_t stopAt);
    // The same from the capture.
    int readCaptured(RxFrame& rxFrame, std::uint8_t& id);
    // Passes over a damaged record up to the DLE ETX that ends it; the end of the file or a
    // failure met on the way is met again, and answered, by the next call. Answers 0, or
    // READ_PAUSED at stopAt.
    int skipDamagedRecord(RxFrame& rxFrame, std::int64_t stopAt);
    // The record's filler length, once the bytes of a DLE ETX inside its filler are taken too.
    int takeWholeFiller(RxFrame& rxFrame, int size, int extraCount);
    // Notes a record that the file's end cut off, and answers the result unchanged.
    int endedAt(int result);

    std::int32_t recordCount_ = 0;
    LogReader log_;
    std::unique_ptr<CaptureReplay> capture_; // while a capture is open
    int lastError_ = 0;
    int lastLength_ = 0; // of the last record read from the capture
    ByteSource source_;
    bool headerSynced_ = false;
    Search search_ = Search::none;
    ReplaySkip lastSkip_ = ReplaySkip::none;
    std::int64_t recordOffset_ = -1;
};

} // namespace zt
