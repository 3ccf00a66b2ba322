#pragma once

// Where the raw input of a receiver other than the native one is kept: beside its log, from the
// first sentence that came whole.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zt {

// The log's path with .nmea for its extension (ZT.LOG: ZT.nmea).
std::string rawInputPath(const std::string& logPath);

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
