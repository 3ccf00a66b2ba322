#pragma once

// The receiver link: opens and closes the link, either live (the receiver on its serial port, a
// new log file and the receiver's stream) or as the replay of a log file. Live it runs on a watch
// of the receiver's descriptor and a timer for its own work; a replay on its pacer's timer. Every
// record a reader takes in goes through one delivery routine, which acknowledges, counts, logs and,
// while the display runs, shows it by the reader's rules; live, the date and time and the position
// are asked for after each channel-status packet, a silent receiver is noticed, a position that has
// not come for a while is no longer shown as current, and a device that went away is opened again
// once it is back. What goes wrong while live (the receiver gone, a write that failed) is told in
// notices that stop nothing: the link reads, logs and retries on while they are shown.

#include "common/config_settings.h"
#include "link/frame.h"
#include "link/gpsd/gpsd_source.h"
#include "link/link_ui.h"
#include "link/log_file.h"
#include "link/native_commands.h"
#include "link/packet_dispatch.h"
#include "link/packet_ids.h"
#include "link/protocol_reader.h"
#include "link/received_record.h"
#include "link/receiver_line.h"
#include "link/replay_pacer.h"
#include "link/replay_reader.h"
#include "platform/clock/clock.h"
#include "platform/serial/serial_ports.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zt {

// What the receiver model supports of the Options menu's receiver commands.
struct ReceiverCapabilities {
    std::int16_t almanacSupport = 0;
    std::int16_t initSupportA = 0;
    std::int16_t initSupportB = 0;
};

enum RunState : std::int16_t { RUN_STOPPED = 0, RUN_RUNNING = 1, RUN_SINGLE_STEP = 2 };

// The link's run-time state, for the windows to read.
struct LinkState {
    bool open = false;
    bool live = false;            // open on the receiver (else on a replayed log, or closed)
    bool silent = false;          // live, and no whole frame for a while (or the device went away)
    std::int32_t packetCount = 0; // live: shown packets taken in; replay: records read
    std::int64_t logBytes = 0;    // written (live) or read (replay) since the log opened
};

// What the next record of a replay turned out to be.
enum class ReplayNext { shown, notShown, endOfFile, failure };

// How long without a whole frame makes a live receiver silent, and how often a device that went
// away is looked for again.
constexpr std::int64_t SILENCE_MS = 5000;
constexpr std::int64_t REOPEN_EVERY_MS = 2000;
// How long without a position makes the last one no longer current, live.
constexpr std::int64_t POSITION_OVERDUE_MS = 3000;

class ReceiverLink {
  public:
    // replayMode answers whether the Options menu is in Replay mode.
    ReceiverLink(Clock& clock, SerialPorts& ports, ConfigSettings& settings,
                 PacketDispatch& dispatch, LinkUi& ui, std::function<bool()> replayMode);
    ~ReceiverLink();
    ReceiverLink(const ReceiverLink&) = delete;
    ReceiverLink& operator=(const ReceiverLink&) = delete;

    // The pace of a replay, which every start of a run starts and every stop stops.
    void setReplayPacer(ReplayPacer* pacer) { pacer_ = pacer; }

    // True when the link is open; false after a message has been shown (or the user declined
    // to overwrite the log file).
    [[nodiscard]] bool openLink();
    // Live, sends the stream stop and then only listens for half a second (what completes a
    // frame is logged, nothing is answered) before the port is released.
    void closeLink();
    // Whether the next open replays: in Replay mode, or when no live receiver is configured.
    bool runsReplay() const;
    // Whether the next open, asked for live, would replay only for want of a port and find no
    // log to replay: a first start, with no receiver set up yet.
    bool lacksReceiver() const;
    // The mode the user meets, which the menus, the plot's buttons and the Status window show:
    // Go replays as runsReplay says, except when it first asks for the receiver that is
    // lacking, and then goes live.
    bool replaysAtGo() const { return runsReplay() && !lacksReceiver(); }

    // The next record of the replayed log, through the delivery. A pass that met only junk
    // (PASS_SEARCH_MAX bytes of it) is one not shown, and the Status window hears of it, so that
    // its gauge follows a long stretch passed over.
    [[nodiscard]] ReplayNext replayNext();
    // How long the replay waits after what replayNext just read, at the throttle's interval.
    std::int64_t replayWait(ReplayNext next, std::int32_t interval) const;
    // The next record of the replayed log into rxFrame, decoded but not shown (Jump To): 0 with
    // its id, -1 at the end of the file, READ_PAUSED after searchLimit bytes of junk, or a
    // positive failure.
    [[nodiscard]] int readReplayPacket(std::uint8_t& id, std::int64_t searchLimit);
    // Back to the first record of the replayed log; false when it cannot be positioned.
    [[nodiscard]] bool rewindLog();
    // Announces the packet of this id to its windows (0: to those of every packet).
    void showPacket(std::uint8_t id);
    // Where a jump landed: the windows are shown the last date, position and channels that
    // readReplayPacket passed over since the last call, in the order the log had them; when it
    // passed over none, those of every packet hear of `landed`, the id of the record reached.
    void showPassedOver(std::uint8_t landed);

    void setRunState(bool singleStep);
    void stopRun();
    RunState getRunState() const { return runState_; }

    const LinkState& state() const { return state_; }
    // How many times the link has been opened: each opening (a Go, a step or a jump after a
    // Restart or a mode change) begins a session of its own.
    std::uint32_t sessionNumber() const { return sessions_; }
    std::int32_t getPacketCount() const { return state_.packetCount; }
    const ReceiverCapabilities* getReceiverCapabilities() const { return &capabilities_; }

    ReceiverLine& line() { return line_; }
    NativeCommands& nativeCommands() { return commands_; }
    Clock& clock() { return clock_; }

  private:
    [[nodiscard]] bool openLive();
    [[nodiscard]] bool openReplay();
    // Says that the log at `path` could not be opened, and why.
    void tellOpeningFailed(const std::string& path, int error);
    // Says that the file at `path` holds nothing the replay reads.
    void tellNothingToReplay(const std::string& path);
    // A replay's counts are the reader's: its record number and the bytes it has read.
    void takeReplayCounts();
    [[nodiscard]] bool startStream();
    // The one delivery routine of every reader and of the replay.
    void deliver(const LinkRules& rules, const ReceivedRecord& record);
    void countAndLog(const ReceivedRecord& record);
    // Writes the record's log records; on a failure closes the log and says so.
    void logRecord(const ReceivedRecord& record);
    // Ends the keeping of the raw input after a write of it failed.
    void stopRawInputOnFailure();
    // Closes a writer whose write failed and says so, with the reason and what follows from it.
    void tellWritingFailed(LogWriter& writer, LinkNotice topic, const std::string& path,
                           const std::string& consequence);
    // Tells that gpsd sent a report too long to take, once for each pass that skipped one.
    void tellSkippedReports();
    // Keeps the notice of the receiver's absence true: told when it goes, withdrawn when it
    // is back.
    void tellReceiverAbsence();
    void pollLive();
    // One read of the live source, what it gave fed to the reader.
    SourcePass readLive();
    // Runs pollLive again when the live descriptor has something or the link's next work is due.
    void scheduleLive(std::int64_t dueMs);
    void stopLiveWork();
    void requestCycle();
    void watchSilence(std::int64_t now);
    void watchPosition(std::int64_t now);
    void setSilent(bool silent);
    void loseDevice(std::int64_t now);
    void reopenDevice(std::int64_t now);
    std::int64_t liveDue(SourcePass pass, std::int64_t now) const;

    Clock& clock_;
    ConfigSettings& settings_;
    PacketDispatch& dispatch_;
    LinkUi& ui_;
    std::function<bool()> replayMode_;
    ReplayPacer* pacer_ = nullptr;

    RxFrame rxFrame_{}; // the replayed log's record being read
    ReceiverLine line_;
    NativeCommands commands_{line_};
    GpsdSource gpsd_;
    LiveSource* live_ = &line_; // the byte source the receiver choice named at the open
    std::unique_ptr<ProtocolReader> reader_; // the receiver's protocol, chosen at the open
    LinkRules liveRules_;                    // the reader's
    LogWriter logWriter_;
    LogWriter rawWriter_; // an NMEA receiver's or gpsd's input as it came, beside the log
    std::string rawPath_; // where rawWriter_ writes
    ReplayReader replayReader_;
    std::vector<std::uint8_t> passedOver_; // ids of the kinds a jump passed over, the latest last
    PortSettings port_; // as the open took it: the device is opened again with it
    LinkState state_;
    std::uint32_t sessions_ = 0;
    RunState runState_ = RUN_STOPPED;
    bool requestCycleActive_ = false;
    std::uint8_t expectedStreamId_ = idByte(PacketId::channelStatus);
    int requestPhase_ = 1;
    std::int64_t nextRequestMs_ = 0; // live: when the next request of the cycle may go out
    std::uint32_t navCounter_ = 0;
    std::int64_t lastFrameMs_ = 0;
    std::int64_t lastPositionMs_ = 0;
    // The receiver's word that the fix is lost is in the log; the next position ends the loss.
    bool noFixLogged_ = false;
    std::int64_t nextReopenMs_ = 0;
    bool closing_ = false;    // the stream stop went out: listen, answer nothing
    std::string toldAbsence_; // what the receiver notice says, empty while none is shown
    LinkTimer liveTimer_ = 0;
    LinkWatch liveWatch_ = 0;
    int watchedDescriptor_ = -1;
    ReceiverCapabilities capabilities_;
};

} // namespace zt
