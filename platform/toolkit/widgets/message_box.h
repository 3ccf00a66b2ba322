#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <optional>
#include <string_view>

namespace zt {

class Widgets;

// Where a box goes: centred on the screen, or with its top-left corner at a point.
struct BoxPlace {
    std::optional<Point> topLeft;
    static BoxPlace centred() { return {}; }
    static BoxPlace at(int x, int y) { return {Point{clampCoord(x), clampCoord(y)}}; }
    // The convention of the boxes' callers: (-1, -1) centred, any other point the top-left.
    static BoxPlace fromPoint(int x, int y) { return x == -1 && y == -1 ? centred() : at(x, y); }
};

// A message in a modal box with one button (Okay; Enter, Esc or a click closes it). Lines of
// the text are separated by '\n'. Trace: box "TITLE" "TEXT".
void messageBox(Widgets& widgets, std::string_view title, std::string_view text,
                BoxPlace place = BoxPlace::centred());

// A question with two buttons, Yes and No (Enter or Y chooses Yes, Esc or N chooses No);
// answers 0 when the user confirms, 1 when not. Trace: confirm "TITLE" "TEXT" -> yes (or no).
int confirmationBox(Widgets& widgets, std::string_view title, std::string_view text,
                    BoxPlace place = BoxPlace::centred());

// A transient notice in the middle of the screen for `ticks` timer ticks, then removed; the
// timers and watches run meanwhile and events stay queued. Trace: notice "TEXT".
void showNotice(Widgets& widgets, std::string_view text, int ticks);

} // namespace zt
