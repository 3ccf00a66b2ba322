/*
 * Shows the toolkit's palette screen in an SDL window and turns SDL's events into the toolkit's
 * inputs. makeSdlDisplay builds the object and opens it, and hands it out only when the window,
 * renderer and texture exist. A frame goes from palette bytes through a colour table into one
 * streaming texture, which is kept so that the window can be repainted without a new frame. Events
 * go the other way, from poll through translate into the caller's list. Sound is set up apart from
 * the rest, by the first beep.
 */
#include "platform/toolkit/cp437.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/keyboard.h"
#include "platform/toolkit/palette.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace zt {
namespace {

// Left and right Shift stay apart, while either Ctrl or either Alt gives the one flag.
int shiftFlags(SDL_Keymod mod) {
    return ((mod & KMOD_RSHIFT) ? FLAG_RIGHT_SHIFT : 0) |
           ((mod & KMOD_LSHIFT) ? FLAG_LEFT_SHIFT : 0) | ((mod & KMOD_CTRL) ? FLAG_CTRL : 0) |
           ((mod & KMOD_ALT) ? FLAG_ALT : 0);
}

// Keys without a character of their own, by the names keyboard.h knows.
const char* keyName(SDL_Keycode sym) {
    // The null answer for other keys sends translate on to its character branch.
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return "enter";
    case SDLK_ESCAPE:
        return "esc";
    case SDLK_TAB:
        return "tab";
    case SDLK_BACKSPACE:
        return "backspace";
    case SDLK_UP:
        return "up";
    case SDLK_DOWN:
        return "down";
    case SDLK_LEFT:
        return "left";
    case SDLK_RIGHT:
        return "right";
    case SDLK_HOME:
        return "home";
    case SDLK_END:
        return "end";
    case SDLK_PAGEUP:
        return "pgup";
    case SDLK_PAGEDOWN:
        return "pgdn";
    case SDLK_INSERT:
        return "insert";
    case SDLK_DELETE:
        return "delete";
    case SDLK_F1:
        return "f1";
    case SDLK_F2:
        return "f2";
    case SDLK_F3:
        return "f3";
    case SDLK_F4:
        return "f4";
    case SDLK_F5:
        return "f5";
    case SDLK_F6:
        return "f6";
    case SDLK_F7:
        return "f7";
    case SDLK_F8:
        return "f8";
    case SDLK_F9:
        return "f9";
    case SDLK_F10:
        return "f10";
    case SDLK_F11:
        return "f11";
    case SDLK_F12:
        return "f12";
    default:
        return nullptr;
    }
}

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

// SDL takes two one-bit planes of two bytes per row: data and mask both set is black, mask alone
// is white, neither is clear.
SDL_Cursor* makeCursor(const std::array<const char*, 16>& picture) {
    std::array<Uint8, 32> data{}, mask{};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const char c = picture[y][x];
            // The leftmost pixel is the high bit: x = 9 is bit 0x40 of the row's second byte.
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
        // Runs after a failed open too, so each handle is tested first. The order goes from
        // dependent to owner: the texture belongs to the renderer and the renderer draws in the
        // window, with SDL itself shut down last.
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

    // Must succeed before the window is used. On failure it answers false with SDL's reason in
    // error and leaves what was already made to the destructor.
    bool open(int scale, std::string& error) {
        // The toolkit catches the signals itself, to end the program as Quit does.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return fail(error);
        // A scale of 0 or less asks for one that suits the desktop. This has to follow SDL_Init,
        // because the desktop's bounds come from the video subsystem.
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
        // The logical size also makes SDL report mouse positions in screen pixels instead of
        // window pixels, which pointerEvent relies on.
        SDL_RenderSetLogicalSize(renderer_, width_, height_);
        SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width_, height_);
        if (!texture_)
            return fail(error);
        // The order here is the index that setPointerShape computes: arrow, cross, crosshair,
        // wait.
        cursors_ = {SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW), makeCursor(CROSS),
                    makeCursor(CROSSHAIR), SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT)};
        // Plain characters are taken from text events, which follow the user's keyboard layout, so
        // text input must be on.
        SDL_StartTextInput();
        const std::string driver = SDL_GetCurrentVideoDriver();
        nativeWait_ = driver == "x11" || driver == "wayland";
        return true;
    }

    // Fills the texture from the screen and shows it. If the texture cannot be locked, the window
    // gets the previous picture again.
    void present(const Framebuffer& screen) override {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
            for (int y = 0; y < height_; ++y) {
                // The pitch is in bytes and may be larger than width_ * 4, so each row's start is
                // computed from it.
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
        // Empties SDL's whole queue, so a burst of mouse movement is handed over in one call and
        // does not lag behind the pointer.
        do
            translate(e, out);
        while (SDL_PollEvent(&e));
    }

    void setTitle(const std::string& title) override {
        std::string utf8;
        for (char c : title) {
            const char32_t u = cp437ToUnicode(static_cast<std::uint8_t>(c));
            // Encodes the character as UTF-8. The degree sign 0xF8 is U+00B0 and becomes C2 B0; a
            // box line such as U+2500 becomes E2 94 80. Three bytes are enough because code page
            // 437 has no character above U+FFFF.
            if (u < 0x80) {
                utf8 += static_cast<char>(u);
            } else if (u < 0x800) {
                utf8 += static_cast<char>(0xC0 | (u >> 6));
                utf8 += static_cast<char>(0x80 | (u & 0x3F));
            } else {
                utf8 += static_cast<char>(0xE0 | (u >> 12));
                utf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                utf8 += static_cast<char>(0x80 | (u & 0x3F));
            }
        }
        SDL_SetWindowTitle(window_, utf8.c_str());
    }

    void setPointerShape(int shape) override {
        // Shapes 2, 4 and 5 have their own cursor; any other number gives the arrow.
        const int index = shape == 2 ? 1 : shape == 4 ? 2 : shape == 5 ? 3 : 0;
        if (cursors_[index])
            SDL_SetCursor(cursors_[index]);
    }

    void warpPointer(int x, int y) override {
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window_, &windowW, &windowH);
        // Repeats the renderer's integer scaling and centring to get from a screen pixel to a
        // window position. A 640 x 480 screen in a 1400 x 1000 window has scale 2 and margins 60
        // and 20, so pixel (10, 10) is at (81, 41). The added scale / 2 aims inside the enlarged
        // pixel, not at its edge.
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
        // The expression counts half periods, 1760 a second, and odd ones are high. At 22050
        // samples a second each lasts about 12.5 samples, so the first change comes at sample 13.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<Sint16>(((i * 880 * 2 / RATE) % 2) ? 3000 : -3000);
        // Drops what is left of an earlier beep, so that quick repeats restart the tone and do not
        // queue up behind each other.
        SDL_ClearQueuedAudio(audio_);
        SDL_QueueAudio(audio_, samples.data(),
                       static_cast<Uint32>(samples.size() * sizeof(Sint16)));
    }

  private:
    bool fail(std::string& error) {
        // SDL keeps just its latest message, so it is copied before the clean-up makes further SDL
        // calls.
        error = SDL_GetError();
        return false;
    }

    int fittingScale() const {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
            return 1;
        // Leaves a tenth of the desktop free for the window's frame. With 1920 x 1080 usable and a
        // 640 x 480 screen, 1728 / 640 and 972 / 480 both give 2. A screen too large for the
        // desktop gives 0, which the clamp raises to 1.
        const int fit = std::min((usable.w * 9 / 10) / width_, (usable.h * 9 / 10) / height_);
        return std::clamp(fit, 1, 16);
    }

    // Sound starts with the first beep. The sound libraries complain on standard error (which
    // the program keeps in ZT.ERR) when a machine has no sound card, so they talk to
    // /dev/null meanwhile; without sound the beep is silent.
    void openAudio() {
        // Set before the attempt, so a machine without sound is tried once and not at every beep.
        audioTried_ = true;
        std::fflush(stderr);
        // Keeps a second descriptor on the real standard error, so that it can be put back on 2
        // afterwards.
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
        // Without a callback the device plays what beep queues. The 0 at the end allows no changes
        // to the format, so SDL converts if the hardware differs and beep can rely on 22050 Hz,
        // 16-bit mono.
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        // SDL opens a device paused; queued samples would stay silent until this call.
        if (audio_)
            SDL_PauseAudioDevice(audio_, 0);
    }

    // Draws the texture as it stands, so window events can call it without the framebuffer. The
    // clear paints the margins around the scaled picture black.
    void show() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void pointerEvent(int x, int y, std::vector<DisplayInput>& out) {
        DisplayInput in{DisplayInput::Kind::MOTION, {}};
        // Positions in the margins around the picture are pulled to the nearest screen pixel.
        in.event.x = std::clamp(x, 0, width_ - 1);
        in.event.y = std::clamp(y, 0, height_ - 1);
        out.push_back(in);
    }

    void key(const Event& e, std::vector<DisplayInput>& out) {
        out.push_back({DisplayInput::Kind::EVENT, e});
    }

    void translate(const SDL_Event& e, std::vector<DisplayInput>& out) {
        switch (e.type) {
        case SDL_QUIT:
            out.push_back({DisplayInput::Kind::QUIT, {}});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                out.push_back({DisplayInput::Kind::QUIT, {}});
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                     e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                show();
            break;
        case SDL_MOUSEMOTION:
            pointerEvent(e.motion.x, e.motion.y, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The position goes out ahead of the button, because the toolkit stamps a button event
            // with the last pointer position it was given.
            pointerEvent(e.button.x, e.button.y, out);
            Event b;
            b.eventClass = EVENT_MOUSE;
            b.type = e.type == SDL_MOUSEBUTTONDOWN ? EVENT_PRESS : EVENT_RELEASE;
            // Buttons other than right and middle count as left.
            b.value = e.button.button == SDL_BUTTON_RIGHT    ? BUTTON_RIGHT
                      : e.button.button == SDL_BUTTON_MIDDLE ? BUTTON_MIDDLE
                                                             : BUTTON_LEFT;
            b.flags = shiftFlags(SDL_GetModState());
            out.push_back({DisplayInput::Kind::EVENT, b});
            break;
        }
        case SDL_KEYDOWN: {
            const int flags = shiftFlags(static_cast<SDL_Keymod>(e.key.keysym.mod));
            const SDL_Keycode sym = e.key.keysym.sym;
            // Named keys become events here. A plain character is left to SDL_TEXTINPUT, since
            // sending it from both places would enter it twice.
            if (const char* name = keyName(sym)) {
                if (auto k = namedKey(name, flags))
                    key(*k, out);
            } else if (sym > 0 && sym < 0x7F && (flags & (FLAG_ALT | FLAG_CTRL))) {
                // With Alt or Ctrl there is no text event; the key itself is the event.
                key(applyModifiers(characterKey(static_cast<std::uint8_t>(sym)), flags), out);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            const int flags = shiftFlags(SDL_GetModState());
            // SDL_KEYDOWN has already sent the key when Alt or Ctrl is held, so any text that
            // comes with it is dropped.
            if (flags & (FLAG_ALT | FLAG_CTRL))
                break;
            // One text event can carry several characters; each becomes its own key, with '?' for
            // those outside code page 437.
            for (char c : utf8ToCp437(e.text.text)) {
                Event k = characterKey(static_cast<std::uint8_t>(c));
                k.flags = flags;
                key(k, out);
            }
            break;
        }
        default:
            break;
        }
    }

    // The size in screen pixels, before scaling; the window may be any size.
    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_AudioDeviceID audio_ = 0;
    bool audioTried_ = false;
    bool nativeWait_ = false;
    std::array<SDL_Cursor*, 4> cursors_{};
    // Palette entries worked out once as opaque ARGB words, so that present needs a single lookup
    // per pixel.
    std::array<Uint32, PALETTE_SIZE> argb_ = [] {
        std::array<Uint32, PALETTE_SIZE> colours{};
        for (int i = 0; i < PALETTE_SIZE; ++i)
            colours[i] =
                0xFF000000u | (VGA_PALETTE[i].r << 16) | (VGA_PALETTE[i].g << 8) | VGA_PALETTE[i].b;
        return colours;
    }();
};

} // namespace

// Answers null with the reason in error when the display cannot be opened; the half-opened object
// is destroyed on return.
std::unique_ptr<Display> makeSdlDisplay(int width, int height, int scale, std::string& error) {
    auto display = std::make_unique<SdlDisplay>(width, height);
    if (!display->open(scale, error))
        return nullptr;
    return display;
}

} // namespace zt
