#pragma once

#include "platform/toolkit/drawing/drawing_state.h"

#include <array>
#include <functional>
#include <string>

namespace zt {

// The drawing target and state the context stack saves and restores: the toolkit's selected
// port, its drawing state (colours, clip, font, face) and its text face (proportional whenever the
// program returns to the whole screen).
class DrawingPorts {
  public:
    virtual ~DrawingPorts() = default;
    virtual int selectedPort() const = 0;
    // Selects a toolkit window (0 for the whole screen) as the drawing port, not activating it.
    virtual void selectPort(int id) = 0;
    virtual void saveDrawingState() = 0;
    virtual void restoreDrawingState() = 0;
    virtual void setTextFace(TextFace face) = 0;
};

// How deep drawing contexts may nest.
constexpr int CONTEXT_DEPTH_MAX = 19;

// Lets code that runs outside a window's own handlers (packet arrival, commands) draw into the
// window and afterwards put back the drawing target and state it found. Pushes and pops must
// pair; a twentieth nested push and a pop without a push are program faults that end the
// program with their messages.
class ContextStack {
  public:
    using Fatal = std::function<void(const std::string& message)>;

    ContextStack(DrawingPorts& ports, Fatal fatal);

    // Saves the selected port, selects window `portId` (not activating it) and saves the
    // drawing state.
    void contextPush(int portId);
    // Restores the drawing state and the port selected before the matching push; back at the
    // outermost level the text face returns to proportional.
    void contextPop();

    int depth() const { return depth_; }

  private:
    DrawingPorts& ports_;
    Fatal fatal_;
    std::array<int, CONTEXT_DEPTH_MAX> savedPorts_{};
    int depth_ = 0;
};

// A context push for the life of the object, so that no path can forget the pop.
class ContextGuard {
  public:
    ContextGuard(ContextStack& stack, int portId) : stack_(stack) { stack_.contextPush(portId); }
    ~ContextGuard() { stack_.contextPop(); }
    ContextGuard(const ContextGuard&) = delete;
    ContextGuard& operator=(const ContextGuard&) = delete;

  private:
    ContextStack& stack_;
};

} // namespace zt
