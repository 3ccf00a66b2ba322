#include "link/nmea/nmea_reader.h"
#include "link/nmea/satellite_view.h"
#include "tests/support/nmea_recorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zt {
namespace {

const char* nameOf(GnssSystem system) {
    constexpr const char* NAMES[] = {"?",       "GPS",    "SBAS", "GLONASS",
                                     "Galileo", "BeiDou", "QZSS", "NavIC"};
    return NAMES[static_cast<int>(system)];
}

// The sky as one line a failure can show: "SYSTEM NUMBER el az snr used" each.
std::string describe(const GnssSky& sky) {
    std::ostringstream text;
    for (const GnssSatellite& s : sky) {
        text << nameOf(s.system) << " " << s.number << " "
             << (s.elevation ? std::to_string(*s.elevation) : "-") << " "
             << (s.azimuth ? std::to_string(*s.azimuth) : "-") << " "
             << (s.snr ? std::to_string(*s.snr) : "-") << (s.used ? " used" : "") << "; ";
    }
    return text.str();
}

GnssSky skyOf(const std::vector<std::string>& bodies) {
    SatelliteView view;
    for (const std::string& body : bodies) {
        NmeaSentence sentence;
        const std::string line = "$" + body; // the views of the sentence point into it
        EXPECT_TRUE(parseNmeaSentence(line, sentence)) << body;
        if (sentence.type == "GSV")
            view.addSatellitesInView(sentence);
        else
            view.addSatellitesUsed(sentence);
    }
    view.endEpoch();
    return view.sky();
}

// Each satellite's system as NMEA numbers them (GP and GN: 1-32 GPS, 33-64 SBAS, 65-96 GLONASS,
// 193-202 QZSS; the other talkers their own), a satellite heard on two signals once with its
// stronger one, and GSA's system id marking only that system's satellites used.
TEST(SatelliteView, GivesEachSatelliteItsSystemAndUsesGsasSystemId) {
    struct Case {
        const char* what;
        std::vector<std::string> sentences;
        std::string sky;
    };
    const Case cases[] = {
        {"numbers under the GP talker",
         {"GPGSV,1,1,04,05,40,260,33,46,30,200,41,70,20,100,,195,60,010,38"},
         "GPS 5 40 260 33; SBAS 46 30 200 41; GLONASS 70 20 100 -; QZSS 195 60 10 38; "},
        {"the same numbers of other systems",
         {"GPGSV,1,1,01,05,40,260,33", "GAGSV,1,1,01,05,10,020,25", "GBGSV,1,1,01,05,70,300,,",
          "GQGSV,1,1,01,02,80,090,44", "GIGSV,1,1,01,03,33,333,30"},
         "GPS 5 40 260 33; Galileo 5 10 20 25; BeiDou 5 70 300 -; QZSS 2 80 90 44; "
         "NavIC 3 33 333 30; "},
        {"two signals of NMEA 4.10, the stronger kept",
         {"GAGSV,1,1,02,05,10,020,25,11,50,180,30,1", "GAGSV,1,1,02,05,10,020,39,11,50,180,,7"},
         "Galileo 5 10 20 39; Galileo 11 50 180 30; "},
        {"used by system id",
         {"GPGSV,1,1,02,05,40,260,33,46,30,200,41", "GAGSV,1,1,01,05,10,020,25",
          "GNGSA,A,3,05,46,,,,,,,,,,,1.9,0.9,1.6,1", "GNGSA,A,3,,,,,,,,,,,,,1.9,0.9,1.6,3"},
         "GPS 5 40 260 33 used; SBAS 46 30 200 41 used; Galileo 5 10 20 25; "},
        {"used by a GN talker's GSA of NMEA 3.0, its numbers saying the system",
         {"GPGSV,1,1,01,05,40,260,33", "GAGSV,1,1,01,05,10,020,25", "GLGSV,1,1,01,70,20,100,",
          "GNGSA,A,3,05,70,,,,,,,,,,,1.9,0.9,1.6"},
         "GPS 5 40 260 33 used; Galileo 5 10 20 25; GLONASS 70 20 100 - used; "},
        {"a GSA of sixteen satellites",
         {"GPGSV,1,1,02,14,40,260,33,16,30,200,41",
          "GPGSA,A,3,01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,1.9,0.9,1.6,1"},
         "GPS 14 40 260 33 used; GPS 16 30 200 41 used; "},
        {"values out of range left out",
         {"GPGSV,1,1,03,05,91,361,100,0,40,260,33,1000,10,10,10"},
         "GPS 5 - - -; "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(skyOf(c.sentences)), c.sky) << c.what;
}

// The HDOP of a GSA that names more than twelve satellites stands after all of them.
TEST(SatelliteView, FindsTheHdopOfALongGsa) {
    const std::string gga = nmeaLine("GPGGA,120000,5128.6740,N,00005.4000,W,1,16,,45.0,M,,,,");
    for (const std::string gsa :
         {"GNGSA,A,3,01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,1.9,0.9,1.6,1",
          "GNGSA,A,3,01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,1.9,0.9,1.6",
          "GNGSA,A,3,01,02,03,04,05,06,07,08,09,10,11,12,1.9,0.9,1.6,1",
          "GNGSA,A,3,01,02,03,04,05,06,07,08,09,10,11,12,1.9,0.9,1.6"}) {
        test::NmeaRecorder out;
        NmeaReader reader(out);
        test::feedText(reader, nmeaLine(gsa) + gga);
        ASSERT_EQ(out.fixes.size(), 1u) << gsa;
        EXPECT_EQ(double{out.fixes[0].details.hdop}, 0.9) << gsa;
    }
}

} // namespace
} // namespace zt
