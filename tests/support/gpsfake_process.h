#pragma once

// A real gpsd fed a capture by gpsfake (Debian's gpsd-clients), listening on a port of its own;
// ended when the object goes.

#include "tools/zt-sim/child_process.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

extern char** environ;

namespace zt::test {

// A TCP port nothing listens on now (the system's choice), for a test's own gpsd.
inline std::uint16_t freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    std::uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Whether something accepts connections on the loopback port.
inline bool listening(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return up;
}

class GpsfakeProcess {
  public:
    // Feeds the capture over and over, at line speed, to a gpsd on `port`.
    GpsfakeProcess(const std::string& capture, std::uint16_t port) : port_(port) {
        std::vector<std::string> args = {"gpsfake", "-q", "-P", std::to_string(port), capture};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "gpsfake", nullptr, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
    }
    ~GpsfakeProcess() {
        if (pid_ > 0)
            sim::endChild(pid_, SIGTERM, std::chrono::seconds(10));
    }
    GpsfakeProcess(const GpsfakeProcess&) = delete;
    GpsfakeProcess& operator=(const GpsfakeProcess&) = delete;

    // Waits up to 20 s for the gpsd to listen.
    bool ready() const {
        for (int i = 0; pid_ > 0 && i < 200; ++i) {
            if (listening(port_))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

  private:
    std::uint16_t port_;
    pid_t pid_ = -1;
};

} // namespace zt::test
