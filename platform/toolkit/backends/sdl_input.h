#pragma once

#include "platform/toolkit/backends/screen_placement.h"
#include "platform/toolkit/display.h"

#include <SDL.h>

#include <vector>

namespace zt {

// Turns one SDL event into the toolkit's input: keys as the PC keyboard reports them (scan
// code, code page 437 character, shift state), mouse buttons and motion at the screen pixel the
// window shows under the pointer (`place`), and the window's close button (or SDL's quit) as a
// quit request. Answers true when the window needs its picture shown again (exposed or resized).
bool translateSdlEvent(const SDL_Event& e, const ScreenPlacement& place,
                       std::vector<DisplayInput>& out);

} // namespace zt
