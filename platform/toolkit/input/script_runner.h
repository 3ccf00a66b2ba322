#pragma once

#include "platform/toolkit/drawing/rect.h"
#include "platform/toolkit/input/event.h"
#include "platform/toolkit/input/script.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

class Trace;

// What a script drives: the program's input, its clock and the outcome a script records.
class ScriptTarget {
  public:
    virtual ~ScriptTarget() = default;
    // The program clock, in milliseconds.
    virtual std::int64_t milliseconds() const = 0;
    // Whether input the program has not taken yet is waiting in its queue.
    virtual bool inputWaiting() const = 0;
    // Puts the pointer at a screen point, kept on the screen.
    virtual void placePointer(int x, int y) = 0;
    // Queues a key or a button as real input, at the pointer.
    virtual void post(const Event& event) = 0;
    // The screen point of a menu's title (item empty) or of an item of the open menu; nothing
    // when there is none.
    virtual std::optional<Point> locateMenu(std::string_view title,
                                            std::string_view item) const = 0;
    // Shows the screen and writes it to a PNG file; false, with the reason, when it cannot.
    virtual bool writeShot(const std::string& path, std::string& error) = 0;
    // The passes the wait loops have made since the start.
    virtual std::uint64_t passes() const = 0;
    virtual Trace& trace() = 0;
    // Ends the program with the message: the script cannot go on.
    [[noreturn]] virtual void fail(const std::string& message) = 0;
};

// Feeds a script into the program as real input: each command becomes events in the same queue
// as the keyboard and mouse, one at a time and only when the program has taken the previous
// ones, so the program sees them as a quick typist would give them.
class ScriptRunner {
  public:
    explicit ScriptRunner(Script script) : script_(std::move(script)) {}

    // Carries out the next step, if no input is waiting and no wait is running.
    void step(ScriptTarget& target);
    bool finished() const { return next_ >= script_.commands.size(); }
    // When the next step can be taken (now, or the end of a running wait), in program
    // milliseconds, `nowMs` being now; nothing at the end of the script.
    std::optional<std::int64_t> nextStepAt(std::int64_t nowMs) const;

  private:
    void advance() {
        ++next_;
        phase_ = 0;
    }
    // The message that ends the program when command `c` cannot be carried out.
    std::string failure(const ScriptCommand& c, const std::string& what) const;
    void button(ScriptTarget& target, int type, int x, int y);

    Script script_;
    std::size_t next_ = 0;
    int phase_ = 0; // progress inside a command of several steps
    std::int64_t waitUntil_ = 0;
};

} // namespace zt
