#include "link/live_reader.h"

namespace zt {

std::optional<LiveFrame> LiveReader::poll(RxFrame& rxFrame, int bytesWaiting,
                                          const ByteSource& source) {
    if (rxState_ == 0) {
        if (bytesWaiting < RX_FRAME_SIZE)
            return std::nullopt;
        if (!headerSynced_) {
            if (syncScanDle(rxFrame, source) != 0 || source(&rxFrame[1], 2) != 0)
                return std::nullopt;
            headerSynced_ = true;
        } else if (source(&rxFrame[0], 3) != 0) {
            headerSynced_ = false;
            return std::nullopt;
        }
        int size = liveHeaderSize(rxFrame);
        if (size < 0) {
            headerSynced_ = false;
            // A source that runs dry here leaves the next pass to look for a header afresh.
            (void)syncScanDleEtx(rxFrame, source);
            return std::nullopt;
        }
        expectedRest_ = size + 3;
        headerSynced_ = true;
        rxState_ = 1;
        return std::nullopt;
    }

    if (bytesWaiting < expectedRest_)
        return std::nullopt;
    rxState_ = 0;
    if (source(&rxFrame[3], expectedRest_) != 0) {
        headerSynced_ = false;
        return std::nullopt;
    }
    int extraCount = 0;
    if (completeFrame(rxFrame, expectedRest_ + 3, source, extraCount, Unstuff::wireFrame) != 0)
        return std::nullopt;
    int length = expectedRest_ + 3 + extraCount;
    // A frame damaged in transit is dropped like one with a bad header; it ended at its DLE ETX,
    // so the next header follows right behind it.
    if (!frameChecksumOk(rxFrame, length))
        return std::nullopt;
    return LiveFrame{rxFrame[1], length, extraCount};
}

} // namespace zt
