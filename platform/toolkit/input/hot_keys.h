#pragma once

#include "platform/toolkit/input/event.h"

#include <string>
#include <string_view>

namespace zt {

class Painter;

// The letter or digit of a key by its scan code on a US keyboard (upper case), 0 for other
// keys. With Alt held a key event carries no character, so hot keys are read from the code.
char letterOfScanCode(int scanCode);

// The key a hot key answers to in an event: the letter of its key (upper case), or 0.
char keyLetter(const Event& event);

// Whether the event chooses the hot key: its letter, without regard to case.
bool matchesHotKey(const Event& event, char hotKey);

// Where in a label its hot-key letter stands: the first occurrence in the same case, else the
// first without regard to case; -1 when the letter is not in the label.
int hotKeyPosition(std::string_view text, char hotKey);

// A label as shown: without the leading "~ " that marks labels with a hot key.
std::string_view shownLabel(std::string_view label);

// Draws a label at (x, y) (the bottom-left pixel of its first cell) in the pen and background
// colours set, with its hot-key letter drawn over in `hotKeyColour`.
void drawLabel(Painter& painter, int x, int y, std::string_view text, char hotKey,
               int hotKeyColour);

} // namespace zt
