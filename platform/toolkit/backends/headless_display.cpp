#include "platform/toolkit/backends/display.h"

#include <time.h>

namespace zt {
namespace {

class HeadlessDisplay final : public Display {
  public:
    void present(const Framebuffer&) override {}
    // Sleeps the time out, but wakes early on a signal: an end signal is seen at once.
    void poll(int timeoutMs, std::vector<DisplayInput>&) override {
        if (timeoutMs <= 0)
            return;
        const timespec wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
        nanosleep(&wait, nullptr);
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
