#pragma once

// The serial port driver: COM1..COM4 on the operating system's terminal devices, or on the
// devices named by their paths. Each open port
// keeps its own receive buffer, filled from the device without blocking whenever the program asks
// how many bytes wait or reads, and a transmit queue for what the device does not take at once.
// Every failure is a status (serial_status.h); the driver never ends the program.

#include "platform/serial/serial_ports.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zt {

// The device path behind COM1..COM4 (index 0..3): $ZT_COM1..$ZT_COM4, else /dev/ttyS0..3.
std::string comDevicePath(int index);

// Waits one timer tick (1/18.2 s).
void waitOneTick();

// Everything the driver keeps for one open port; the program holds it only as a handle.
class TerminalPort;

class SerialDriver final : public SerialPorts {
  public:
    using TickWait = std::function<void()>;
    using DevicePath = std::function<std::string(int index)>;

    // waitTick is what a read waits for each missing byte; devicePath names COM1..COM4's devices.
    explicit SerialDriver(TickWait waitTick = waitOneTick, DevicePath devicePath = comDevicePath);
    ~SerialDriver() override;
    SerialDriver(const SerialDriver&) = delete;
    SerialDriver& operator=(const SerialDriver&) = delete;

    // Opens port index 0..3 with the given buffer sizes, line speed, parity code (0 none, 1 odd,
    // 2 even), 5 to 8 data bits and 1 or 2 stop bits. The options value and the two switches
    // are accepted for the calling convention and have no meaning here.
    [[nodiscard]] int portOpen(int index, int options, unsigned rxBufferSize, unsigned txBufferSize,
                               long baud, int parity, int dataBits, int stopBits, int switchA,
                               int switchB) override;
    SerialPort* portHandle(int index) const override;
    int portBytesWaiting(SerialPort* port) override;
    // The terminal device's own descriptor.
    int portDescriptor(SerialPort* port) const override;
    [[nodiscard]] int portRead(int index, int count, int retryLimit, std::uint8_t* buffer) override;
    int portWrite(int index, int count, const std::uint8_t* buffer) override;
    // Reads and throws away everything the device holds, then empties the receive buffer.
    void portDiscardInput(SerialPort* port) override;
    // Sends what is still queued (for at most half a second) and releases the port.
    void portClose(SerialPort* port) override;
    int portLastStatus() const override { return lastStatus_; }
    // A read that fails (EIO once the other side of the line hung up) marks the port lost.
    bool portLost(SerialPort* port) const override;
    void portSetDevice(int index, const std::string& path) override;
    // The path named for the index, else the COM name's device.
    std::string portDevicePath(int index) const override;

  private:
    TerminalPort* portAt(int index) const;
    // The driver's own port behind a handle it handed out, or null.
    TerminalPort* ownPort(const SerialPort* port) const;

    TickWait waitTick_;
    DevicePath devicePath_;
    std::array<std::unique_ptr<TerminalPort>, SERIAL_PORT_COUNT> ports_;
    std::array<std::string, SERIAL_PORT_COUNT> namedDevices_;
    int lastStatus_ = 0;
};

} // namespace zt
