#pragma once

// gpsd's reports as they come off its socket, cut into whole lines. A line may arrive in any
// number of reads and be as long as a receiver with many satellites and signals makes it; one
// longer than the bound is skipped to its end, counted, and the lines after it are taken.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

class ReportLines {
  public:
    explicit ReportLines(std::size_t maxLineBytes) : maxLineBytes_(maxLineBytes) {}

    void append(std::string_view bytes);
    // The next whole line without its line feed (gpsd's carriage return before it stays, as it
    // came); empty lines are passed over. It stays valid until the next append or next. Nothing
    // while no line is whole yet.
    std::optional<std::string_view> next();
    // How many lines were skipped as too long since the last call.
    int takeSkipped();
    // Forgets what was read, for a new connection.
    void clear();

  private:
    void skipOverlongTail();

    std::size_t maxLineBytes_;
    std::string buffer_;       // bytes not handed out yet, from start_ on
    std::size_t start_ = 0;    // where the next line begins in buffer_
    std::size_t tailSize_ = 0; // the bytes of buffer_ after its last line feed
    bool skipping_ = false;    // throwing bytes away up to the end of an overlong line
    int skipped_ = 0;
};

} // namespace zt
