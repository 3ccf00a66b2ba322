#include "link/receiver_line.h"

#include "platform/serial/serial_status.h"

#include <algorithm>
#include <array>

namespace zt {
namespace {

constexpr int PORT_OPTIONS = 3;
constexpr int READ_RETRY_LIMIT = 18;
constexpr int NOT_SET_UP_INDEX = 1;
// The bytes one pass takes off the line at most: several frames' worth, so that a busy line is
// read down in a few quick passes while the window stays responsive between them.
constexpr int PASS_BYTES = 1024;
// Longer than the pauses inside an NMEA receiver's burst, shorter than the time between the
// bursts of a receiver sending once a second.
constexpr std::int64_t BURST_GAP_MS = 500;

} // namespace

bool ReceiverLine::open(const PortSettings& port, OpenReport report) {
    if (handle_ != nullptr)
        return true;
    index_ = port.portIndex;
    ports_.portSetDevice(index_, port.devicePath);
    int status =
        ports_.portOpen(port.portIndex, PORT_OPTIONS, port.rxBufferSize, port.txBufferSize,
                        port.baud, parityCode(port.parity), port.dataBits, port.stopBits, 0, 0);
    handle_ = ports_.portHandle(port.portIndex);
    // The open's own status names the fault; a missing handle after a good open is "not set up".
    int index = serialStatusIndex(status);
    if (index == 0 && handle_ == nullptr)
        index = NOT_SET_UP_INDEX;
    if (index != 0) {
        close();
        if (report == OpenReport::tell)
            ui_.messageBox("ERROR", std::string("Open port error: ") + serialStatusText(index) +
                                        " (" + where() + ")" + serialStatusAdvice(index));
        return false;
    }
    ports_.portDiscardInput(handle_);
    reader_.reset();
    nmeaReader_.reset();
    rawStart_.restart();
    burstOpen_ = false;
    return true;
}

void ReceiverLine::close() {
    if (handle_ != nullptr)
        ports_.portClose(handle_);
    handle_ = nullptr;
}

SourcePass ReceiverLine::poll(RxFrame& rxFrame, const Deliver& deliver) {
    if (handle_ == nullptr)
        return SourcePass::quiet;
    const int waiting = ports_.portBytesWaiting(handle_);
    if (waiting <= 0) {
        endQuietBurst(rxFrame, deliver);
        return SourcePass::quiet;
    }
    std::array<std::uint8_t, PASS_BYTES> bytes;
    const int want = std::min(waiting, PASS_BYTES);
    // The bytes wait already: the read takes them without waiting for any.
    const int got = ports_.portRead(index_, want, READ_RETRY_LIMIT, bytes.data());
    if (speaksNative()) {
        reader_.take(bytes.data(), got, rxFrame,
                     [&](const LiveFrame& frame) { deliver(frame.id, frame.length); });
    } else {
        const std::size_t count = static_cast<std::size_t>(std::max(got, 0));
        const std::size_t fragment = rawStart_.bytesBefore(bytes.data(), count);
        if (raw_ != nullptr && raw_->isOpen() && count > fragment)
            (void)raw_->writeRecord(bytes.data() + fragment, static_cast<int>(count - fragment));
        nmeaDelivery_.during(rxFrame, deliver, [&] { nmeaReader_.feed(bytes.data(), count); });
        lastBytesMs_ = clock_.milliseconds();
        burstOpen_ = true;
    }
    return waiting > want ? SourcePass::more : SourcePass::quiet;
}

std::optional<std::int64_t> ReceiverLine::quietDue() const {
    return burstOpen_ ? std::optional(lastBytesMs_ + BURST_GAP_MS) : std::nullopt;
}

void ReceiverLine::endQuietBurst(RxFrame& rxFrame, const Deliver& deliver) {
    if (!burstOpen_ || clock_.milliseconds() - lastBytesMs_ < BURST_GAP_MS)
        return;
    burstOpen_ = false;
    nmeaDelivery_.during(rxFrame, deliver, [&] { nmeaReader_.flush(); });
}

int ReceiverLine::sendWord(PacketId id, std::uint16_t word) {
    txFrame_.fill(0);
    txFrame_[3] = static_cast<std::uint8_t>(word & 0xFF);
    txFrame_[4] = static_cast<std::uint8_t>(word >> 8);
    return sendPacket(idByte(id), 2);
}

int ReceiverLine::sendAck(std::uint8_t id) {
    return sendWord(PacketId::ack, id);
}

int ReceiverLine::sendCommand(CommandWord command) {
    return sendWord(PacketId::command, static_cast<std::uint16_t>(command));
}

int ReceiverLine::sendStreamWord(StreamWord word) {
    return sendWord(PacketId::stream, static_cast<std::uint16_t>(word));
}

int ReceiverLine::sendPacket(std::uint8_t id, std::uint8_t size) {
    if (!speaksNative())
        return 0; // an NMEA receiver takes no commands: nothing is ever sent to it
    int length = buildWireFrame(txFrame_, id, size, txWire_);
    if (handle_ == nullptr) {
        ui_.messageBox("ERROR", serialStatusText(NOT_SET_UP_INDEX));
        return NOT_SET_UP_INDEX;
    }
    ports_.portWrite(index_, length, txWire_.data());
    int status = ports_.portLastStatus();
    int index = serialStatusIndex(status);
    if (status != 0 && index != 0) {
        ports_.portDiscardInput(handle_);
        ui_.tellNotice(LinkNotice::sending,
                       std::string("ERROR \n") + serialStatusText(index) + " \n");
        return index;
    }
    ui_.withdrawNotice(LinkNotice::sending); // what failed before goes through again
    return 0;
}

} // namespace zt
