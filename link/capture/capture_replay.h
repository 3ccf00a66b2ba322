#pragma once

// A capture read for the replay: its records one at a time, as the replay of a log reads the
// log's, together with what the replay of a capture goes by instead of record numbers. A
// capture is replayed fix by fix: the record number is the number of positions read (the fix
// number), a single step shows one fix epoch (the date and time, the position and the channels
// the receiver reported for one fix), and Go waits between two epochs the time the capture's own
// fix times put between them (one second when it gives no date and time).

#include "link/capture/capture_kind.h"
#include "link/capture/capture_reader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zt {

// The longest wait between two fix epochs, in capture time: an outage of the receiver or a gap
// between two sessions in one capture is not sat out in full.
constexpr std::int64_t MAX_EPOCH_GAP_MS = 60'000;

class CaptureReplay {
  public:
    // Opens the capture and reads on to its first record; false when it cannot be opened or
    // read (lastError() the errno value) or when it holds no record at all (lastError() 0).
    [[nodiscard]] bool open(const std::string& path, CaptureKind kind);
    int lastError() const { return lastError_; }
    void close();
    // Back to the first record, the counts back to 0; false when the capture cannot be read
    // again.
    [[nodiscard]] bool rewind();

    // The next record; end or failure when there is none.
    CaptureRead next(CapturedRecord& out);

    // Positions handed out since the open or rewind: the fix number of the last one.
    std::int32_t fixCount() const { return fixCount_; }
    // How far into the file the replay stands: where the line of the record last handed out
    // starts, and the file's size once the last record is out.
    std::int64_t bytesRead() const { return bytesRead_; }
    // Whether the record last handed out is the last of its fix epoch.
    bool epochEnded() const { return epochEnded_; }
    // After the last record of an epoch: the capture time to the next epoch, in milliseconds.
    std::int64_t gapToNextEpoch() const { return gapMs_; }

  private:
    // What the fix epoch being handed out holds so far.
    struct Epoch {
        bool dated = false;
        bool positioned = false;
        bool hasChannels = false;
    };

    // Reads the record after the one to be handed out; false when the capture cannot be read.
    bool readAhead();
    bool startsEpoch(const CapturedRecord& record) const;
    void takeIntoEpoch(const CapturedRecord& record);

    std::string path_;
    CaptureKind kind_ = CaptureKind::nmea;
    std::unique_ptr<CaptureReader> reader_;
    std::optional<CapturedRecord> ahead_;
    std::int64_t fileSize_ = 0;
    int lastError_ = 0;

    std::int32_t fixCount_ = 0;
    std::int64_t bytesRead_ = 0;
    Epoch epoch_;
    bool epochEnded_ = false;
    std::int64_t gapMs_ = 0;
    // The capture time (seconds since 1970) of the last date and time handed out.
    std::optional<std::int64_t> lastTime_;
};

} // namespace zt
