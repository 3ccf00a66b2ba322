#pragma once

// The log records of what the link receives. A native packet is logged as its record came; a
// record the program makes itself (what a receiver other than the native one reports) is
// exactly the record the live reader would have made of the same packet received as a frame on
// the wire, filler included: a position in radians, its details in a record of their own right
// before it, a lost fix as a details record marked FIX_NONE.

#include "link/frame.h"
#include "link/log_file.h"
#include "link/received_record.h"

#include <cstdint>
#include <functional>
#include <span>

namespace zt {

// Builds the record of packet `id` with `size` data bytes in `record` (plain, DLE first, the
// data from byte 3 as the dispatch reads them) and answers its length: size + 6 + the number of
// bytes the frame's wire form would have doubled; -1 when the record would not fit in RxFrame.
int buildLogRecord(std::uint8_t id, const std::uint8_t* data, std::uint8_t size, RxFrame& record);

// Takes one log record (plain, DLE first, its filler and DLE ETX included); false stops the
// records after it.
using TakeLogRecord = std::function<bool(std::span<const std::uint8_t> logRecord)>;

// Hands each log record of `record` to take, in log order; false when take answered false.
bool forEachLogRecord(const ReceivedRecord& record, const TakeLogRecord& take);
// Writes the log records of `record`, in log order; false when a write failed (the writer says
// why), the records after it not written.
[[nodiscard]] bool writeLogRecords(LogWriter& writer, const ReceivedRecord& record);

} // namespace zt
