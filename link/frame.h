#pragma once

// The receiver's frames: DLE, id, size, data, checksum, DLE ETX, every 0x10 inside doubled on the
// wire. The building of a frame to send and the reading steps the live link and the replay share,
// each reading from its own byte source.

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

// Reads until rxFrame begins with the pattern (DLE, or DLE ETX); answers 0 or the source's result.
[[nodiscard]] int syncScan(RxFrame& rxFrame, const std::uint8_t* pattern, int length,
                           const ByteSource& source);
[[nodiscard]] int syncScanDle(RxFrame& rxFrame, const ByteSource& source);
[[nodiscard]] int syncScanDleEtx(RxFrame& rxFrame, const ByteSource& source);

struct KnownPacketSize {
    std::uint8_t id;
    std::uint8_t size;
};

// The entry of an id the link accepts, or null.
[[nodiscard]] const KnownPacketSize* lookupPacketSize(int id);

// The live header check: DLE, a known id and exactly its size. Answers the size, or -1.
[[nodiscard]] int liveHeaderSize(const RxFrame& rxFrame);

// The replay header check: DLE and a known id; the size is the table's, whatever the record's
// size byte says. Answers the size, or -1.
[[nodiscard]] int replayHeaderSize(const RxFrame& rxFrame);

// Whether completeFrame reduces doubled DLEs: frames from the wire carry them, log records no
// longer do (their DLEs were reduced when they were received).
enum class Unstuff { wireFrame, plainRecord };

// Finishes a frame whose header and expected body stand in rxFrame up to `end`: reads on, one
// byte at a time, until the frame ends with DLE ETX (extraCount counts those bytes), then for a
// wire frame takes each DLE DLE pair as one DLE, so id, size, data and checksum stand plain in
// bytes 1 to size + 3. Answers 0, the source's result, or FRAME_TOO_LONG when the frame outgrows
// rxFrame (a code of its own, so that a replay tells a damaged record from the end of the file).
constexpr int FRAME_TOO_LONG = -2;
[[nodiscard]] int completeFrame(RxFrame& rxFrame, int end, const ByteSource& source,
                                int& extraCount, Unstuff unstuff);

// Whether the plain frame standing in rxFrame up to `end` has a checksum that matches its id, its
// own size byte and that many data bytes.
[[nodiscard]] bool frameChecksumOk(const RxFrame& rxFrame, int end);

} // namespace zt
