#pragma once

// A live session's raw input (the NMEA receiver's sentences, gpsd's reports) replayed by the
// program to the positions of the log written beside it: each file replayed in a run of its
// own and exported through File / Export..., the two tracks compared.

#include "tests/support/gpx_track.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt::test {

inline std::vector<TrackPoint> exportedByTheProgram(const ZtProcess& live,
                                                    const std::string& file) {
    ZtProcess replay;
    replay.folder().write("ZT.INI", "CommPort=NO\n");
    replay.folder().write(file, live.folder().read(file));
    EXPECT_EQ(replay.run("menu File/Export...\nkey Enter\nkey Enter\nmenu File/Quit\n", file), 0)
        << file << ": " << replay.trace();
    return gpxTrack(replay.folder().read("ZT.gpx"));
}

inline void expectRawInputReplaysAsTheLog(const ZtProcess& live, const std::string& raw,
                                          std::size_t positions) {
    const std::vector<TrackPoint> logged = exportedByTheProgram(live, "ZT.LOG");
    const std::vector<TrackPoint> replayed = exportedByTheProgram(live, raw);
    ASSERT_EQ(logged.size(), positions);
    ASSERT_EQ(replayed.size(), logged.size()) << raw;
    for (std::size_t i = 0; i < logged.size(); ++i) {
        EXPECT_EQ(replayed[i].lat, logged[i].lat) << raw << " point " << i;
        EXPECT_EQ(replayed[i].lon, logged[i].lon) << raw << " point " << i;
        EXPECT_EQ(replayed[i].time, logged[i].time) << raw << " point " << i;
    }
}

} // namespace zt::test
