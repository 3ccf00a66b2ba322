#pragma once

#include "platform/toolkit/backends/toolkit_options.h"
#include "platform/toolkit/drawing/framebuffer.h"
#include "platform/toolkit/input/event.h"

#include <memory>
#include <string>
#include <vector>

namespace zt {

// What a display hands the toolkit from its input devices.
struct DisplayInput {
    enum class Kind { EVENT, MOTION, QUIT };
    Kind kind = Kind::EVENT;
    Event event; // EVENT: a key or button; MOTION: x and y hold the pointer's position
};

// Descriptors whose input ends a display's wait besides its own (-1: none): the end signals'
// descriptor, written by their handler on whichever thread takes the signal, and those the
// program's event loop watches.
struct WakeDescriptors {
    int endSignal = -1;
    std::vector<int> inputs;
};

// A display backend: shows the framebuffer and reads the user's input.
class Display {
  public:
    virtual ~Display() = default;
    // Shows the framebuffer as it is now.
    virtual void present(const Framebuffer& screen) = 0;
    // Waits up to timeoutMs (-1: without limit) for input and appends what came; the wait ends
    // early, too, once one of the wake descriptors has something to read, which is left for its
    // reader.
    virtual void poll(int timeoutMs, const WakeDescriptors& wake,
                      std::vector<DisplayInput>& out) = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setPointerShape(int shape) = 0;
    virtual void warpPointer(int x, int y) = 0;
    virtual void beep() = 0;
};

// No window: nothing is shown and input comes only from the script.
std::unique_ptr<Display> makeHeadlessDisplay();

// A real window through SDL; nothing, with the reason in `error`, when there is no display.
std::unique_ptr<Display> makeSdlDisplay(int width, int height, int scale, std::string& error);

} // namespace zt
