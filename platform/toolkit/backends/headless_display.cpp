#include "platform/toolkit/backends/display.h"
#include "platform/toolkit/backends/readable_wait.h"

namespace zt {
namespace {

class HeadlessDisplay final : public Display {
  public:
    void present(const Framebuffer&) override {}
    // Sleeps the time out, but wakes early once a wake descriptor has something to read (an
    // end signal is seen at once).
    void poll(int timeoutMs, const WakeDescriptors& wake, std::vector<DisplayInput>&) override {
        if (timeoutMs != 0)
            waitForReadable({wake.endSignal}, wake.inputs, timeoutMs);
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
