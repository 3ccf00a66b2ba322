#pragma once

// The receiver link assembled for tests: a scripted serial line on the stepped clock (or the real
// serial driver on a pseudo-terminal), real log files in a temporary folder, a manual clock, and
// a screen and menus that record what the link asks of them.

#include "common/config_settings.h"
#include "dialogs/control_menu.h"
#include "dialogs/control_ui.h"
#include "dialogs/replay_control.h"
#include "link/packet_dispatch.h"
#include "link/receiver_link.h"
#include "platform/clock/clock.h"
#include "platform/serial/serial_driver.h"
#include "tests/support/receiver_frames.h"
#include "tests/support/scripted_serial.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>

namespace zt::test {

// Records every box and notice as one line, as the trace writes it, e.g.
// `box "ERROR" "Invalid record number."`, `notice "..."` and `notice "..." -> withdrawn`;
// answers the confirmation and input boxes from queues the test fills.
class RecordingUi : public ControlUi {
  public:
    explicit RecordingUi(Clock& clock) : clock_(clock) {}

    // A text as the trace writes it, in double quotes with a newline as \n.
    static std::string traced(std::string_view text) {
        std::string out = "\"";
        for (char c : text)
            out += c == '\n' ? std::string("\\n") : std::string(1, c);
        return out + "\"";
    }

    LinkTimer startTimer(std::int64_t dueMs, std::function<void()> callback) override {
        timers_.emplace(++lastId_, std::make_pair(dueMs, std::move(callback)));
        return lastId_;
    }
    void cancelTimer(LinkTimer timer) override { timers_.erase(timer); }
    LinkWatch watchReadable(int fd, std::function<void()> callback) override {
        watches_.emplace(++lastId_, std::make_pair(fd, std::move(callback)));
        return lastId_;
    }
    void cancelWatch(LinkWatch watch) override { watches_.erase(watch); }
    void messageBox(std::string_view title, std::string_view text) override {
        lines.push_back("box " + traced(title) + " " + traced(text));
    }
    bool confirmBox(std::string_view title, std::string_view text) override {
        bool yes = !confirmAnswers.empty() && confirmAnswers.front();
        if (!confirmAnswers.empty())
            confirmAnswers.pop_front();
        lines.push_back("confirm " + traced(title) + " " + traced(text) + " -> " +
                        (yes ? "yes" : "no"));
        return yes;
    }
    void tellNotice(LinkNotice topic, std::string_view text) override {
        auto [notice, added] = notices.try_emplace(topic, text);
        if (!added && notice->second == text)
            return;
        notice->second = text;
        lines.push_back("notice " + traced(text));
    }
    void withdrawNotice(LinkNotice topic) override {
        const auto notice = notices.find(topic);
        if (notice == notices.end())
            return;
        lines.push_back("notice " + traced(notice->second) + " -> withdrawn");
        notices.erase(notice);
    }
    std::optional<std::string> inputBox(std::string_view title, int width, int maxChars) override {
        lines.push_back("input \"" + std::string(title) + "\" " + std::to_string(width) + " " +
                        std::to_string(maxChars));
        if (inputAnswers.empty())
            return std::nullopt;
        auto answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
    void showBusyPointer(bool busy) override { lines.push_back(busy ? "busy" : "pointer"); }
    // Counts the looks of a long operation for a stop; the user asks at look `stopAtLook`.
    bool stopRequested() override { return ++stopLooks == stopAtLook; }
    void waitTicks(int ticks) override {
        lines.push_back("wait " + std::to_string(ticks));
        for (int i = 0; i < ticks; ++i)
            idle();
    }

    // One pass of a toolkit wait loop: the timers due, then the watches whose descriptor is
    // readable.
    void idle() {
        std::vector<LinkTimer> due;
        for (const auto& [id, timer] : timers_)
            if (timer.first <= clock_.milliseconds())
                due.push_back(id);
        for (const LinkTimer id : due)
            if (const auto timer = timers_.find(id); timer != timers_.end()) {
                const auto callback = std::move(timer->second.second);
                timers_.erase(timer);
                callback();
            }
        std::vector<LinkWatch> watched;
        for (const auto& [id, watch] : watches_)
            watched.push_back(id);
        for (const LinkWatch id : watched)
            if (const auto watch = watches_.find(id);
                watch != watches_.end() && readable(watch->second.first)) {
                const auto callback = watch->second.second;
                callback();
            }
    }
    // Whether a watched descriptor has something to read (a real one is looked at).
    std::function<bool(int fd)> readable = [](int fd) {
        pollfd look{fd, POLLIN, 0};
        return ::poll(&look, 1, 0) > 0;
    };
    // The earliest due time of a timer the link started, -1 without one.
    std::int64_t nextTimer() const {
        std::int64_t next = -1;
        for (const auto& [id, timer] : timers_)
            next = next < 0 ? timer.first : std::min(next, timer.first);
        return next;
    }
    // Whether the link left a timer or a watch to the wait loops.
    bool scheduled() const { return !timers_.empty() || !watches_.empty(); }
    // The descriptor the link watches, -1 without one.
    int watched() const { return watches_.empty() ? -1 : watches_.begin()->second.first; }

    std::vector<std::string> lines;
    std::map<LinkNotice, std::string> notices; // the ones shown
    int stopLooks = 0;
    int stopAtLook = 0; // never
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<std::string>> inputAnswers;

  private:
    Clock& clock_;
    LinkTimer lastId_ = 0;
    std::map<LinkTimer, std::pair<std::int64_t, std::function<void()>>> timers_;
    std::map<LinkWatch, std::pair<int, std::function<void()>>> watches_;
};

class RecordingMenu : public ControlMenu {
  public:
    void setControlItemEnabled(ControlItem item, bool enabled) override { items[item] = enabled; }
    void setPrintEnabled(bool enabled) override { print = enabled; }
    void enableLinkItems() override { linkItems = true; }
    void disableLinkItems() override { linkItems = false; }
    void redrawPlotButtons() override { ++plotButtonRedraws; }
    void redrawWindows() override { ++windowRedraws; }
    void redrawStatusWindow() override { ++statusRedraws; }

    // "Go Stop Jump Restart" with '-' for each disabled item.
    std::string controlItems() const {
        auto at = [&](ControlItem i) {
            auto it = items.find(i);
            return it != items.end() && it->second;
        };
        return std::string(at(ControlItem::go) ? "G" : "-") + (at(ControlItem::stop) ? "S" : "-") +
               (at(ControlItem::jumpTo) ? "J" : "-") + (at(ControlItem::restart) ? "R" : "-");
    }

    std::map<ControlItem, bool> items;
    bool print = true;
    bool linkItems = true;
    int plotButtonRedraws = 0;
    int windowRedraws = 0;
    int statusRedraws = 0;
};

// Which line stands behind COM1: the scripted one, or the real driver on a device path.
struct Scripted {};

// The link, its replay control and everything around them. COM1 is `device`, or the scripted
// line.
struct LinkHarness {
    explicit LinkHarness(std::string device, bool replay = false)
        : LinkHarness(std::move(device), replay, false) {}
    explicit LinkHarness(Scripted, bool replay = false)
        : LinkHarness("/dev/ttySCRIPT", replay, true) {}

    LinkHarness(std::string device, bool replay, bool scripted)
        : replayMode(replay), driver([this] { ++ticks; }, [device](int) { return device; }),
          line(clock, device), ports(scripted ? static_cast<SerialPorts&>(line) : driver),
          link(clock, ports, settings, dispatch, ui, [this] { return replayMode; }),
          control(link, ui, menu) {
        PortSettings port = settings.getPortSettings();
        port.portEnabled = true;
        port.logPath = folder.file("ZT.LOG");
        settings.setPortSettings(port);
        dispatch.subscribe(
            [this](const AnnouncedRecord& record) { announced.push_back(announcedId(record)); });
        control.initControlMenu();
        ui.readable = [this, realReadable = ui.readable](int fd) {
            if (fd != ScriptedSerial::DESCRIPTOR)
                return realReadable(fd);
            // A device that went away reads as readable, as a hung-up one does.
            const auto at = line.readableAt();
            return (at && *at <= clock.milliseconds()) || link.line().lost();
        };
    }

    void setLogPath(const std::string& path) {
        PortSettings port = settings.getPortSettings();
        port.logPath = path;
        settings.setPortSettings(port);
    }
    Bytes logContents() const {
        std::string text = folder.read("ZT.LOG");
        return Bytes(text.begin(), text.end());
    }

    TempFolder folder;
    bool replayMode;
    int ticks = 0;
    ManualClock clock;
    ConfigSettings settings;
    SerialDriver driver;
    ScriptedSerial line;
    SerialPorts& ports;
    RecordingUi ui{clock};
    RecordingMenu menu;
    std::vector<int> announced; // ids of the packets announced, in order
    PacketDispatch dispatch;
    ReceiverLink link;
    ReplayControl control;
};

} // namespace zt::test
