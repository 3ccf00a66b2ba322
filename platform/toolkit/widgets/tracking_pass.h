#pragma once

#include "platform/toolkit/toolkit.h"

namespace zt {

// One pass of a loop that follows the pointer until an event comes (an open menu, a drag, a
// held button). When no input can come any more (a headless script at its end) the program
// ends with "script ended", as a wait for an event ends it, instead of waiting for ever.
inline void trackingPass(Toolkit& toolkit) {
    if (!toolkit.pending() && toolkit.inputEnded())
        toolkit.fatalExit("script ended");
    toolkit.waitPass();
}

} // namespace zt
