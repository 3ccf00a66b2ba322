#pragma once

// gpsd's regression captures (tests/fixtures/nmea/) and the fixes gpsd decoded from them, as its
// .chk files hold them.

#include "common/packet_records.h"

#include <algorithm>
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
// Those and the captures whose track GPSBabel reads otherwise than gpsd (positions some seconds
// only in GLL, times going back), for the NMEA reader's own tests.
inline const std::vector<std::string> NMEA_CAPTURES = [] {
    std::vector<std::string> captures = GPSD_CAPTURES;
    captures.push_back("humminbird-M37");
    return captures;
}();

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

// gpsd's timed reports with a 2D or 3D fix, in order, one per fix: gpsd reports a fix again as
// each sentence of its time adds to it, the last report holding what they all said.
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
        if (!fixes.empty() && fixes.back().time == fix.time) {
            if (!fix.altitude)
                fix.altitude = fixes.back().altitude;
            fixes.back() = fix;
        } else {
            fixes.push_back(fix);
        }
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

// The fixes a capture holds: gpsd's, and the few its start-up left out (it reports no fix for
// the capture's first epochs while it learns the receiver's cycle), as the capture's sentences
// give them, each after the fix of gpsd's it follows.
inline std::vector<GpsdFix> expectedFixes(const std::string& capture) {
    std::vector<GpsdFix> fixes = gpsdFixes(readFile(FIXTURES + capture + ".log.chk"));
    struct LeftOut {
        const char* capture;
        const char* after;
        GpsdFix fix;
    };
    const LeftOut leftOut[] = {
        // $INRMC,194103,A,4426.1134,N,07140.5558,W and $INGGA,194104,4426.1138,N,07140.5536,W
        // (267.9 m) have no report of gpsd's.
        {"humminbird-M37",
         "2026-05-02T19:41:02.000Z",
         {"2026-05-02T19:41:03.000Z", 44 + 26.1134 / 60, -(71 + 40.5558 / 60), std::nullopt}},
        {"humminbird-M37",
         "2026-05-02T19:41:03.000Z",
         {"2026-05-02T19:41:04.000Z", 44 + 26.1138 / 60, -(71 + 40.5536 / 60), 267.9}},
    };
    for (const LeftOut& out : leftOut) {
        if (capture != out.capture)
            continue;
        const auto after = std::find_if(fixes.begin(), fixes.end(),
                                        [&](const GpsdFix& fix) { return fix.time == out.after; });
        fixes.insert(after == fixes.end() ? after : after + 1, out.fix);
    }
    return fixes;
}

// The date and time to the second a fix gpsd reported at `gpsdTime` is logged with. gpsd dates
// a receiver's two-digit year by a guess of its own where the receiver's own date is far in
// the past; the program keeps the receiver's.
inline std::string loggedSecondOf(const std::string& capture, const std::string& gpsdTime) {
    std::string second = gpsdTime.substr(0, 19);
    if (capture == "humminbird-M37" && second.compare(0, 10, "2026-05-02") == 0)
        second.replace(0, 10, "2006-09-16");
    return second;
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
