// gpsd's word on its receivers: one it reported and has no more is lost while it has no other,
// whether a DEVICE report closes it or a DEVICES list leaves it out; reports of other classes
// and devices never known change nothing.

#include "link/gpsd/gpsd_devices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt {
namespace {

const std::string LISTED =
    R"({"class":"DEVICES","devices":[{"class":"DEVICE","path":"/dev/ttyUSB0",)"
    R"("activated":"2027-01-04T10:20:43.954Z","native":0,"bps":4800}]})";
const std::string OPENED =
    R"({"class":"DEVICE","path":"/dev/ttyUSB0","driver":"NMEA0183","activated":"2027-01-04T10:20:44.931Z"})";
const std::string CLOSED = R"({"class":"DEVICE","path":"/dev/ttyUSB0","activated":0})";
const std::string NONE_LISTED = R"({"class":"DEVICES","devices":[]})";
const std::string OTHER_OPENED =
    R"({"class":"DEVICE","path":"/dev/ttyACM0","activated":1404122136.06})";
const std::string OTHER_CLOSED = R"({"class":"DEVICE","path":"/dev/ttyACM0","activated":0})";
const std::string FIX = R"({"class":"TPV","device":"/dev/ttyUSB0","mode":1})";

TEST(GpsdDevices, AReceiverGpsdHadAndHasNoMoreIsLost) {
    struct Case {
        const char* what;
        std::vector<std::string> reports;
        std::string lost;
    };
    const std::vector<Case> cases = {
        {"listed", {LISTED}, ""},
        {"closed", {LISTED, OPENED, CLOSED}, "/dev/ttyUSB0"},
        {"left out of the list", {LISTED, NONE_LISTED}, "/dev/ttyUSB0"},
        {"back", {LISTED, CLOSED, FIX, OPENED}, ""},
        {"another one there", {LISTED, OTHER_OPENED, CLOSED}, ""},
        {"another one comes", {LISTED, CLOSED, OTHER_OPENED}, ""},
        {"the last of two goes", {LISTED, OTHER_OPENED, CLOSED, OTHER_CLOSED}, "/dev/ttyACM0"},
        {"never known", {NONE_LISTED, OTHER_CLOSED}, ""},
        {"no word on devices", {FIX, FIX}, ""},
    };
    for (const Case& c : cases) {
        GpsdDevices devices;
        for (const std::string& report : c.reports)
            devices.takeReport(report);
        EXPECT_EQ(devices.lost(), c.lost) << c.what;
        devices.reset();
        EXPECT_EQ(devices.lost(), "") << c.what << ", on a new connection";
    }
}

} // namespace
} // namespace zt
