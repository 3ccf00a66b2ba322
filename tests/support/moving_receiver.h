#pragma once

#include "link/nmea/nmea_sentence.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace zt::test {

// ZT.INI's lines that centre the plots on the receiver's track and altitudes.
inline const char* MOVING_RECEIVER_VIEW = "LatCenter=N  51 28 40.44\nLonCenter=W   0 00 05.40\n"
                                          "LatWidth=200\nLonWidth=200\nAltCenter=47\nAltWidth=10\n";

// The sentences of fix epoch i (12:00:00 + i s on 25 December 2026) of an NMEA receiver moving
// north-east at 5 m/s from N 51 28 40.44 W 0 00 05.40, 45 m above mean sea level and climbing
// half a metre a second, seven satellites used.
inline std::string movingReceiverEpoch(int i) {
    char time[16];
    std::snprintf(time, sizeof time, "1200%02d.00", i);
    const double north = 51.0 + 28.674 / 60.0 + i * 3.5355 / 111319.49;
    const double west = 0.0015 - i * 3.5355 / (111319.49 * std::cos(51.478 * 3.14159265 / 180));
    char position[64];
    std::snprintf(position, sizeof position, "%02d%08.5f,N,%03d%08.5f,W", 51, (north - 51.0) * 60.0,
                  0, west * 60.0);
    char fix[128];
    std::snprintf(fix, sizeof fix, "1,07,1.2,%.1f,M,47.0,M,,", 45.0 + i * 0.5);
    const std::string t = time;
    return nmeaLine("GPGGA," + t + "," + position + "," + fix) +
           nmeaLine("GPGSA,A,3,03,07,11,19,22,27,31,,,,,,2.0,1.2,1.6") +
           nmeaLine("GPGSV,2,1,08,03,27,059,38,07,59,081,44,11,45,160,41,19,24,074,35") +
           nmeaLine("GPGSV,2,2,08,22,63,314,47,27,19,040,30,31,70,250,45,08,12,200,") +
           nmeaLine("GPRMC," + t + ",A," + position + ",9.72,45.0,251226,,,A") +
           nmeaLine("GPZDA," + t + ",25,12,2026,00,00");
}

// The sentences of epoch i of the same receiver once it has lost its fix: the satellites still
// in view but none used, GGA's quality 0, RMC's void status and mode N, the time going on.
inline std::string lostFixEpoch(int i) {
    char time[16];
    std::snprintf(time, sizeof time, "1200%02d.00", i);
    const std::string t = time;
    return nmeaLine("GPGGA," + t + ",,,,,0,00,99.9,,M,,M,,") +
           nmeaLine("GPGSA,A,1,,,,,,,,,,,,,99.9,99.9,99.9") +
           nmeaLine("GPGSV,2,1,08,03,27,059,18,07,59,081,20,11,45,160,,19,24,074,") +
           nmeaLine("GPGSV,2,2,08,22,63,314,,27,19,040,,31,70,250,,08,12,200,") +
           nmeaLine("GPRMC," + t + ",V,,,,,,,251226,,,N") +
           nmeaLine("GPZDA," + t + ",25,12,2026,00,00");
}

// Every sentence of the first `epochs` epochs, as a capture.
inline std::string movingReceiverCapture(int epochs) {
    std::string capture;
    for (int i = 0; i < epochs; ++i)
        capture += movingReceiverEpoch(i);
    return capture;
}

// The live run's log exported to GPX by zt-log and read back by GPSBabel: every one of the
// `epochs` points on the track, each with the elevation the receiver gave.
inline void expectGpxOfTheEpochs(const ZtProcess& live, int epochs) {
    const std::string folder = live.folder().path().string();
    ASSERT_EQ(std::system(("cd '" + folder + "' && " + ZT_BIN_DIR +
                           "/zt-log export ZT.LOG --format gpx -o track.gpx && gpsbabel -t -i gpx "
                           "-f track.gpx -o unicsv -F track.csv")
                              .c_str()),
              0);
    std::ifstream csv(folder + "/track.csv");
    std::string header;
    std::getline(csv, header);
    EXPECT_NE(header.find("Altitude"), std::string::npos) << header;
    int points = 0;
    for (std::string line; std::getline(csv, line); ++points) {
        std::istringstream fields(line);
        std::string no, lat, lon, alt;
        std::getline(fields, no, ',');
        std::getline(fields, lat, ',');
        std::getline(fields, lon, ',');
        std::getline(fields, alt, ',');
        EXPECT_NEAR(std::stod(lat), 51.4779, 0.001) << line;
        EXPECT_NEAR(std::stod(alt), 45.0 + points * 0.5, 0.001) << line;
    }
    EXPECT_EQ(points, epochs);
}

} // namespace zt::test
