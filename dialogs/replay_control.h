#pragma once

// The replay of a log file at one of ten speeds, and the Control commands that drive both the
// replay and the live link: Go, Stop, the plot's single step, Restart and Jump To....

#include "dialogs/control_menu.h"
#include "dialogs/control_ui.h"
#include "link/receiver_link.h"
#include "link/replay_pacer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace zt {

struct ThrottleSpeed {
    std::int32_t interval; // milliseconds; shown packets follow each other at interval / 3
    std::int32_t percent;  // the speed shown to the user
};

constexpr int THROTTLE_COUNT = 10;
constexpr int THROTTLE_START = 3;
extern const std::array<ThrottleSpeed, THROTTLE_COUNT> THROTTLE_TABLE;

class ReplayControl {
  public:
    // The control gives the link its replay's pacer, whose timer runs the replay step; the
    // link's mode (it replays in Replay mode and whenever there is nothing to go live on) rules
    // the speed and Jump To.
    ReplayControl(ReceiverLink& link, ControlUi& ui, ControlMenu& menu);
    ~ReplayControl();
    ReplayControl(const ReplayControl&) = delete;
    ReplayControl& operator=(const ReplayControl&) = delete;

    // Ends a run after a replay problem: the link closed, the menus stopped, the message shown.
    void endRun(std::string_view title, std::string_view text);
    // True when the replay stands at its first record; false after the run has been ended.
    [[nodiscard]] bool rewindReplay();

    // Accepted (1) only while the link replays and for 0..9; 0 otherwise (the plot's buttons
    // read it).
    [[nodiscard]] int setThrottleIndex(int index);
    int getThrottleIndex() const { return throttleIndex_; }
    std::int32_t getThrottlePercent() const { return THROTTLE_TABLE[throttleIndex_].percent; }

    // What Go and Step ask, before they open a link that lacks a receiver, for the user to set
    // one up; it answers whether one now is. Without it the open goes on and says what failed.
    void setReceiverQuestion(std::function<bool()> ask) { askForReceiver_ = std::move(ask); }

    // The commands answer 1, as every menu command does.
    int goCommand();
    int stopCommand();
    int stepCommand();
    int restartCommand();
    int jumpToCommand();
    void initControlMenu();
    // The Options menu changed between Live and Replay: any open link is closed.
    void modeChanged();
    bool isRunning() const { return controlRunning_; }

  private:
    // The replay's next record, when its pacer says it is due.
    void replayStep();
    // Opens the link, once the user has set up the receiver it lacks.
    bool openLink();
    void setControlItems(bool go, bool stop, bool jumpTo, bool restart);
    void jumpTo(std::int32_t record);
    // Reads records until the record number is `record`, in steps of PASS_SEARCH_MAX bytes
    // between which the user may stop it; answers the last read's result.
    int readUpTo(std::int32_t record, std::uint8_t& id);

    ReceiverLink& link_;
    ControlUi& ui_;
    ControlMenu& menu_;
    std::function<bool()> askForReceiver_;
    int throttleIndex_ = THROTTLE_START;
    bool linkNeedsOpen_ = true;
    bool controlRunning_ = false;
    ReplayPacer pacer_;
};

// The record number typed into Jump To's box: a whole number above 0, with or without a plus
// sign (blanks around it allowed), or 0 when the text is not one.
std::int32_t parseRecordNumber(std::string_view text);

} // namespace zt
