/*
 * Collects candidate port paths by reading folder listings; no device is opened. listSerialDevices
 * has entriesNamed scan one group at a time and appends the results, so number order holds within
 * a group and not across the whole list. A folder that is missing or unreadable adds no names and
 * raises no error.
 */
#include "platform/serial/serial_devices.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <tuple>

namespace zt {
namespace {

namespace fs = std::filesystem;

// ttyUSB2 before ttyUSB10: the number after the name, compared as a number.
bool numberedBefore(const std::string& a, const std::string& b) {
    auto split = [](const std::string& name) {
        std::size_t digits = name.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
            --digits;
        // The digit count is compared before the digits: ttyUSB2 gives ("ttyUSB", 1, "2") and
        // ttyUSB10 gives ("ttyUSB", 2, "10"), so 1 < 2 decides. No conversion to an integer means
        // a long number cannot overflow.
        const std::string_view number = std::string_view(name).substr(digits);
        return std::make_tuple(name.substr(0, digits), number.size(), number);
    };
    return split(a) < split(b);
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// The entries of `folder` that are not folders and whose names are `prefix` followed by a
// number (any name for an empty prefix), as paths under `shownFolder`.
std::vector<std::string> entriesNamed(const fs::path& folder, std::string_view prefix,
                                      const std::string& shownFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The digits test turns away longer names that merely share the prefix, such as ttySAC0
        // for ttyS.
        const bool named =
            prefix.empty() || (name.compare(0, prefix.size(), prefix) == 0 &&
                               allDigits(std::string_view(name).substr(prefix.size())));
        // A separate error code, because the loop stops on ec: one entry whose type cannot be read
        // must not end the scan.
        std::error_code kind;
        if (named && !it->is_directory(kind))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), numberedBefore);
    for (std::string& name : names)
        name = shownFolder + "/" + name;
    return names;
}

} // namespace

std::vector<std::string> listSerialDevices(const std::string& devFolder) {
    const fs::path dev(devFolder);
    std::vector<std::string> devices =
        entriesNamed(dev / "serial" / "by-id", "", devFolder + "/serial/by-id");
    for (const char* group : {"ttyUSB", "ttyACM", "ttyS"}) {
        const std::vector<std::string> found = entriesNamed(dev, group, devFolder);
        devices.insert(devices.end(), found.begin(), found.end());
    }
    return devices;
}

} // namespace zt
