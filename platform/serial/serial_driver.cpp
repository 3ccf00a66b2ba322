/*
 * Runs up to four serial ports on non-blocking terminal descriptors. portOpen checks its
 * arguments, then opens, locks and configures the device and stores a TerminalPort in the slot of
 * its index. Received bytes go from the device through service() into a ring buffer and out
 * through take(); sent bytes go straight to the device while the transmit queue is empty, and what
 * it refuses waits there. The driver has no thread of its own, so bytes move only inside calls
 * such as portBytesWaiting, portRead, portWrite and portClose.
 */
#include "platform/serial/serial_driver.h"

#include "platform/serial/serial_status.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

namespace zt {

// Owns one open descriptor and its two buffers. The unread bytes are the rxCount_ bytes from
// rxHead_ on, wrapping at the end of rx_. The size of rx_ must not be zero, since positions are
// taken modulo it; portOpen refuses such a size.
class TerminalPort final : public SerialPort {
  public:
    TerminalPort(int fd, unsigned rxSize, unsigned txSize)
        : fd_(fd), rx_(rxSize), txLimit_(txSize) {}
    // Closing the descriptor also gives up the lock portOpen took on it. Bytes still in the
    // transmit queue are dropped unless drain() ran first.
    ~TerminalPort() override { ::close(fd_); }
    TerminalPort(const TerminalPort&) = delete;
    TerminalPort& operator=(const TerminalPort&) = delete;

    // Moves what the device holds into the receive buffer, as far as it has room, and sends what
    // the transmit queue holds, as far as the device takes it; never blocks.
    void service() {
        // Sending here lets a program that only reads or polls still get its queued bytes out.
        flushQueue();
        while (rxCount_ < rx_.size()) {
            std::size_t tail = (rxHead_ + rxCount_) % rx_.size();
            // One read needs a contiguous stretch, so it stops at the end of the array as well as
            // at the free space. With size 8, head 5 and count 1, tail is 6 and room is min(7, 2)
            // = 2; the next round starts at tail 0 with room 5.
            std::size_t room = std::min(rx_.size() - rxCount_, rx_.size() - tail);
            ssize_t got = ::read(fd_, rx_.data() + tail, room);
            if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                lost_ = true; // EIO: the adapter was unplugged
            if (got == 0)
                noticeHangUp();
            if (got <= 0)
                break; // nothing more now, or the line has gone
            rxCount_ += static_cast<std::size_t>(got);
        }
    }

    std::size_t waiting() const { return rxCount_; }
    bool lost() const { return lost_; }
    int descriptor() const { return fd_; }

    std::size_t take(std::uint8_t* out, std::size_t count) {
        std::size_t n = std::min(count, rxCount_);
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = rx_[rxHead_];
            rxHead_ = (rxHead_ + 1) % rx_.size();
        }
        rxCount_ -= n;
        return n;
    }

    // Empties the device first, as bytes left there would turn up in the receive buffer at the
    // next service(). The transmit queue is not touched.
    void discardInput() {
        std::uint8_t scratch[512];
        while (::read(fd_, scratch, sizeof scratch) > 0) {
        }
        rxHead_ = rxCount_ = 0;
    }

    // Queues bytes behind what is already waiting; answers how many were taken and the status.
    std::pair<int, int> write(const std::uint8_t* bytes, std::size_t count) {
        // Older bytes must leave first. Only when the queue is empty may new ones go directly to
        // the device, otherwise they would overtake those waiting.
        flushQueue();
        std::size_t sent = 0;
        if (tx_.empty()) {
            ssize_t n = ::write(fd_, bytes, count);
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return {0, writeStatus(errno)};
            sent = n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        // The subtraction cannot wrap, as this is the only place the queue grows and it stops at
        // txLimit_. With count 100, 60 sent and 30 places free, 30 are queued and the answer is 90
        // with SERIAL_BUFFER_FULL.
        std::size_t queued = std::min(count - sent, txLimit_ - tx_.size());
        tx_.insert(tx_.end(), bytes + sent, bytes + sent + queued);
        int taken = static_cast<int>(sent + queued);
        return {taken, sent + queued < count ? SERIAL_BUFFER_FULL : SERIAL_OK};
    }

    // Gives the transmit queue up to the given time to drain.
    void drain(std::chrono::milliseconds limit) {
        // One deadline for the whole loop, so that a device taking a few bytes at a time cannot
        // stretch the wait.
        auto end = std::chrono::steady_clock::now() + limit;
        while (!tx_.empty()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd p{fd_, POLLOUT, 0};
            // Ends on a timeout, on a poll error, or when the descriptor woke for something other
            // than room to write, such as a hang-up.
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0 || (p.revents & POLLOUT) == 0)
                break;
            if (!flushQueue())
                break;
        }
    }

  private:
    // A raw line answers a read with nothing both when nothing waits and when the other side
    // has hung up (a pseudo-terminal whose program ended); only the hang-up is seen by poll,
    // which is asked a few times a second rather than on every empty read.
    void noticeHangUp() {
        const auto now = std::chrono::steady_clock::now();
        if (now < nextHangUpCheck_)
            return;
        nextHangUpCheck_ = now + HANG_UP_CHECK_EVERY;
        pollfd p{fd_, POLLIN, 0};
        // poll reports POLLHUP and POLLERR without being asked for them; the zero timeout keeps
        // this from blocking.
        if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) != 0)
            lost_ = true;
    }

    static int writeStatus(int error) {
        return error == ENOMEM ? SERIAL_NO_MEMORY : SERIAL_INVALID_PORT; // EIO: the device is gone
    }

    // Answers false when the device refuses the bytes for good.
    bool flushQueue() {
        while (!tx_.empty()) {
            ssize_t n = ::write(fd_, tx_.data(), tx_.size());
            // A device that is merely full counts as success: the unsent bytes stay at the front
            // of the queue, in order, for the next attempt.
            if (n <= 0)
                return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            tx_.erase(tx_.begin(), tx_.begin() + n);
        }
        return true;
    }

    int fd_;
    std::vector<std::uint8_t> rx_;
    std::size_t rxHead_ = 0;
    std::size_t rxCount_ = 0;
    std::vector<std::uint8_t> tx_;
    std::size_t txLimit_;
    // Once set it stays set for the life of this object; a new portOpen starts with a fresh one.
    bool lost_ = false;
    static constexpr std::chrono::milliseconds HANG_UP_CHECK_EVERY{250};
    std::chrono::steady_clock::time_point nextHangUpCheck_{};
};

namespace {

struct Speed {
    long baud;
    speed_t code;
};

// termios takes its own codes rather than plain numbers, so a rate that is not listed here is
// refused by portOpen.
constexpr Speed SPEEDS[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},     {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},   {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400},
};

bool speedCode(long baud, speed_t& code) {
    for (const Speed& s : SPEEDS) {
        if (s.baud == baud) {
            code = s.code;
            return true;
        }
    }
    return false;
}

// Shared by the failures of open, flock and tcgetattr. EWOULDBLOCK is what a non-blocking flock
// answers when the lock is held elsewhere; running out of descriptors (EMFILE, ENFILE) is reported
// as lack of memory.
int openStatus(int error) {
    switch (error) {
    case EBUSY:
    case EWOULDBLOCK:
        return SERIAL_PORT_IN_USE;
    case EACCES:
    case EPERM:
        return SERIAL_PERMISSION_DENIED;
    case ENOMEM:
    case EMFILE:
    case ENFILE:
        return SERIAL_NO_MEMORY;
    case EINVAL:
        return SERIAL_INVALID_PARM;
    default: // ENOENT, ENODEV, ENXIO, ENOTTY (not a terminal) and the like
        return SERIAL_INVALID_PORT;
    }
}

// Raw 8-bit line in the asked framing; answers a status.
int configureLine(int fd, speed_t speed, int parity, int dataBits, int stopBits) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return openStatus(errno);
    ::cfmakeraw(&t);
    // CSIZE covers several bits, so the old size has to be cleared before a new one is or-ed in.
    // Clearing CRTSCTS turns hardware flow control off.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    constexpr tcflag_t SIZES[] = {CS5, CS6, CS7, CS8};
    // dataBits must be 5 to 8, which portOpen has checked: 8 picks SIZES[3], CS8. CLOCAL ignores
    // the modem control lines and CREAD enables the receiver.
    t.c_cflag |= SIZES[dataBits - 5] | CLOCAL | CREAD;
    if (parity != 0)
        t.c_cflag |= PARENB | (parity == 1 ? PARODD : 0);
    if (stopBits == 2)
        t.c_cflag |= CSTOPB;
    // With both at zero a read returns at once with 0 when nothing has come, which service() takes
    // as the end of the input for now.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0 ||
        ::tcsetattr(fd, TCSANOW, &t) != 0)
        return SERIAL_INVALID_PARM;
    return SERIAL_OK;
}

} // namespace

std::string comDevicePath(int index) {
    // Index 0 looks up ZT_COM1 and falls back to /dev/ttyS0. A variable set to an empty text
    // counts as unset.
    std::string variable = "ZT_COM" + std::to_string(index + 1);
    if (const char* path = std::getenv(variable.c_str()); path != nullptr && *path != '\0')
        return path;
    return "/dev/ttyS" + std::to_string(index);
}

void waitOneTick() {
    // 1e6 / 18.2 is cut to 54945 microseconds.
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(1e6 / 18.2)));
}

SerialDriver::SerialDriver(TickWait waitTick, DevicePath devicePath)
    : waitTick_(std::move(waitTick)), devicePath_(std::move(devicePath)) {}

// Defined here, where TerminalPort is complete, because destroying the unique_ptr slots needs its
// destructor.
SerialDriver::~SerialDriver() = default;

int SerialDriver::portOpen(int index, int /*options*/, unsigned rxBufferSize, unsigned txBufferSize,
                           long baud, int parity, int dataBits, int stopBits, int /*switchA*/,
                           int /*switchB*/) {
    speed_t speed{};
    // The range test comes first because the index subscripts ports_ below. All argument checks
    // run before the device is opened, so a refused call leaves it alone.
    if (index < 0 || index >= SERIAL_PORT_COUNT)
        return lastStatus_ = SERIAL_INVALID_PORT;
    if (ports_[index])
        return lastStatus_ = SERIAL_PORT_IN_USE;
    if (rxBufferSize == 0 || rxBufferSize > 0xFFFF || txBufferSize == 0 || txBufferSize > 0xFFFF)
        return lastStatus_ = SERIAL_INVALID_BUFFER_SIZE;
    if (!speedCode(baud, speed) || parity < 0 || parity > 2 || dataBits < 5 || dataBits > 8 ||
        stopBits < 1 || stopBits > 2)
        return lastStatus_ = SERIAL_INVALID_PARM;

    // O_NONBLOCK keeps the open from waiting for a carrier and later reads and writes from
    // blocking; O_NOCTTY keeps the line from becoming the controlling terminal of the process.
    int fd = ::open(portDevicePath(index).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return lastStatus_ = openStatus(errno);
    // Another program (or another COM name on the same device) holding the line is "in use".
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // The status is worked out before close, which may overwrite errno.
        int status = openStatus(errno);
        ::close(fd);
        return lastStatus_ = status;
    }
    // Configured only once the lock is held, so a line locked by another program keeps its
    // settings.
    if (int status = configureLine(fd, speed, parity, dataBits, stopBits); status != SERIAL_OK) {
        ::close(fd);
        return lastStatus_ = status;
    }
    // From here the TerminalPort owns the descriptor; the failure paths above must close it
    // themselves.
    ports_[index] = std::make_unique<TerminalPort>(fd, rxBufferSize, txBufferSize);
    return lastStatus_ = SERIAL_OK;
}

void SerialDriver::portSetDevice(int index, const std::string& path) {
    // An index out of range is ignored. A port already open keeps its device, as the name is read
    // only when opening.
    if (index >= 0 && index < SERIAL_PORT_COUNT)
        namedDevices_[index] = path;
}

std::string SerialDriver::portDevicePath(int index) const {
    if (index >= 0 && index < SERIAL_PORT_COUNT && !namedDevices_[index].empty())
        return namedDevices_[index];
    return devicePath_(index);
}

SerialPort* SerialDriver::portHandle(int index) const {
    return portAt(index);
}

TerminalPort* SerialDriver::portAt(int index) const {
    return index >= 0 && index < SERIAL_PORT_COUNT ? ports_[index].get() : nullptr;
}

// Compares addresses without following the handle, so null or a handle already closed can be
// passed in.
TerminalPort* SerialDriver::ownPort(const SerialPort* port) const {
    for (const auto& slot : ports_) {
        if (slot && slot.get() == port)
            return slot.get();
    }
    return nullptr;
}

// Only reads the flag. A loss is noticed in service(), so portBytesWaiting or portRead has to run
// before this can turn true.
bool SerialDriver::portLost(SerialPort* handle) const {
    TerminalPort* port = ownPort(handle);
    return port != nullptr && port->lost();
}

int SerialDriver::portBytesWaiting(SerialPort* handle) {
    TerminalPort* port = ownPort(handle);
    if (port == nullptr) {
        lastStatus_ = SERIAL_NOT_SET_UP;
        return 0;
    }
    port->service();
    lastStatus_ = SERIAL_OK;
    return static_cast<int>(port->waiting());
}

int SerialDriver::portDescriptor(SerialPort* handle) const {
    const TerminalPort* port = ownPort(handle);
    return port != nullptr ? port->descriptor() : -1;
}

int SerialDriver::portRead(int index, int count, int retryLimit, std::uint8_t* buffer) {
    TerminalPort* port = portAt(index);
    if (port == nullptr || count < 0) {
        lastStatus_ = port == nullptr ? SERIAL_NOT_SET_UP : SERIAL_INVALID_PARM;
        return 0;
    }
    std::size_t want = static_cast<std::size_t>(count);
    port->service();
    std::size_t got = port->take(buffer, want);
    // The waits are counted over the whole call, not per byte: with retryLimit 3 and the default
    // tick, a silent line costs about 165 ms. A limit of 0 makes it a single attempt.
    for (int waits = 0; got < want && waits < retryLimit; ++waits) {
        waitTick_();
        port->service();
        got += port->take(buffer + got, want - got);
    }
    lastStatus_ = got == want ? SERIAL_OK : SERIAL_BUFFER_EMPTY;
    return static_cast<int>(got);
}

int SerialDriver::portWrite(int index, int count, const std::uint8_t* buffer) {
    TerminalPort* port = portAt(index);
    if (port == nullptr || count < 0) {
        lastStatus_ = port == nullptr ? SERIAL_NOT_SET_UP : SERIAL_INVALID_PARM;
        return 0;
    }
    // Fewer bytes than asked may be taken; the caller has to offer the rest again.
    auto [taken, status] = port->write(buffer, static_cast<std::size_t>(count));
    lastStatus_ = status;
    return taken;
}

void SerialDriver::portDiscardInput(SerialPort* handle) {
    TerminalPort* port = ownPort(handle);
    if (port == nullptr) {
        lastStatus_ = SERIAL_NOT_SET_UP;
        return;
    }
    port->discardInput();
    lastStatus_ = SERIAL_OK;
}

void SerialDriver::portClose(SerialPort* port) {
    for (auto& slot : ports_) {
        if (slot && slot.get() == port) {
            // The drain must come before the reset, which destroys the port and leaves the handle
            // dangling.
            slot->drain(std::chrono::milliseconds(500));
            slot.reset();
            lastStatus_ = SERIAL_OK;
            return;
        }
    }
    lastStatus_ = SERIAL_NOT_SET_UP;
}

} // namespace zt
