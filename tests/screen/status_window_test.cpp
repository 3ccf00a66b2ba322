#include "screen/status_window.h"

#include "common/status_format.h"
#include "tests/screen/data_window_rig.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace zt {
namespace {

using test::DataWindowRig;

// A disk of a given free space, or one that cannot tell; it counts the questions.
class FakeDisk final : public DiskSpace {
  public:
    std::optional<std::int64_t> free;
    std::int64_t size = -1;
    mutable int queries = 0;

    std::optional<std::int64_t> freeBytes(const std::string&) const override {
        ++queries;
        return free;
    }
    std::int64_t fileBytes(const std::string&) const override {
        ++queries;
        return size;
    }
};

constexpr int COL = STATUS_VALUE_COLUMN;

class StatusWindowTest : public testing::Test {
  protected:
    void open() {
        status_.open(rig_.viewItem());
        win_ = status_.record();
    }
    void update() { rig_.windows().updateWindow(*win_, PacketCounted{ANY_PACKET}); }

    std::string value(int row, int col, int count) { return rig_.value(*win_, row, col, count); }
    std::string label(int row, int col, int count) {
        return rig_.text(*win_, row, col, count, rig_.colours().statcolor);
    }

    // The gauge as it stands on the screen: where the layout puts it after its label, what
    // length of bar is lit and what percentage follows it.
    struct Gauge {
        bool framed;
        int barPixels;
        std::string percent;
    };
    Gauge gauge() {
        const CellMetrics& m = rig_.windows().metrics();
        const int x = win_->content.left + STATUS_GAUGE_LABEL_COLUMN * m.charW;
        const int y = win_->content.top + static_cast<int>(m.lineH() * (STATUS_GAUGE_ROW - 1));
        const Rect label = rectSet(x, y, x + 9 * m.charW, y + static_cast<int>(m.lineH()));
        const GaugeLayout g = gaugeLayout(label, m.charW, 0.0);
        const Framebuffer& screen = rig_.toolkit().screen();
        const int midY = win_->y + (g.bar.top + g.bar.bottom) / 2;
        int lit = 0;
        while (screen.at(win_->x + g.bar.left + lit, midY) == rig_.colours().dyncolor)
            ++lit;
        const int cellH = Font::builtinDefault().cellHeight();
        return {screen.at(win_->x + g.outer.left, win_->y + g.outer.top) ==
                    rig_.colours().statcolor,
                lit,
                test::readScreenText(screen, Font::builtinDefault(), rig_.colours().dyncolor,
                                     win_->x + g.percentAt.x, win_->y + g.percentAt.y - cellH + 1,
                                     win_->y + g.percentAt.y, 4)};
    }
    // The bar length a fraction gives, counted in pixels from the bar's left edge.
    int barPixels(double fraction) {
        const GaugeLayout g = gaugeLayout(Rect{}, rig_.windows().metrics().charW, fraction);
        return fraction > 0 ? g.bar.right - g.bar.left + 1 : 0;
    }

    DataWindowRig rig_;
    ManualClock clock_;
    FakeDisk disk_;
    StatusValues values_{false, "ZT.LOG", "ZT.LOG", 0, 100, 0};
    StatusWindow status_{rig_.windows(), rig_.dispatch(), [this] { return values_; }, clock_,
                         disk_};
    WindowRecord* win_ = nullptr;
};

TEST_F(StatusWindowTest, LiveValuesAndAQuarterFullDisk) {
    disk_.free = 3'000'000;
    values_.logBytes = 1'000'000;
    values_.packetCount = 1234;
    clock_.set(60'000);
    open();
    EXPECT_EQ(label(1, 6, 5), "Mode:");
    EXPECT_EQ(label(4, 2, 9), "Disk Use:");
    EXPECT_EQ(label(5, 17, 1), "%");
    EXPECT_EQ(value(1, COL, 6), "LIVE  ");
    EXPECT_EQ(value(2, COL, 14), "ZT.LOG        ");
    EXPECT_EQ(value(3, COL, 8), "1234    ");
    const Gauge g = gauge();
    EXPECT_TRUE(g.framed);
    EXPECT_EQ(g.barPixels, barPixels(0.25));
    EXPECT_EQ(g.percent, " 25%");
    EXPECT_EQ(disk_.queries, 1);

    // Every packet redraws the texts, but the disk is asked only every 5 seconds.
    for (int i = 0; i < 50; ++i) {
        clock_.advance(99);
        values_.packetCount++;
        rig_.packet(26, std::vector<std::uint8_t>(56, 0));
    }
    EXPECT_EQ(value(3, COL, 8), "1284    ");
    EXPECT_EQ(disk_.queries, 1);
    clock_.advance(50);
    rig_.packet(9, {0, 0}); // any packet reaches the Status window
    EXPECT_EQ(disk_.queries, 2);
}

TEST_F(StatusWindowTest, ReplayOfAFileReadToItsEndShowsAFullGauge) {
    test::TempFolder folder;
    const FileSystemDiskSpace disk;
    values_ = {true, "run.LOG", folder.write("logs/run.LOG", std::string(4096, 'x')),
               77,   6400,      4096};
    StatusWindow status(
        rig_.windows(), rig_.dispatch(), [this] { return values_; }, clock_, disk);
    status.open(rig_.viewItem());
    win_ = status.record();
    EXPECT_EQ(label(4, 2, 9), "File Use:");
    EXPECT_EQ(value(1, COL, 6), "REPLAY");
    EXPECT_EQ(value(5, COL, 5), "6400 ");
    EXPECT_EQ(gauge().barPixels, barPixels(1.0));
    EXPECT_EQ(gauge().percent, "100%");

    values_.logBytes = 1024;
    clock_.advance(999);
    rig_.windows().updateWindow(*win_, PacketCounted{ANY_PACKET});
    EXPECT_EQ(gauge().percent, "100%"); // within the second: not recomputed
    clock_.advance(1);
    rig_.windows().updateWindow(*win_, PacketCounted{ANY_PACKET});
    EXPECT_EQ(gauge().barPixels, barPixels(0.25));
    EXPECT_EQ(gauge().percent, " 25%");
}

TEST_F(StatusWindowTest, EmptyGaugeWhenThereIsNothingToMeasure) {
    struct Case {
        bool replay;
        std::optional<std::int64_t> free;
        std::int64_t size;
        std::int32_t logBytes;
    };
    const Case cases[] = {
        {false, std::nullopt, -1, 5000}, // free space cannot be read
        {false, 0, -1, 0},               // nothing logged, nothing free
        {true, 1000, -1, 0},             // replay file missing
        {true, 1000, 0, 0},              // replay file empty
    };
    open();
    for (const Case& c : cases) {
        values_.replay = c.replay;
        values_.logBytes = c.logBytes;
        disk_.free = c.free;
        disk_.size = c.size;
        rig_.windows().restartWindow(*win_); // computes the gauge at once
        const Gauge g = gauge();
        EXPECT_TRUE(g.framed);
        EXPECT_EQ(g.barPixels, 0);
        EXPECT_EQ(g.percent, "  0%");
    }
}

TEST_F(StatusWindowTest, ReopenedWithinItsIntervalTheGaugeIsDrawnAtOnceAndKeepsItsInterval) {
    disk_.free = 3'000'000;
    values_.logBytes = 1'000'000;
    open();
    EXPECT_EQ(gauge().percent, " 25%");
    win_->window->close();
    values_.logBytes = 3'000'000;
    clock_.advance(2000);
    open();
    // Shown again with a blank content, the window draws its gauge with its values, although
    // its 5 seconds have not passed; they count again from there.
    EXPECT_EQ(value(1, COL, 6), "LIVE  ");
    EXPECT_TRUE(gauge().framed);
    EXPECT_EQ(gauge().percent, " 50%");
    values_.logBytes = 1'000'000;
    clock_.advance(4999);
    update();
    EXPECT_EQ(gauge().percent, " 50%");
    clock_.advance(1);
    update();
    EXPECT_TRUE(gauge().framed);
    EXPECT_EQ(gauge().percent, " 25%");
    // A Restart redraws the window and computes the gauge at once.
    values_.logBytes = 0;
    clock_.advance(10);
    rig_.windows().restartWindow(*win_);
    EXPECT_EQ(gauge().percent, "  0%");
}

TEST_F(StatusWindowTest, NamesCutToTheRoomLeft) {
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJK.. "}, // 16 characters: 11 and ".."
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"},   // exactly the room: whole
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJK.. "},  // one more: cut
        {"A.LOG", "A.LOG         "},            // a short one covers the longer old one
    };
    open();
    for (const Case& c : cases) {
        values_.logDisplayName = c.name;
        rig_.windows().restartWindow(*win_);
        EXPECT_EQ(value(2, COL, 14), c.shown) << c.name;
    }
    // A packet draws the values over what stands there: a cut name leaves nothing of the
    // whole one before it.
    values_.logDisplayName = "ABCDEFGHIJKLMN";
    rig_.windows().restartWindow(*win_);
    values_.logDisplayName = "ZYXWVUTSRQPONMLK";
    update();
    EXPECT_EQ(value(2, COL, 14), "ZYXWVUTSRQP.. ");
}

TEST_F(StatusWindowTest, LeavingReplayBlanksTheSpeedAtTheNextGaugeComputation) {
    disk_.free = 1000;
    disk_.size = 1000;
    values_.replay = true;
    open();
    EXPECT_EQ(value(5, COL, 5), "100  ");
    values_.replay = false; // the mode changed: the command refreshes the window
    clock_.advance(1000);
    refreshStatusWindow(rig_.windows());
    EXPECT_EQ(value(1, COL, 6), "LIVE  ");
    EXPECT_EQ(label(4, 2, 9), "Disk Use:");
    EXPECT_EQ(value(5, COL, 5), "100  ");
    clock_.advance(4000);
    refreshStatusWindow(rig_.windows());
    EXPECT_EQ(value(5, COL, 5), "     ");
}

} // namespace
} // namespace zt
