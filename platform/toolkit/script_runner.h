#pragma once

#include "platform/toolkit/input/script.h"

#include <cstdint>
#include <optional>

namespace zt {

class Toolkit;

// Feeds a script into the toolkit as real input: each command becomes events in the same queue
// as the keyboard and mouse, one at a time and only when the program has taken the previous
// ones, so the program sees them as a quick typist would give them.
class ScriptRunner {
  public:
    explicit ScriptRunner(Script script) : script_(std::move(script)) {}

    // Carries out the next step, if the queue is empty and no wait is running.
    void step(Toolkit& toolkit);
    bool finished() const { return next_ >= script_.commands.size(); }
    // When the next step can be taken (now, or the end of a running wait), in program
    // milliseconds; nothing at the end of the script.
    std::optional<std::int64_t> nextStepAt(const Toolkit& toolkit) const;

  private:
    void advance() {
        ++next_;
        phase_ = 0;
    }
    [[noreturn]] void fail(Toolkit& toolkit, const ScriptCommand& c, const std::string& what);
    void pointAt(Toolkit& toolkit, int x, int y);
    void button(Toolkit& toolkit, int type, int x, int y);

    Script script_;
    std::size_t next_ = 0;
    int phase_ = 0; // progress inside a command of several steps
    std::int64_t waitUntil_ = 0;
};

} // namespace zt
