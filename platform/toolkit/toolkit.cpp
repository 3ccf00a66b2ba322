#include "platform/toolkit/toolkit.h"

#include "platform/toolkit/display.h"
#include "platform/toolkit/drawing/png_writer.h"
#include "platform/toolkit/input/script_runner.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace zt {
namespace {

// One pass of a wait loop blocks for input until the next thing falls due: a timer, the script's
// next step, a frame held back, the caller's own work; with nothing due at all the program sleeps
// until input, a watched descriptor or an end signal comes.
constexpr std::int64_t NOTHING_DUE = std::numeric_limits<std::int64_t>::max();
// The display is refreshed at most this often (50 frames a second); drawing in between lands in
// the next frame. A fast replay changes the screen every 5 ms: more frames would cost more than
// the eye could tell.
constexpr std::int64_t FRAME_MS = 20;
// Outside a pass (pending, peek and remove, which loops call several times a pass) the display's
// input is taken in again only when the last look is this old, so that a pass costs one look.
constexpr auto LOOK_AGAIN_AFTER = std::chrono::milliseconds(10);

volatile std::sig_atomic_t quitSignal = 0;

// The end signals' handler writes a byte here besides setting the flag: a signal that another
// thread takes (SDL's own) does not break the main thread's wait, but the byte wakes a wait that
// watches the read end. The descriptors are made once, for every toolkit of the process.
std::array<int, 2> endSignalPipe = {-1, -1};

extern "C" void onQuitSignal(int) {
    const int savedErrno = errno;
    // The byte comes before the flag: once the flag is taken and the pipe emptied, no byte of
    // an earlier signal is left behind to wake every wait that follows.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(endSignalPipe[1], &byte, 1);
    quitSignal = 1;
    errno = savedErrno;
}

void openEndSignalPipe() {
    if (endSignalPipe[0] >= 0)
        return;
    // Without one (no descriptor left) an end signal still breaks a wait on the main thread.
    [[maybe_unused]] const int made = ::pipe2(endSignalPipe.data(), O_NONBLOCK | O_CLOEXEC);
}

void emptyEndSignalPipe() {
    std::array<char, 64> bytes;
    while (::read(endSignalPipe[0], bytes.data(), bytes.size()) > 0) {
    }
}

void catchQuitSignals() {
    openEndSignalPipe();
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
    // A printer device or pipe whose reader went away fails its write with EPIPE, which the
    // print reports, instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

// The toolkit as the script sees it: the script's input goes into the same queue as the
// keyboard's and the mouse's, and its pointer is the toolkit's own.
class Toolkit::ScriptInput final : public ScriptTarget {
  public:
    explicit ScriptInput(Toolkit& toolkit) : toolkit_(toolkit) {}

    std::int64_t milliseconds() const override { return toolkit_.milliseconds(); }
    bool inputWaiting() const override { return toolkit_.queue_.pending(); }
    void placePointer(int x, int y) override {
        toolkit_.pointer_ = {clampCoord(std::min(x, toolkit_.screenWidth() - 1)),
                             clampCoord(std::min(y, toolkit_.screenHeight() - 1))};
    }
    void post(const Event& event) override { toolkit_.postFromInput(event); }
    std::optional<Point> locateMenu(std::string_view title, std::string_view item) const override {
        return toolkit_.menuLocator_ ? toolkit_.menuLocator_(title, item) : std::nullopt;
    }
    bool writeShot(const std::string& path, std::string& error) override {
        toolkit_.present();
        return toolkit_.writeScreenshot(path, error);
    }
    std::uint64_t passes() const override { return toolkit_.passes_; }
    Trace& trace() override { return toolkit_.trace_; }
    [[noreturn]] void fail(const std::string& message) override { toolkit_.fatalExit(message); }

  private:
    Toolkit& toolkit_;
};

bool menuTextMatches(std::string_view scriptText, std::string_view menuText) {
    const std::string_view a = trimBlanks(scriptText);
    const std::string_view b = trimBlanks(menuText);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

Toolkit::Toolkit(ToolkitOptions options, Clock* clock)
    : options_(std::move(options)), clock_(clock), screen_(options_.screen), painter_(screen_) {
    if (clock_)
        return;
    if (options_.clock == ClockKind::SCRIPT) {
        auto scriptClock = std::make_unique<ManualClock>();
        scriptClock_ = scriptClock.get();
        ownClock_ = std::move(scriptClock);
    } else {
        ownClock_ = std::make_unique<MonotonicClock>();
    }
    clock_ = ownClock_.get();
}

Toolkit::~Toolkit() = default;

ToolkitOptions Toolkit::takeOptions(int& argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (arg == "--help") {
            std::cout << toolkitUsage(program) << std::flush;
            std::exit(0);
        }
    }
    std::string error;
    const auto options = parseToolkitOptions(
        args,
        [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value ? std::optional<std::string>(value) : std::nullopt;
        },
        error);
    if (!options) {
        std::cout << program << ": " << error << "\n" << toolkitUsage(program) << std::flush;
        std::exit(2);
    }
    // The program's own arguments keep their order; argv's strings stay where they were.
    int kept = 1;
    for (int i = 1; i < argc && kept <= static_cast<int>(args.size()); ++i)
        if (argv[i] == args[kept - 1])
            argv[kept++] = argv[i];
    argc = kept;
    argv[argc] = nullptr;
    return *options;
}

// ---- start and end ----

void Toolkit::start() {
    if (started_)
        return;
    started_ = true;
    catchQuitSignals();
    if (!options_.trace.empty() && !trace_.open(options_.trace))
        fatalExit("Cannot write the trace file " + options_.trace + ".");
    if (!options_.script.empty()) {
        std::string error;
        auto script = loadScript(options_.script, error);
        if (!script)
            fatalExit(error);
        script_ = std::make_unique<ScriptRunner>(std::move(*script));
    }
    if (options_.display == DisplayKind::HEADLESS) {
        display_ = makeHeadlessDisplay();
    } else {
        std::string error;
        display_ = makeSdlDisplay(screen_.width(), screen_.height(), options_.scale, error);
        if (!display_)
            fatalExit("No usable display (" + error +
                      ").\nRun with --display=headless and a --script to work without one.");
    }
    // The first frame is the screen the start-up draws, shown by the first pass: an empty one
    // shown here would hold it back for a frame's time.
    pointer_ = {clampCoord(screen_.width() / 2), clampCoord(screen_.height() / 2)};
}

void Toolkit::fatalExit(std::string_view message) {
    end(1, std::string(message), false);
}

void Toolkit::finalExit(int status, std::string_view message) {
    for (const std::string& path : temporaryFiles_) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    temporaryFiles_.clear();
    end(status, std::string(message), true);
}

void Toolkit::end(int status, const std::string& message, bool blankLineFirst) {
    display_.reset();
    script_.reset();
    if (blankLineFirst)
        std::cout << "\n";
    std::cout << message << "\n" << std::flush;
    trace_.line("exit " + std::to_string(status) + " " + Trace::quote(message));
    trace_.close();
    if (exitHandler_)
        exitHandler_(status, message);
    std::exit(status);
}

void Toolkit::addTemporaryFile(std::string path) {
    temporaryFiles_.push_back(std::move(path));
}

void Toolkit::setExitHandler(std::function<void(int, const std::string&)> handler) {
    exitHandler_ = std::move(handler);
}

// ---- screen ----

void Toolkit::setTitle(std::string_view title) {
    title_ = title;
    if (display_)
        display_->setTitle(std::string(title));
}

int Toolkit::installFont(std::span<const std::uint8_t> block, std::string& error) {
    auto font = Font::parse(block, error);
    if (!font)
        return -1;
    return painter_.installFont(std::move(*font));
}

void Toolkit::present() {
    if (!display_ || presented_ == screen_.generation())
        return;
    presented_ = screen_.generation();
    lastPresentMs_ = milliseconds();
    display_->present(screen_);
}

bool Toolkit::writeScreenshot(const std::string& path, std::string& error) const {
    return writePng(screen_, path, error);
}

// ---- input ----

void Toolkit::requestQuit() {
    quitRequested_ = true;
    Event e;
    e.eventClass = EVENT_QUIT;
    e.x = pointer_.x;
    e.y = pointer_.y;
    queue_.post(e);
}

void Toolkit::postFromInput(const Event& event) {
    Event e = event;
    e.x = pointer_.x;
    e.y = pointer_.y;
    if (e.eventClass == EVENT_MOUSE)
        buttons_ = e.type == EVENT_PRESS ? buttons_ | e.value : buttons_ & ~e.value;
    queue_.post(e);
}

void Toolkit::takeInput(int timeoutMs) {
    // A signal that came before the wait ends it at once; one that breaks the wait (the headless
    // display's sleep) is taken right after it.
    takeDisplayInput(quitSignal || endSignalled_ ? 0 : timeoutMs);
    takeEndSignal(EndSignalRepeat::ON_EMPTY_QUEUE);
    stepScript();
}

void Toolkit::takeWaitingInput() {
    takeEndSignal(EndSignalRepeat::NO);
    if (std::chrono::steady_clock::now() - lastLook_ >= LOOK_AGAIN_AFTER)
        takeDisplayInput(0);
    stepScript();
}

// An end signal holds until the program has ended: every pass of a wait that follows it finds
// a quit request, so that no box or loop on the way out waits for an answer nobody can give.
// Between passes (pending, peek, remove) it is queued once only: a loop that takes events until
// none is left, and ignores the request, must not be handed a new one for ever.
void Toolkit::takeEndSignal(EndSignalRepeat repeat) {
    if (quitSignal) {
        quitSignal = 0;
        emptyEndSignalPipe();
        endSignalled_ = true;
        requestQuit();
    } else if (repeat == EndSignalRepeat::ON_EMPTY_QUEUE && endSignalled_ && !queue_.pending()) {
        requestQuit();
    }
}

void Toolkit::takeDisplayInput(int timeoutMs) {
    if (!display_)
        return;
    std::vector<DisplayInput> inputs;
    waitForInput(timeoutMs, inputs);
    lastLook_ = std::chrono::steady_clock::now();
    for (const DisplayInput& in : inputs) {
        switch (in.kind) {
        case DisplayInput::Kind::MOTION:
            pointer_ = {clampCoord(in.event.x), clampCoord(in.event.y)};
            break;
        case DisplayInput::Kind::EVENT:
            postFromInput(in.event);
            break;
        case DisplayInput::Kind::QUIT:
            requestQuit();
            break;
        }
    }
}

// The one place where a pass spends its time until it is due (-1: nothing is). On the real clock
// the display waits for input that long, or until a watched descriptor or an end signal has
// something; on the script clock no input can come but the script's, which counts this very clock,
// so the clock is moved on to the due time at once and the display only asked what it holds.
// Every due time, tick and timeout then comes in the order it would on the real clock, without
// the waiting.
void Toolkit::waitForInput(int timeoutMs, std::vector<DisplayInput>& inputs) {
    if (scriptClock_) {
        if (timeoutMs > 0)
            scriptClock_->advance(timeoutMs);
        timeoutMs = 0;
    }
    display_->poll(timeoutMs, {endSignalPipe[0], loop_.descriptors()}, inputs);
}

void Toolkit::stepScript() {
    if (!script_)
        return;
    ScriptInput input(*this);
    script_->step(input);
}

bool Toolkit::pending() {
    takeWaitingInput();
    return queue_.pending();
}

std::optional<Event> Toolkit::peek() {
    takeWaitingInput();
    return queue_.peek();
}

std::optional<Event> Toolkit::remove() {
    takeWaitingInput();
    return queue_.remove();
}

void Toolkit::pass(std::int64_t longestWaitMs) {
    ++passes_;
    // At most one frame every FRAME_MS: rubber bands drawn on every pass would otherwise
    // send hundreds of frames a second to the display. A later pass shows the last one.
    if (milliseconds() - lastPresentMs_ >= FRAME_MS)
        present();
    takeInput(waitLength(longestWaitMs));
    loop_.runDue(milliseconds());
    loop_.runReadable();
}

// How long a pass may wait for input: until the first of what falls due, and no longer than the
// caller's own limit; -1 when nothing falls due within what a wait can count.
int Toolkit::waitLength(std::int64_t longestWaitMs) const {
    const std::int64_t now = milliseconds();
    std::int64_t wait = longestWaitMs;
    if (const auto due = loop_.nextDue())
        wait = std::min(wait, *due - now);
    // The script gives its next input once the program has taken what came before.
    if (script_ && !queue_.pending())
        if (const auto next = script_->nextStepAt(now))
            wait = std::min(wait, *next - now);
    if (presented_ != screen_.generation())
        wait = std::min(wait, lastPresentMs_ + FRAME_MS - now);
    if (wait >= std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(std::max<std::int64_t>(wait, 0));
}

void Toolkit::waitPass(std::optional<std::int64_t> dueMs) {
    endIfScriptEnded();
    // Input taken in since the loop last emptied the queue (its pending() or remove() looked at
    // the display and the script) is the loop's to take first: the pass does not wait for more.
    if (queue_.pending())
        dueMs = milliseconds();
    pass(dueMs ? *dueMs - milliseconds() : NOTHING_DUE);
}

// A headless program waiting for input that no script will give would wait for ever.
void Toolkit::endIfScriptEnded() {
    if (headless() && !queue_.pending() && (!script_ || script_->finished()))
        fatalExit("script ended");
}

// At least one pass runs, so that the timers due run before the event is taken out.
Event Toolkit::waitEvent() {
    pass(0);
    for (;;) {
        if (auto e = queue_.remove())
            return *e;
        waitPass();
    }
}

bool Toolkit::inputEnded() const {
    return headless() && (!script_ || script_->finished());
}

void Toolkit::waitTicks(int n) {
    const std::int64_t until =
        milliseconds() + static_cast<std::int64_t>(std::ceil(n * 1000.0 / TICKS_PER_SECOND));
    while (milliseconds() < until)
        pass(until - milliseconds());
}

std::int64_t Toolkit::ticks() const {
    return static_cast<std::int64_t>(milliseconds() * TICKS_PER_SECOND / 1000.0);
}

void Toolkit::beep() {
    trace_.line("beep");
    if (display_)
        display_->beep();
}

Point Toolkit::pointerInPort() const {
    const Point origin = painter_.port().origin;
    return {clampCoord(pointer_.x - origin.x), clampCoord(pointer_.y - origin.y)};
}

void Toolkit::movePointer(int x, int y) {
    pointer_ = {clampCoord(std::clamp(x, 0, screen_.width() - 1)),
                clampCoord(std::clamp(y, 0, screen_.height() - 1))};
    if (display_)
        display_->warpPointer(pointer_.x, pointer_.y);
}

void Toolkit::setPointerShape(int shape) {
    pointerShape_ = shape;
    if (display_)
        display_->setPointerShape(shape);
}

} // namespace zt
