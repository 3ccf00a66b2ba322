#pragma once

#include "platform/toolkit/widgets/widgets.h"

namespace zt {

// Held while one of the program's own dialogs is open: Enter chooses Okay from any field
// instead of moving to the next one, as the program's dialogs expect. The option is put back
// as it was when the guard goes.
class EnterChoosesOkay {
  public:
    explicit EnterChoosesOkay(Widgets& widgets)
        : widgets_(widgets), enterNextField_(widgets.dialogOption(DialogOption::ENTER_NEXT_FIELD)) {
        widgets_.setDialogOption(DialogOption::ENTER_NEXT_FIELD, false);
    }
    ~EnterChoosesOkay() {
        widgets_.setDialogOption(DialogOption::ENTER_NEXT_FIELD, enterNextField_);
    }
    EnterChoosesOkay(const EnterChoosesOkay&) = delete;
    EnterChoosesOkay& operator=(const EnterChoosesOkay&) = delete;

  private:
    Widgets& widgets_;
    bool enterNextField_;
};

} // namespace zt
