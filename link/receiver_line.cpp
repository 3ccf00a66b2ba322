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
    rawStart_.restart();
    return true;
}

void ReceiverLine::close() {
    if (handle_ != nullptr)
        ports_.portClose(handle_);
    handle_ = nullptr;
}

SourcePass ReceiverLine::read(const TakeBytes& take) {
    if (handle_ == nullptr)
        return SourcePass::quiet;
    const int waiting = ports_.portBytesWaiting(handle_);
    if (waiting <= 0)
        return SourcePass::quiet;
    std::array<std::uint8_t, PASS_BYTES> bytes;
    const int want = std::min(waiting, PASS_BYTES);
    // The bytes wait already: the read takes them without waiting for any.
    const int got = std::max(ports_.portRead(index_, want, READ_RETRY_LIMIT, bytes.data()), 0);
    const std::size_t count = static_cast<std::size_t>(got);
    if (raw_ != nullptr && raw_->isOpen()) {
        const std::size_t fragment = rawStart_.bytesBefore(bytes.data(), count);
        if (count > fragment)
            (void)raw_->writeRecord(bytes.data() + fragment, static_cast<int>(count - fragment));
    }
    take(std::span<const std::uint8_t>(bytes.data(), count));
    return waiting > want ? SourcePass::more : SourcePass::quiet;
}

int ReceiverLine::write(std::span<const std::uint8_t> bytes) {
    if (handle_ == nullptr) {
        ui_.messageBox("ERROR", serialStatusText(NOT_SET_UP_INDEX));
        return NOT_SET_UP_INDEX;
    }
    ports_.portWrite(index_, static_cast<int>(bytes.size()), bytes.data());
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
