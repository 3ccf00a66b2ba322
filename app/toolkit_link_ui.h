#pragma once

#include "dialogs/control_ui.h"
#include "platform/toolkit/widgets/desktop_notices.h"

namespace zt {

class Widgets;

// The receiver link's and the Control commands' boxes, notices, busy pointer, waits, timers
// and watches on the real toolkit. The link's notices are notices on the desktop, which the
// program's loop gives the events no menu took (takeNoticeEvent), so that the user can dismiss
// them.
class ToolkitLinkUi final : public ControlUi {
  public:
    explicit ToolkitLinkUi(Widgets& widgets) : widgets_(widgets), notices_(widgets) {}

    LinkTimer startTimer(std::int64_t dueMs, std::function<void()> callback) override;
    void cancelTimer(LinkTimer timer) override;
    LinkWatch watchReadable(int fd, std::function<void()> callback) override;
    void cancelWatch(LinkWatch watch) override;
    void messageBox(std::string_view title, std::string_view text) override;
    bool confirmBox(std::string_view title, std::string_view text) override;
    void tellNotice(LinkNotice topic, std::string_view text) override;
    void withdrawNotice(LinkNotice topic) override;
    std::optional<std::string> inputBox(std::string_view title, int width, int maxChars) override;
    void showBusyPointer(bool busy) override;
    bool stopRequested() override;
    void waitTicks(int ticks) override;

    // An event no menu took: answers whether it dismissed the link's notices.
    bool takeNoticeEvent(const Event& event) { return notices_.takeEvent(event); }
    // Called with the screen area the notices leave (DesktopNotices::setWhenUncovered).
    void setWhenNoticesUncover(std::function<void(const Rect& area)> handler) {
        notices_.setWhenUncovered(std::move(handler));
    }

  private:
    Widgets& widgets_;
    DesktopNotices notices_;
    // Set when the busy pointer goes up and put back when it comes down.
    int pointerBeforeBusy_ = 0;
};

} // namespace zt
