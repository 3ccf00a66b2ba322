#pragma once

// The specified receiver on a serial port, as a packet source: opens and closes the port, takes
// in the frames as soon as they are whole, sends the program's packets (acknowledgements,
// commands, the stream start and stop) and notices when the device goes away.

#include "common/config_settings.h"
#include "link/frame.h"
#include "link/link_ui.h"
#include "link/live_reader.h"
#include "link/packet_ids.h"
#include "link/packet_source.h"
#include "platform/serial/serial_ports.h"

#include <cstdint>
#include <string>

namespace zt {

// Whether a failed open tells the user (Go) or only answers false (the retries after the
// device went away, which must not stack message boxes).
enum class OpenReport { tell, quiet };

class ReceiverLine final : public PacketSource {
  public:
    ReceiverLine(SerialPorts& ports, LinkUi& ui) : ports_(ports), ui_(ui) {}
    ~ReceiverLine() override { close(); }
    ReceiverLine(const ReceiverLine&) = delete;
    ReceiverLine& operator=(const ReceiverLine&) = delete;

    // Opens the port the settings name, its input discarded. False when it cannot be opened,
    // after "Open port error: ..." naming the status and the device path (when told to).
    [[nodiscard]] bool open(const PortSettings& port, OpenReport report = OpenReport::tell);
    // Releases the port (what is queued is sent first); nothing when none is open.
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    bool midFrame() const { return reader_.midFrame(); }
    // The device went away (unplugged, hung up): only closing and opening again helps.
    bool lost() const { return handle_ != nullptr && ports_.portLost(handle_); }
    std::string devicePath() const { return ports_.portDevicePath(index_); }

    SourcePass poll(RxFrame& rxFrame, const Deliver& deliver) override;
    SourceRules rules() const override { return {.acknowledges = true, .live = true}; }
    void acknowledge(std::uint8_t id) override { (void)sendAck(id); }

    // Each answers 0, or the text index of the failure after its message (sendPacket).
    int sendAck(std::uint8_t id);
    int sendCommand(CommandWord command);
    int sendStreamWord(StreamWord word);
    // Frames the data standing at txFrame offset 3 and sends it.
    int sendPacket(std::uint8_t id, std::uint8_t size);

  private:
    // A packet of one 16-bit word.
    int sendWord(PacketId id, std::uint16_t word);

    SerialPorts& ports_;
    LinkUi& ui_;
    SerialPort* handle_ = nullptr;
    int index_ = 0;
    LiveReader reader_;
    TxFrame txFrame_{};
    TxWire txWire_{};
};

} // namespace zt
