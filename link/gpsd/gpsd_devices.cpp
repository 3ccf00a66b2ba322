/*
 * Keeps the set of device paths gpsd reports as active, rebuilt by a DEVICES report and changed
 * one path at a time by a DEVICE report, and remembers the path that dropped out last.
 */
#include "link/gpsd/gpsd_devices.h"

#include "link/gpsd/json_members.h"

#include <vector>

namespace zt {
namespace {

// gpsd writes the time a device was activated, or 0 once it is closed.
bool deactivated(std::string_view device) {
    // A report without the member gives no number, which does not equal 0, so its device counts as
    // active.
    return jsonNumber(device, "activated") == 0.0;
}

} // namespace

void GpsdDevices::takeReport(std::string_view json) {
    const auto reportClass = jsonMember(json, "class");
    if (reportClass == "DEVICE") {
        takeDevice(json);
        return;
    }
    if (reportClass != "DEVICES")
        return;
    // A listed device marked as closed finds nothing to erase in the cleared set, so only the
    // comparison with this copy notices its loss.
    const std::set<std::string, std::less<>> before = active_;
    active_.clear();
    for (std::string_view device : jsonObjectList(json, "devices"))
        takeDevice(device);
    for (const std::string& path : before)
        if (!active_.contains(path))
            lost_ = path;
}

void GpsdDevices::takeDevice(std::string_view device) {
    const auto path = jsonMember(device, "path");
    if (!path || path->empty())
        return;
    if (!deactivated(device)) {
        active_.emplace(*path);
        return;
    }
    if (const auto known = active_.find(*path); known != active_.end()) {
        active_.erase(known);
        lost_ = std::string(*path);
    }
}

void GpsdDevices::reset() {
    active_.clear();
    lost_.clear();
}

} // namespace zt
