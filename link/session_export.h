#pragma once

// The session's track written out: the positions of the log or capture being replayed or
// written, read by a reader of their own (the replay's place stays where it is), as GPX, KML or
// CSV, into a file that appears whole or not at all.

#include "common/track/track_writer.h"

#include <cstdint>
#include <string>

namespace zt {

struct SessionExport {
    enum class Outcome {
        written,
        unreadable,   // the session's file cannot be opened or read (error says why)
        holdsNothing, // it holds no log record, sentence or report
        notWritten,   // the export file cannot be made or written (error says why)
    };
    Outcome outcome = Outcome::written;
    int error = 0;
    std::int64_t points = 0;
};

SessionExport exportSession(const std::string& source, TrackFormat format,
                            const std::string& exportPath);

// The export format a file name asks for by its ending (.gpx, .kml, .csv, any letter case);
// false when it asks for none.
bool trackFormatOfName(const std::string& name, TrackFormat& format);

} // namespace zt
