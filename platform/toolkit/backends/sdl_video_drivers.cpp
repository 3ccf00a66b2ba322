/*
 * Reads up to three environment variables through the caller's getenv and fills one
 * SdlVideoDrivers answer; a set SDL_VIDEODRIVER ends the search before either desktop variable is
 * read.
 */
#include "platform/toolkit/backends/sdl_video_drivers.h"

namespace zt {

SdlVideoDrivers
sdlVideoDrivers(const std::function<std::optional<std::string>(const char*)>& getenv) {
    auto set = [&](const char* name) {
        const auto value = getenv(name);
        // An empty variable counts as unset.
        return value && !value->empty();
    };
    SdlVideoDrivers drivers;
    if (set("SDL_VIDEODRIVER")) {
        drivers.userChose = true;
        return drivers;
    }
    if (set("DISPLAY"))
        drivers.names.push_back("x11");
    if (set("WAYLAND_DISPLAY"))
        drivers.names.push_back("wayland");
    if (drivers.names.empty())
        drivers.missing = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return drivers;
}

} // namespace zt
