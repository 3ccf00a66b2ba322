#include "platform/toolkit/backends/muted_standard_error.h"
#include "platform/toolkit/backends/readable_wait.h"
#include "platform/toolkit/backends/screen_changes.h"
#include "platform/toolkit/backends/screen_placement.h"
#include "platform/toolkit/backends/sdl_input.h"
#include "platform/toolkit/backends/sdl_video_drivers.h"
#include "platform/toolkit/backends/sdl_window_connection.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/drawing/palette.h"
#include "platform/toolkit/text/cp437.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace zt {
namespace {

// Pointer shapes drawn as 16 x 16 pictures: 'X' black, '.' white, ' ' clear; the hot spot is
// the centre (7, 7).
constexpr std::array<const char*, 16> CROSS = {
    "       .        ", "       .        ", "      .X.       ", "      .X.       ",
    "      .X.       ", "      .X.       ", "  .... . ....   ", " .XXXX   XXXX.  ",
    "  .... . ....   ", "      .X.       ", "      .X.       ", "      .X.       ",
    "      .X.       ", "       .        ", "                ", "                "};
constexpr std::array<const char*, 16> CROSSHAIR = {
    "       X        ", "       X        ", "       X        ", "       X        ",
    "    .......     ", "    .     .     ", "    .     .     ", "XXXX.  X  .XXXX ",
    "    .     .     ", "    .     .     ", "    .......     ", "       X        ",
    "       X        ", "       X        ", "       X        ", "                "};

SDL_Cursor* makeCursor(const std::array<const char*, 16>& picture) {
    std::array<Uint8, 32> data{}, mask{};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const char c = picture[y][x];
            const Uint8 bit = static_cast<Uint8>(0x80 >> (x % 8));
            if (c == 'X')
                data[y * 2 + x / 8] |= bit;
            if (c != ' ')
                mask[y * 2 + x / 8] |= bit;
        }
    return SDL_CreateCursor(data.data(), mask.data(), 16, 16, 7, 7);
}

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Where a descriptor is watched but the window system's connection is not known, the window is
// looked at this often while the wait watches the descriptors alone.
constexpr int WINDOW_LOOK_MS = 10;
// Where SDL's own wait stands in for the connection's, it cannot see the end signals' descriptor:
// it is looked at this often.
constexpr int END_SIGNAL_LOOK_MS = 250;

// A wait of timeoutMs (-1: without limit) cut to at most limitMs.
int atMost(int timeoutMs, int limitMs) {
    return timeoutMs < 0 ? limitMs : std::min(timeoutMs, limitMs);
}

// SDL's own log messages are SDL's, as what it writes to standard error is.
void dropSdlLog(void*, int, SDL_LogPriority, const char*) {}

// The screen in a window through SDL's window surface: a picture in memory that SDL hands to
// the window system, without a rendering pipeline. A machine without a graphics card has no
// pipeline to spare: SDL's renderers fall back there on a software rasteriser with a thread per
// core, which costs more than all the program's own work. Each frame converts only the
// rectangles that changed since the last one into the window's pixels, integer-scaled and
// centred, and sends only those.
class SdlDisplay final : public Display {
  public:
    SdlDisplay(int width, int height) : width_(width), height_(height) {}
    ~SdlDisplay() override {
        MutedStandardError quiet;
        for (SDL_Cursor* c : cursors_)
            if (c)
                SDL_FreeCursor(c);
        if (audio_)
            SDL_CloseAudioDevice(audio_);
        if (picture_)
            SDL_FreeSurface(picture_);
        if (window_)
            SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool open(int scale, std::string& error) {
        MutedStandardError quiet;
        SDL_LogSetOutputFunction(dropSdlLog, nullptr);
        // The toolkit catches the signals itself, to end the program as Quit does.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The window surface stays a picture in memory, not a texture of a renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // A click that gives the window the focus also does what it clicks on: otherwise it is
        // dropped whenever it comes within moments of the window's taking the focus (a click on
        // a window in the background, or one that comes as the window opens on a busy machine).
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (!startVideo(error))
            return false;
        if (scale <= 0)
            scale = fittingScale();
        window_ = SDL_CreateWindow("Zenotrak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width_ * scale, height_ * scale, SDL_WINDOW_RESIZABLE);
        if (!window_)
            return fail(error);
        const SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface)
            return fail(error);
        // The picture has the window's own pixel format where that is one of 32 bits, so that
        // copying it there at scale 1 converts nothing.
        const Uint32 ownFormat = surface->format->format;
        const Uint32 format =
            surface->format->BytesPerPixel == 4 ? ownFormat : Uint32{SDL_PIXELFORMAT_ARGB8888};
        picture_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, format);
        if (!picture_)
            return fail(error);
        for (int i = 0; i < PALETTE_SIZE; ++i)
            colours_[i] =
                SDL_MapRGB(picture_->format, VGA_PALETTE[i].r, VGA_PALETTE[i].g, VGA_PALETTE[i].b);
        SDL_StartTextInput();
        const std::string driver = SDL_GetCurrentVideoDriver();
        nativeWait_ = driver == "x11" || driver == "wayland";
        connection_ = sdlWindowConnection(window_);
        return true;
    }

    void present(const Framebuffer& screen) override {
        const std::vector<Rect> changes = changes_.take(screen);
        if (changes.empty())
            return;
        for (const Rect& r : changes)
            convert(screen, r);
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface)
            return;
        const ScreenPlacement place = placement(surface);
        std::vector<SDL_Rect> sent;
        for (const Rect& r : changes)
            sent.push_back(copyToWindow(surface, place, {r.left, r.top, r.width(), r.height()}));
        SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
    }

    // One look at the window system per call: its events are pumped after the wait, then taken
    // from SDL's queue without pumping again. The pointer's positions are read through the
    // window's placement after the pump, which has taken in any change of the window's size.
    void poll(int timeoutMs, const WakeDescriptors& wake, std::vector<DisplayInput>& out) override {
        if (timeoutMs != 0)
            wait(timeoutMs, wake);
        SDL_PumpEvents();
        const ScreenPlacement place = placement(SDL_GetWindowSurface(window_));
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
            if (translateSdlEvent(e, place, out))
                showWhole();
    }

    // Waits until the window system or a wake descriptor has something, or the time is out.
    void wait(int timeoutMs, const WakeDescriptors& wake) {
        if (connection_ >= 0) {
            // The connection does not show what Xlib has read off it already (a frame's sending
            // reads the replies, and events with them): those are pumped first.
            SDL_PumpEvents();
            if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
                return;
            waitForReadable({connection_, wake.endSignal}, wake.inputs, timeoutMs);
        } else if (nativeWait_ && wake.inputs.empty()) {
            // Where the system can wake SDL on input, wait in it.
            SDL_WaitEventTimeout(nullptr, atMost(timeoutMs, END_SIGNAL_LOOK_MS));
        } else {
            // Elsewhere SDL's own wait would poll every millisecond; the offscreen driver has no
            // input to wait for, a window whose connection is unknown is looked at regularly.
            const int wait = nativeWait_ ? atMost(timeoutMs, WINDOW_LOOK_MS) : timeoutMs;
            waitForReadable({wake.endSignal}, wake.inputs, wait);
        }
    }

    void setTitle(const std::string& title) override {
        SDL_SetWindowTitle(window_, cp437ToUtf8(title).c_str());
    }

    // The pointers are made when first shown: each costs the window system a few round trips,
    // which the start-up need not wait for.
    void setPointerShape(int shape) override {
        const int index = shape == 2 ? 1 : shape == 4 ? 2 : shape == 5 ? 3 : 0;
        if (!cursors_[index])
            cursors_[index] = index == 1   ? makeCursor(CROSS)
                              : index == 2 ? makeCursor(CROSSHAIR)
                              : index == 3 ? SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT)
                                           : SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        if (cursors_[index])
            SDL_SetCursor(cursors_[index]);
    }

    void warpPointer(int x, int y) override {
        const Point at = placement(SDL_GetWindowSurface(window_)).pointerPosition(pointSet(x, y));
        SDL_WarpMouseInWindow(window_, at.x, at.y);
    }

    void beep() override {
        if (!audioTried_)
            openAudio();
        if (!audio_)
            return;
        // 80 ms of a soft 880 Hz square wave.
        constexpr int RATE = 22050;
        std::vector<Sint16> samples(RATE * 80 / 1000);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<Sint16>(((i * 880 * 2 / RATE) % 2) ? 3000 : -3000);
        SDL_ClearQueuedAudio(audio_);
        SDL_QueueAudio(audio_, samples.data(),
                       static_cast<Uint32>(samples.size() * sizeof(Sint16)));
    }

  private:
    bool fail(std::string& error) {
        error = SDL_GetError();
        return false;
    }

    // Starts SDL's video on a driver that shows a window (or on the one the user named).
    bool startVideo(std::string& error) {
        const SdlVideoDrivers drivers = sdlVideoDrivers(environment);
        if (drivers.userChose)
            return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 || fail(error);
        if (drivers.names.empty()) {
            error = drivers.missing;
            return false;
        }
        for (const std::string& name : drivers.names) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
                return true;
            error += (error.empty() ? "" : "; ") + name + ": " + SDL_GetError();
        }
        return false;
    }

    int fittingScale() const {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
            return 1;
        const int fit = std::min((usable.w * 9 / 10) / width_, (usable.h * 9 / 10) / height_);
        return std::clamp(fit, 1, 16);
    }

    // The changed pixels of the screen into the picture, as the palette's colours.
    void convert(const Framebuffer& screen, const Rect& r) {
        for (int y = r.top; y <= r.bottom; ++y) {
            auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture_->pixels) +
                                                  y * picture_->pitch);
            const std::uint8_t* in = screen.row(y);
            for (int x = r.left; x <= r.right; ++x)
                out[x] = colours_[in[x] & 15];
        }
    }

    // Where the screen stands in the window as it is now, its pixels being the surface's (a
    // resize gives the window a new surface) and SDL's pointer positions in the window's units.
    ScreenPlacement placement(const SDL_Surface* surface) const {
        int unitsW = 0, unitsH = 0;
        SDL_GetWindowSize(window_, &unitsW, &unitsH);
        const Extent units{unitsW, unitsH};
        return ScreenPlacement({width_, height_}, surface ? Extent{surface->w, surface->h} : units,
                               units);
    }

    // A part of the picture into the window surface, scaled; answers the window's rectangle.
    SDL_Rect copyToWindow(SDL_Surface* surface, const ScreenPlacement& place, SDL_Rect part) {
        SDL_Rect to{place.left() + part.x * place.scale(), place.top() + part.y * place.scale(),
                    part.w * place.scale(), part.h * place.scale()};
        SDL_BlitScaled(picture_, &part, surface, &to);
        return to;
    }

    // The whole window again, the margins around the screen black: after the window was
    // exposed or resized (a resize gives the window a new surface).
    void showWhole() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface)
            return;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        copyToWindow(surface, placement(surface), {0, 0, width_, height_});
        SDL_UpdateWindowSurface(window_);
    }

    // Sound starts with the first beep; without sound the beep is silent.
    void openAudio() {
        audioTried_ = true;
        MutedStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return;
        SDL_AudioSpec want{};
        want.freq = 22050;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (audio_)
            SDL_PauseAudioDevice(audio_, 0);
    }

    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* picture_ = nullptr; // the screen in the palette's colours, unscaled
    ScreenChanges changes_;
    SDL_AudioDeviceID audio_ = 0;
    bool audioTried_ = false;
    bool nativeWait_ = false;
    int connection_ = -1; // the window system's connection, where it is known
    std::array<SDL_Cursor*, 4> cursors_{};
    std::array<Uint32, PALETTE_SIZE> colours_{}; // the palette in the picture's format
};

} // namespace

std::unique_ptr<Display> makeSdlDisplay(int width, int height, int scale, std::string& error) {
    auto display = std::make_unique<SdlDisplay>(width, height);
    if (!display->open(scale, error))
        return nullptr;
    return display;
}

} // namespace zt
