#pragma once

#include "platform/toolkit/toolkit.h"

namespace zt {

// One pass of a loop that follows the pointer until an event comes (an open menu, a drag, a
// held button). When no input can come any more (a headless script at its end) the program
// ends with "script ended", as a wait for an event ends it, instead of waiting for ever. A loop
// with work of its own due at `dueMs` of the program clock gets its pass by then.
inline void trackingPass(Toolkit& toolkit, std::optional<std::int64_t> dueMs = std::nullopt) {
    if (!toolkit.pending() && toolkit.inputEnded())
        toolkit.fatalExit("script ended");
    toolkit.waitPass(dueMs);
}

} // namespace zt
