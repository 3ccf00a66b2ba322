#pragma once

// A small gpsd of the test's own on the loopback: it takes one client, waits for its watch,
// answers it as gpsd does (VERSION, DEVICES, WATCH) and sends the reports the test gives, from
// a thread of its own so that the client reads while it sends. The connection stays open until
// the fake ends.

#include "tests/support/loopback_listener.h"

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace zt::test {

inline const std::string FAKE_GPSD_DEVICE = "/dev/ttyACM0";

class FakeGpsd {
  public:
    explicit FakeGpsd(std::string reports)
        : listener_(1), reports_(std::move(reports)), thread_([this] { serve(); }) {}
    ~FakeGpsd() {
        stop_ = true;
        thread_.join();
    }
    FakeGpsd(const FakeGpsd&) = delete;
    FakeGpsd& operator=(const FakeGpsd&) = delete;

    std::uint16_t port() const { return listener_.port(); }
    // Whether every report went to the client.
    bool sentAll() const { return sentAll_; }

  private:
    // Waits up to a poll's slice for the socket to be ready; false once the fake ends.
    bool ready(int fd, short events) const {
        pollfd wait{.fd = fd, .events = events, .revents = 0};
        while (!stop_)
            if (::poll(&wait, 1, 50) > 0)
                return true;
        return false;
    }

    void serve() {
        if (!ready(listener_.descriptor(), POLLIN))
            return;
        const int client = ::accept(listener_.descriptor(), nullptr, nullptr);
        if (client < 0)
            return;
        std::string asked;
        char bytes[256];
        while (asked.find("?WATCH=") == std::string::npos && ready(client, POLLIN)) {
            const ssize_t got = ::recv(client, bytes, sizeof bytes, 0);
            if (got <= 0)
                break;
            asked.append(bytes, static_cast<std::size_t>(got));
        }
        if (asked.find("?WATCH=") != std::string::npos)
            sentAll_ = sendAll(client, greeting() + reports_);
        while (ready(client, POLLIN) && ::recv(client, bytes, sizeof bytes, 0) > 0) {
        }
        ::close(client);
    }

    bool sendAll(int client, const std::string& text) const {
        for (std::size_t sent = 0; sent < text.size();) {
            if (!ready(client, POLLOUT))
                return false;
            const ssize_t put =
                ::send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (put < 0)
                return false;
            sent += static_cast<std::size_t>(put);
        }
        return true;
    }

    static std::string greeting() {
        return "{\"class\":\"VERSION\",\"release\":\"3.25\",\"rev\":\"3.25\",\"proto_major\":3,"
               "\"proto_minor\":15}\r\n"
               "{\"class\":\"DEVICES\",\"devices\":[{\"class\":\"DEVICE\",\"path\":\"" +
               FAKE_GPSD_DEVICE +
               "\",\"driver\":\"u-blox\",\"activated\":\"2027-01-04T11:00:00.000Z\","
               "\"native\":1,\"bps\":9600,\"parity\":\"N\",\"stopbits\":1,\"cycle\":1.00}]}\r\n"
               "{\"class\":\"WATCH\",\"enable\":true,\"json\":true,\"nmea\":false,\"raw\":0,"
               "\"scaled\":false,\"timing\":false,\"split24\":false,\"pps\":false}\r\n";
    }

    LoopbackListener listener_;
    std::string reports_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> sentAll_ = false;
    std::thread thread_;
};

} // namespace zt::test
