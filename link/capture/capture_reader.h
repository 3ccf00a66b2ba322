#pragma once

// A capture of a receiver other than the native one read into the records the live link makes
// of the same receiver's input: the NMEA sentences through the program's NMEA reader, gpsd's
// reports through its gpsd report reader, each record built and chosen exactly as the live link
// builds and chooses the records of its log (at a logging interval of 1). Read in pieces on demand,
// so a capture of any size costs little memory.
//
// The capture is cut into lines at CR or LF. A line starting with '#' (gpsd's test logs start
// with such comments) is passed over whole; so is a line of the other kind than the capture's
// (gpsd's reports among sentences, sentences among reports), and in gpsd's reports one longer
// than gpsd ever sends. Binary junk between sentences is the NMEA reader's to skip.

#include "link/capture/capture_kind.h"
#include "link/fix_values.h"
#include "link/frame.h"
#include "link/gpsd/gpsd_reports.h"
#include "link/nmea/nmea_reader.h"

#include <cstdint>
#include <deque>
#include <fstream>
#include <string>
#include <string_view>

namespace zt {

// One record of a capture.
struct CapturedRecord {
    std::uint8_t id = 0;
    int length = 0;          // bytes of `record`, as the log holds them
    RxFrame record{};        // plain, DLE first
    std::int64_t offset = 0; // where the line whose sentence or report completed it starts
};

// What became of a capture's lines.
struct CaptureCounts {
    std::uint64_t lines = 0;    // lines that are not empty
    std::uint64_t comments = 0; // lines starting with '#'
    std::uint64_t reports = 0;  // gpsd's reports taken
    // Lines passed over: of the other kind, too long, or (among sentences) without a '$'.
    std::uint64_t skipped = 0;
};

enum class CaptureRead { record, end, failure };

class CaptureReader {
  public:
    CaptureReader();
    CaptureReader(const CaptureReader&) = delete;
    CaptureReader& operator=(const CaptureReader&) = delete;

    // Opens a capture of the kind (nmea or gpsdJson); false, with errno set, when it cannot be
    // opened.
    [[nodiscard]] bool open(const std::string& path, CaptureKind kind);
    // The next record in `out`; failure (errno set) when the capture cannot be read on.
    CaptureRead next(CapturedRecord& out);

    const CaptureCounts& counts() const { return counts_; }
    // The NMEA reader's counts of the sentences (an NMEA capture's).
    const NmeaInputCounts& sentenceCounts() const { return nmea_.counts(); }

  private:
    enum class LineClass { comment, report, text };

    // Whether the live link would log the record (it logs a lost fix once until the next
    // position).
    bool logged(const ReceivedRecord& record);
    // Reads the next piece of the file into records; false when it cannot be read.
    bool readPiece();
    void takeBytes(std::string_view bytes);
    void startLine(char first);
    void takePiece(std::string_view piece);
    void endLine(char lineEnd);
    void takeReportLine();

    CaptureKind kind_ = CaptureKind::nmea;
    std::ifstream in_;
    bool ended_ = false;
    bool lossLogged_ = false;
    std::int64_t offset_ = 0; // of the next byte to be read
    std::deque<CapturedRecord> ready_;
    FixValues records_;
    NmeaReader nmea_{records_};
    GpsdReports reports_{records_};

    bool atLineStart_ = true;
    std::int64_t lineOffset_ = 0;
    LineClass lineClass_ = LineClass::text;
    bool lineHasDollar_ = false;
    std::string reportLine_;
    bool reportTooLong_ = false;
    CaptureCounts counts_;
};

} // namespace zt
