#pragma once

// What the Control commands need of the screen besides what the receiver link needs: Jump To's
// box for the record number, and the busy pointer and the look for the user's stop while a jump
// runs. The program implements it on the real toolkit; tests record it.

#include "link/link_ui.h"

#include <optional>
#include <string>
#include <string_view>

namespace zt {

class ControlUi : public LinkUi {
  public:
    // A text input box `width` characters wide taking at most maxChars; nothing when cancelled.
    virtual std::optional<std::string> inputBox(std::string_view title, int width,
                                                int maxChars) = 0;
    // The busy pointer while a long operation runs; false restores the pointer it replaced.
    virtual void showBusyPointer(bool busy) = 0;
    // Called between the steps of a long operation: shows the screen and takes in what input
    // waits. True when the user asks to stop it: a key or a mouse button (used up by the stop)
    // or a request to end the program (left queued, so that the program then ends).
    virtual bool stopRequested() = 0;
};

} // namespace zt
