/*
 * Carries out the Control commands and moves a replayed log forward one record at a time. The
 * pacer's timer calls replayStep, which reads a record and then asks the pacer for its next call,
 * so a run lasts only as long as each step arms another. The commands share linkNeedsOpen_:
 * startup, Restart and a mode change set it, and the next Go, Step or Jump To opens the link
 * before clearing it. A replay that ends or fails in a step goes through endRun, while Jump To
 * reads on its own in readUpTo, without the pacer.
 */
#include "dialogs/replay_control.h"

#include <cctype>
#include <string>

namespace zt {

// Each row halves the interval and doubles the percentage, roughly at the fast end: 1000 ms is 100
// percent, 500 ms is 200, 15 ms is 6400. THROTTLE_START is the position of the 100 percent row, so
// a row added before it must move that constant too.
const std::array<ThrottleSpeed, THROTTLE_COUNT> THROTTLE_TABLE = {{
    {8000, 12},
    {4000, 25},
    {2000, 50},
    {1000, 100},
    {500, 200},
    {250, 400},
    {125, 800},
    {62, 1600},
    {31, 3200},
    {15, 6400},
}};

namespace {

constexpr int RECORD_FIELD_WIDTH = 10;
// Nine digits give at most 999999999, which fits an int32, so parseRecordNumber can multiply and
// add without an overflow check.
constexpr int RECORD_TEXT_MAX = 9;

} // namespace

std::int32_t parseRecordNumber(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    if (begin < end && text[begin] == '+')
        ++begin; // "+6" is a decimal number too
    // Blanks and the plus sign are already skipped and do not count towards the nine. An empty
    // text or a lone "+" ends here as 0.
    if (begin == end || end - begin > RECORD_TEXT_MAX)
        return 0;
    std::int32_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

ReplayControl::ReplayControl(ReceiverLink& link, ControlUi& ui, ControlMenu& menu)
    : link_(link), ui_(ui), menu_(menu), pacer_(ui, link.clock(), [this] { replayStep(); }) {
    link_.setReplayPacer(&pacer_);
}

ReplayControl::~ReplayControl() {
    // The link holds a plain pointer to pacer_, which is destroyed right after this body, so the
    // pointer has to be taken back first.
    link_.setReplayPacer(nullptr);
}

void ReplayControl::replayStep() {
    // Returning without arming the pacer is what ends the chain of steps after a stop.
    if (link_.getRunState() == RUN_STOPPED)
        return;
    const ReplayNext next = link_.replayNext();
    switch (next) {
    case ReplayNext::endOfFile:
        endRun("WARNING", "EOF reached on replay log file");
        return;
    case ReplayNext::failure:
        endRun("ERROR", "Reading from replay log file");
        return;
    case ReplayNext::shown:
    case ReplayNext::notShown:
        break;
    }
    // A single step has stopped the run with what it showed.
    if (link_.getRunState() == RUN_STOPPED)
        return;
    // The interval is looked up at each step, so a new throttle index counts from the next record
    // on. A wait of 0 takes the other branch, as for a record that was not shown.
    if (const std::int64_t wait = link_.replayWait(next, THROTTLE_TABLE[throttleIndex_].interval))
        pacer_.afterShown(wait);
    else
        pacer_.afterNotShown();
}

// The message box comes last, so the link is closed and the menus show the stopped state before
// the user is asked to answer it.
void ReplayControl::endRun(std::string_view title, std::string_view text) {
    link_.closeLink();
    stopCommand();
    menu_.enableLinkItems();
    ui_.messageBox(title, text);
}

bool ReplayControl::rewindReplay() {
    if (!link_.rewindLog()) {
        endRun("ERROR", "Rewinding Replay File");
        return false;
    }
    return true;
}

int ReplayControl::setThrottleIndex(int index) {
    if (!link_.replaysAtGo() || index < 0 || index >= THROTTLE_COUNT)
        return 0;
    throttleIndex_ = index;
    return 1;
}

void ReplayControl::setControlItems(bool go, bool stop, bool jumpTo, bool restart) {
    menu_.setControlItemEnabled(ControlItem::go, go);
    menu_.setControlItemEnabled(ControlItem::stop, stop);
    menu_.setControlItemEnabled(ControlItem::jumpTo, jumpTo);
    menu_.setControlItemEnabled(ControlItem::restart, restart);
}

void ReplayControl::initControlMenu() {
    controlRunning_ = false;
    linkNeedsOpen_ = true;
    setControlItems(true, false, link_.replaysAtGo(), false);
}

bool ReplayControl::openLink() {
    if (link_.lacksReceiver() && askForReceiver_ && !askForReceiver_())
        return false;
    return link_.openLink();
}

int ReplayControl::goCommand() {
    // A failed or refused open leaves before anything changes: linkNeedsOpen_ stays set and the
    // next Go tries again.
    if (linkNeedsOpen_ && !openLink())
        return 1;
    controlRunning_ = true;
    menu_.setPrintEnabled(false);
    menu_.disableLinkItems();
    menu_.redrawPlotButtons();
    link_.setRunState(false);
    linkNeedsOpen_ = false;
    setControlItems(false, true, false, false);
    return 1;
}

int ReplayControl::stopCommand() {
    controlRunning_ = false;
    menu_.setPrintEnabled(true);
    link_.stopRun();
    menu_.redrawPlotButtons();
    setControlItems(true, false, link_.replaysAtGo(), true);
    return 1;
}

int ReplayControl::stepCommand() {
    if (linkNeedsOpen_ && !openLink())
        return 1;
    // True asks for a single step, where goCommand passes false for a continuous run.
    // controlRunning_ is left alone, so a step does not count as running.
    link_.setRunState(true);
    linkNeedsOpen_ = false;
    setControlItems(true, false, true, true);
    return 1;
}

int ReplayControl::restartCommand() {
    linkNeedsOpen_ = true;
    link_.closeLink();
    menu_.enableLinkItems();
    menu_.redrawWindows();
    menu_.setControlItemEnabled(ControlItem::restart, false);
    return 1;
}

void ReplayControl::modeChanged() {
    // Whatever is open was opened for the other mode: the next Go opens what this one says.
    if (link_.state().open)
        link_.closeLink();
    linkNeedsOpen_ = true;
}

int ReplayControl::jumpToCommand() {
    // Asks again after each invalid entry; only a valid number or a cancelled box leaves the loop.
    for (;;) {
        auto text = ui_.inputBox("Go To Record Number", RECORD_FIELD_WIDTH, RECORD_TEXT_MAX);
        if (!text)
            return 1;
        std::int32_t record = parseRecordNumber(*text);
        if (record > 0) {
            jumpTo(record);
            return 1;
        }
        ui_.messageBox("ERROR", "Invalid record number.");
    }
}

void ReplayControl::jumpTo(std::int32_t record) {
    if (linkNeedsOpen_) {
        if (!link_.openLink())
            return;
        linkNeedsOpen_ = false;
    }
    if (record == link_.getPacketCount())
        return;
    // Reading only goes forward, so an earlier record needs a rewind first. At record 50, a jump
    // to 80 reads on from there, while a jump to 20 starts again from the beginning. When the
    // rewind fails, endRun has already told the user.
    if (record < link_.getPacketCount() && !rewindReplay())
        return;
    ui_.showBusyPointer(true);
    std::uint8_t id = 0;
    const int result = readUpTo(record, id);
    ui_.showBusyPointer(false);
    // The windows show where the log now stands: the last date, position and channels read on
    // the way, also when the jump ended at the end of the file, at a failed read or at the
    // user's stop; and the Status window its count and gauge at once.
    link_.showPassedOver(result == 0 ? id : 0);
    menu_.redrawStatusWindow();
    if (result == READ_END_OF_FILE)
        ui_.messageBox("WARNING", "EOF reached.");
}

int ReplayControl::readUpTo(std::int32_t record, std::uint8_t& id) {
    std::int64_t stepEnd = link_.state().logBytes + PASS_SEARCH_MAX;
    int result = 0;
    while (link_.getPacketCount() < record) {
        // The limit is what remains of the current step. It stays above 0 because stepEnd is moved
        // on below as soon as logBytes reaches it.
        result = link_.readReplayPacket(id, stepEnd - link_.state().logBytes);
        // A paused read has only used up its bytes, so the search goes on; other nonzero results
        // end it.
        if (result != 0 && result != READ_PAUSED)
            break;
        if (link_.state().logBytes >= stepEnd) {
            // The Status window's count and gauge follow a long jump.
            link_.showPacket(0);
            if (ui_.stopRequested())
                break;
            stepEnd = link_.state().logBytes + PASS_SEARCH_MAX;
        }
    }
    return result;
}

} // namespace zt
