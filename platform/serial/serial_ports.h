#pragma once

// The serial port operations the receiver link uses, as an interface: the operating system's
// terminal devices stand behind it in the program (SerialDriver), a scripted line on a stepped
// clock in the tests. Every failure is a status (serial_status.h); nothing here ends the program.

#include <cstdint>
#include <string>

namespace zt {

constexpr int SERIAL_PORT_COUNT = 4;

// One open port, as its user holds it: a handle, handed out by portHandle and valid until
// portClose.
class SerialPort {
  public:
    virtual ~SerialPort() = default;
};

class SerialPorts {
  public:
    virtual ~SerialPorts() = default;

    // Opens port index 0..3 with the given buffer sizes, line speed, parity code (0 none, 1 odd,
    // 2 even), 5 to 8 data bits and 1 or 2 stop bits; the options value and the two switches
    // are the calling convention's. Answers the status.
    [[nodiscard]] virtual int portOpen(int index, int options, unsigned rxBufferSize,
                                       unsigned txBufferSize, long baud, int parity, int dataBits,
                                       int stopBits, int switchA, int switchB) = 0;
    // The open port's handle, or null.
    virtual SerialPort* portHandle(int index) const = 0;
    // Received bytes waiting in the port's receive buffer.
    virtual int portBytesWaiting(SerialPort* port) = 0;
    // The descriptor that becomes readable when bytes arrive on an open port, for a wait to
    // wake on; -1 when there is none to watch (the receive buffer then fills only when asked).
    virtual int portDescriptor(SerialPort* port) const = 0;
    // Stores up to count received bytes in buffer; for each missing byte waits one tick and
    // tries again, retryLimit waits at most in all. Answers the number stored; the status is 0
    // when the count was met, else SERIAL_BUFFER_EMPTY.
    [[nodiscard]] virtual int portRead(int index, int count, int retryLimit,
                                       std::uint8_t* buffer) = 0;
    // Queues count bytes for sending; answers the number queued.
    virtual int portWrite(int index, int count, const std::uint8_t* buffer) = 0;
    // Throws away everything received and not yet read.
    virtual void portDiscardInput(SerialPort* port) = 0;
    // Sends what is still queued (for a short while at most) and releases the port.
    virtual void portClose(SerialPort* port) = 0;
    // Status of the last call.
    virtual int portLastStatus() const = 0;

    // Whether the device behind an open port has gone away (unplugged, hung up): nothing more
    // will come from it until it is closed and opened again.
    virtual bool portLost(SerialPort* port) const = 0;
    // Names the device port index 0..3 opens from its next portOpen on: a device path, or
    // empty for the COM name's own device.
    virtual void portSetDevice(int index, const std::string& path) = 0;
    // The device path behind port index 0..3, for the messages that name it.
    virtual std::string portDevicePath(int index) const = 0;
};

} // namespace zt
