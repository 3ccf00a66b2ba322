#pragma once

// The serial devices present on this machine, for the user to pick the receiver's from.

#include <string>
#include <vector>

namespace zt {

// The device paths under `devFolder` (the system's /dev; a test passes a folder standing for
// it) a receiver may stand behind: the stable names of /dev/serial/by-id first, then the USB
// adapters (ttyUSB), the USB modems most receivers show up as (ttyACM) and the built-in ports
// (ttyS) that exist, each group in the order of its numbers.
std::vector<std::string> listSerialDevices(const std::string& devFolder = "/dev");

} // namespace zt
