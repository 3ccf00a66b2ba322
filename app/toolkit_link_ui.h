/*
 * Lets the link reach the user through the LinkUi interface alone, with the toolkit behind it. The
 * object holds only a reference to the Widgets, which must outlive it. The pointer shape is all it
 * remembers from one call to the next.
 */
#pragma once

#include "link/link_ui.h"

namespace zt {

class Widgets;

// The receiver link's boxes, notice, busy pointer, waits and idle hook on the real toolkit.
class ToolkitLinkUi final : public LinkUi {
  public:
    explicit ToolkitLinkUi(Widgets& widgets) : widgets_(widgets) {}

    void setIdleHook(LinkIdleHook hook) override;
    void clearIdleHook() override;
    void setIdleHookDue(std::int64_t ms) override;
    void setIdleHookWake(int fd) override;
    void messageBox(std::string_view title, std::string_view text) override;
    bool confirmBox(std::string_view title, std::string_view text) override;
    void notice(std::string_view text, int ticks) override;
    std::optional<std::string> inputBox(std::string_view title, int width, int maxChars) override;
    void showBusyPointer(bool busy) override;
    bool stopRequested() override;
    void waitTicks(int ticks) override;

  private:
    Widgets& widgets_;
    // Set when the busy pointer goes up and put back when it comes down.
    int pointerBeforeBusy_ = 0;
};

} // namespace zt
