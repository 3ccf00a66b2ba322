#pragma once

// gpsd's regression captures (tests/fixtures/nmea/) and the fixes gpsd decoded from them, as its
// .chk files hold them.

#include "common/packet_records.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zt::test {

inline const std::string FIXTURES = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/nmea/";

// The captures there, each NAME.log beside its NAME.log.chk.
inline const std::vector<std::string> GPSD_CAPTURES = {"bu353-glonass", "nmea-fuzzy-cases",
                                                       "stm-pstmver-long"};

// A capture's name as a test's name can hold it.
inline std::string captureTestName(std::string name) {
    for (char& c : name) {
        if (c == '-')
            c = '_';
    }
    return name;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A position report of gpsd's, from one JSON line of a .chk file.
struct GpsdFix {
    std::string time; // 2014-05-26T08:14:11.000Z
    double lat = 0.0;
    double lon = 0.0;
    std::optional<double> altitude; // above mean sea level
};

inline std::optional<double> numberMember(const std::string& json, const std::string& name) {
    const std::size_t at = json.find("\"" + name + "\":");
    if (at == std::string::npos)
        return std::nullopt;
    return std::strtod(json.c_str() + at + name.size() + 3, nullptr);
}

inline std::string stringMember(const std::string& json, const std::string& name) {
    const std::size_t at = json.find("\"" + name + "\":\"");
    if (at == std::string::npos)
        return {};
    const std::size_t begin = at + name.size() + 4;
    return json.substr(begin, json.find('"', begin) - begin);
}

// gpsd's timed reports with a 2D or 3D fix, in order.
inline std::vector<GpsdFix> gpsdFixes(const std::string& chk) {
    std::vector<GpsdFix> fixes;
    std::istringstream lines(chk);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"class\":\"TPV\"", 0) != 0 || numberMember(line, "mode").value_or(0) < 2)
            continue;
        GpsdFix fix;
        fix.time = stringMember(line, "time");
        const auto lat = numberMember(line, "lat");
        const auto lon = numberMember(line, "lon");
        if (fix.time.empty() || !lat || !lon)
            continue;
        fix.lat = *lat;
        fix.lon = *lon;
        fix.altitude = numberMember(line, "altMSL");
        if (!fix.altitude)
            fix.altitude = numberMember(line, "alt");
        fixes.push_back(fix);
    }
    return fixes;
}

// gpsd's fixes one per fix time, the first it reported for each: the fixes a reader of the
// capture makes.
inline std::vector<GpsdFix> gpsdFixesOnePerTime(const std::string& chk) {
    std::vector<GpsdFix> fixes;
    for (const GpsdFix& fix : gpsdFixes(chk)) {
        if (fixes.empty() || fix.time != fixes.back().time)
            fixes.push_back(fix);
    }
    return fixes;
}

// The reader's date and time in gpsd's form, to the second.
inline std::string isoSecond(const DateTimeRecord& dateTime) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", unsigned{dateTime.year},
                  unsigned{dateTime.month}, unsigned{dateTime.day}, unsigned{dateTime.hour},
                  unsigned{dateTime.minute}, unsigned{dateTime.second});
    return text;
}

} // namespace zt::test
