/*
 * Reads a whole log or capture with its own reader and writes its positions through a track writer
 * into an output file. The source is opened first, so one that cannot be opened ends the export
 * before the output is touched, and the file is committed only after the writer has ended without
 * failure. Each early return carries its outcome and error.
 */
#include "link/session_export.h"

#include "common/letter_case.h"
#include "common/track/output_file.h"
#include "link/replay_reader.h"
#include "link/track_records.h"

#include <array>
#include <cerrno>
#include <string_view>

namespace zt {

SessionExport exportSession(const std::string& source, TrackFormat format,
                            const std::string& exportPath) {
    SessionExport result;
    ReplayReader reader;
    if (!reader.openLogOrCapture(source)) {
        result.error = reader.lastError();
        result.outcome = result.error == 0 ? SessionExport::Outcome::holdsNothing
                                           : SessionExport::Outcome::unreadable;
        return result;
    }
    OutputFile output;
    if (!output.open(exportPath)) {
        result.error = errno;
        result.outcome = SessionExport::Outcome::notWritten;
        return result;
    }
    const auto writer = makeTrackWriter(format, output.stream());
    const std::size_t slash = source.find_last_of('/');
    // The track begins with the part after the last slash: logs/a.bin gives a.bin.
    writer->begin(slash == std::string::npos ? source : source.substr(slash + 1));
    TrackRecords track(*writer);
    RxFrame record{};
    for (;;) {
        std::uint8_t id = 0;
        const int read = reader.readReplayPacket(record, id);
        if (read == READ_END_OF_FILE)
            break;
        if (read != 0) {
            result.error = EIO;
            result.outcome = SessionExport::Outcome::unreadable;
            return result; // the half-written export goes with `output`
        }
        // Skipped records come with id 0 and are passed on too; take makes no point of them.
        track.take(id, record, reader.recordCount());
    }
    result.points = track.points();
    if (!writer->end() || !output.commit()) {
        result.error = errno;
        result.outcome = SessionExport::Outcome::notWritten;
    }
    return result;
}

bool trackFormatOfName(const std::string& name, TrackFormat& format) {
    static constexpr std::array<std::pair<std::string_view, TrackFormat>, 3> ENDINGS = {{
        {".gpx", TrackFormat::gpx},
        {".kml", TrackFormat::kml},
        {".csv", TrackFormat::csv},
    }};
    for (const auto& [ending, endingFormat] : ENDINGS) {
        // The name needs something before the ending: a.GPX asks for gpx, a bare .gpx for none.
        if (name.size() > ending.size() && endsWithIgnoringCase(name, ending)) {
            format = endingFormat;
            return true;
        }
    }
    return false;
}

} // namespace zt
