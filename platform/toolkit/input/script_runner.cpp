/*
 * Plays a parsed script into a ScriptTarget, at most one step for each call of step. The position
 * is next_, the command, and phase_, how far a command of several steps has come; advance moves
 * the one and resets the other. Between calls the program takes the queued input, and nextStepAt
 * tells its wait loop when to call again.
 */
#include "platform/toolkit/input/script_runner.h"

#include "platform/toolkit/input/keyboard.h"
#include "platform/toolkit/input/trace.h"

namespace zt {

// A wait not yet begun (phase 0) has no end time, so it answers now; the step taken then sets
// waitUntil_.
std::optional<std::int64_t> ScriptRunner::nextStepAt(std::int64_t nowMs) const {
    if (finished())
        return std::nullopt;
    const bool waiting = script_.commands[next_].kind == ScriptCommand::Kind::WAIT && phase_ != 0;
    return waiting ? waitUntil_ : nowMs;
}

std::string ScriptRunner::failure(const ScriptCommand& c, const std::string& what) const {
    return "script " + script_.file + " line " + std::to_string(c.line) + ": " + what;
}

void ScriptRunner::button(ScriptTarget& target, int type, int x, int y) {
    // The pointer moves first, because the target queues a button at the place where the pointer
    // is.
    target.placePointer(x, y);
    Event e;
    e.eventClass = EVENT_MOUSE;
    e.type = type;
    e.value = BUTTON_LEFT;
    target.post(e);
}

void ScriptRunner::step(ScriptTarget& target) {
    if (finished() || target.inputWaiting())
        return;
    const ScriptCommand& c = script_.commands[next_];
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
    case Kind::KEY:
        target.post(c.key);
        advance();
        break;
    case Kind::TEXT:
        // One character a call. The cast keeps code page 437 characters above 0x7F from turning
        // negative where char is signed.
        target.post(characterKey(static_cast<std::uint8_t>(c.text[phase_])));
        if (++phase_ >= static_cast<int>(c.text.size()))
            advance();
        break;
    case Kind::MOVE:
        target.placePointer(c.x, c.y);
        advance();
        break;
    case Kind::PRESS:
        button(target, EVENT_PRESS, c.x, c.y);
        advance();
        break;
    case Kind::RELEASE:
        button(target, EVENT_RELEASE, c.x, c.y);
        advance();
        break;
    case Kind::CLICK:
        button(target, phase_ == 0 ? EVENT_PRESS : EVENT_RELEASE, c.x, c.y);
        if (++phase_ == 2)
            advance();
        break;
    case Kind::MENU: {
        // The press on the title opens the menu; the item is looked for once it is open.
        const std::string item = phase_ == 0 ? std::string() : c.item;
        const auto at = target.locateMenu(c.text, item);
        if (!at)
            target.fail(failure(c, phase_ == 0 ? "no menu titled \"" + c.text + "\""
                                               : "no item \"" + c.item + "\" in the menu \"" +
                                                     c.text + "\""));
        // fail does not return, so a point is present here.
        button(target, phase_ == 0 ? EVENT_PRESS : EVENT_RELEASE, at->x, at->y);
        if (++phase_ == 2)
            advance();
        break;
    }
    case Kind::WAIT:
        if (phase_ == 0) {
            // The wait counts from its first step: "wait 500" begun at 1200 ends at 1700. "wait 0"
            // ends within the same call.
            waitUntil_ = target.milliseconds() + c.ms;
            phase_ = 1;
        }
        if (target.milliseconds() >= waitUntil_)
            advance();
        break;
    case Kind::SHOT: {
        std::string error;
        if (!target.writeShot(c.text, error))
            target.fail(failure(c, error));
        advance();
        break;
    }
    case Kind::PASSES:
        target.trace().line("passes " + std::to_string(target.passes()));
        advance();
        break;
    }
}

} // namespace zt
