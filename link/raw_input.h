#pragma once

// Where the raw input of a receiver other than the native one is kept: beside its log, named
// for what it holds, an NMEA receiver's from the first sentence that came whole.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zt {

enum class RawInput {
    sentences,   // an NMEA receiver's bytes as they came
    gpsdReports, // gpsd's JSON reports, one a line
};

// The log's path with .nmea (sentences) or .json (gpsd's reports) for its extension (ZT.LOG:
// ZT.nmea, ZT.json).
std::string rawInputPath(const std::string& logPath, RawInput input);

// A port opened while its receiver was in the middle of a sentence first shows that sentence's
// tail, which nothing can read; the input is kept from the first sentence's start on ('$', or
// '!' for an encapsulated one), so that the kept input holds sentences whenever Go came.
class SentenceStart {
  public:
    // A newly opened port: its first sentence is looked for again.
    void restart() { found_ = false; }
    // How many of the bytes that came next lie before the first sentence (all of them while it
    // has not come); none once it has come.
    std::size_t bytesBefore(const std::uint8_t* bytes, std::size_t count);

  private:
    bool found_ = false;
};

} // namespace zt
