#include "plot/plot_buttons.h"

#include <array>

namespace zt {

namespace {

// A condition of the enabling table: 1 disables the button while it holds, 0 while it does not,
// -1 never.
constexpr int IGNORED = -1;

struct EnablingRule {
    int button;
    int running; // the replay or live run is going
    int notReplay;
};
constexpr std::array<EnablingRule, 5> RULES = {{{BUTTON_SLOWER, IGNORED, 1},
                                                {BUTTON_FASTER, IGNORED, 1},
                                                {BUTTON_STEP, 1, 1},
                                                {BUTTON_GO, 1, IGNORED},
                                                {BUTTON_STOP, 0, IGNORED}}};

bool disables(int condition, bool holds) {
    return condition != IGNORED && (condition == 1) == holds;
}

} // namespace

bool latLonButtonEnabled(int button, bool running, bool replayMode) {
    for (const EnablingRule& rule : RULES)
        if (rule.button == button &&
            (disables(rule.running, running) || disables(rule.notReplay, !replayMode)))
            return false;
    return true;
}

bool isToolButton(int button) {
    return button == BUTTON_READOUT || button == BUTTON_DISTANCE || button == BUTTON_ZOOM_BOX;
}

} // namespace zt
