#include "link/receiver_link.h"

#include "platform/serial/serial_status.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace zt {
namespace {

constexpr int PORT_OPTIONS = 3;
constexpr int READ_RETRY_LIMIT = 18;
constexpr int NOTICE_TICKS = 9;
constexpr int STREAM_STOP_TICKS = 9;
constexpr std::int64_t FIRST_DUE_MS = 10000;
constexpr std::int64_t POSITION_DELAY_MS = 1000;
// How often a live line with nothing to read is looked at again: a frame is on the screen within
// about a PC timer tick of its arrival, and the line costs a look 20 times a second.
constexpr std::int64_t LINE_LOOK_MS = 50;
constexpr int NOT_SET_UP_INDEX = 1;
constexpr int SHORT_READ_INDEX = 8;

bool fileLongerThanZero(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

} // namespace

ReceiverLink::ReceiverLink(Clock& clock, SerialDriver& driver, ConfigSettings& settings,
                           PacketDispatch& dispatch, LinkUi& ui, std::function<bool()> replayMode)
    : clock_(clock), driver_(driver), settings_(settings), dispatch_(dispatch), ui_(ui),
      replayMode_(std::move(replayMode)), portSource_([this](std::uint8_t* position, int count) {
          return readFromPort(position, count);
      }),
      replayReader_(packetCount_, settings.livePortSettings().logBytes) {}

ReceiverLink::~ReceiverLink() {
    if (port().portHandle != nullptr)
        driver_.portClose(port().portHandle);
    port().portHandle = nullptr;
    port().liveActive = false;
}

bool ReceiverLink::openLink() {
    liveReader_.reset();
    replayReader_.resetSync();
    PortSettings& p = port();
    if (!replayMode_() && p.portEnabled) {
        if (fileLongerThanZero(p.logPath)) {
            std::string question = "Log file already exists.\nOverwrite " + p.logPath + "?";
            if (!ui_.confirmBox("WARNING", question))
                return false;
            std::error_code ec;
            std::filesystem::remove(p.logPath, ec); // creating it empties it in any case
        }
        if (!openPort())
            return false;
        if (!logWriter_.create(p.logPath)) {
            ui_.messageBox("ERROR", "Opening log file: (" + p.logPath + ")");
            closeLink();
            return false;
        }
        p.logHandle = logWriter_.fd();
        p.liveActive = true;
        if (!startStream()) {
            // Closed again (without a stream stop: the receiver never started), so that the
            // next Go starts clean.
            p.liveActive = false;
            closeLink();
            return false;
        }
        requestPhase_ = 1;
        ui_.setIdleHook([this](int x, int y) { livePoll(x, y); });
    } else {
        if (!replayReader_.open(p.logPath)) {
            ui_.messageBox("ERROR", "Opening log file: (" + p.logPath + ")");
            return false;
        }
        p.logHandle = replayReader_.fd();
        ui_.setIdleHook(replayStep_);
        p.liveActive = false;
    }
    nextDue_ = clock_.milliseconds() + FIRST_DUE_MS;
    runState_ = RUN_STOPPED;
    packetCount_ = 0;
    p.logBytes = 0;
    navCounter_ = 0;
    rxFrame_.fill(0);
    linkOpen_ = true;
    return true;
}

bool ReceiverLink::openPort() {
    PortSettings& p = port();
    if (p.liveActive)
        return true;
    int status = driver_.portOpen(p.portIndex, PORT_OPTIONS, p.rxBufferSize, p.txBufferSize, p.baud,
                                  parityCode(p.parity), p.dataBits, p.stopBits, 0, 0);
    p.portHandle = driver_.portHandle(p.portIndex);
    // The open's own status names the fault; a missing handle after a good open is "not set up".
    int index = serialStatusIndex(status);
    if (index == 0 && p.portHandle == nullptr)
        index = NOT_SET_UP_INDEX;
    if (index != 0) {
        if (p.portHandle != nullptr)
            driver_.portClose(p.portHandle);
        p.portHandle = nullptr;
        ui_.messageBox("ERROR", std::string("Open port error: ") + serialStatusText(index));
        return false;
    }
    driver_.portDiscardInput(p.portHandle);
    return true;
}

bool ReceiverLink::startStream() {
    if (!port().liveActive)
        return false;
    int result = sendStreamWord(StreamWord::start);
    expectedStreamId_ = idByte(PacketId::channelStatus);
    requestCycleActive_ = false;
    return result == 0;
}

int ReceiverLink::sendWord(PacketId id, std::uint16_t word) {
    txFrame_.fill(0);
    txFrame_[3] = static_cast<std::uint8_t>(word & 0xFF);
    txFrame_[4] = static_cast<std::uint8_t>(word >> 8);
    return sendPacket(idByte(id), 2);
}

int ReceiverLink::sendCommand(CommandWord command) {
    return sendWord(PacketId::command, static_cast<std::uint16_t>(command));
}

int ReceiverLink::sendStreamWord(StreamWord word) {
    return sendWord(PacketId::stream, static_cast<std::uint16_t>(word));
}

int ReceiverLink::sendAck(std::uint8_t id) {
    return sendWord(PacketId::ack, id);
}

int ReceiverLink::sendPacket(std::uint8_t id, std::uint8_t size) {
    int length = buildWireFrame(txFrame_, id, size, txWire_);
    PortSettings& p = port();
    if (p.portHandle == nullptr) {
        ui_.messageBox("ERROR", serialStatusText(NOT_SET_UP_INDEX));
        return 1;
    }
    driver_.portWrite(p.portIndex, length, txWire_.data());
    int status = driver_.portLastStatus();
    int index = serialStatusIndex(status);
    if (status != 0 && index != 0) {
        driver_.portDiscardInput(p.portHandle);
        ui_.notice(std::string("ERROR \n") + serialStatusText(index) + " \n", NOTICE_TICKS);
        return index;
    }
    return 0;
}

int ReceiverLink::readFromPort(std::uint8_t* position, int count) {
    if (count <= 0 || count > RX_FRAME_SIZE)
        return SHORT_READ_INDEX;
    PortSettings& p = port();
    if (p.portHandle == nullptr) {
        ui_.messageBox("ERROR", serialStatusText(NOT_SET_UP_INDEX));
        return 1;
    }
    int got = driver_.portRead(p.portIndex, count, READ_RETRY_LIMIT, position);
    if (int index = serialStatusIndex(driver_.portLastStatus()); index != 0)
        return index;
    return got < count ? SHORT_READ_INDEX : 0;
}

void ReceiverLink::livePoll(int x, int y) {
    PortSettings& p = port();
    std::int64_t due = NOTHING_DUE;
    if (p.liveActive) {
        int waiting = driver_.portBytesWaiting(p.portHandle);
        if (auto frame = liveReader_.poll(rxFrame_, waiting, portSource_))
            handleLiveFrame(*frame);
        requestCycle();
        // With more to read the next pass comes at once, so that a busy line never falls
        // behind; otherwise the line is looked at again a little later, long before its buffer
        // could fill, or when a request falls due if that comes first.
        const std::int64_t now = clock_.milliseconds();
        if (liveReader_.canRead(driver_.portBytesWaiting(p.portHandle)))
            due = now;
        else
            due = requestCycleActive_ ? std::min(nextDue_, now + LINE_LOOK_MS) : now + LINE_LOOK_MS;
    }
    sayIdleDue(due);
    if (chainedIdleHook_)
        chainedIdleHook_(x, y);
}

void ReceiverLink::sayIdleDue(std::int64_t ms) {
    // The pointer tools follow the pointer on every short pass; with them, say nothing.
    if (!chainedIdleHook_)
        ui_.setIdleHookDue(ms);
}

void ReceiverLink::handleLiveFrame(const LiveFrame& frame) {
    if (frame.id == expectedStreamId_)
        requestCycleActive_ = true;
    switch (PacketId{frame.id}) {
    case PacketId::ack:
    case PacketId::nak:
        break;
    case PacketId::dateTime:
    case PacketId::position:
    case PacketId::channelStatus:
        sendAck(frame.id);
        ++packetCount_;
        ++navCounter_;
        if (navCounter_ % settings_.getNavInterval() == 0 && !logPacket(frame.length))
            settings_.setNavInterval(NAV_INTERVAL_NEVER);
        if (runState_ != RUN_STOPPED)
            dispatch_.dispatchPacket(frame.id, rxFrame_);
        break;
    default: // the undecoded ones: always logged
        sendAck(frame.id);
        // A failed write has said so and closed the log; the packet is acknowledged anyway.
        (void)logPacket(frame.length);
        break;
    }
}

void ReceiverLink::requestCycle() {
    if (!requestCycleActive_)
        return;
    std::int64_t now = clock_.milliseconds();
    if (static_cast<std::int32_t>(now - nextDue_) < 0)
        return;
    if (requestPhase_ == 1) {
        sendCommand(CommandWord::askDateTime);
        nextDue_ = now + POSITION_DELAY_MS;
        requestPhase_ = 2;
    } else {
        sendCommand(CommandWord::askPosition);
        requestCycleActive_ = false;
        requestPhase_ = 1;
    }
}

bool ReceiverLink::logPacket(int length) {
    if (!logWriter_.isOpen())
        return false; // logging ended after a failed write: said once already
    PortSettings& p = port();
    int written = logWriter_.write(rxFrame_.data(), length);
    p.logBytes += written;
    if (written < length) {
        ui_.messageBox("ERROR", "Writing to log file: " + p.logPath);
        logWriter_.close();
        p.logHandle = -1;
        return false;
    }
    return true;
}

void ReceiverLink::closeLink() {
    PortSettings& p = port();
    if (p.portHandle != nullptr) {
        if (p.liveActive && !replayMode_()) {
            sendStreamWord(StreamWord::stop);
            ui_.waitTicks(STREAM_STOP_TICKS);
        }
        driver_.portClose(p.portHandle);
    }
    runState_ = RUN_STOPPED;
    p.liveActive = false;
    p.portHandle = nullptr;
    packetCount_ = 0;
    linkOpen_ = false;
    if (chainedIdleHook_)
        ui_.setIdleHook(chainedIdleHook_);
    else
        ui_.clearIdleHook();
    logWriter_.close();
    replayReader_.close();
    p.logHandle = -1;
    p.logBytes = 0;
}

int ReceiverLink::readReplayPacket(std::uint8_t& id) {
    return replayReader_.readReplayPacket(rxFrame_, id);
}

bool ReceiverLink::rewindLog() {
    return replayReader_.rewind();
}

void ReceiverLink::resetCounts() {
    packetCount_ = 0;
    port().logBytes = 0;
}

void ReceiverLink::setRunState(bool singleStep) {
    runState_ = singleStep ? RUN_SINGLE_STEP : RUN_RUNNING;
    nextDue_ = clock_.milliseconds();
}

void ReceiverLink::setChainedIdleHook(LinkIdleHook hook) {
    chainedIdleHook_ = std::move(hook);
    if (linkOpen_)
        return;
    if (chainedIdleHook_)
        ui_.setIdleHook(chainedIdleHook_);
    else
        ui_.clearIdleHook();
}

} // namespace zt
