#pragma once

#include "platform/clock/clock.h"
#include "platform/toolkit/drawing/framebuffer.h"
#include "platform/toolkit/drawing/painter.h"
#include "platform/toolkit/drawing/rect.h"
#include "platform/toolkit/drawing/styles.h"
#include "platform/toolkit/input/event_loop.h"
#include "platform/toolkit/input/event_queue.h"
#include "platform/toolkit/input/trace.h"
#include "platform/toolkit/toolkit_options.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class Display;
class ScriptRunner;
struct DisplayInput;

// Pointer shapes.
constexpr int POINTER_ARROW = 0;
constexpr int POINTER_CROSS = 2;     // the distance tool
constexpr int POINTER_CROSSHAIR = 4; // the readout and zoom-box tools
constexpr int POINTER_BUSY = 5;

// Where the script's `menu TITLE/ITEM` points: the menu bar answers the screen point of a
// title (item empty) or, with its menu open, of an item, matching texts without regard to case
// and surrounding blanks (menuTextMatches); nothing when there is none.
using MenuLocator =
    std::function<std::optional<Point>(std::string_view title, std::string_view item)>;

// Whether a script's menu text names a menu's title or item text: equal without regard to
// letter case and to blanks at either end ("replay" names "  Replay").
bool menuTextMatches(std::string_view scriptText, std::string_view menuText);

// The windowing toolkit: the screen and its drawing, fonts, input events, pointer, timers and
// watches, clock, the display backend, the script and the trace, and the program's start and end.
// Windows, menus and dialogs are built on it and hold a reference to it.
class Toolkit {
  public:
    // A toolkit on the given options. `clock` is the program clock (kept, not owned; the
    // toolkit never moves it); without one the toolkit keeps its own, the monotonic clock or,
    // with the script clock option, a clock its wait passes move. Nothing is shown before
    // start().
    explicit Toolkit(ToolkitOptions options, Clock* clock = nullptr);
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    // Takes the toolkit's options out of argv (argc shrinks), as parseToolkitOptions with the
    // real environment; a bad option prints the message and the usage and exits with status 2,
    // --help prints the usage and exits with status 0.
    static ToolkitOptions takeOptions(int& argc, char** argv);

    // ---- start and end ----

    // Brings up the display and reads the script (if any). Without a usable display, or with a
    // script that cannot be read, the program ends here with a clear message.
    void start();
    // Graphics down, the message on standard output, exit status 1 (trace: exit 1 "message").
    [[noreturn]] void fatalExit(std::string_view message);
    // Graphics down, temporary files removed, a newline and the message printed, then the
    // given exit status.
    [[noreturn]] void finalExit(int status, std::string_view message);
    // A file removed by the final exit.
    void addTemporaryFile(std::string path);
    // Replaces how the program ends after the graphics are down (tests end a toolkit this way
    // without ending the test program). The handler must not return; if it does, the program
    // exits with the status.
    void setExitHandler(std::function<void(int status, const std::string& message)> handler);

    // ---- screen, drawing and fonts ----

    Framebuffer& screen() { return screen_; }
    Painter& painter() { return painter_; }
    StyleTable& styles() { return styles_; }
    int screenWidth() const { return screen_.width(); }
    int screenHeight() const { return screen_.height(); }
    // Names the display (the real window's title) and the program's print jobs; in code page
    // 437, as every text on the screen.
    void setTitle(std::string_view title);
    const std::string& title() const { return title_; }
    // Installs a font from its file contents (read whole by the caller) and answers its slot
    // (1 for the first, 2 for the second, ...), or -1 with the reason in `error`.
    int installFont(std::span<const std::uint8_t> block, std::string& error);
    // Shows the screen now, if anything changed (wait loops do this by themselves).
    void present();

    // ---- input ----

    // The queue itself; programs normally use the operations below, which first take in what
    // the display and the script have waiting.
    EventQueue& events() { return queue_; }
    bool pending();
    std::optional<Event> peek();
    std::optional<Event> remove();
    // Waits for an event and takes it out, running the timers and watches meanwhile.
    Event waitEvent();
    // The event most recently taken out.
    const Event& latestEvent() const { return queue_.latest(); }
    // Waits n ticks of 18.2 Hz of the program clock, running the timers and watches meanwhile;
    // events stay queued.
    void waitTicks(int n);
    // One pass of a wait loop: shows the screen, waits for input until the next thing falls due
    // (a timer, the script's next step, a frame held back, the loop's
    // own work due at `dueMs` of the program clock), takes it in, runs the timers due and the
    // watches whose descriptor is readable. With nothing due it waits
    // until input or an end signal comes. Loops that track the pointer until an event comes call it
    // on every turn (pending() alone never waits). Headless, with the script at its end and no
    // event waiting, the program ends: "script ended".
    void waitPass(std::optional<std::int64_t> dueMs = std::nullopt);
    // Whether no more input can come: headless, with the script (if any) run to its end.
    bool inputEnded() const;
    // The passes the wait loops have made since the start: how often the program woke, for a
    // script to judge how busy it was (the script's `passes` writes it to the trace).
    std::uint64_t passes() const { return passes_; }
    void beep();

    // The pointer, in screen coordinates or in those of the drawing port.
    Point pointer() const { return pointer_; }
    Point pointerInPort() const;
    // Mouse buttons held (BUTTON_LEFT | ...).
    int buttonsHeld() const { return buttons_; }
    void movePointer(int x, int y);
    void setPointerShape(int shape);
    int pointerShape() const { return pointerShape_; }

    // A request to end the program (window closed, SIGINT, SIGTERM, SIGHUP) is queued as an
    // EVENT_QUIT event and stays set here until cleared; the program ends as Quit does.
    bool quitRequested() const { return quitRequested_; }
    void clearQuitRequest() { quitRequested_ = endSignalled_ = false; }
    // Whether anyone can still answer a box: not once an end signal came, nor headless with the
    // script run to its end and nothing left in the queue.
    bool canAsk() const { return !endSignalled_ && !(inputEnded() && !queue_.pending()); }

    // ---- timers, watches and clock ----

    // Every wait pass runs them, after taking in the input: a timer's
    // callback once, at or after `dueMs` of the program clock; a watch's callback whenever `fd`
    // is readable (on the script clock the passes only look at it, as they look at the display).
    TimerId startTimer(std::int64_t dueMs, std::function<void()> callback) {
        return loop_.startTimer(dueMs, std::move(callback));
    }
    void cancelTimer(TimerId id) { loop_.cancelTimer(id); }
    WatchId watchReadable(int fd, std::function<void()> callback) {
        return loop_.watchReadable(fd, std::move(callback));
    }
    void cancelWatch(WatchId id) { loop_.cancelWatch(id); }
    // The earliest due time of a timer; nothing while none runs.
    std::optional<std::int64_t> nextTimerDue() const { return loop_.nextDue(); }
    Clock& clock() { return *clock_; }
    std::int64_t milliseconds() const { return clock_->milliseconds(); }
    // Ticks of 18.2 Hz since the start.
    std::int64_t ticks() const;

    // ---- script and trace ----

    Trace& trace() { return trace_; }
    void setMenuLocator(MenuLocator locator) { menuLocator_ = std::move(locator); }
    const MenuLocator& menuLocator() const { return menuLocator_; }
    bool headless() const { return options_.display == DisplayKind::HEADLESS; }
    const ToolkitOptions& options() const { return options_; }
    // Writes the screen to a PNG file (the script's `shot`); answers false when it cannot.
    bool writeScreenshot(const std::string& path, std::string& error) const;

  private:
    class ScriptInput;
    void pass(std::int64_t longestWaitMs);
    int waitLength(std::int64_t longestWaitMs) const;
    void endIfScriptEnded();
    void takeInput(int timeoutMs);
    void takeWaitingInput();
    void stepScript();
    enum class EndSignalRepeat { NO, ON_EMPTY_QUEUE };
    void takeEndSignal(EndSignalRepeat repeat);
    void takeDisplayInput(int timeoutMs);
    void waitForInput(int timeoutMs, std::vector<DisplayInput>& inputs);
    void requestQuit();
    void postFromInput(const Event& event);
    [[noreturn]] void end(int status, const std::string& message, bool blankLineFirst);

    ToolkitOptions options_;
    std::unique_ptr<Clock> ownClock_;
    ManualClock* scriptClock_ = nullptr; // the own clock, when the script's time is the clock
    Clock* clock_;
    Framebuffer screen_;
    Painter painter_;
    StyleTable styles_;
    EventQueue queue_;
    Trace trace_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<ScriptRunner> script_;
    EventLoop loop_;
    MenuLocator menuLocator_;
    std::function<void(int, const std::string&)> exitHandler_;
    std::vector<std::string> temporaryFiles_;
    std::string title_;
    std::uint64_t presented_ = ~0ull;
    std::int64_t lastPresentMs_ = -1000;
    Point pointer_;
    int buttons_ = 0;
    int pointerShape_ = POINTER_ARROW;
    std::chrono::steady_clock::time_point lastLook_;
    bool quitRequested_ = false;
    bool endSignalled_ = false;
    bool started_ = false;
    std::uint64_t passes_ = 0;
};

} // namespace zt
