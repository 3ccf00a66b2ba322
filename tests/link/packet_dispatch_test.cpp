#include "link/packet_dispatch.h"
#include "tests/support/receiver_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace zt {
namespace {

using test::Bytes;

// Puts the packet at the start of a zeroed receive buffer. The id goes into the frame here and is
// also given to dispatchPacket as an argument.
RxFrame frameOf(std::uint8_t id, const Bytes& data) {
    RxFrame rx{};
    Bytes plain = test::plainFrame(id, data);
    std::copy(plain.begin(), plain.end(), rx.begin());
    return rx;
}

// One subscriber that keeps every record announced to it.
struct DispatchFixture : ::testing::Test {
    std::vector<AnnouncedRecord> announced;
    PacketDispatch dispatch;

    void SetUp() override {
        dispatch.subscribe([this](const AnnouncedRecord& record) { announced.push_back(record); });
    }
    std::vector<int> announcedIds() const {
        std::vector<int> ids;
        for (const AnnouncedRecord& record : announced)
            ids.push_back(announcedId(record));
        return ids;
    }
};

// An epoch's sky and its fix's quality are announced with their values, and announced again
// as they stand (a jump through a log shows the last of each kind).
TEST_F(DispatchFixture, AnnouncesTheSkyAndTheFixQualityWithTheirValues) {
    GnssSatellite galileo{GnssSystem::galileo, 11, 45, 270, 38, true};
    dispatch.takeSky({galileo, GnssSatellite{GnssSystem::gps, 7, {}, {}, {}, false}});
    FixQuality quality;
    quality.mode = FixMode::fix2d;
    quality.hdop = 4.5;
    dispatch.takeFixQuality(quality);
    dispatch.announcePacket(SKY_ID);
    ASSERT_EQ(announcedIds(), std::vector<int>({SKY_ID, FIX_QUALITY_ID, SKY_ID}));
    const auto& sky = std::get<GnssSky>(announced[0]);
    ASSERT_EQ(sky.size(), 2u);
    EXPECT_EQ(sky[0].system, GnssSystem::galileo);
    EXPECT_EQ(sky[0].azimuth, std::optional<std::uint16_t>(270));
    EXPECT_FALSE(sky[1].elevation.has_value());
    const auto& fix = std::get<FixQuality>(announced[1]);
    EXPECT_EQ(fix.mode, FixMode::fix2d);
    EXPECT_EQ(fix.hdop, std::optional<double>(4.5));
    EXPECT_FALSE(fix.vdop.has_value());
    EXPECT_EQ(std::get<GnssSky>(announced[2]).size(), 2u);
}

// Each packet's record travels with its announcement: the position in degrees, the channels as
// received, and for a packet without a decoder its id alone.
TEST_F(DispatchFixture, AnnouncesEachPacketWithItsRecord) {
    dispatch.dispatchPacket(17, frameOf(17, test::positionData(0.5, -1.0)));
    dispatch.dispatchPacket(26, frameOf(26, Bytes(56, 0x07)));
    // No decoder, no record changed, but the windows that count every packet hear of it.
    dispatch.dispatchPacket(6, frameOf(6, {0x1A, 0x00}));
    ASSERT_EQ(announcedIds(), std::vector<int>({17, 26, 6}));
    const auto& position = std::get<AnnouncedPosition>(announced[0]);
    EXPECT_EQ(double{position.record.lat}, 28.647889756541097);
    EXPECT_EQ(double{position.record.lon}, -57.295779513082195);
    EXPECT_TRUE(position.altitudeGiven);
    EXPECT_FALSE(position.lost);
    EXPECT_EQ(std::get<ChannelRecord>(announced[1]).channels[7].status, 0x07);
    EXPECT_EQ(std::get<PacketCounted>(announced[2]).id, 6);
    EXPECT_EQ(double{dispatch.positionRecord().lat}, 28.647889756541097);
}

// However many subscribe, each hears every record, in the order they subscribed.
TEST(PacketDispatchSubscribers, EveryOneHearsEveryRecordInOrder) {
    PacketDispatch dispatch;
    std::vector<int> heard;
    constexpr int SUBSCRIBERS = 12;
    for (int i = 0; i < SUBSCRIBERS; ++i)
        dispatch.subscribe([&heard, i](const AnnouncedRecord&) { heard.push_back(i); });
    dispatch.dispatchPacket(9, frameOf(9, {0, 0}));
    dispatch.dispatchPacket(17, frameOf(17, test::positionData(0.1, 0.2)));
    std::vector<int> expected;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < SUBSCRIBERS; ++i)
            expected.push_back(i);
    EXPECT_EQ(heard, expected);
}

TEST_F(DispatchFixture, PositionThatIsNotANumberIsNeitherKeptNorAnnounced) {
    ASSERT_TRUE(dispatch.dispatchPacket(17, frameOf(17, test::positionData(0.5, -1.0))));
    const double damaged[][2] = {{std::nan(""), 0.1}, {0.1, HUGE_VAL}, {-HUGE_VAL, std::nan("")}};
    for (const auto& radians : damaged) {
        announced.clear();
        EXPECT_FALSE(
            dispatch.dispatchPacket(17, frameOf(17, test::positionData(radians[0], radians[1]))));
        EXPECT_TRUE(announced.empty());
        EXPECT_EQ(double{dispatch.positionRecord().lat}, 28.647889756541097);
        EXPECT_EQ(double{dispatch.positionRecord().lon}, -57.295779513082195);
    }
}

// A damaged frame whose checksum still holds can carry a finite position off the globe: a
// latitude doubled by one exponent bit, a longitude past the antimeridian, a huge exponent.
TEST_F(DispatchFixture, PositionOffTheGlobeIsNeitherKeptNorAnnounced) {
    const struct {
        double lat, lon; // radians
        bool kept;
    } cases[] = {
        {1.7969, 0.1, false},                            // 102.955 degrees north
        {-1.5709, 0.1, false},                           // just beyond the south pole
        {0.1, 3.1417, false},                            // just east of 180 degrees
        {0.1, -3.1417, false},                           // just west of -180 degrees
        {1e200, 0.1, false},                             // a 200-digit latitude
        {0.1, -1e200, false},                            // a 200-digit longitude
        {1.5707963267948966, 3.141592653589793, true},   // the north pole on the antimeridian
        {-1.5707963267948966, -3.141592653589793, true}, // and the south pole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lat << " " << c.lon);
        ASSERT_TRUE(dispatch.dispatchPacket(17, frameOf(17, test::positionData(0.5, -1.0))));
        announced.clear();
        EXPECT_EQ(dispatch.dispatchPacket(17, frameOf(17, test::positionData(c.lat, c.lon))),
                  c.kept);
        EXPECT_EQ(announced.size(), c.kept ? 1U : 0U);
        EXPECT_EQ(double{dispatch.positionRecord().lat},
                  c.kept ? c.lat * 57.295779513082195 : 28.647889756541097);
    }
}

TEST_F(DispatchFixture, DecodersFillTheRecords) {
    PositionRecord start;
    dispatch.copyPositionRecord(start);
    // Until a position has been decoded the record is marked as not valid.
    EXPECT_EQ(start.valid, 0);

    dispatch.dispatchPacket(17, frameOf(17, test::positionData(0.5, -1.0)));
    PositionRecord p;
    dispatch.copyPositionRecord(p);
    EXPECT_EQ(double{p.lat}, 28.647889756541097);
    EXPECT_EQ(double{p.lon}, -57.295779513082195);
    // The packet carries only latitude and longitude; altitude, heading and speed read as zero.
    EXPECT_EQ(double{p.alt}, 0.0);
    EXPECT_EQ(p.valid, 1);
    EXPECT_EQ(p.heading, 0);
    EXPECT_EQ(p.speed, 0);

    // Month comes before day, and the year has its low byte first: 0xC9 0x07 is 0x07C9, 1993. The
    // four nines at the end affect none of the fields checked.
    dispatch.dispatchPacket(
        14, frameOf(14, {0x01, 0x0F, 0xC9, 0x07, 0x0C, 0x00, 0x1E, 0x2D, 9, 9, 9, 9}));
    const DateTimeRecord& d = dispatch.dateTimeRecord();
    EXPECT_EQ(d.day, 15);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.year, 1993);
    EXPECT_EQ(d.hour, 12);
    EXPECT_EQ(d.minute, 30);
    EXPECT_EQ(d.second, 45);

    // Eight channels of 7 bytes make 56, so offset 7 is channel 1. The 0xFF left in the other
    // entries makes channel 0 read as NO_SATELLITE.
    Bytes channels(56, 0xFF);
    const Bytes entry = {0x03, 0x2D, 0x00, 0x24, 0x01, 0x08, 0x00};
    std::copy(entry.begin(), entry.end(), channels.begin() + 7);
    dispatch.dispatchPacket(26, frameOf(26, channels));
    const ChannelRecord& c = dispatch.channelRecord();
    EXPECT_EQ(c.channels[1].satellite, 3);
    EXPECT_EQ(c.channels[1].elevation, 45);
    EXPECT_EQ(c.channels[1].signal, 36);
    EXPECT_EQ(c.channels[1].status, 0x08);
    EXPECT_EQ(c.channels[0].satellite, NO_SATELLITE);
}

TEST(ReceiverName, IsTheModel) {
    EXPECT_STREQ(getReceiverName(), "Garmin 45");
}

RxFrame detailsFrame(std::uint8_t present, double altitude = 0.0) {
    FixDetailsRecord details;
    details.present = present;
    details.altitude = altitude;
    Bytes data(sizeof details);
    std::memcpy(data.data(), &details, sizeof details);
    return frameOf(FIX_DETAILS_ID, data);
}

// The receiver's word that the fix is lost makes the last position no longer current until the
// next one: the change is told as a change of the fix's state once there is a position to show
// as lost, and before that only as a change for the windows that count every packet; the next
// position comes current. The link's word that no position came for a while does the same.
// Neither touches the last position's details.
TEST_F(DispatchFixture, ALostFixLeavesTheLastPositionNoLongerCurrentUntilTheNext) {
    const RxFrame position = frameOf(17, test::positionData(0.9, -0.01));
    const auto lostSaid = [&] {
        return !announced.empty() && std::get<FixStateChange>(announced.back()).lost;
    };

    EXPECT_TRUE(dispatch.dispatchPacket(FIX_DETAILS_ID, detailsFrame(FIX_NONE)));
    EXPECT_TRUE(dispatch.positionLost());
    EXPECT_EQ(announcedIds(), std::vector<int>({ANY_PACKET})) << "no position to dim yet";
    announced.clear();

    dispatch.dispatchPacket(FIX_DETAILS_ID, detailsFrame(FIX_HAS_ALTITUDE, 45.25));
    dispatch.dispatchPacket(17, position);
    EXPECT_FALSE(dispatch.positionLost());
    ASSERT_EQ(announcedIds(), std::vector<int>({17}));
    const auto& current = std::get<AnnouncedPosition>(announced[0]);
    EXPECT_FALSE(current.lost);
    EXPECT_TRUE(current.altitudeGiven);
    EXPECT_EQ(double{current.record.alt}, 45.25);
    announced.clear();

    for (int epoch = 0; epoch < 3; ++epoch)
        EXPECT_TRUE(dispatch.dispatchPacket(FIX_DETAILS_ID, detailsFrame(FIX_NONE)));
    EXPECT_TRUE(dispatch.positionLost());
    EXPECT_EQ(announcedIds(), std::vector<int>({FIX_DETAILS_ID})) << "told once";
    EXPECT_TRUE(lostSaid());
    EXPECT_EQ(dispatch.positionAltitude(), 45.25) << "the position keeps its details";
    announced.clear();
    dispatch.setPositionOverdue(true);
    EXPECT_TRUE(announced.empty()) << "lost already";

    dispatch.dispatchPacket(17, position);
    dispatch.setPositionOverdue(false);
    EXPECT_FALSE(dispatch.positionLost());
    announced.clear();
    dispatch.setPositionOverdue(true);
    EXPECT_TRUE(dispatch.positionLost());
    EXPECT_EQ(announcedIds(), std::vector<int>({FIX_DETAILS_ID}));
    EXPECT_TRUE(lostSaid());
    dispatch.setPositionOverdue(false);
    EXPECT_FALSE(dispatch.positionLost());
    EXPECT_FALSE(std::get<FixStateChange>(announced.back()).lost);
}

// An altitude counts as given when the position's details hold one, or when the position came
// without details (the native receiver's record, whose 0.0 is what it always showed).
TEST_F(DispatchFixture, APositionsAltitudeIsGivenUnlessItsDetailsLackOne) {
    const RxFrame position = frameOf(17, test::positionData(0.9, -0.01));
    dispatch.dispatchPacket(17, position);
    EXPECT_EQ(dispatch.positionAltitude(), 0.0);
    dispatch.dispatchPacket(FIX_DETAILS_ID, detailsFrame(FIX_HAS_SPEED));
    dispatch.dispatchPacket(17, position);
    EXPECT_EQ(dispatch.positionAltitude(), std::nullopt);
    dispatch.dispatchPacket(FIX_DETAILS_ID, detailsFrame(FIX_HAS_ALTITUDE, -12.5));
    dispatch.dispatchPacket(17, position);
    EXPECT_EQ(dispatch.positionAltitude(), -12.5);
}

} // namespace
} // namespace zt
