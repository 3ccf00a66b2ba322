#pragma once

// A program window that draws nothing and counts what the window layer and the menus ask of
// it, for tests of the layers around the windows.

#include "screen/program_window.h"

#include <vector>

namespace zt::test {

struct RecordingWindow final : ProgramWindow {
    int open(MenuItem&) override {
        ++opens;
        return 1;
    }
    void update(const AnnouncedRecord& record) override { updates.push_back(record); }
    void redraw(const Rect& area) override { redrawn.push_back(area); }
    void restart() override { ++restarts; }
    void close() override { ++closes; }
    void frame() override { ++frames; }
    void click(Point pointer) override { clicks.push_back(pointer); }
    void release(Point pointer) override { releases.push_back(pointer); }

    int opens = 0;
    std::vector<AnnouncedRecord> updates;
    std::vector<Rect> redrawn;
    int restarts = 0;
    int closes = 0;
    int frames = 0;
    std::vector<Point> clicks;
    std::vector<Point> releases;
};

} // namespace zt::test
