// The serial devices the Serial Interface dialog offers, looked for in a folder standing for
// /dev that holds devices, near misses and a dangling by-id link.

#include "platform/serial/serial_devices.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zt {
namespace {

TEST(SerialDevices, ByIdNamesFirstThenUsbAcmAndBuiltInPortsInNumberOrder) {
    test::TempFolder dev;
    for (const char* name : {"ttyS10", "ttyS2", "ttyS0", "ttyACM1", "ttyACM0", "ttyUSB0", "tty1",
                             "ttyUSB", "ttyUSBfoo", "null", "ttyprintk", "ttyS1x"})
        dev.write(name, "");
    std::filesystem::create_directories(dev.path() / "ttyUSB9"); // a folder is no device
    std::filesystem::create_directories(dev.path() / "serial/by-id");
    std::filesystem::create_symlink("../../ttyACM0",
                                    dev.path() / "serial/by-id/usb-u-blox_GNSS_receiver-if00");
    std::filesystem::create_symlink("../../ttyUSB7",
                                    dev.path() / "serial/by-id/usb-Prolific_Serial-if00-port0");
    const std::string d = dev.path().string();
    const std::vector<std::string> expected = {
        d + "/serial/by-id/usb-Prolific_Serial-if00-port0", // its device is gone: still listed
        d + "/serial/by-id/usb-u-blox_GNSS_receiver-if00",
        d + "/ttyUSB0",
        d + "/ttyACM0",
        d + "/ttyACM1",
        d + "/ttyS0",
        d + "/ttyS2",
        d + "/ttyS10",
    };
    EXPECT_EQ(listSerialDevices(d), expected);
}

TEST(SerialDevices, AFolderWithoutDevicesListsNone) {
    test::TempFolder dev;
    EXPECT_TRUE(listSerialDevices(dev.path().string()).empty());
    EXPECT_TRUE(listSerialDevices(dev.file("missing")).empty());
}

} // namespace
} // namespace zt
