#include "screen/context_stack.h"

#include <utility>

namespace zt {

ContextStack::ContextStack(DrawingPorts& ports, Fatal fatal)
    : ports_(ports), fatal_(std::move(fatal)) {}

void ContextStack::contextPush(int portId) {
    if (depth_ >= CONTEXT_DEPTH_MAX) {
        fatal_("Too many context pushes...");
        return;
    }
    savedPorts_[depth_++] = ports_.selectedPort();
    ports_.selectPort(portId);
    ports_.saveDrawingState();
}

void ContextStack::contextPop() {
    // A pop without its push is refused before it touches the drawing state, which would
    // otherwise give up a state some other code saved.
    if (depth_ <= 0) {
        fatal_("Too many context pops...");
        return;
    }
    ports_.restoreDrawingState();
    --depth_;
    if (depth_ == 0)
        ports_.setTextFace(TextFace::PROPORTIONAL);
    ports_.selectPort(savedPorts_[depth_]);
}

} // namespace zt
