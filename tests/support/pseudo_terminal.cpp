/*
 * Gives a test the controlling side of a raw pseudo-terminal, on a non-blocking descriptor that
 * the constructor opens and the destructor closes. Sending and receiving share that descriptor.
 * Both timed receivers alternate short polls with receiveAvailable, which drains whatever has
 * come.
 */
#include "tests/support/pseudo_terminal.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace zt::test {

PseudoTerminal::PseudoTerminal() {
    // O_CLOEXEC keeps programs the test starts from inheriting this side and holding the line
    // open.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    path_ = ::ptsname(master_);
    // Raw mode stops echo, line-end translation and control-byte handling, so binary bytes pass
    // unchanged.
    termios t{};
    ::tcgetattr(master_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(master_, TCSANOW, &t);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
    ::close(master_);
}

void PseudoTerminal::send(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else {
            // The write took nothing, as when the line is full: wait up to 100 ms for room, then
            // retry the rest.
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, 100);
        }
    }
}

std::vector<std::uint8_t> PseudoTerminal::receiveAvailable() {
    std::vector<std::uint8_t> out;
    std::uint8_t buf[4096];
    ssize_t n;
    while ((n = ::read(master_, buf, sizeof buf)) > 0)
        out.insert(out.end(), buf, buf + n);
    return out;
}

std::vector<std::uint8_t> PseudoTerminal::receive(std::size_t count, int timeoutMs) {
    std::vector<std::uint8_t> out;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (out.size() < count && std::chrono::steady_clock::now() < end) {
        // Slices of 20 ms let the loop recheck its deadline. The answer can exceed count, since
        // each pass takes all that is there.
        pollfd p{master_, POLLIN, 0};
        ::poll(&p, 1, 20);
        auto more = receiveAvailable();
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

std::vector<std::uint8_t> PseudoTerminal::receiveWritten(int timeoutMs) {
    // No frame holds these bytes (no DLE, no line end); the device passes them as they are
    // whatever its settings.
    static const std::vector<std::uint8_t> MARKER = {0xA5, 0x5A, 0xC3, 0x3C, 0x96, 0x69,
                                                     0xF0, 0x0F, 0xE1, 0x1E, 0xD2, 0x2D};
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<std::uint8_t> out;
    int device = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (device < 0)
        return receiveAvailable();
    std::size_t written = 0;
    auto endsInMarker = [&] {
        // The size test comes first, so that the iterator never steps before the beginning of out.
        return out.size() >= MARKER.size() &&
               std::equal(MARKER.begin(), MARKER.end(), out.end() - MARKER.size());
    };
    while (!endsInMarker() && std::chrono::steady_clock::now() < end) {
        // A non-blocking write may take only part: after 5 of the 12 bytes, the next pass offers
        // the other 7.
        if (written < MARKER.size()) {
            ssize_t n = ::write(device, MARKER.data() + written, MARKER.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
        }
        pollfd p{master_, POLLIN, 0};
        ::poll(&p, 1, 20);
        auto more = receiveAvailable();
        out.insert(out.end(), more.begin(), more.end());
    }
    ::close(device);
    // Only a complete marker is cut off: 20 bytes ending in it become 8.
    if (endsInMarker())
        out.resize(out.size() - MARKER.size());
    return out;
}

} // namespace zt::test
