#pragma once

// The receiver's serial line, as a byte source: opens and closes the port, reads what waits
// without waiting for more, writes what the link sends, and notices when the device goes away.
// What the bytes mean is the receiver's protocol reader's; what is sent, the native commands'.

#include "common/config_settings.h"
#include "link/link_ui.h"
#include "link/live_source.h"
#include "link/log_file.h"
#include "link/raw_input.h"
#include "platform/serial/serial_ports.h"

#include <cstdint>
#include <span>
#include <string>

namespace zt {

class ReceiverLine final : public LiveSource {
  public:
    ReceiverLine(SerialPorts& ports, LinkUi& ui) : ports_(ports), ui_(ui) {}
    ~ReceiverLine() override { close(); }
    ReceiverLine(const ReceiverLine&) = delete;
    ReceiverLine& operator=(const ReceiverLine&) = delete;

    // The bytes read are also written to `raw` (an NMEA receiver's sentences) as they came, from
    // the first sentence's start after each opening of the port (null: not kept).
    void keepRawInput(LogWriter* raw) { raw_ = raw; }

    // Opens the port the settings name, its input discarded. False when it cannot be opened,
    // after "Open port error: ..." naming the status and the device path (when told to).
    [[nodiscard]] bool open(const PortSettings& port,
                            OpenReport report = OpenReport::tell) override;
    // Releases the port (what is queued is sent first); nothing when none is open.
    void close() override;
    bool isOpen() const override { return handle_ != nullptr; }
    int descriptor() const override {
        return handle_ != nullptr ? ports_.portDescriptor(handle_) : -1;
    }
    bool lost() const override { return handle_ != nullptr && ports_.portLost(handle_); }
    SourcePass read(const TakeBytes& take) override;
    std::string where() const override { return ports_.portDevicePath(index_); }
    // Asked while live, when only a device that went away leaves the port closed.
    std::string absence() const override {
        return handle_ == nullptr
                   ? "Receiver gone from " + where() + ".\nThe link opens it again once it is back."
                   : std::string();
    }

    // Sends the bytes; answers 0, or the text index of the failure after its message (a box
    // when no port is open, else a notice that the next good write withdraws).
    int write(std::span<const std::uint8_t> bytes);

  private:
    SerialPorts& ports_;
    LinkUi& ui_;
    SerialPort* handle_ = nullptr;
    int index_ = 0;
    LogWriter* raw_ = nullptr;
    SentenceStart rawStart_;
};

} // namespace zt
