#pragma once

// Which receivers a gpsd has, from its DEVICES and DEVICE reports (gpsd_json(5)): a receiver it
// reported and has no more (a DEVICE report with "activated":0, or a DEVICES list without it)
// is lost while gpsd has no other.

#include <set>
#include <string>
#include <string_view>

namespace zt {

class GpsdDevices {
  public:
    // One report, a line of JSON; reports of other classes are ignored.
    void takeReport(std::string_view json);
    // The path of the receiver gpsd lost while it has none; empty otherwise.
    std::string lost() const { return active_.empty() ? lost_ : std::string(); }
    // A new connection: nothing is known of gpsd's receivers yet.
    void reset();

  private:
    void takeDevice(std::string_view device);

    std::set<std::string, std::less<>> active_;
    std::string lost_;
};

} // namespace zt
