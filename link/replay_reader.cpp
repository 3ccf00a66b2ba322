#include "link/replay_reader.h"

#include <algorithm>

namespace zt {

ReplayReader::ReplayReader()
    : source_([this](std::uint8_t* position, int count) {
          return log_.readFromLog(position, count);
      }) {}

bool ReplayReader::open(const std::string& path) {
    headerSynced_ = false;
    recordCount_ = 0;
    return log_.open(path);
}

bool ReplayReader::rewind() {
    headerSynced_ = false;
    recordCount_ = 0;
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
    if (frameChecksumOk(rxFrame, size + 6 + extraCount))
        id = rxFrame[1];
    else
        lastSkip_ = ReplaySkip::badChecksum;
    return 0;
}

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
    const int result = readReplayPacket(rxFrame, id);
    if (result == READ_END_OF_FILE)
        return SourcePass::ended;
    if (result != 0)
        return SourcePass::failed;
    const std::int64_t start = recordOffset_ >= 0 ? recordOffset_ : offset();
    deliver(id, static_cast<int>(offset() - start));
    return SourcePass::more;
}

int ReplayReader::endedAt(int result) {
    if (result == READ_END_OF_FILE && log_.offset() > recordOffset_)
        lastSkip_ = ReplaySkip::cutOff;
    return result;
}

} // namespace zt
