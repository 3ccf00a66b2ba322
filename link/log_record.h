#pragma once

// A log record made by the program itself rather than taken off the receiver's line: what a
// source other than the native receiver logs and delivers. It is exactly the record the live
// reader would have made of the same packet received as a frame on the wire, filler included.

#include "link/frame.h"

#include <cstdint>

namespace zt {

// Builds the record of packet `id` with `size` data bytes in `record` (plain, DLE first, the
// data from byte 3 as the dispatch reads them) and answers its length: size + 6 + the number of
// bytes the frame's wire form would have doubled; -1 when the record would not fit in RxFrame.
int buildLogRecord(std::uint8_t id, const std::uint8_t* data, std::uint8_t size, RxFrame& record);

} // namespace zt
