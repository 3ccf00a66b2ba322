#include "platform/toolkit/backends/display.h"
#include "platform/toolkit/backends/sdl_input.h"
#include "platform/toolkit/drawing/palette.h"
#include "platform/toolkit/text/cp437.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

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

class SdlDisplay final : public Display {
  public:
    SdlDisplay(int width, int height) : width_(width), height_(height) {}
    ~SdlDisplay() override {
        for (SDL_Cursor* c : cursors_)
            if (c)
                SDL_FreeCursor(c);
        if (audio_)
            SDL_CloseAudioDevice(audio_);
        if (texture_)
            SDL_DestroyTexture(texture_);
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (window_)
            SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool open(int scale, std::string& error) {
        // The toolkit catches the signals itself, to end the program as Quit does.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return fail(error);
        if (scale <= 0)
            scale = fittingScale();
        window_ = SDL_CreateWindow("Zenotrak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width_ * scale, height_ * scale, SDL_WINDOW_RESIZABLE);
        if (!window_)
            return fail(error);
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_)
            return fail(error);
        // Integer scaling keeps every screen pixel a crisp square, however the window is sized.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_RenderSetLogicalSize(renderer_, width_, height_);
        SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width_, height_);
        if (!texture_)
            return fail(error);
        cursors_ = {SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW), makeCursor(CROSS),
                    makeCursor(CROSSHAIR), SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT)};
        SDL_StartTextInput();
        const std::string driver = SDL_GetCurrentVideoDriver();
        nativeWait_ = driver == "x11" || driver == "wayland";
        return true;
    }

    void present(const Framebuffer& screen) override {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
            for (int y = 0; y < height_; ++y) {
                auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
                const std::uint8_t* in = screen.row(y);
                for (int x = 0; x < width_; ++x)
                    out[x] = argb_[in[x] & 15];
            }
            SDL_UnlockTexture(texture_);
        }
        show();
    }

    void poll(int timeoutMs, std::vector<DisplayInput>& out) override {
        SDL_Event e;
        bool got = SDL_PollEvent(&e);
        if (!got && timeoutMs > 0) {
            // Where the system can wake SDL on input, wait in it; elsewhere (the offscreen
            // driver) SDL's own wait would poll every millisecond, so sleep the time out.
            if (nativeWait_) {
                got = SDL_WaitEventTimeout(&e, timeoutMs);
            } else {
                SDL_Delay(static_cast<Uint32>(timeoutMs));
                got = SDL_PollEvent(&e);
            }
        }
        if (!got)
            return;
        do {
            if (translateSdlEvent(e, width_, height_, out))
                show();
        } while (SDL_PollEvent(&e));
    }

    void setTitle(const std::string& title) override {
        SDL_SetWindowTitle(window_, cp437ToUtf8(title).c_str());
    }

    void setPointerShape(int shape) override {
        const int index = shape == 2 ? 1 : shape == 4 ? 2 : shape == 5 ? 3 : 0;
        if (cursors_[index])
            SDL_SetCursor(cursors_[index]);
    }

    void warpPointer(int x, int y) override {
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window_, &windowW, &windowH);
        const int scale = std::max(1, std::min(windowW / width_, windowH / height_));
        SDL_WarpMouseInWindow(window_, (windowW - width_ * scale) / 2 + x * scale + scale / 2,
                              (windowH - height_ * scale) / 2 + y * scale + scale / 2);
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

    int fittingScale() const {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
            return 1;
        const int fit = std::min((usable.w * 9 / 10) / width_, (usable.h * 9 / 10) / height_);
        return std::clamp(fit, 1, 16);
    }

    // Sound starts with the first beep. The sound libraries complain on standard error (which
    // the program keeps in ZT.ERR) when a machine has no sound card, so they talk to
    // /dev/null meanwhile; without sound the beep is silent.
    void openAudio() {
        audioTried_ = true;
        std::fflush(stderr);
        const int savedStderr = dup(2);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0)
            dup2(devNull, 2);
        openAudioDevice();
        if (savedStderr >= 0)
            dup2(savedStderr, 2);
        for (int fd : {devNull, savedStderr})
            if (fd >= 0)
                close(fd);
    }

    void openAudioDevice() {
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

    void show() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_AudioDeviceID audio_ = 0;
    bool audioTried_ = false;
    bool nativeWait_ = false;
    std::array<SDL_Cursor*, 4> cursors_{};
    std::array<Uint32, PALETTE_SIZE> argb_ = [] {
        std::array<Uint32, PALETTE_SIZE> colours{};
        for (int i = 0; i < PALETTE_SIZE; ++i)
            colours[i] =
                0xFF000000u | (VGA_PALETTE[i].r << 16) | (VGA_PALETTE[i].g << 8) | VGA_PALETTE[i].b;
        return colours;
    }();
};

} // namespace

std::unique_ptr<Display> makeSdlDisplay(int width, int height, int scale, std::string& error) {
    auto display = std::make_unique<SdlDisplay>(width, height);
    if (!display->open(scale, error))
        return nullptr;
    return display;
}

} // namespace zt
