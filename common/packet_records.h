#pragma once

// The records the receiver's packets are decoded into. The windows and the plot read them; the
// receiver link writes them. Each has exactly the byte layout of the packet data it holds (and the
// position record the 30 bytes the plot's report store copies), so they are packed.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zt {

#pragma pack(push, 1)

// The last position packet (id 17), in degrees. The doubles are unaligned: read them by value,
// never bind a reference or pointer to one (in a test, EXPECT_EQ(double{rec.lat}, x), since
// EXPECT_EQ(rec.lat, x) binds a reference and the undefined-behaviour sanitizer stops it).
struct PositionRecord {
    std::int16_t valid = 0;   // 1 once a position has been decoded, never cleared again
    std::int16_t heading = 0; // course in degrees; no packet sets it
    std::int16_t speed = 0;   // speed; no packet sets it
    double lat = 0.0;         // degrees, north positive
    double lon = 0.0;         // degrees, east positive
    double alt = 0.0;         // metres; set to 0.0 with every position
};

// The last date and time packet (id 14), the 12 data bytes as received.
struct DateTimeRecord {
    std::uint8_t month = 0; // 1..12
    std::uint8_t day = 0;   // day of month
    std::uint16_t year = 0; // full year, for example 1993
    std::uint8_t hour = 0;
    std::uint8_t reserved5 = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    std::array<std::uint8_t, 4> reserved8{};
    friend bool operator==(const DateTimeRecord&, const DateTimeRecord&) = default;
};

// One receiver channel of the channel status packet, the 7 bytes as received.
struct ChannelEntry {
    std::uint8_t satellite = 0; // satellite number minus 1; NO_SATELLITE when the channel has none
    std::uint8_t elevation = 0; // shown under "Elev:"
    std::uint8_t reserved2 = 0;
    std::uint8_t signal = 0;  // signal strength, shown under "SS:"
    std::uint8_t tracked = 0; // non-zero when the channel is in use
    std::uint8_t status = 0;  // status bits, shown in hexadecimal under "Stat:"
    std::uint8_t reserved6 = 0;
    friend bool operator==(const ChannelEntry&, const ChannelEntry&) = default;
};

// The last channel status packet (id 26): the eight channels, channel 1 first.
struct ChannelRecord {
    std::array<ChannelEntry, 8> channels{};
};

// What a receiver other than the native one reports beside its position and the position
// packet cannot carry. It travels in a log record of its own (FIX_DETAILS_ID) right before the
// position record it belongs to, so that a reader that shows each record as it comes has the
// details at hand when the position is shown; readers of the native receiver's logs skip it.
// Only the values whose bit stands in `present` were reported.
struct FixDetailsRecord {
    double altitude = 0.0;           // metres above mean sea level
    double speed = 0.0;              // metres per second over ground
    double heading = 0.0;            // course over ground, degrees from true north
    double hdop = 0.0;               // horizontal dilution of precision
    std::uint8_t fixQuality = 0;     // 0 none, 1 autonomous, 2 differential, 4 RTK fixed, ...
    std::uint8_t satellitesUsed = 0; // satellites used in the fix
    std::uint8_t present = 0;        // FIX_HAS_... bits
};

#pragma pack(pop)

constexpr std::uint8_t NO_SATELLITE = 0xFF;

// The extra record's packet id: one the native receiver never sends.
constexpr std::uint8_t FIX_DETAILS_ID = 113;
// The ids an epoch's sky and its fix's quality are announced by: others the native receiver
// never sends.
constexpr std::uint8_t SKY_ID = 114;
constexpr std::uint8_t FIX_QUALITY_ID = 115;

constexpr std::uint8_t FIX_HAS_ALTITUDE = 0x01;
constexpr std::uint8_t FIX_HAS_SPEED = 0x02;
constexpr std::uint8_t FIX_HAS_HEADING = 0x04;
constexpr std::uint8_t FIX_HAS_HDOP = 0x08;
constexpr std::uint8_t FIX_HAS_SATELLITES = 0x10;
// The receiver says it has no fix: no position follows the record, and the last one shown is
// no longer where the receiver is. Only the changes to no fix are logged, one record each.
constexpr std::uint8_t FIX_NONE = 0x20;

// The status bits a receiver other than the native one sets in a ChannelEntry.
constexpr std::uint8_t CHANNEL_USED_IN_FIX = 0x01;
constexpr std::uint8_t CHANNEL_HAS_SIGNAL = 0x02;
constexpr std::uint8_t CHANNEL_HAS_POSITION = 0x04; // elevation and azimuth known

static_assert(sizeof(PositionRecord) == 30);
static_assert(sizeof(DateTimeRecord) == 12);
static_assert(sizeof(ChannelEntry) == 7);
static_assert(sizeof(ChannelRecord) == 56);
static_assert(sizeof(FixDetailsRecord) == 35);
static_assert(offsetof(PositionRecord, lat) == 6 && offsetof(PositionRecord, alt) == 22);
static_assert(offsetof(DateTimeRecord, year) == 2 && offsetof(DateTimeRecord, second) == 7);
static_assert(offsetof(ChannelEntry, status) == 5);

} // namespace zt
