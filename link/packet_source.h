#pragma once

// The seam between the link and whatever its packets come from. A source reads in its own way
// (the native receiver's frames on a serial port, the records of a log file; next, NMEA 0183
// sentences on the same port and a gpsd client) and hands every whole packet it has taken in to
// the link's one delivery routine, which does the acknowledging, counting, logging and showing
// by the source's rules. A source never dispatches, logs or counts on its own.
//
// A packet is handed over standing in the link's rxFrame as its log record (DLE, id, size, the
// plain data, checksum, filler, DLE ETX: link/log_file.h), so that every source logs and
// replays alike. A source whose input has no such frame (a sentence, a gpsd report) builds one:
// the packet's id and data in the record format, with frameChecksum over id, size and data.
//
// Adding a source: derive from PacketSource, read without blocking in poll (the link calls it
// from the toolkit's wait loops, so one pass must return quickly), call deliver for each packet
// in the order received, and say by rules() how the delivery treats them.

#include "link/frame.h"

#include <cstdint>
#include <functional>

namespace zt {

// How the delivery treats a source's packets.
struct SourceRules {
    // The sender waits for an acknowledgement of every accepted packet (the native receiver).
    bool acknowledges = false;
    // Packets arrive as they happen: they are counted and logged (the shown ones by the logging
    // interval, the others always), their silence is watched, and a single step does not end
    // after one shown packet. A replay is not live: its records are counted by the file.
    bool live = false;
};

// What one pass over a source met.
enum class SourcePass {
    quiet,  // everything waiting was taken in: the next pass may wait for input
    more,   // more waits than one pass takes: the next pass should come at once
    ended,  // the source has nothing more (the end of a log file)
    failed, // the source cannot be read
};

// The delivery: one packet of `recordLength` bytes standing in rxFrame, its id as the frame
// gives it (0 for a record that counts but carries nothing to show).
using Deliver = std::function<void(std::uint8_t id, int recordLength)>;

class PacketSource {
  public:
    virtual ~PacketSource() = default;

    // Takes in what waits, handing each whole packet to deliver as soon as it is complete.
    [[nodiscard]] virtual SourcePass poll(RxFrame& rxFrame, const Deliver& deliver) = 0;
    [[nodiscard]] virtual SourceRules rules() const = 0;
    // Answers an accepted packet, for a source whose rules say it acknowledges.
    virtual void acknowledge(std::uint8_t /*id*/) {}
};

} // namespace zt
