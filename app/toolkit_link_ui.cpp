/*
 * Puts the link's and the Control commands' requests on the real screen by handing each to the
 * toolkit or to a widget function, all reached through one shared Widgets reference. Timers and
 * watches go straight through, so the handle a start returns is the one its cancel takes. Only the
 * busy pointer keeps state here between calls.
 */
#include "app/toolkit_link_ui.h"

#include "platform/toolkit/widgets/input_box.h"
#include "platform/toolkit/widgets/message_box.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/message_routines.h"

#include <utility>

namespace zt {

LinkTimer ToolkitLinkUi::startTimer(std::int64_t dueMs, std::function<void()> callback) {
    return widgets_.toolkit().startTimer(dueMs, std::move(callback));
}

void ToolkitLinkUi::cancelTimer(LinkTimer timer) {
    widgets_.toolkit().cancelTimer(timer);
}

LinkWatch ToolkitLinkUi::watchReadable(int fd, std::function<void()> callback) {
    return widgets_.toolkit().watchReadable(fd, std::move(callback));
}

void ToolkitLinkUi::cancelWatch(LinkWatch watch) {
    widgets_.toolkit().cancelWatch(watch);
}

void ToolkitLinkUi::messageBox(std::string_view title, std::string_view text) {
    zt::messageBox(widgets_, title, text);
}

bool ToolkitLinkUi::confirmBox(std::string_view title, std::string_view text) {
    // Only an answer of 1 counts as yes; every other result is a no.
    return zt::confirmBox(widgets_, std::nullopt, title, text) == 1;
}

void ToolkitLinkUi::tellNotice(LinkNotice topic, std::string_view text) {
    notices_.tell(static_cast<int>(topic), text);
}

void ToolkitLinkUi::withdrawNotice(LinkNotice topic) {
    notices_.withdraw(static_cast<int>(topic));
}

std::optional<std::string> ToolkitLinkUi::inputBox(std::string_view title, int width,
                                                   int maxChars) {
    return zt::inputBox(widgets_, title, "", width, maxChars);
}

// Holds one saved shape, so calls must alternate: a second true in a row would save the busy shape
// as the one to restore.
void ToolkitLinkUi::showBusyPointer(bool busy) {
    Toolkit& toolkit = widgets_.toolkit();
    if (busy) {
        pointerBeforeBusy_ = toolkit.pointerShape();
        toolkit.setPointerShape(POINTER_BUSY);
    } else {
        toolkit.setPointerShape(pointerBeforeBusy_);
    }
}

// Drains the queue without waiting. A quit event is only peeked at, so it stays queued for whoever
// reads events next; a key or mouse press is consumed as the stop, and other events are dropped.
bool ToolkitLinkUi::stopRequested() {
    Toolkit& toolkit = widgets_.toolkit();
    toolkit.present();
    while (const std::optional<Event> event = toolkit.peek()) {
        if (event->eventClass == EVENT_QUIT)
            return true;
        (void)toolkit.remove();
        if (event->isKey() || event->isMouse(EVENT_PRESS))
            return true;
    }
    return false;
}

void ToolkitLinkUi::waitTicks(int ticks) {
    widgets_.toolkit().waitTicks(ticks);
}

} // namespace zt
