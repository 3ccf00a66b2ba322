#include "platform/toolkit/backends/display.h"

#include <chrono>
#include <thread>

namespace zt {
namespace {

class HeadlessDisplay final : public Display {
  public:
    void present(const Framebuffer&) override {}
    void poll(int timeoutMs, std::vector<DisplayInput>&) override {
        if (timeoutMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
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
