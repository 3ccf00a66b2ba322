#include "link/gpsd/gpsd_connection.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zt {
namespace {

// How long a lookup or a connect may go unanswered (a name server out of reach, a host powered
// off, a firewall dropping it) before the attempt is given up; the link tries again a little
// later.
constexpr auto CONNECT_TIMEOUT = std::chrono::seconds(5);
// How long an open waits for the lookup of a host's name: long enough for a name the resolver
// knows at once, short enough that a resolver out of reach does not hold the screen up.
constexpr auto QUICK_LOOKUP = std::chrono::milliseconds(100);
// The reports one pass takes at most, and the bytes it reads at most, so that the screen stays
// responsive on a busy gpsd.
constexpr int REPORTS_PER_PASS = 32;
constexpr std::size_t BYTES_PER_PASS = 256 * 1024;
constexpr std::size_t CHUNK_BYTES = 64 * 1024;

constexpr std::string_view WATCH_ON = "?WATCH={\"enable\":true,\"json\":true};";
constexpr std::string_view WATCH_OFF = "?WATCH={\"enable\":false};";

// Sends a short command whole or not at all; a fresh socket's buffer always has room for it.
bool sendCommand(int socket, std::string_view command) {
    return ::send(socket, command.data(), command.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
           static_cast<ssize_t>(command.size());
}

} // namespace

GpsdConnection::GpsdConnection(ResolveHost resolve)
    : lookup_(std::move(resolve)), chunk_(CHUNK_BYTES) {}

GpsdConnection::~GpsdConnection() {
    close();
}

bool GpsdConnection::open(const std::string& host, std::uint16_t port, std::string& reason) {
    close();
    lines_.clear();
    reason_.clear();
    connectDeadline_ = std::chrono::steady_clock::now() + CONNECT_TIMEOUT;
    lookup_.start(host, port);
    // A refusal on this machine is already there: it is told at once, as the open's answer,
    // when the host's name is known at once too.
    auto answer = lookup_.takeWithin(QUICK_LOOKUP);
    if (answer ? !takeAddresses(std::move(*answer)) : !goOnLookingUp()) {
        reason = reason_;
        return false;
    }
    return true;
}

bool GpsdConnection::goOnLookingUp() {
    if (!lookup_.underWay())
        return true;
    if (auto answer = lookup_.take())
        return takeAddresses(std::move(*answer));
    if (std::chrono::steady_clock::now() < connectDeadline_)
        return true;
    lookup_.cancel();
    reason_ = "looking up the host took too long";
    return false;
}

bool GpsdConnection::takeAddresses(LookupAnswer answer) {
    if (!answer.failure.empty()) {
        reason_ = answer.failure;
        return false;
    }
    addresses_ = std::move(answer.addresses);
    nextAddress_ = 0;
    connectDeadline_ = std::chrono::steady_clock::now() + CONNECT_TIMEOUT;
    return connectToNextAddress() && goOnConnecting();
}

bool GpsdConnection::connectToNextAddress() {
    while (nextAddress_ < addresses_.size()) {
        const HostAddress& address = addresses_[nextAddress_++];
        const int fd = ::socket(address.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            reason_ = std::strerror(errno);
            continue;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address.bytes), address.size) == 0) {
            socket_ = fd;
            return startWatching();
        }
        if (errno == EINPROGRESS) {
            socket_ = fd;
            return true;
        }
        reason_ = std::strerror(errno);
        ::close(fd);
    }
    return false;
}

bool GpsdConnection::goOnConnecting() {
    while (socket_ >= 0 && !watching_) {
        pollfd ready{.fd = socket_, .events = POLLOUT, .revents = 0};
        if (::poll(&ready, 1, 0) == 0) {
            if (std::chrono::steady_clock::now() < connectDeadline_)
                return true;
            fail(std::strerror(ETIMEDOUT));
            return false;
        }
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            error = errno;
        if (error == 0)
            return startWatching();
        reason_ = std::strerror(error);
        closeSocket();
        if (!connectToNextAddress())
            return false;
    }
    return socket_ >= 0;
}

bool GpsdConnection::startWatching() {
    if (!sendCommand(socket_, WATCH_ON)) {
        fail(std::strerror(errno != 0 ? errno : EIO));
        return false;
    }
    watching_ = true;
    return true;
}

void GpsdConnection::close() {
    lookup_.cancel();
    if (watching_)
        (void)sendCommand(socket_, WATCH_OFF);
    closeSocket();
}

void GpsdConnection::fail(const std::string& reason) {
    reason_ = reason;
    closeSocket();
}

void GpsdConnection::closeSocket() {
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
    watching_ = false;
}

bool GpsdConnection::poll(const std::function<void(std::string_view report)>& onReport) {
    more_ = false;
    if (!goOnLookingUp())
        return false;
    if (lookup_.underWay())
        return true;
    if (!goOnConnecting())
        return false;
    return !watching_ || readReports(onReport);
}

bool GpsdConnection::readReports(const std::function<void(std::string_view report)>& onReport) {
    int taken = 0;
    std::size_t read = 0;
    for (;;) {
        // What a read before brought whole is taken first: one read may bring several reports,
        // and a report may come in several reads.
        while (const auto report = lines_.next()) {
            onReport(*report);
            if (++taken == REPORTS_PER_PASS) {
                more_ = true;
                return true;
            }
        }
        if (read >= BYTES_PER_PASS) {
            more_ = true;
            return true;
        }
        const ssize_t got = ::recv(socket_, chunk_.data(), chunk_.size(), 0);
        if (got > 0) {
            lines_.append({chunk_.data(), static_cast<std::size_t>(got)});
            read += static_cast<std::size_t>(got);
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            fail(got == 0 ? "gpsd closed the connection" : std::strerror(errno));
            return false;
        }
    }
}

} // namespace zt
