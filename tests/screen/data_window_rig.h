#pragma once

#include "common/colour_preferences.h"
#include "common/geodesy.h"
#include "link/frame.h"
#include "link/packet_dispatch.h"
#include "platform/toolkit/widgets/menu_bar.h"
#include "screen/window_manager.h"
#include "tests/support/screen_text.h"
#include "tests/support/scripted_toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zt::test {

// The real window layer on a headless toolkit with the packet dispatch announcing to it, as
// the program builds them, for tests of the data windows. Packets are handed to the dispatch
// as the link hands them over; the windows' texts are read back off the screen.
class DataWindowRig {
  public:
    DataWindowRig()
        : kit_(""), windows_(kit_.widgets(), colours_, [](const std::string& message) {
              ADD_FAILURE() << "fatal: " << message;
          }) {
        kit_.windows().buildMainScreen("Data windows");
        windows_.recordScreenSize();
    }

    WindowManager& windows() { return windows_; }
    PacketDispatch& dispatch() { return dispatch_; }
    Toolkit& toolkit() { return kit_.toolkit(); }
    Widgets& widgets() { return kit_.widgets(); }
    const ColourPreferences& colours() const { return colours_; }
    // A View menu item of the window, as the menu bar passes it to onOpen.
    MenuItem& viewItem() { return viewItem_; }

    // A packet as the link hands it to the dispatch: DLE, id, size, data.
    void packet(std::uint8_t id, const std::vector<std::uint8_t>& data) {
        RxFrame frame{};
        frame[0] = 0x10;
        frame[1] = id;
        frame[2] = static_cast<std::uint8_t>(data.size());
        std::copy(data.begin(), data.end(), frame.begin() + 3);
        dispatch_.dispatchPacket(id, frame);
    }

    // `count` cells of text at a window's row (1-based) and column, in `colour`.
    std::string text(const WindowRecord& win, int row, int col, int count, int colour) {
        const CellMetrics& m = windows_.metrics();
        const int top = win.y + win.content.top + static_cast<int>(m.lineH() * (row - 1));
        const int bottom = top + static_cast<int>(m.lineH()) - 1;
        return readScreenText(kit_.toolkit().screen(), Font::builtinDefault(), colour,
                              win.x + win.content.left + col * m.charW, top, bottom, count);
    }
    std::string value(const WindowRecord& win, int row, int col, int count) {
        return text(win, row, col, count, colours_.dyncolor);
    }

    std::vector<std::uint8_t> pixels() const { return kit_.pixels(); }

  private:
    ScriptedToolkit kit_;
    ColourPreferences colours_;
    WindowManager windows_;
    PacketDispatch dispatch_;
    MenuItem viewItem_;
};

// A date and time packet's data.
inline std::vector<std::uint8_t> dateAndTime(int day, int month, int year, int hour, int minute,
                                             int second) {
    return {static_cast<std::uint8_t>(month),
            static_cast<std::uint8_t>(day),
            static_cast<std::uint8_t>(year & 0xFF),
            static_cast<std::uint8_t>(year >> 8),
            static_cast<std::uint8_t>(hour),
            0,
            static_cast<std::uint8_t>(minute),
            static_cast<std::uint8_t>(second),
            0,
            0,
            0,
            0};
}

// A position packet's data: latitude and longitude in radians.
inline std::vector<std::uint8_t> positionDegrees(double latDegrees, double lonDegrees) {
    const double radians[2] = {latDegrees / RAD_TO_DEG, lonDegrees / RAD_TO_DEG};
    std::vector<std::uint8_t> data(sizeof radians);
    std::memcpy(data.data(), radians, sizeof radians);
    return data;
}

} // namespace zt::test
