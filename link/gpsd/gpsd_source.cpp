#include "link/gpsd/gpsd_source.h"

#include <string>

namespace zt {

std::string GpsdSource::where() const {
    const bool bracketed = host_.find(':') != std::string::npos;
    return "gpsd at " + (bracketed ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}

std::string GpsdSource::absence() const {
    if (!connection_.isWatching()) {
        if (everConnected_)
            return where() + " went away.\nThe link connects again once it is back.";
        // While the first attempt is under way there is nothing to say yet.
        if (failure_.empty())
            return {};
        return "No " + where() + " (" + failure_ + ").\nThe link tries again every few seconds.";
    }
    if (const std::string device = devices_.lost(); !device.empty())
        return "gpsd lost its receiver (" + device + ").\nIts fixes go on once gpsd has it back.";
    return {};
}

bool GpsdSource::open(const PortSettings&, OpenReport) {
    lost_ = false;
    devices_.reset();
    reports_.reset();
    if (!connection_.open(host_, port_, failure_))
        return false;
    everConnected_ = everConnected_ || connection_.isWatching();
    return true;
}

void GpsdSource::close() {
    connection_.close();
    lost_ = false;
}

SourcePass GpsdSource::poll(RxFrame& rxFrame, const Deliver& deliver) {
    if (!connection_.isOpen())
        return SourcePass::quiet;
    bool alive = true;
    delivery_.during(rxFrame, deliver, [&] {
        alive = connection_.poll([&](std::string_view report) {
            if (raw_ != nullptr && raw_->isOpen()) {
                const std::string line = std::string(report) + '\n';
                (void)raw_->writeRecord(reinterpret_cast<const std::uint8_t*>(line.data()),
                                        static_cast<int>(line.size()));
            }
            reports_.takeReport(report, clock_.milliseconds());
            devices_.takeReport(report);
        });
        reports_.handOnDue(clock_.milliseconds());
    });
    everConnected_ = everConnected_ || connection_.isWatching();
    if (!alive) {
        failure_ = connection_.reason();
        lost_ = true;
        return SourcePass::quiet;
    }
    return connection_.more() ? SourcePass::more : SourcePass::quiet;
}

} // namespace zt
