#pragma once

// A client's connection to a gpsd: opened on a host and port, watching in JSON, read without
// blocking when its socket is readable. Nothing in it waits on the network: the host's lookup
// and the connect go on in the background and are given up after a few seconds with their reason
// (a name server or a host that never answers), and the reports are read as they come, in whole
// lines however long gpsd makes them, so that the program stays live whatever the other end does.

#include "link/gpsd/host_lookup.h"
#include "link/gpsd/report_lines.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// The longest report taken: a SKY report of a receiver with many satellites and signals runs to
// tens of kilobytes; a line longer than this is no report worth holding and is skipped.
constexpr std::size_t MAX_REPORT_BYTES = 1 << 20;

class GpsdConnection {
  public:
    explicit GpsdConnection(ResolveHost resolve = resolveHost);
    ~GpsdConnection();
    GpsdConnection(const GpsdConnection&) = delete;
    GpsdConnection& operator=(const GpsdConnection&) = delete;

    // Starts connecting; poll finishes it and then asks gpsd to stream its reports as JSON.
    // False, with the reason in `reason`, when gpsd cannot be reached at once (a refused
    // connection to an address given by number); a host given by name is looked up by the polls.
    [[nodiscard]] bool open(const std::string& host, std::uint16_t port, std::string& reason);
    void close();
    // Looking the host up, connecting or connected.
    bool isOpen() const { return lookup_.underWay() || socket_ >= 0; }
    // Connected, gpsd asked for its reports.
    bool isWatching() const { return watching_; }
    // The socket gpsd's reports come on, for a wait to wake on; -1 until connected (a lookup or
    // a connect under way is looked at by the polls, which also give it up in time).
    int descriptor() const { return watching_ ? socket_ : -1; }

    // Goes on connecting, then hands each report that waits, one line of JSON, to onReport,
    // taking at most a pass's worth. Answers false when the connect failed or gpsd has gone;
    // it is then closed, and reason() says why.
    [[nodiscard]] bool poll(const std::function<void(std::string_view report)>& onReport);
    // Whether more reports waited than the last poll took.
    bool more() const { return more_; }
    const std::string& reason() const { return reason_; }
    // How many lines longer than MAX_REPORT_BYTES were skipped since the last call.
    int takeSkippedReports() { return lines_.takeSkipped(); }

  private:
    // Connects to the addresses found, or takes the lookup's failure.
    bool takeAddresses(LookupAnswer answer);
    // Collects the lookup's answer once it has come; false when it failed or took too long.
    bool goOnLookingUp();
    bool connectToNextAddress();
    bool goOnConnecting();
    bool startWatching();
    bool readReports(const std::function<void(std::string_view report)>& onReport);
    void fail(const std::string& reason);
    void closeSocket();

    HostLookup lookup_;
    std::vector<HostAddress> addresses_; // of the host, tried in turn
    std::size_t nextAddress_ = 0;
    std::chrono::steady_clock::time_point connectDeadline_;
    int socket_ = -1;
    bool watching_ = false;
    bool more_ = false;
    std::string reason_;
    ReportLines lines_{MAX_REPORT_BYTES};
    std::vector<char> chunk_; // what one read takes
};

} // namespace zt
