/*
 * Adapts the gpsd connection to the link's source interface. Opening only starts the attempt; each
 * read polls the connection, which finishes connecting and then delivers reports. When a poll
 * fails, the reason is kept and the source is marked lost until the link closes or reopens it.
 */
#include "link/gpsd/gpsd_source.h"

#include <string>

namespace zt {

std::string GpsdSource::where() const {
    // A colon marks an IPv6 address, which needs brackets to stand apart from the port: "::1" with
    // 2947 gives "gpsd at [::1]:2947".
    const bool bracketed = host_.find(':') != std::string::npos;
    return "gpsd at " + (bracketed ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}

std::string GpsdSource::absence() const {
    if (!connection_.isWatching()) {
        // Tested before the failure text, so a server that was once reached is described as gone
        // even when later attempts fail.
        if (everConnected_)
            return where() + " went away.\nThe link connects again once it is back.";
        // While the first attempt is under way there is nothing to say yet.
        if (failure_.empty())
            return {};
        return "No " + where() + " (" + failure_ + ").\nThe link tries again every few seconds.";
    }
    return {};
}

bool GpsdSource::open(const PortSettings&, OpenReport) {
    lost_ = false;
    if (!connection_.open(host_, port_, failure_))
        return false;
    everConnected_ = everConnected_ || connection_.isWatching();
    return true;
}

void GpsdSource::close() {
    connection_.close();
    lost_ = false;
}

SourcePass GpsdSource::read(const TakeBytes& take) {
    if (!connection_.isOpen())
        return SourcePass::quiet;
    const bool alive = connection_.poll([&](std::string_view report) {
        if (raw_ != nullptr && raw_->isOpen()) {
            // The report comes without its line end, which the raw file needs to keep one report
            // per line; the reader below gets it without.
            const std::string line = std::string(report) + '\n';
            (void)raw_->writeRecord(reinterpret_cast<const std::uint8_t*>(line.data()),
                                    static_cast<int>(line.size()));
        }
        take(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(report.data()),
                                           report.size()));
    });
    everConnected_ = everConnected_ || connection_.isWatching();
    if (!alive) {
        failure_ = connection_.reason();
        // The connection is closed by now, so this flag is what keeps isOpen true.
        lost_ = true;
        return SourcePass::quiet;
    }
    return connection_.more() ? SourcePass::more : SourcePass::quiet;
}

} // namespace zt
