/*
 * Plays a parsed script straight into the Toolkit: it sets the pointer, posts events as input,
 * takes screenshots and writes trace lines. Each call of step does at most one step, and none
 * while events are pending, so a press is taken before its release is posted. next_ and phase_
 * hold the place in the script between calls, and nextStepAt gives the time for the next one.
 */
#include "platform/toolkit/script_runner.h"

#include "platform/toolkit/input/keyboard.h"
#include "platform/toolkit/toolkit.h"

namespace zt {

std::optional<std::int64_t> ScriptRunner::nextStepAt(const Toolkit& toolkit) const {
    if (finished())
        return std::nullopt;
    // Only a wait that has begun has its end in waitUntil_; in phase 0 the value could be left
    // from an earlier wait.
    const bool waiting = script_.commands[next_].kind == ScriptCommand::Kind::WAIT && phase_ != 0;
    return waiting ? waitUntil_ : toolkit.milliseconds();
}

void ScriptRunner::fail(Toolkit& toolkit, const ScriptCommand& c, const std::string& what) {
    toolkit.fatalExit("script " + script_.file + " line " + std::to_string(c.line) + ": " + what);
}

void ScriptRunner::pointAt(Toolkit& toolkit, int x, int y) {
    // Points past the right or bottom edge are drawn in to the last pixel: on a screen 640 wide, x
    // = 700 becomes 639.
    toolkit.pointer_ = {clampCoord(std::min(x, toolkit.screenWidth() - 1)),
                        clampCoord(std::min(y, toolkit.screenHeight() - 1))};
}

void ScriptRunner::button(Toolkit& toolkit, int type, int x, int y) {
    // The pointer is set before the event is posted, so it already stands at the point when the
    // button arrives.
    pointAt(toolkit, x, y);
    Event e;
    e.eventClass = EVENT_MOUSE;
    e.type = type;
    e.value = BUTTON_LEFT;
    toolkit.postFromInput(e);
}

void ScriptRunner::step(Toolkit& toolkit) {
    if (finished() || toolkit.events().pending())
        return;
    const ScriptCommand& c = script_.commands[next_];
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
    case Kind::KEY:
        toolkit.postFromInput(c.key);
        advance();
        break;
    case Kind::TEXT:
        toolkit.postFromInput(characterKey(static_cast<std::uint8_t>(c.text[phase_])));
        // phase_ is the index of the next character; the command ends once it reaches the length
        // of the text.
        if (++phase_ >= static_cast<int>(c.text.size()))
            advance();
        break;
    case Kind::MOVE:
        pointAt(toolkit, c.x, c.y);
        advance();
        break;
    case Kind::PRESS:
        button(toolkit, EVENT_PRESS, c.x, c.y);
        advance();
        break;
    case Kind::RELEASE:
        button(toolkit, EVENT_RELEASE, c.x, c.y);
        advance();
        break;
    case Kind::CLICK:
        button(toolkit, phase_ == 0 ? EVENT_PRESS : EVENT_RELEASE, c.x, c.y);
        if (++phase_ == 2)
            advance();
        break;
    case Kind::MENU: {
        // The press on the title opens the menu; the item is looked for once it is open.
        const std::string item = phase_ == 0 ? std::string() : c.item;
        // Without a menu locator no menu can be found, which ends in the same failure as an
        // unknown title.
        const auto at = toolkit.menuLocator() ? toolkit.menuLocator()(c.text, item) : std::nullopt;
        if (!at)
            fail(toolkit, c,
                 phase_ == 0 ? "no menu titled \"" + c.text + "\""
                             : "no item \"" + c.item + "\" in the menu \"" + c.text + "\"");
        // Press on the title, release on the item: the two phases make one drag through the menu.
        button(toolkit, phase_ == 0 ? EVENT_PRESS : EVENT_RELEASE, at->x, at->y);
        if (++phase_ == 2)
            advance();
        break;
    }
    case Kind::WAIT:
        if (phase_ == 0) {
            waitUntil_ = toolkit.milliseconds() + c.ms;
            // Phase 1 keeps later calls from setting the end time anew, which would put it off for
            // ever.
            phase_ = 1;
        }
        if (toolkit.milliseconds() >= waitUntil_)
            advance();
        break;
    case Kind::SHOT: {
        std::string error;
        toolkit.present();
        if (!toolkit.writeScreenshot(c.text, error))
            fail(toolkit, c, error);
        advance();
        break;
    }
    case Kind::PASSES:
        toolkit.trace().line("passes " + std::to_string(toolkit.passes()));
        advance();
        break;
    }
}

} // namespace zt
