#include "link/packet_dispatch.h"
#include "screen/window_manager.h"
#include "tests/support/receiver_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace zt {
namespace {

using test::Bytes;

// Window records the dispatch only hands back to the window layer: told apart by address.
struct Windows {
    std::array<WindowRecord, 12> records{};
    WindowRecord* operator[](int i) { return &records[i]; }
    int indexOf(WindowRecord* w) { return static_cast<int>(w - &records[0]); }
};

RxFrame frameOf(std::uint8_t id, const Bytes& data) {
    RxFrame rx{};
    Bytes plain = test::plainFrame(id, data);
    std::copy(plain.begin(), plain.end(), rx.begin());
    return rx;
}

struct DispatchFixture : ::testing::Test {
    Windows windows;
    std::vector<int> announced;
    PacketDispatch dispatch{[this](WindowRecord& w) { announced.push_back(windows.indexOf(&w)); }};
};

TEST_F(DispatchFixture, AnnouncesToListenersOfTheIdAndOfEveryPacketInOrder) {
    dispatch.registerPacketListener(ANY_PACKET, windows[0]); // Status
    dispatch.registerPacketListener(26, windows[1]);         // Channel Data
    dispatch.registerPacketListener(14, windows[2]);         // Navigation Data
    dispatch.registerPacketListener(17, windows[2]);
    dispatch.registerPositionListener(windows[3]); // plot

    dispatch.dispatchPacket(17, frameOf(17, test::positionData(0.1, 0.2)));
    EXPECT_EQ(announced, std::vector<int>({0, 2, 3}));
    announced.clear();
    dispatch.dispatchPacket(26, frameOf(26, Bytes(56, 0)));
    EXPECT_EQ(announced, std::vector<int>({0, 1}));
    announced.clear();
    // No decoder, no record changed, but the every-packet listener still hears of it.
    PositionRecord before = dispatch.positionRecord();
    dispatch.dispatchPacket(6, frameOf(6, {0x1A, 0x00}));
    EXPECT_EQ(announced, std::vector<int>({0}));
    EXPECT_EQ(double{dispatch.positionRecord().lat}, double{before.lat});
}

TEST_F(DispatchFixture, PositionThatIsNotANumberIsNeitherKeptNorAnnounced) {
    dispatch.registerPacketListener(ANY_PACKET, windows[0]);
    dispatch.registerPositionListener(windows[1]);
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
    dispatch.registerPositionListener(windows[0]);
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

TEST_F(DispatchFixture, EleventhRegistrationIsIgnored) {
    for (int i = 0; i < 11; ++i)
        dispatch.registerPacketListener(ANY_PACKET, windows[i]);
    dispatch.dispatchPacket(9, frameOf(9, {0, 0}));
    EXPECT_EQ(announced.size(), 10u);
    EXPECT_EQ(std::count(announced.begin(), announced.end(), 10), 0);
}

TEST_F(DispatchFixture, DecodersFillTheRecords) {
    PositionRecord start;
    dispatch.copyPositionRecord(start);
    EXPECT_EQ(start.valid, 0);

    dispatch.dispatchPacket(17, frameOf(17, test::positionData(0.5, -1.0)));
    PositionRecord p;
    dispatch.copyPositionRecord(p);
    EXPECT_EQ(double{p.lat}, 28.647889756541097);
    EXPECT_EQ(double{p.lon}, -57.295779513082195);
    EXPECT_EQ(double{p.alt}, 0.0);
    EXPECT_EQ(p.valid, 1);
    EXPECT_EQ(p.heading, 0);
    EXPECT_EQ(p.speed, 0);

    dispatch.dispatchPacket(
        14, frameOf(14, {0x01, 0x0F, 0xC9, 0x07, 0x0C, 0x00, 0x1E, 0x2D, 9, 9, 9, 9}));
    const DateTimeRecord& d = dispatch.dateTimeRecord();
    EXPECT_EQ(d.day, 15);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.year, 1993);
    EXPECT_EQ(d.hour, 12);
    EXPECT_EQ(d.minute, 30);
    EXPECT_EQ(d.second, 45);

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
// next one: the change is told to the Status window (every packet) and, once there is a
// position to show as lost, to the Navigation Data window (the fix details' id), never to the
// plot, which stores positions. The link's word that no position came for a while does the
// same. Neither touches the last position's details.
TEST_F(DispatchFixture, ALostFixLeavesTheLastPositionNoLongerCurrentUntilTheNext) {
    dispatch.registerPacketListener(ANY_PACKET, windows[0]); // Status
    dispatch.registerPacketListener(14, windows[1]);         // Navigation Data
    dispatch.registerPacketListener(17, windows[1]);
    dispatch.registerPacketListener(FIX_DETAILS_ID, windows[1]);
    dispatch.registerPositionListener(windows[2]); // plot
    const RxFrame position = frameOf(17, test::positionData(0.9, -0.01));

    EXPECT_TRUE(dispatch.dispatchPacket(FIX_DETAILS_ID, detailsFrame(FIX_NONE)));
    EXPECT_TRUE(dispatch.positionLost());
    EXPECT_EQ(announced, std::vector<int>({0})) << "no position to dim yet";
    announced.clear();

    dispatch.dispatchPacket(FIX_DETAILS_ID, detailsFrame(FIX_HAS_ALTITUDE, 45.25));
    dispatch.dispatchPacket(17, position);
    EXPECT_FALSE(dispatch.positionLost());
    EXPECT_EQ(announced, std::vector<int>({0, 1, 2}));
    announced.clear();

    for (int epoch = 0; epoch < 3; ++epoch)
        EXPECT_TRUE(dispatch.dispatchPacket(FIX_DETAILS_ID, detailsFrame(FIX_NONE)));
    EXPECT_TRUE(dispatch.positionLost());
    EXPECT_EQ(announced, std::vector<int>({0, 1})) << "told once";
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
    EXPECT_EQ(announced, std::vector<int>({0, 1}));
    dispatch.setPositionOverdue(false);
    EXPECT_FALSE(dispatch.positionLost());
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
