#pragma once

#include "common/config_settings.h"

#include <ctime>
#include <functional>

namespace zt {

class Widgets;

// The control indices of the Initialization Options dialog: what its run answers.
enum InitDialogControl {
    INIT_USE_POSITION = 0,
    INIT_LAT_FIELD = 1,
    INIT_LON_FIELD = 2,
    INIT_ALT_FIELD = 3,
    INIT_USE_TIME = 4,
    INIT_AS_ENTERED = 5,
    INIT_USE_PC = 6,
    INIT_TIME_FIELD = 7,
    INIT_DATE_FIELD = 8,
    INIT_UTC_OFFSET_FIELD = 9,
    INIT_OKAY = 10,
    INIT_CANCEL = 11,
};

// The PC's current local calendar time; the program passes pcLocalTime, a test a fixed time.
using LocalTimeSource = std::function<std::tm()>;
std::tm pcLocalTime();

// The "Initialization Options" dialog: whether the receiver is to be initialised with a
// position and with a time (as entered, or the PC's clock), those values and the UTC offset,
// edited in `init`. Okay checks the entries in order and tells the first wrong one in an
// "Invalid Entry" box, leaving the dialog open; entries that passed stay. Cancel puts the
// whole record back as it was when the dialog opened. Sends nothing to the receiver.
// Answers 1.
int initializationCommand(Widgets& widgets, InitSettings& init, const LocalTimeSource& now);

} // namespace zt
