#pragma once

#include "platform/toolkit/toolkit.h"

namespace zt {

// The pointer hidden for the life of the object, shown again on every way out.
class PointerHidden {
  public:
    explicit PointerHidden(Toolkit& toolkit) : toolkit_(toolkit) { toolkit_.hidePointer(); }
    ~PointerHidden() { toolkit_.showPointer(); }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;

  private:
    Toolkit& toolkit_;
};

// A screen rectangle protected from the pointer while it is drawn on, for the object's life.
class ProtectedRect {
  public:
    ProtectedRect(Toolkit& toolkit, const Rect& screenRect) : toolkit_(toolkit) {
        toolkit_.protectRect(screenRect);
    }
    ~ProtectedRect() { toolkit_.endProtect(); }
    ProtectedRect(const ProtectedRect&) = delete;
    ProtectedRect& operator=(const ProtectedRect&) = delete;

  private:
    Toolkit& toolkit_;
};

} // namespace zt
