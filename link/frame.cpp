/*
 * Builds outgoing frames and checks recorded ones. Sending fills in the plain frame around its
 * data and then copies it out with data DLEs doubled. Reading a record starts with the header
 * check, goes on to the DLE ETX ending, and can then verify the checksum, which relies on the end
 * position reached.
 */
#include "link/frame.h"

#include "link/packet_ids.h"

namespace zt {
namespace {

constexpr std::array<KnownPacketSize, 7> KNOWN_PACKET_SIZES = {{
    {idByte(PacketId::ack), 2},
    {idByte(PacketId::undecoded9), 2},
    {idByte(PacketId::dateTime), 12},
    {idByte(PacketId::position), 16},
    {idByte(PacketId::nak), 2},
    {idByte(PacketId::channelStatus), 56},
    {idByte(PacketId::undecoded32), 6},
}};

// Kept apart from the table above so that lookupPacketSize does not accept this id, while
// lookupRecordSize does.
constexpr KnownPacketSize FIX_DETAILS_SIZE = {idByte(PacketId::fixDetails),
                                              sizeof(FixDetailsRecord)};

} // namespace

std::uint8_t frameChecksum(const std::uint8_t* bytes, int count) {
    std::uint8_t sum = 0;
    for (int i = 0; i < (count & 0xFF); ++i)
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
    // Bytes 0x0E and 0x0C add up to 0x1A, so the result is 0xE6 and the total wraps to 0.
    return static_cast<std::uint8_t>(-sum);
}

int buildWireFrame(TxFrame& txFrame, std::uint8_t id, std::uint8_t size, TxWire& txWire) {
    txFrame[0] = DLE;
    txFrame[1] = id;
    txFrame[2] = size;
    // The sum covers id, size and data. The size must not exceed TX_DATA_MAX: at 62 the ETX lands
    // on index 67, the last of txFrame.
    txFrame[size + 3] = frameChecksum(&txFrame[1], size + 2);
    txFrame[size + 4] = DLE;
    txFrame[size + 5] = ETX;

    int out = 0;
    for (int i = 0; i < 3; ++i)
        txWire[out++] = txFrame[i];
    for (int i = 3; i < size + 3; ++i) {
        txWire[out++] = txFrame[i];
        if (txFrame[i] == DLE)
            txWire[out++] = DLE;
    }
    for (int i = size + 3; i < size + 6; ++i)
        txWire[out++] = txFrame[i];
    return out;
}

const KnownPacketSize* lookupPacketSize(int id) {
    for (const KnownPacketSize& entry : KNOWN_PACKET_SIZES) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

const KnownPacketSize* lookupRecordSize(int id) {
    return id == FIX_DETAILS_SIZE.id ? &FIX_DETAILS_SIZE : lookupPacketSize(id);
}

int replayHeaderSize(const RxFrame& rxFrame) {
    const KnownPacketSize* known = lookupRecordSize(rxFrame[1]);
    if (rxFrame[0] != DLE || known == nullptr || rxFrame[2] != known->size)
        return -1;
    return known->size;
}

int completeFrame(RxFrame& rxFrame, int end, const ByteSource& source, int& extraCount) {
    extraCount = 0;
    // The test looks at the two bytes before `end`, so `end` must be at least 2 on entry.
    while (rxFrame[end - 2] != DLE || rxFrame[end - 1] != ETX) {
        // Tested before reading, since the next byte goes to index `end`.
        if (end >= RX_FRAME_SIZE)
            return FRAME_TOO_LONG;
        if (int result = source(&rxFrame[end], 1); result != 0)
            return result;
        ++extraCount;
        ++end;
    }
    return 0;
}

bool frameChecksumOk(const RxFrame& rxFrame, int end) {
    int size = rxFrame[2];
    // The checksum must lie before the closing DLE ETX: with size 2 it is at index 5, so `end`
    // must be at least 8.
    if (size + 3 >= end - 2)
        return false;
    return frameChecksum(&rxFrame[1], size + 2) == rxFrame[size + 3];
}

} // namespace zt
