/*
 * Turns the bytes of a capture into log records on demand. next() hands out from the queue ready_
 * and has readPiece() read on when that is empty. The bytes are cut into lines, which go piece by
 * piece to the NMEA reader or are gathered whole for the gpsd one. Both readers are built on
 * records_, whose callback fills ready_, so one piece may yield many records or none. open() has
 * to come before the first next().
 */
#include "link/capture/capture_reader.h"

#include "link/gpsd/gpsd_connection.h"
#include "link/log_record.h"

#include <algorithm>
#include <cerrno>

namespace zt {
namespace {

constexpr std::size_t PIECE_BYTES = 16 * 1024;

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // For "  ab " the first is 2 and the last 3, so 3 - 2 + 1 = 2 characters are kept.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

CaptureReader::CaptureReader()
    : records_([this](const ReceivedRecord& record) {
          if (!logged(record))
              return;
          (void)forEachLogRecord(record, [this](std::span<const std::uint8_t> logRecord) {
              CapturedRecord& captured = ready_.emplace_back();
              captured.id = logRecord[1];
              captured.length = static_cast<int>(logRecord.size());
              std::copy(logRecord.begin(), logRecord.end(), captured.record.begin());
              // The line being read when the record comes out, not the one where its fix began.
              captured.offset = lineOffset_;
              return true;
          });
      }) {}

// Of loss, loss, position, loss, the second alone is held back; a date and time or channels in
// between do not bring the word back.
bool CaptureReader::logged(const ReceivedRecord& record) {
    // As the live link logs them: the word that the fix is lost once a loss.
    if (std::holds_alternative<FixLost>(record)) {
        const bool first = !lossLogged_;
        lossLogged_ = true;
        return first;
    }
    if (std::holds_alternative<PositionFix>(record))
        lossLogged_ = false;
    return true;
}

bool CaptureReader::open(const std::string& path, CaptureKind kind) {
    kind_ = kind;
    errno = 0;
    in_.open(path, std::ios::binary);
    if (!in_) {
        // The stream may fail without setting errno, and a caller told false reads the reason
        // there.
        if (errno == 0)
            errno = ENOENT;
        return false;
    }
    return true;
}

CaptureRead CaptureReader::next(CapturedRecord& out) {
    // A piece may complete no record, hence the loop. ended_ counts only once the queue is empty,
    // so that records made by the last flush still get out.
    while (ready_.empty()) {
        if (ended_)
            return CaptureRead::end;
        if (!readPiece())
            return CaptureRead::failure;
    }
    out = ready_.front();
    ready_.pop_front();
    return CaptureRead::record;
}

bool CaptureReader::readPiece() {
    char piece[PIECE_BYTES];
    errno = 0;
    in_.read(piece, sizeof piece);
    // A short last read sets eof and fail but not bad, and its bytes still count.
    if (in_.bad()) {
        if (errno == 0)
            errno = EIO;
        return false;
    }
    const auto got = static_cast<std::size_t>(in_.gcount());
    takeBytes(std::string_view(piece, got));
    if (in_.eof()) {
        // A last line without its line end is taken as if it had one: whole, it is read; cut
        // in the middle of a sentence, the NMEA reader refuses it as cut.
        if (!atLineStart_)
            endLine('\n');
        nmea_.flush();
        reports_.flush(); // the last fix's reports, which no later report ends
        ended_ = true;
    }
    return true;
}

void CaptureReader::takeBytes(std::string_view bytes) {
    while (!bytes.empty()) {
        if (atLineStart_) {
            // Passes over the LF of a CR LF and empty lines: in "ab\r\ncd" the lines start at 0
            // and 4, and two are counted.
            if (isLineEnd(bytes.front())) {
                ++offset_;
                bytes.remove_prefix(1);
                continue;
            }
            lineOffset_ = offset_;
            startLine(bytes.front());
        }
        const auto end = std::find_if(bytes.begin(), bytes.end(), isLineEnd);
        const auto length = static_cast<std::size_t>(end - bytes.begin());
        takePiece(bytes.substr(0, length));
        offset_ += static_cast<std::int64_t>(length);
        bytes.remove_prefix(length);
        // With no line end left in the piece the line stays open, and the next piece goes on with
        // it.
        if (!bytes.empty()) {
            endLine(bytes.front());
            ++offset_;
            bytes.remove_prefix(1);
        }
    }
}

void CaptureReader::startLine(char first) {
    atLineStart_ = false;
    ++counts_.lines;
    lineHasDollar_ = false;
    reportLine_.clear();
    reportTooLong_ = false;
    if (first == '#') {
        lineClass_ = LineClass::comment;
        ++counts_.comments;
    } else {
        lineClass_ = first == '{' ? LineClass::report : LineClass::text;
    }
}

void CaptureReader::takePiece(std::string_view piece) {
    if (lineClass_ == LineClass::comment)
        return;
    if (kind_ == CaptureKind::nmea) {
        if (lineClass_ != LineClass::text)
            return;
        // Kept across pieces, as the '$' may have come in an earlier one.
        lineHasDollar_ = lineHasDollar_ || piece.find('$') != std::string_view::npos;
        nmea_.feed(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
        return;
    }
    if (lineClass_ != LineClass::report || reportTooLong_)
        return;
    if (reportLine_.size() + piece.size() > MAX_REPORT_BYTES) {
        // Drops what was gathered; the rest of the line is ignored and endLine() counts it as
        // skipped.
        reportTooLong_ = true;
        reportLine_.clear();
        reportLine_.shrink_to_fit();
        return;
    }
    reportLine_.append(piece);
}

void CaptureReader::endLine(char lineEnd) {
    atLineStart_ = true;
    if (lineClass_ == LineClass::comment)
        return;
    if (kind_ == CaptureKind::nmea) {
        if (lineClass_ == LineClass::text && lineHasDollar_) {
            const auto end = static_cast<std::uint8_t>(lineEnd);
            // takePiece() never sees the line end, so the NMEA reader gets it here.
            nmea_.feed(&end, 1);
        } else {
            ++counts_.skipped;
        }
        return;
    }
    if (lineClass_ == LineClass::report && !reportTooLong_)
        takeReportLine();
    else
        ++counts_.skipped;
}

void CaptureReader::takeReportLine() {
    const std::string_view report = trimmed(reportLine_);
    if (!report.ends_with('}')) {
        ++counts_.skipped; // cut off, by the end of the capture or by noise
        return;
    }
    ++counts_.reports;
    reports_.takeReport(report);
}

} // namespace zt
