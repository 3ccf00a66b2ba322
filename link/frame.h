#pragma once

// The receiver's frames: DLE, id, size, data, checksum, DLE ETX, every 0x10 inside doubled on the
// wire. The building of a frame to send, and the reading steps of the log's records (whose DLEs
// were reduced when they were received); the live link reads the wire in link/live_reader.h.

#include <array>
#include <cstdint>
#include <functional>

namespace zt {

constexpr std::uint8_t DLE = 0x10;
constexpr std::uint8_t ETX = 0x03;

constexpr int RX_FRAME_SIZE = 251; // one received frame, DLE first
constexpr int TX_FRAME_SIZE = 68;  // one frame to send, plain
constexpr int TX_WIRE_SIZE = 248;  // the same, doubled DLEs included
constexpr int TX_DATA_MAX = 62;    // data bytes that fit in TX_FRAME_SIZE
constexpr int LIVE_SIZE_MAX = 245; // largest size byte the live reader accepts

using RxFrame = std::array<std::uint8_t, RX_FRAME_SIZE>;
using TxFrame = std::array<std::uint8_t, TX_FRAME_SIZE>;
using TxWire = std::array<std::uint8_t, TX_WIRE_SIZE>;

// Where a frame reader takes its bytes from: fills `count` bytes at `position`, answering 0, or
// a non-zero failure (the source's own code).
using ByteSource = std::function<int(std::uint8_t* position, int count)>;

// Two's complement of the 8-bit sum of `count` bytes (count taken modulo 256): the covered bytes
// plus the checksum add up to 0.
std::uint8_t frameChecksum(const std::uint8_t* bytes, int count);

// Completes txFrame (DLE, id and size in front of the data at offset 3, then checksum, DLE, ETX)
// and builds its wire form in txWire, every data byte 0x10 doubled; answers the wire length.
int buildWireFrame(TxFrame& txFrame, std::uint8_t id, std::uint8_t size, TxWire& txWire);

struct KnownPacketSize {
    std::uint8_t id;
    std::uint8_t size;
};

// The entry of an id the link accepts, or null.
[[nodiscard]] const KnownPacketSize* lookupPacketSize(int id);

// The entry of an id a log's records may have: those the link accepts from the native
// receiver, and the fix details record of the other receivers. Null for any other.
[[nodiscard]] const KnownPacketSize* lookupRecordSize(int id);

// The replay header check: DLE, an id a record may have and exactly its size (a record whose
// size byte disagrees is damaged: its checksum was never checked against the size read).
// Answers the size, or -1.
[[nodiscard]] int replayHeaderSize(const RxFrame& rxFrame);

// Finishes a record whose header and expected body stand in rxFrame up to `end`: reads on, one
// byte at a time, until the record ends with DLE ETX (extraCount counts those bytes: the
// record's filler). Answers 0, the source's result, or FRAME_TOO_LONG when the record outgrows
// rxFrame (a code of its own, so that a replay tells a damaged record from the end of the file).
constexpr int FRAME_TOO_LONG = -2;
[[nodiscard]] int completeFrame(RxFrame& rxFrame, int end, const ByteSource& source,
                                int& extraCount);

// Whether the plain frame standing in rxFrame up to `end` has a checksum that matches its id, its
// own size byte and that many data bytes.
[[nodiscard]] bool frameChecksumOk(const RxFrame& rxFrame, int end);

} // namespace zt
