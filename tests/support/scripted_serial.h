#pragma once

// A serial line for tests, behind the same interface as the driver: bytes arrive when the test
// says (at once, or at a time of the stepped clock), everything the program writes is kept, and
// the device can refuse to open, refuse writes or go away. A read that waits for missing bytes
// steps the clock by one timer tick for each wait, as the real driver sleeps one.

#include "platform/clock/clock.h"
#include "platform/serial/serial_ports.h"
#include "platform/serial/serial_status.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt::test {

class ScriptedSerial final : public SerialPorts {
  public:
    using Bytes = std::vector<std::uint8_t>;

    explicit ScriptedSerial(ManualClock& clock, std::string device = "/dev/ttySCRIPT")
        : clock_(clock), device_(std::move(device)) {}

    // Bytes on the line now, or once the clock reaches `ms`.
    void arrive(const Bytes& bytes) { arriveAt(clock_.milliseconds(), bytes); }
    void arriveAt(std::int64_t ms, const Bytes& bytes) {
        auto& due = scheduled_[ms];
        due.insert(due.end(), bytes.begin(), bytes.end());
    }
    // What the program wrote since the last call.
    Bytes written() {
        Bytes out;
        out.swap(written_);
        return out;
    }
    // The next opens answer this status (0: they succeed).
    void setOpenStatus(int status) { openStatus_ = status; }
    // The writes answer SERIAL_BUFFER_FULL while set.
    void setWritesRefused(bool refused) { writesRefused_ = refused; }
    // The device goes away: the open port is lost, and opens fail until it is back.
    void unplug() {
        lost_ = true;
        openStatus_ = SERIAL_INVALID_PORT;
    }
    void plugIn() { openStatus_ = SERIAL_OK; }
    bool isOpen() const { return open_; }
    int opens() const { return opens_; }
    // When the port's descriptor next becomes readable, as a wait watching it would see: now
    // while bytes wait, else at the next arrival; nothing when none is to come.
    std::optional<std::int64_t> readableAt() const {
        if (!input_.empty())
            return clock_.milliseconds();
        if (scheduled_.empty())
            return std::nullopt;
        return scheduled_.begin()->first;
    }

    int portOpen(int index, int, unsigned, unsigned, long, int, int, int, int, int) override {
        ++opens_;
        if (open_)
            return lastStatus_ = SERIAL_PORT_IN_USE;
        if (openStatus_ != SERIAL_OK)
            return lastStatus_ = openStatus_;
        open_ = true;
        lost_ = false;
        index_ = index;
        return lastStatus_ = SERIAL_OK;
    }
    SerialPort* portHandle(int index) const override {
        return open_ && index == index_ ? const_cast<Port*>(&port_) : nullptr;
    }
    int portBytesWaiting(SerialPort* port) override {
        if (!valid(port))
            return 0;
        takeArrivals();
        lastStatus_ = SERIAL_OK;
        return static_cast<int>(input_.size());
    }
    // A number standing for the line's descriptor: only what the link says of it is looked at.
    int portDescriptor(SerialPort* port) const override {
        return port == &port_ && open_ ? DESCRIPTOR : -1;
    }
    int portRead(int index, int count, int retryLimit, std::uint8_t* buffer) override {
        if (!open_ || index != index_) {
            lastStatus_ = SERIAL_NOT_SET_UP;
            return 0;
        }
        int got = 0;
        for (int waits = 0;; ++waits) {
            takeArrivals();
            while (got < count && !input_.empty()) {
                buffer[got++] = input_.front();
                input_.pop_front();
            }
            if (got == count || waits == retryLimit)
                break;
            clock_.advance(TICK_MS);
            ++tickWaits;
        }
        lastStatus_ = got == count ? SERIAL_OK : SERIAL_BUFFER_EMPTY;
        return got;
    }
    int portWrite(int index, int count, const std::uint8_t* buffer) override {
        if (!open_ || index != index_) {
            lastStatus_ = SERIAL_NOT_SET_UP;
            return 0;
        }
        if (writesRefused_ || lost_) {
            lastStatus_ = writesRefused_ ? SERIAL_BUFFER_FULL : SERIAL_INVALID_PORT;
            return 0;
        }
        written_.insert(written_.end(), buffer, buffer + count);
        lastStatus_ = SERIAL_OK;
        return count;
    }
    void portDiscardInput(SerialPort* port) override {
        if (!valid(port))
            return;
        takeArrivals();
        input_.clear();
        lastStatus_ = SERIAL_OK;
    }
    void portClose(SerialPort* port) override {
        lastStatus_ = valid(port) ? SERIAL_OK : SERIAL_NOT_SET_UP;
        open_ = false;
    }
    int portLastStatus() const override { return lastStatus_; }
    bool portLost(SerialPort* port) const override { return port == &port_ && open_ && lost_; }
    void portSetDevice(int, const std::string& path) override { namedDevice_ = path; }
    std::string portDevicePath(int) const override {
        return namedDevice_.empty() ? device_ : namedDevice_;
    }

    static constexpr int DESCRIPTOR = 1000;
    int tickWaits = 0; // waits of one tick the reads made

  private:
    struct Port : SerialPort {};
    static constexpr std::int64_t TICK_MS = 55;

    bool valid(SerialPort* port) {
        if (port == &port_ && open_)
            return true;
        lastStatus_ = SERIAL_NOT_SET_UP;
        return false;
    }
    void takeArrivals() {
        while (!scheduled_.empty() && scheduled_.begin()->first <= clock_.milliseconds()) {
            if (!lost_)
                input_.insert(input_.end(), scheduled_.begin()->second.begin(),
                              scheduled_.begin()->second.end());
            scheduled_.erase(scheduled_.begin());
        }
    }

    ManualClock& clock_;
    std::string device_;
    std::string namedDevice_;
    Port port_;
    bool open_ = false;
    bool lost_ = false;
    bool writesRefused_ = false;
    int openStatus_ = SERIAL_OK;
    int index_ = 0;
    int opens_ = 0;
    int lastStatus_ = SERIAL_OK;
    std::deque<std::uint8_t> input_;
    std::map<std::int64_t, Bytes> scheduled_;
    Bytes written_;
};

} // namespace zt::test
