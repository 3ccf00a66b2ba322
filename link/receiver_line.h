#pragma once

// The receiver on a serial port, as a packet source: opens and closes the port, takes in the
// frames as soon as they are whole, sends the program's packets (acknowledgements, commands,
// the stream start and stop) and notices when the device goes away. The port may instead carry
// an NMEA 0183 receiver: its sentences are read into the records the native receiver's
// packets make, and nothing is ever sent to it.

#include "common/config_settings.h"
#include "link/fix_delivery.h"
#include "link/frame.h"
#include "link/link_ui.h"
#include "link/live_reader.h"
#include "link/live_source.h"
#include "link/log_file.h"
#include "link/nmea/nmea_reader.h"
#include "link/packet_ids.h"
#include "link/packet_source.h"
#include "link/raw_input.h"
#include "platform/clock/clock.h"
#include "platform/serial/serial_ports.h"

#include <cstdint>
#include <string>

namespace zt {

// What the receiver on the port speaks.
enum class LineProtocol { native, nmea };

class ReceiverLine final : public LiveSource {
  public:
    ReceiverLine(SerialPorts& ports, LinkUi& ui, const Clock& clock)
        : ports_(ports), ui_(ui), clock_(clock) {}
    ~ReceiverLine() override { close(); }
    ReceiverLine(const ReceiverLine&) = delete;
    ReceiverLine& operator=(const ReceiverLine&) = delete;

    // Chosen before the open.
    void setProtocol(LineProtocol protocol) { protocol_ = protocol; }
    bool speaksNative() const { return protocol_ == LineProtocol::native; }
    // An NMEA receiver's bytes are also written to `raw` as they came, from the first sentence
    // after the port's opening (null: not kept).
    void keepRawInput(LogWriter* raw) { raw_ = raw; }

    // Opens the port the settings name, its input discarded. False when it cannot be opened,
    // after "Open port error: ..." naming the status and the device path (when told to).
    [[nodiscard]] bool open(const PortSettings& port,
                            OpenReport report = OpenReport::tell) override;
    // Releases the port (what is queued is sent first); nothing when none is open.
    void close() override;
    bool isOpen() const override { return handle_ != nullptr; }
    // Only the native receiver waits for answers: an NMEA receiver's sentences, never
    // answered, are taken at the link's regular look rather than in a pass for every few bytes.
    int descriptor() const override {
        return handle_ != nullptr && speaksNative() ? ports_.portDescriptor(handle_) : -1;
    }
    bool lost() const override { return handle_ != nullptr && ports_.portLost(handle_); }
    std::optional<std::int64_t> quietDue() const override;
    std::string where() const override { return ports_.portDevicePath(index_); }
    // Asked while live, when only a device that went away leaves the port closed.
    std::string absence() const override {
        return handle_ == nullptr
                   ? "Receiver gone from " + where() + ".\nThe link opens it again once it is back."
                   : std::string();
    }

    SourcePass poll(RxFrame& rxFrame, const Deliver& deliver) override;
    SourceRules rules() const override { return {.acknowledges = speaksNative(), .live = true}; }
    void acknowledge(std::uint8_t id) override { (void)sendAck(id); }

    // Each answers 0, or the text index of the failure after its message (sendPacket).
    int sendAck(std::uint8_t id);
    int sendCommand(CommandWord command);
    int sendStreamWord(StreamWord word);
    // Frames the data standing at txFrame offset 3 and sends it; to an NMEA receiver, nothing.
    int sendPacket(std::uint8_t id, std::uint8_t size);

  private:
    // A packet of one 16-bit word.
    int sendWord(PacketId id, std::uint16_t word);
    // An NMEA receiver's burst is over once its line has been quiet for a while: the epoch it
    // gathered is handed on, so that a fix no burst follows (the first one, whose burst has no
    // earlier one to be measured against, or the last before the receiver stops) is shown
    // without waiting for the next.
    void endQuietBurst(RxFrame& rxFrame, const Deliver& deliver);

    SerialPorts& ports_;
    LinkUi& ui_;
    const Clock& clock_;
    std::int64_t lastBytesMs_ = 0;
    bool burstOpen_ = false;
    SerialPort* handle_ = nullptr;
    int index_ = 0;
    LiveReader reader_;
    LineProtocol protocol_ = LineProtocol::native;
    LogWriter* raw_ = nullptr;
    SentenceStart rawStart_;
    FixDelivery nmeaDelivery_;
    NmeaReader nmeaReader_{nmeaDelivery_.sink()};
    TxFrame txFrame_{};
    TxWire txWire_{};
};

} // namespace zt
