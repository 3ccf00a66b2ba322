#include "platform/toolkit/input/event_loop.h"

#include <algorithm>

#include <poll.h>

namespace zt {

TimerId EventLoop::startTimer(std::int64_t dueMs, std::function<void()> callback) {
    timers_.emplace(++lastId_, Timer{dueMs, std::move(callback)});
    return lastId_;
}

void EventLoop::cancelTimer(TimerId id) {
    timers_.erase(id);
}

WatchId EventLoop::watchReadable(int fd, std::function<void()> callback) {
    watches_.emplace(++lastId_, Watch{fd, std::move(callback)});
    return lastId_;
}

void EventLoop::cancelWatch(WatchId id) {
    watches_.erase(id);
}

std::optional<std::int64_t> EventLoop::nextDue() const {
    std::optional<std::int64_t> due;
    for (const auto& [id, timer] : timers_)
        due = std::min(due.value_or(timer.dueMs), timer.dueMs);
    return due;
}

std::vector<int> EventLoop::descriptors() const {
    std::vector<int> fds;
    for (const auto& [id, watch] : watches_)
        if (!watch.running)
            fds.push_back(watch.fd);
    return fds;
}

// Only the timers due when the pass began run: one that its callback starts again for now runs
// in the next pass, after the input that came meanwhile. A timer leaves the loop before its
// callback runs, so that a wait inside the callback does not find it due once more.
void EventLoop::runDue(std::int64_t nowMs) {
    std::vector<std::pair<std::int64_t, TimerId>> due;
    for (const auto& [id, timer] : timers_)
        if (timer.dueMs <= nowMs)
            due.emplace_back(timer.dueMs, id);
    std::sort(due.begin(), due.end());
    for (const auto& [dueMs, id] : due) {
        const auto timer = timers_.find(id);
        if (timer == timers_.end())
            continue; // cancelled by an earlier callback
        const std::function<void()> callback = std::move(timer->second.callback);
        timers_.erase(timer);
        callback();
    }
}

void EventLoop::runReadable() {
    std::vector<WatchId> ids;
    std::vector<pollfd> looks;
    for (const auto& [id, watch] : watches_) {
        if (watch.running)
            continue;
        ids.push_back(id);
        looks.push_back({watch.fd, POLLIN, 0});
    }
    if (looks.empty() || ::poll(looks.data(), looks.size(), 0) <= 0)
        return;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        if (looks[i].revents == 0)
            continue;
        // An earlier callback may have cancelled this watch; one that runs keeps its callback
        // alive by a copy, as it may cancel its own watch.
        const auto watch = watches_.find(ids[i]);
        if (watch == watches_.end())
            continue;
        watch->second.running = true;
        const std::function<void()> callback = watch->second.callback;
        callback();
        if (const auto still = watches_.find(ids[i]); still != watches_.end())
            still->second.running = false;
    }
}

} // namespace zt
