#pragma once

namespace zt {

// Points the standard error stream at /dev/null for as long as it lives. What the graphics and
// sound libraries write there while they start and stop (a machine without a sound card, an
// unset XDG_RUNTIME_DIR) is theirs, not the program's: it must not land in ZT.ERR, whose
// content the program's end reports as its own errors. Their failures still reach the user
// through the errors they answer.
class MutedStandardError {
  public:
    MutedStandardError();
    ~MutedStandardError();
    MutedStandardError(const MutedStandardError&) = delete;
    MutedStandardError& operator=(const MutedStandardError&) = delete;

  private:
    int saved_ = -1;
};

} // namespace zt
