#pragma once

// Cuts a stream of bytes from an NMEA 0183 receiver into lines, whatever the size of the chunks
// the bytes come in. A line starts at '$' and ends at CR or LF; bytes outside a line (binary
// junk, the tail of a sentence the port opened in the middle of) are skipped, and a '$' inside
// a line starts over, so a sentence cut short never swallows the next one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zt {

// The longest line taken, '$' and checksum included, CR LF not. The standard allows 82 characters
// with the line end, but survey receivers that give eight decimals of a minute send GGA and RMC
// sentences of 90 and more; the bound only has to stop a line that never ends (noise, a wrong
// baud rate) from being taken as one.
constexpr std::size_t NMEA_LINE_MAX = 120;

class NmeaLineSplitter {
  public:
    // Calls onLine(std::string_view) for every complete line of at most NMEA_LINE_MAX
    // characters; longer ones are dropped whole.
    template <typename OnLine>
    void feed(const std::uint8_t* bytes, std::size_t count, OnLine&& onLine) {
        for (std::size_t i = 0; i < count; ++i) {
            const char c = static_cast<char>(bytes[i]);
            if (c == '$') {
                length_ = 0;
                inLine_ = true;
                overlong_ = false;
            }
            if (!inLine_)
                continue;
            if (c == '\r' || c == '\n') {
                if (!overlong_)
                    onLine(std::string_view(line_.data(), length_));
                inLine_ = false;
            } else if (length_ < NMEA_LINE_MAX) {
                line_[length_++] = c;
            } else {
                overlong_ = true;
            }
        }
    }

  private:
    std::array<char, NMEA_LINE_MAX> line_{};
    std::size_t length_ = 0;
    bool inLine_ = false;
    bool overlong_ = false;
};

} // namespace zt
