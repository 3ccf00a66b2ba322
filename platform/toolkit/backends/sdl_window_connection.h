#pragma once

#include <SDL.h>

namespace zt {

// The descriptor of the window system connection behind an SDL window, which becomes readable
// when the window system has something for it; -1 where SDL does not tell one (it is known on
// X11).
int sdlWindowConnection(SDL_Window* window);

} // namespace zt
