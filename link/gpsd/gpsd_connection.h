#pragma once

// A client's connection to a gpsd through libgps: opened on a host and port, watching in JSON,
// read without blocking when its socket is readable.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct gps_data_t;

namespace zt {

class GpsdConnection {
  public:
    GpsdConnection();
    ~GpsdConnection();
    GpsdConnection(const GpsdConnection&) = delete;
    GpsdConnection& operator=(const GpsdConnection&) = delete;

    // Connects and asks gpsd to stream its reports as JSON. False, with libgps's reason in
    // `reason`, when gpsd cannot be reached.
    [[nodiscard]] bool open(const std::string& host, std::uint16_t port, std::string& reason);
    void close();
    bool isOpen() const { return open_; }
    // The socket gpsd's reports come on, for a wait to wake on; -1 while closed.
    int descriptor() const;

    // Hands each report that waits, one line of JSON, to onReport, taking at most a pass's worth.
    // Answers false when gpsd has gone (the connection closed or failed); it is then closed.
    [[nodiscard]] bool poll(const std::function<void(std::string_view report)>& onReport);
    // Whether more reports waited than the last poll took.
    bool more() const { return more_; }

  private:
    std::unique_ptr<gps_data_t> data_;
    bool open_ = false;
    bool more_ = false;
};

} // namespace zt
