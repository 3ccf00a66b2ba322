#include "platform/toolkit/backends/sdl_window_connection.h"

// Xlib's header, which SDL's window-manager header brings in, defines names (None, Status, Bool)
// that no other file of the display should see: it stays in this one.
#include <SDL_syswm.h>

namespace zt {

int sdlWindowConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

} // namespace zt
