#include "link/gpsd/gpsd_connection.h"

#include <gps.h>

#include <array>
#include <cerrno>
#include <cstring>

#if GPSD_API_MAJOR_VERSION < 7
#error "libgps of API version 7 or later is needed: gps_read with a message buffer"
#endif

namespace zt {
namespace {

// The reports one pass takes at most, so that the screen stays responsive on a busy gpsd.
constexpr int REPORTS_PER_PASS = 32;

} // namespace

GpsdConnection::GpsdConnection() : data_(std::make_unique<gps_data_t>()) {}

GpsdConnection::~GpsdConnection() {
    close();
}

bool GpsdConnection::open(const std::string& host, std::uint16_t port, std::string& reason) {
    close();
    std::memset(data_.get(), 0, sizeof(gps_data_t));
    const std::string service = std::to_string(port);
    errno = 0;
    if (gps_open(host.c_str(), service.c_str(), data_.get()) != 0) {
        reason = gps_errstr(errno);
        return false;
    }
    open_ = true;
    if (gps_stream(data_.get(), WATCH_ENABLE | WATCH_JSON, nullptr) != 0) {
        reason = std::strerror(errno != 0 ? errno : EIO);
        close();
        return false;
    }
    return true;
}

int GpsdConnection::descriptor() const {
    return open_ ? static_cast<int>(data_->gps_fd) : -1;
}

void GpsdConnection::close() {
    if (!open_)
        return;
    (void)gps_stream(data_.get(), WATCH_DISABLE, nullptr);
    (void)gps_close(data_.get());
    open_ = false;
}

bool GpsdConnection::poll(const std::function<void(std::string_view report)>& onReport) {
    more_ = false;
    if (!open_)
        return false;
    std::array<char, 16384> message;
    for (int taken = 0; gps_waiting(data_.get(), 0); ++taken) {
        if (taken == REPORTS_PER_PASS) {
            more_ = true;
            return true;
        }
        errno = 0;
        const int read = gps_read(data_.get(), message.data(), static_cast<int>(message.size()));
        if (read < 0) {
            close();
            return false;
        }
        if (read == 0)
            break;
        // One read may bring several reports, one a line.
        std::string_view text(message.data(), std::strlen(message.data()));
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            const std::string_view line = text.substr(0, end);
            if (!line.empty() && line != "\r")
                onReport(line);
            if (end == std::string_view::npos)
                break;
            text.remove_prefix(end + 1);
        }
    }
    return true;
}

} // namespace zt
