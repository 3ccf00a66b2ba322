#include "platform/toolkit/backends/display.h"

#include <poll.h>

namespace zt {
namespace {

class HeadlessDisplay final : public Display {
  public:
    void present(const Framebuffer&) override {}
    // Sleeps the time out, but wakes early on a signal (an end signal is seen at once) and once
    // wakeFd has something to read.
    void poll(int timeoutMs, int wakeFd, std::vector<DisplayInput>&) override {
        if (timeoutMs <= 0)
            return;
        pollfd fd{wakeFd, POLLIN, 0};
        ::poll(&fd, wakeFd >= 0 ? 1 : 0, timeoutMs);
    }
    void setTitle(const std::string&) override {}
    void setPointerShape(int) override {}
    void warpPointer(int, int) override {}
    void beep() override {}
};

} // namespace

std::unique_ptr<Display> makeHeadlessDisplay() {
    return std::make_unique<HeadlessDisplay>();
}

} // namespace zt
