#pragma once

// The receiver link: opens and closes the link, either live (the serial port, a new log file
// and the receiver's stream) or as the replay of a log file, and runs it live from the toolkit's
// idle hook: frames read a little at a time, acknowledged, counted, logged and, while the display
// runs, handed to the dispatch; the date and time and the position asked for after each
// channel-status packet.

#include "common/config_settings.h"
#include "link/frame.h"
#include "link/link_ui.h"
#include "link/live_reader.h"
#include "link/log_file.h"
#include "link/packet_dispatch.h"
#include "link/packet_ids.h"
#include "link/replay_reader.h"
#include "platform/clock/clock.h"
#include "platform/serial/serial_driver.h"

#include <cstdint>
#include <functional>

namespace zt {

// What the receiver model supports of the Options menu's receiver commands.
struct ReceiverCapabilities {
    std::int16_t almanacSupport = 0;
    std::int16_t initSupportA = 0;
    std::int16_t initSupportB = 0;
};

enum RunState : std::int16_t { RUN_STOPPED = 0, RUN_RUNNING = 1, RUN_SINGLE_STEP = 2 };

class ReceiverLink {
  public:
    // replayMode answers whether the Options menu is in Replay mode.
    ReceiverLink(Clock& clock, SerialDriver& driver, ConfigSettings& settings,
                 PacketDispatch& dispatch, LinkUi& ui, std::function<bool()> replayMode);
    ~ReceiverLink();
    ReceiverLink(const ReceiverLink&) = delete;
    ReceiverLink& operator=(const ReceiverLink&) = delete;

    // The replay's step, which openLink installs as the idle hook of a replay.
    void setReplayStep(LinkIdleHook step) { replayStep_ = std::move(step); }

    // True when the link is open; false after a message has been shown (or the user declined
    // to overwrite the log file).
    [[nodiscard]] bool openLink();
    void closeLink();
    // True when the port is open (also when it was already); false after a message was shown.
    [[nodiscard]] bool openPort();
    // True when the stream start went out; false after the send's notice.
    [[nodiscard]] bool startStream();

    // One pass of the live link: the idle hook while live.
    void livePoll(int x, int y);
    void requestCycle();
    int sendAck(std::uint8_t id);
    // True when the record was written; false when it could not be (the log is then closed).
    [[nodiscard]] bool logPacket(int length);
    // Frames the data standing at txFrame offset 3 and sends it; 0 or a status text index.
    int sendPacket(std::uint8_t id, std::uint8_t size);

    // The next record of the replayed log into rxFrame: 0 with its id, -1 at the end of the
    // file, or a positive failure.
    [[nodiscard]] int readReplayPacket(std::uint8_t& id);
    // Back to the first record of the replayed log; false when it cannot be positioned.
    [[nodiscard]] bool rewindLog();

    void setRunState(bool singleStep);
    void stopRun() { runState_ = RUN_STOPPED; }
    RunState getRunState() const { return runState_; }

    std::int32_t getPacketCount() const { return packetCount_; }
    void resetCounts();
    void setChainedIdleHook(LinkIdleHook hook);
    // Tells the toolkit, from the link's idle hook, when the link next has work of its own.
    void sayIdleDue(std::int64_t ms);
    const LinkIdleHook& chainedIdleHook() const { return chainedIdleHook_; }
    const ReceiverCapabilities* getReceiverCapabilities() const { return &capabilities_; }

    // The time at or after which the next timed step may run, in program milliseconds.
    std::int64_t nextDue() const { return nextDue_; }
    void setNextDue(std::int64_t ms) { nextDue_ = ms; }

    const RxFrame& rxFrame() const { return rxFrame_; }
    PacketDispatch& dispatch() { return dispatch_; }
    Clock& clock() { return clock_; }

  private:
    PortSettings& port() { return settings_.livePortSettings(); }
    int readFromPort(std::uint8_t* position, int count);
    // A packet of one 16-bit word: an acknowledgement, a command, a stream start or stop.
    int sendWord(PacketId id, std::uint16_t word);
    int sendCommand(CommandWord command);
    int sendStreamWord(StreamWord word);
    void handleLiveFrame(const LiveFrame& frame);

    Clock& clock_;
    SerialDriver& driver_;
    ConfigSettings& settings_;
    PacketDispatch& dispatch_;
    LinkUi& ui_;
    std::function<bool()> replayMode_;
    LinkIdleHook replayStep_;

    RxFrame rxFrame_{};
    TxFrame txFrame_{};
    TxWire txWire_{};
    LiveReader liveReader_;
    ByteSource portSource_;
    LogWriter logWriter_;
    ReplayReader replayReader_;
    std::int32_t packetCount_ = 0;
    RunState runState_ = RUN_STOPPED;
    bool requestCycleActive_ = false;
    std::uint8_t expectedStreamId_ = idByte(PacketId::channelStatus);
    int requestPhase_ = 1;
    std::int64_t nextDue_ = 0;
    std::uint32_t navCounter_ = 0;
    LinkIdleHook chainedIdleHook_;
    bool linkOpen_ = false;
    ReceiverCapabilities capabilities_;
};

} // namespace zt
