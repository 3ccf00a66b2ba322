#include "link/receiver_link.h"

#include "link/log_record.h"
#include "link/raw_input.h"
#include "link/receiver_protocols.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

namespace zt {
namespace {

constexpr int STREAM_STOP_TICKS = 9;
constexpr std::int64_t FIRST_DUE_MS = 10000;
constexpr std::int64_t POSITION_DELAY_MS = 1000;
// The live link runs when its descriptor has something, so a frame is taken and answered the
// moment its last byte is there, and otherwise only when its own work falls due. A source without
// a descriptor is looked at every LINE_LOOK_MS.
constexpr std::int64_t LINE_LOOK_MS = 50;
constexpr std::int64_t NOTHING_DUE = std::numeric_limits<std::int64_t>::max();

bool fileLongerThanZero(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

} // namespace

ReceiverLink::ReceiverLink(Clock& clock, SerialPorts& ports, ConfigSettings& settings,
                           PacketDispatch& dispatch, LinkUi& ui, std::function<bool()> replayMode)
    : clock_(clock), settings_(settings), dispatch_(dispatch), ui_(ui),
      replayMode_(std::move(replayMode)), line_(ports, ui) {}

// A link that goes leaves no timer or watch behind to call into it.
ReceiverLink::~ReceiverLink() {
    stopLiveWork();
}

bool ReceiverLink::runsReplay() const {
    return replayMode_() || !settings_.liveReceiverConfigured();
}

bool ReceiverLink::lacksReceiver() const {
    std::error_code ec;
    return !replayMode_() && runsReplay() &&
           !std::filesystem::exists(settings_.getPortSettings().logPath, ec);
}

bool ReceiverLink::openLink() {
    port_ = settings_.getPortSettings();
    if (!(runsReplay() ? openReplay() : openLive()))
        return false;
    // Logging starts again: what stopped the last link's logs no longer holds.
    ui_.withdrawNotice(LinkNotice::log);
    ui_.withdrawNotice(LinkNotice::rawInput);
    ui_.withdrawNotice(LinkNotice::report);
    const std::int64_t now = clock_.milliseconds();
    nextRequestMs_ = now + FIRST_DUE_MS;
    lastFrameMs_ = now;
    lastPositionMs_ = now;
    noFixLogged_ = false;
    runState_ = RUN_STOPPED;
    state_.open = true;
    ++sessions_;
    state_.silent = false;
    state_.packetCount = 0;
    state_.logBytes = 0;
    navCounter_ = 0;
    rxFrame_.fill(0);
    return true;
}

bool ReceiverLink::openLive() {
    const std::string& path = port_.logPath;
    if (fileLongerThanZero(path) &&
        !ui_.confirmBox("WARNING", "Log file already exists.\nOverwrite " + path + "?"))
        return false;
    const ReceiverChoice& receiver = settings_.linkReceiver();
    const ReceiverProtocol& protocol = receiverProtocol(receiver.kind);
    gpsd_.setServer(receiver);
    live_ = protocol.source == ByteSourceKind::gpsd ? static_cast<LiveSource*>(&gpsd_) : &line_;
    reader_ =
        protocol.makeReader([this](const ReceivedRecord& record) { deliver(liveRules_, record); });
    liveRules_ = reader_->rules();
    reader_->reset();
    // The old log is emptied only once the port is open: a port that cannot be opened leaves it.
    // A gpsd that is not there yet is looked for again, as one that went away, and said so by
    // the notice of its absence.
    const bool opened = live_->open(port_, OpenReport::tell);
    if (!opened && live_ == &line_)
        return false;
    if (!logWriter_.create(path)) {
        tellOpeningFailed(path, logWriter_.lastError());
        closeLink();
        return false;
    }
    // Another receiver's input is kept as it came, named for what it holds, for zt-log and other
    // tools to read (gpsfake replays the sentences, not gpsd's own reports).
    const bool raw = liveRules_.rawInput.has_value();
    if (raw) {
        rawPath_ = rawInputPath(path, *liveRules_.rawInput);
        if (!rawWriter_.create(rawPath_))
            tellOpeningFailed(rawPath_, rawWriter_.lastError());
    }
    line_.keepRawInput(raw ? &rawWriter_ : nullptr);
    gpsd_.keepRawInput(raw ? &rawWriter_ : nullptr);
    nextReopenMs_ = clock_.milliseconds() + REOPEN_EVERY_MS;
    state_.live = true;
    if (!startStream()) {
        // Closed again (without a stream stop: the receiver never started), so that the next
        // Go starts clean.
        state_.live = false;
        closeLink();
        return false;
    }
    requestPhase_ = 1;
    tellReceiverAbsence();
    scheduleLive(clock_.milliseconds());
    return true;
}

bool ReceiverLink::openReplay() {
    // A capture of another receiver replays as that receiver's input would, whatever its name.
    const std::string& path = port_.logPath;
    if (!replayReader_.openLogOrCapture(path)) {
        if (replayReader_.lastError() == 0)
            tellNothingToReplay(path);
        else
            tellOpeningFailed(path, replayReader_.lastError());
        return false;
    }
    state_.live = false;
    return true;
}

void ReceiverLink::tellNothingToReplay(const std::string& path) {
    ui_.messageBox("ERROR", nothingToReplayText(path));
}

void ReceiverLink::tellOpeningFailed(const std::string& path, int error) {
    ui_.messageBox("ERROR", "Opening log file: (" + path + ") (" + std::strerror(error) + ")");
}

bool ReceiverLink::startStream() {
    if (!state_.live)
        return false;
    if (!liveRules_.acknowledges)
        return true; // an NMEA receiver and gpsd stream unasked
    const int result = commands_.sendStreamWord(StreamWord::start);
    expectedStreamId_ = idByte(PacketId::channelStatus);
    requestCycleActive_ = false;
    return result == 0;
}

void ReceiverLink::pollLive() {
    const std::int64_t now = clock_.milliseconds();
    if (closing_) {
        // After the stream stop the link only listens: what completes a frame is logged.
        const SourcePass pass = readLive();
        scheduleLive(pass == SourcePass::more ? now : NOTHING_DUE);
        return;
    }
    if (!live_->isOpen())
        reopenDevice(now);
    else if (live_->lost())
        loseDevice(now);
    const SourcePass pass = readLive();
    stopRawInputOnFailure();
    tellSkippedReports();
    watchSilence(clock_.milliseconds());
    watchPosition(clock_.milliseconds());
    if (live_->isOpen())
        requestCycle();
    tellReceiverAbsence();
    scheduleLive(liveDue(pass, now));
}

SourcePass ReceiverLink::readLive() {
    bool read = false;
    const SourcePass pass = live_->read([this, &read](std::span<const std::uint8_t> bytes) {
        read = true;
        reader_->feed(bytes, clock_.milliseconds());
    });
    if (!read && live_->isOpen())
        reader_->lineQuiet(clock_.milliseconds());
    return pass;
}

std::int64_t ReceiverLink::liveDue(SourcePass pass, std::int64_t now) const {
    // With more to read the next pass comes at once, so that a busy line never falls behind;
    // otherwise when the line has something (the watch runs it), when a request falls due, when
    // the receiver would turn silent or its position overdue, when a burst of sentences would
    // end, or when a device that went away is looked for again.
    if (pass == SourcePass::more)
        return now;
    if (!live_->isOpen())
        return nextReopenMs_;
    std::int64_t due = live_->descriptor() < 0 ? now + LINE_LOOK_MS : NOTHING_DUE;
    if (requestCycleActive_)
        due = std::min(due, nextRequestMs_);
    if (const auto quiet = reader_->quietDue())
        due = std::min(due, *quiet);
    if (!state_.silent)
        due = std::min(due, lastFrameMs_ + SILENCE_MS);
    if (!dispatch_.positionOverdue())
        due = std::min(due, lastPositionMs_ + POSITION_OVERDUE_MS);
    return due;
}

void ReceiverLink::scheduleLive(std::int64_t dueMs) {
    const int descriptor = live_->isOpen() ? live_->descriptor() : -1;
    if (descriptor != watchedDescriptor_) {
        ui_.cancelWatch(liveWatch_);
        liveWatch_ = descriptor < 0 ? 0 : ui_.watchReadable(descriptor, [this] { pollLive(); });
        watchedDescriptor_ = descriptor;
    }
    ui_.cancelTimer(liveTimer_);
    liveTimer_ = dueMs == NOTHING_DUE ? 0 : ui_.startTimer(dueMs, [this] { pollLive(); });
}

void ReceiverLink::stopLiveWork() {
    ui_.cancelTimer(liveTimer_);
    ui_.cancelWatch(liveWatch_);
    liveTimer_ = liveWatch_ = 0;
    watchedDescriptor_ = -1;
}

void ReceiverLink::deliver(const LinkRules& rules, const ReceivedRecord& record) {
    const std::uint8_t id = recordId(record);
    if (rules.live) {
        lastFrameMs_ = clock_.milliseconds();
        setSilent(false);
        // Only the native receiver answers requests.
        if (rules.acknowledges && id == expectedStreamId_ && !closing_)
            requestCycleActive_ = true;
        if (id == PacketId::position) {
            lastPositionMs_ = lastFrameMs_;
            dispatch_.setPositionOverdue(false);
        }
    }
    if (id == PacketId::ack || id == PacketId::nak)
        return;
    // After the stream stop the receiver is not answered any more: what it still sends is only
    // kept in the log.
    if (rules.acknowledges && !closing_)
        (void)commands_.sendAck(id);
    if (rules.live)
        countAndLog(record);
    if (closing_ || runState_ == RUN_STOPPED)
        return;
    // A position's details are kept for it, not shown on their own.
    if (id == PacketId::fixDetails)
        (void)dispatch_.dispatch(record);
    if (isShownPacket(id))
        dispatch_.dispatch(record);
    // A replay's single step shows one packet of a log, one fix epoch of a capture; live, a
    // step runs on until Stop.
    if (!rules.live && runState_ == RUN_SINGLE_STEP && replayReader_.stepEndsWith(id))
        runState_ = RUN_STOPPED;
}

void ReceiverLink::countAndLog(const ReceivedRecord& record) {
    const std::uint8_t id = recordId(record);
    // The word that the fix is lost is logged once a loss, whatever the logging interval, so
    // that a replay shows the loss as it was shown live.
    if (std::holds_alternative<FixLost>(record)) {
        if (!noFixLogged_)
            logRecord(record);
        noFixLogged_ = true;
        return;
    }
    if (!isShownPacket(id)) {
        logRecord(record); // the undecoded ones are always logged
        return;
    }
    if (id == PacketId::position)
        noFixLogged_ = false;
    ++state_.packetCount;
    ++navCounter_;
    // A fix's details go into the log with its position, right before it.
    if (navCounter_ % settings_.getNavInterval() == 0)
        logRecord(record);
}

void ReceiverLink::logRecord(const ReceivedRecord& record) {
    if (!logWriter_.isOpen())
        return; // logging stopped after a failed write, said once already
    if (writeLogRecords(logWriter_, record)) {
        state_.logBytes = logWriter_.size();
        return;
    }
    tellWritingFailed(logWriter_, LinkNotice::log, port_.logPath,
                      "Logging stopped until the next Go.");
}

void ReceiverLink::stopRawInputOnFailure() {
    // The readers keep the raw input without looking at each write; the first one that fails
    // (a full disk) ends the keeping, said once, while the log itself goes on.
    if (rawWriter_.isOpen() && rawWriter_.lastError() != 0)
        tellWritingFailed(rawWriter_, LinkNotice::rawInput, rawPath_,
                          "The raw input is not kept until the next Go.");
}

void ReceiverLink::tellWritingFailed(LogWriter& writer, LinkNotice topic, const std::string& path,
                                     const std::string& consequence) {
    const std::string reason = std::strerror(writer.lastError());
    writer.close();
    ui_.tellNotice(topic, "Writing to log file: " + path + " (" + reason + ")\n" + consequence);
}

void ReceiverLink::tellReceiverAbsence() {
    std::string absence = live_->absence();
    // A source that is there may still hear from its server that the receiver is not.
    if (absence.empty() && live_->isOpen() && !live_->lost())
        absence = reader_->absence();
    if (absence == toldAbsence_)
        return;
    toldAbsence_ = std::move(absence);
    if (toldAbsence_.empty())
        ui_.withdrawNotice(LinkNotice::receiver);
    else
        ui_.tellNotice(LinkNotice::receiver, toldAbsence_);
}

void ReceiverLink::tellSkippedReports() {
    if (live_ == &gpsd_ && gpsd_.takeSkippedReports() > 0)
        ui_.tellNotice(LinkNotice::report,
                       gpsd_.where() + " sent a report longer than " +
                           std::to_string(MAX_REPORT_BYTES >> 20) +
                           " MB.\nIt was skipped; the reports after it are taken.");
}

void ReceiverLink::requestCycle() {
    if (!requestCycleActive_)
        return;
    std::int64_t now = clock_.milliseconds();
    if (static_cast<std::int32_t>(now - nextRequestMs_) < 0)
        return;
    if (requestPhase_ == 1) {
        (void)commands_.sendCommand(CommandWord::askDateTime);
        nextRequestMs_ = now + POSITION_DELAY_MS;
        requestPhase_ = 2;
    } else {
        (void)commands_.sendCommand(CommandWord::askPosition);
        requestCycleActive_ = false;
        requestPhase_ = 1;
    }
}

void ReceiverLink::watchSilence(std::int64_t now) {
    if (!closing_ && now - lastFrameMs_ >= SILENCE_MS)
        setSilent(true);
}

void ReceiverLink::watchPosition(std::int64_t now) {
    if (!closing_ && now - lastPositionMs_ >= POSITION_OVERDUE_MS)
        dispatch_.setPositionOverdue(true);
}

void ReceiverLink::setSilent(bool silent) {
    if (state_.silent == silent)
        return;
    state_.silent = silent;
    // The windows that follow every packet (the Status window) show the change at once.
    dispatch_.announcePacket(ANY_PACKET);
}

void ReceiverLink::loseDevice(std::int64_t now) {
    live_->close();
    requestCycleActive_ = false;
    nextReopenMs_ = now + REOPEN_EVERY_MS;
    setSilent(true);
}

void ReceiverLink::reopenDevice(std::int64_t now) {
    if (now < nextReopenMs_)
        return;
    nextReopenMs_ = now + REOPEN_EVERY_MS;
    reader_->reset(); // what it half read before the receiver went is gone with it
    if (!live_->open(port_, OpenReport::quiet))
        return;
    // A receiver plugged in again starts without its stream; the log goes on where it was.
    (void)startStream();
    requestPhase_ = 1;
}

void ReceiverLink::closeLink() {
    if (state_.live && liveRules_.acknowledges && line_.isOpen()) {
        (void)commands_.sendStreamWord(StreamWord::stop);
        // A plain wait: the link's own work (acknowledgements, requests) does not run in it;
        // frames that arrive meanwhile are logged.
        closing_ = true;
        scheduleLive(clock_.milliseconds());
        ui_.waitTicks(STREAM_STOP_TICKS);
        closing_ = false;
    }
    // What the reader holds of the last fix (gpsd's reports of it being merged, a burst of
    // sentences) is handed on before the line goes: it is in the raw input kept beside the log.
    if (state_.live && reader_ != nullptr)
        reader_->lineQuiet(std::numeric_limits<std::int64_t>::max());
    stopLiveWork();
    line_.close();
    gpsd_.close();
    // No receiver is looked for any more, nor sent to.
    toldAbsence_.clear();
    ui_.withdrawNotice(LinkNotice::receiver);
    ui_.withdrawNotice(LinkNotice::sending);
    stopRun();
    requestCycleActive_ = false;
    state_ = LinkState{};
    dispatch_.setPositionOverdue(false);
    logWriter_.close();
    rawWriter_.close();
    line_.keepRawInput(nullptr);
    gpsd_.keepRawInput(nullptr);
    replayReader_.close();
}

void ReceiverLink::takeReplayCounts() {
    state_.packetCount = replayReader_.recordCount();
    state_.logBytes = replayReader_.bytesRead();
}

ReplayNext ReceiverLink::replayNext() {
    std::optional<std::uint8_t> delivered;
    const SourcePass pass = replayReader_.poll(rxFrame_, [&](const ReceivedRecord& record) {
        takeReplayCounts(); // the windows shown the record show its number
        delivered = recordId(record);
        deliver(LinkRules{}, record);
    });
    takeReplayCounts();
    if (pass == SourcePass::ended)
        return ReplayNext::endOfFile;
    if (pass == SourcePass::failed)
        return ReplayNext::failure;
    if (!delivered)
        showPacket(0);
    return isShownPacket(delivered.value_or(0)) ? ReplayNext::shown : ReplayNext::notShown;
}

int ReceiverLink::readReplayPacket(std::uint8_t& id, std::int64_t searchLimit) {
    const int result = replayReader_.readReplayPacket(rxFrame_, id, searchLimit);
    takeReplayCounts();
    // Every record passed over is decoded (a position takes the details right before it), so
    // that where the jump lands the windows show the last of each kind, however far back in the
    // log it stands.
    if (result == 0 && dispatch_.decodePacket(id, rxFrame_) && isShownPacket(id)) {
        std::erase(passedOver_, id);
        passedOver_.push_back(id);
    }
    return result;
}

std::int64_t ReceiverLink::replayWait(ReplayNext next, std::int32_t interval) const {
    return replayReader_.waitAfter(next == ReplayNext::shown, interval);
}

bool ReceiverLink::rewindLog() {
    const bool rewound = replayReader_.rewind();
    takeReplayCounts();
    return rewound;
}

void ReceiverLink::showPacket(std::uint8_t id) {
    dispatch_.announcePacket(id);
}

void ReceiverLink::showPassedOver(std::uint8_t landed) {
    if (passedOver_.empty())
        dispatch_.announcePacket(landed);
    for (const std::uint8_t id : passedOver_)
        dispatch_.announcePacket(id);
    passedOver_.clear();
}

void ReceiverLink::setRunState(bool singleStep) {
    runState_ = singleStep ? RUN_SINGLE_STEP : RUN_RUNNING;
    nextRequestMs_ = clock_.milliseconds();
    if (state_.open && !state_.live && pacer_)
        pacer_->start();
}

void ReceiverLink::stopRun() {
    runState_ = RUN_STOPPED;
    if (pacer_)
        pacer_->stop();
}

} // namespace zt
