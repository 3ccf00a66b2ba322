#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zt {

// Which of SDL's video drivers the SDL display may start on. Left to itself SDL falls back to
// drivers that show nothing (offscreen, dummy), and the program would run unseen for ever; so it
// takes only a driver that puts a window on the desktop the environment names, unless the user
// named one in SDL_VIDEODRIVER (the tests name the offscreen one).
struct SdlVideoDrivers {
    bool userChose = false;         // SDL_VIDEODRIVER is set: SDL takes the driver from there
    std::vector<std::string> names; // otherwise the drivers to try, in order
    std::string missing;            // with no names: what the environment lacks
};

// The choice for an environment (`getenv` answers a variable, or nothing when it is not set).
SdlVideoDrivers
sdlVideoDrivers(const std::function<std::optional<std::string>(const char*)>& getenv);

} // namespace zt
