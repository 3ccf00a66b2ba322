/*
 * Maps a record of any announced type to one packet id, so that code handling the variant need not
 * know which type it holds.
 */
#include "link/announced_record.h"

namespace zt {

std::uint8_t announcedId(const AnnouncedRecord& record) {
    // std::visit needs an overload for each type in AnnouncedRecord; adding a type there without
    // one here does not compile.
    struct Id {
        std::uint8_t operator()(const DateTimeRecord&) const { return idByte(PacketId::dateTime); }
        std::uint8_t operator()(const AnnouncedPosition&) const {
            return idByte(PacketId::position);
        }
        std::uint8_t operator()(const ChannelRecord&) const {
            return idByte(PacketId::channelStatus);
        }
        std::uint8_t operator()(const FixStateChange&) const {
            return idByte(PacketId::fixDetails);
        }
        std::uint8_t operator()(const PacketCounted& packet) const { return packet.id; }
        std::uint8_t operator()(const GnssSky&) const { return SKY_ID; }
        std::uint8_t operator()(const FixQuality&) const { return FIX_QUALITY_ID; }
    };
    return std::visit(Id{}, record);
}

} // namespace zt
