#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zt {

// The trace file: one line per event that a script's outcome can be judged by (menu choices,
// message boxes and their answers, beeps, the exit), so a run can be checked from outside
// without reading pixels. Without a file every line is dropped.
class Trace {
  public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Opens (replacing) the file; answers false when it cannot.
    bool open(const std::string& path);
    bool active() const { return file_ != nullptr; }
    // Writes one line (without its newline) and flushes it, so the trace is complete up to the
    // last event whatever happens next.
    void line(std::string_view text);
    void close();

    // A text in double quotes with C escapes: \n, \t, \", \\ and \xHH for other bytes below
    // 0x20 or above 0x7E.
    static std::string quote(std::string_view text);
    // The same escapes without the quotes, for a text of the user's shown on a terminal, where
    // a control character could move the cursor, clear the screen or retitle the window.
    static std::string escape(std::string_view text);

  private:
    std::FILE* file_ = nullptr;
};

} // namespace zt
