/*
 * Turns the text of a port line into port settings, and gives the name part back for writing.
 * Parsing runs left to right and stores each field once it is accepted: text that ends early is
 * valid and leaves the later fields at the caller's values, while a rejected field leaves the
 * earlier ones already changed. The answer is null on success, else the message format.
 */
#include "app/port_spec.h"

#include "app/config_values.h"
#include "common/text_tokens.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace zt {

bool isDevicePath(std::string_view name) {
    return name.size() > 1 && name.size() <= DEVICE_PATH_MAX && name.front() == '/' &&
           std::none_of(name.begin(), name.end(),
                        [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
}

const char* parsePortSpec(std::string_view value, PortSettings& port) {
    TextTokens tokens(value);
    auto name = tokens.next(", \n");
    if (!name)
        return INVALID_PORT_SPEC;
    port.portEnabled = true;
    // A path left from an earlier line would win over the COM number in portSpecName.
    port.devicePath.clear();
    if (isDevicePath(*name)) {
        // Kept whole, to be written back as it was read; whether it names a device is the
        // open's to tell.
        port.portName = std::string(*name);
        port.devicePath = port.portName;
    } else {
        port.portName = std::string(name->substr(0, PORT_NAME_MAX));
        // The whole word is compared, not the shortened portName, so a longer word cannot match by
        // its beginning.
        if (equalsIgnoringCase(*name, "NO")) {
            port.portEnabled = false;
        } else {
            static const char* const comNames[] = {"COM1", "COM2", "COM3", "COM4"};
            int index = 0;
            while (index < 4 && !equalsIgnoringCase(*name, comNames[index]))
                ++index;
            if (index == 4)
                return INVALID_PORT_SPEC;
            // Counted from 0: COM3 is stored as 2, and portSpecName adds the 1 back.
            port.portIndex = static_cast<std::int16_t>(index);
        }
    }

    auto baud = tokens.next(",");
    if (!baud)
        return nullptr;
    if (!convert(*baud, port.baud))
        return INVALID_PORT_SPEC;

    auto parity = tokens.next(",");
    if (!parity)
        return nullptr;
    // Only the first letter counts: Even, e and E all store 'e'.
    switch (std::toupper(static_cast<unsigned char>(parity->front()))) {
    case 'N':
        port.parity = 'n';
        break;
    case 'E':
        port.parity = 'e';
        break;
    case 'O':
        port.parity = 'o';
        break;
    default:
        return INVALID_PORT_SPEC;
    }

    auto dataBits = tokens.next(",");
    if (!dataBits)
        return nullptr;
    if (!convert(*dataBits, port.dataBits))
        return INVALID_PORT_SPEC;

    auto stopBits = tokens.next(" \n");
    if (!stopBits)
        return nullptr;
    if (!convert(*stopBits, port.stopBits))
        return INVALID_PORT_SPEC;
    return nullptr;
}

std::string portSpecName(const PortSettings& port) {
    if (!port.portEnabled)
        return port.portName;
    if (!port.devicePath.empty())
        return port.devicePath;
    return "COM" + std::to_string(port.portIndex + 1);
}

} // namespace zt
