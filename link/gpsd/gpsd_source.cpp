/*
 * Runs a gpsd connection as a live source. Each poll takes report lines from the connection,
 * copies them to the raw log if one is open, and has them parsed while the delivery is under way.
 * A connection that fails sets lost_, which open and close clear.
 */
#include "link/gpsd/gpsd_source.h"

#include <string>

namespace zt {

std::string GpsdSource::where() const {
    // An IPv6 address has colons of its own, so it is bracketed to set the port apart: "::1" and
    // 2947 give "gpsd at [::1]:2947".
    const bool bracketed = host_.find(':') != std::string::npos;
    return "gpsd at " + (bracketed ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}

bool GpsdSource::open(const PortSettings&, OpenReport report) {
    lost_ = false;
    std::string reason;
    if (connection_.open(host_, port_, reason))
        return true;
    if (report == OpenReport::tell)
        ui_.messageBox("ERROR", "No " + where() + " (" + reason +
                                    ").\nThe link tries again every few seconds.");
    return false;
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
                // The raw log is a by-product: a failed write is ignored and the report is still
                // parsed.
                const std::string line = std::string(report) + '\n';
                (void)raw_->writeRecord(reinterpret_cast<const std::uint8_t*>(line.data()),
                                        static_cast<int>(line.size()));
            }
            reports_.takeReport(report);
        });
    });
    if (!alive) {
        // Keeps isOpen() true, so that the link can see the loss and close.
        lost_ = true;
        return SourcePass::quiet;
    }
    return connection_.more() ? SourcePass::more : SourcePass::quiet;
}

} // namespace zt
