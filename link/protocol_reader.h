#pragma once

// The seam between the bytes a live receiver sends and the records the link takes: one reader
// per protocol (the native receiver's frames, NMEA 0183 sentences, gpsd's reports), all behind
// this interface, chosen by the receiver kind (link/receiver_protocols.h). A reader is fed the
// bytes its byte source read, in pieces of any size, and hands each whole record to the delivery
// it was made with, in the order received. It never reads, logs, counts or answers on its own:
// its rules say how the link treats its records.
//
// Adding a protocol: derive from ProtocolReader, hand every record on as soon as it is whole,
// say by quietDue and lineQuiet what falls due while the line says nothing, and add a row to
// the table of receiver kinds.

#include "link/raw_input.h"
#include "link/received_record.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zt {

// How the link treats a source's records.
struct LinkRules {
    // The sender waits for an acknowledgement of every accepted packet, and its stream is
    // started, stopped and asked for the date, time and position (the native receiver).
    bool acknowledges = false;
    // Records arrive as they happen: they are counted and logged (the shown ones by the logging
    // interval, the others always), their silence is watched, and a single step does not end
    // after one shown record. A replay is not live: its records are counted by the file.
    bool live = false;
    // What the receiver sent is kept as it came beside the log, in a file named for what it
    // holds; nothing when it is not kept.
    std::optional<RawInput> rawInput;
};

class ProtocolReader {
  public:
    virtual ~ProtocolReader() = default;

    // Back to the start, anything partly read forgotten (the line opened again).
    virtual void reset() = 0;
    // Takes the bytes the line gave at `nowMs` (program milliseconds).
    virtual void feed(std::span<const std::uint8_t> bytes, std::int64_t nowMs) = 0;
    // When work of the reader's own falls due while the line stays quiet (the end of a burst of
    // sentences), in program milliseconds; nothing while there is none.
    virtual std::optional<std::int64_t> quietDue() const { return std::nullopt; }
    // The line had nothing to give at `nowMs`: hands on what is due by then.
    virtual void lineQuiet(std::int64_t /*nowMs*/) {}
    // What the reports themselves say of the receiver's absence (a server that lost it); empty
    // while they say nothing of it.
    virtual std::string absence() const { return {}; }
    virtual LinkRules rules() const = 0;
};

} // namespace zt
