#pragma once

// Listening sockets on the loopback at a port of the system's choosing, for the tests' own
// peers of the gpsd client: a listener that never answers, and a small gpsd that sends what a
// test gives.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace zt::test {

class LoopbackListener {
  public:
    explicit LoopbackListener(int backlog) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        address_.sin_family = AF_INET;
        address_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address_;
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address_), sizeof address_) != 0 ||
            ::listen(socket_, backlog) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address_), &length) != 0)
            address_.sin_port = 0;
    }
    ~LoopbackListener() { ::close(socket_); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // 0 when the socket could not be set up.
    std::uint16_t port() const { return ntohs(address_.sin_port); }
    int descriptor() const { return socket_; }
    const sockaddr_in& address() const { return address_; }

  private:
    int socket_;
    sockaddr_in address_{};
};

// A listener whose backlog is full and which never accepts: a further connect to it is never
// answered (its SYN is dropped), as with a host powered off or behind a firewall that drops.
class UnansweredListener {
  public:
    UnansweredListener() : listener_(0) {
        // Connections fill the backlog until one is left unanswered; that one proves it full.
        for (int i = 0; i < 16 && listener_.port() != 0 && !full_; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            const sockaddr_in& address = listener_.address();
            (void)::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            pollfd answered{.fd = fd, .events = POLLOUT, .revents = 0};
            full_ = ::poll(&answered, 1, 300) == 0;
            waiting_.push_back(fd);
        }
    }
    ~UnansweredListener() {
        for (const int fd : waiting_)
            ::close(fd);
    }
    UnansweredListener(const UnansweredListener&) = delete;
    UnansweredListener& operator=(const UnansweredListener&) = delete;

    // 0 unless a connect to it now goes unanswered.
    std::uint16_t port() const { return full_ ? listener_.port() : 0; }

  private:
    LoopbackListener listener_;
    std::vector<int> waiting_;
    bool full_ = false;
};

} // namespace zt::test
