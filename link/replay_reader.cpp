#include "link/replay_reader.h"

namespace zt {

ReplayReader::ReplayReader(std::int32_t& packetCount, std::int32_t& logBytes)
    : packetCount_(packetCount), logBytes_(logBytes),
      source_([this](std::uint8_t* position, int count) {
          return log_.readFromLog(position, count, logBytes_);
      }) {}

bool ReplayReader::open(const std::string& path) {
    headerSynced_ = false;
    return log_.open(path);
}

bool ReplayReader::rewind() {
    headerSynced_ = false;
    return log_.rewind();
}

int ReplayReader::readReplayPacket(RxFrame& rxFrame, std::uint8_t& id) {
    id = 0;
    lastSkip_ = ReplaySkip::none;
    recordOffset_ = -1;
    if (!headerSynced_) {
        if (int result = syncScanDle(rxFrame, source_); result != 0)
            return result;
        recordOffset_ = log_.offset() - 1;
        if (int result = source_(&rxFrame[1], 2); result != 0)
            return endedAt(result);
        headerSynced_ = true;
    } else {
        recordOffset_ = log_.offset();
        if (int result = source_(&rxFrame[0], 3); result != 0) {
            headerSynced_ = false;
            return endedAt(result);
        }
    }

    int size = replayHeaderSize(rxFrame);
    if (size < 0) {
        headerSynced_ = false;
        lastSkip_ = ReplaySkip::badHeader;
        // The end of the file met here is met again, and answered, by the next call.
        (void)syncScanDleEtx(rxFrame, source_);
        return 0;
    }
    if (int result = source_(&rxFrame[3], size + 3); result != 0) {
        headerSynced_ = false;
        return endedAt(result);
    }
    // The record's doubled DLEs were reduced when it was received: its end is found as a frame's
    // is, but it is not reduced a second time.
    int extraCount = 0;
    int result = completeFrame(rxFrame, size + 6, source_, extraCount, Unstuff::plainRecord);
    if (result == FRAME_TOO_LONG) {
        headerSynced_ = false;
        lastSkip_ = ReplaySkip::frameTooLong;
        return 0;
    }
    if (result != 0)
        return endedAt(result);
    ++packetCount_;
    if (frameChecksumOk(rxFrame, size + 6 + extraCount))
        id = rxFrame[1];
    else
        lastSkip_ = ReplaySkip::badChecksum;
    return 0;
}

int ReplayReader::endedAt(int result) {
    if (result == -1 && log_.offset() > recordOffset_)
        lastSkip_ = ReplaySkip::cutOff;
    return result;
}

} // namespace zt
