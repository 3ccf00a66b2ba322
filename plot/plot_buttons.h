#pragma once

namespace zt {

// The Lat-Lon plot's column of buttons, numbered from the top (button n shows icon n of the
// button icon file), and the altitude plot's two.
enum PlotButton {
    BUTTON_ZOOM_OUT = 1,
    BUTTON_ZOOM_IN,
    BUTTON_FIND,
    BUTTON_TRUTH,
    BUTTON_READOUT,
    BUTTON_SLOWER,
    BUTTON_FASTER,
    BUTTON_GO,
    BUTTON_STOP,
    BUTTON_STEP,
    BUTTON_DISTANCE,
    BUTTON_ZOOM_BOX,
};
constexpr int LAT_LON_BUTTONS = 12;

enum AltitudeButton { BUTTON_ALT_ZOOM_OUT = 1, BUTTON_ALT_ZOOM_IN };
constexpr int ALTITUDE_BUTTONS = 2;

// Whether a Lat-Lon button can be used now: the throttle only in replay mode, Go only while
// nothing runs, Stop only while something does, a single step only in a stopped replay.
bool latLonButtonEnabled(int button, bool running, bool replayMode);

// The tool buttons stay inverted while their tool is on; the others flash and come back.
bool isToolButton(int button);

} // namespace zt
