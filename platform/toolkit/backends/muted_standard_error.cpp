/*
 * Swaps descriptor 2 for /dev/null and later puts its saved duplicate back; saved_ stays -1 when
 * opening or duplicating fails.
 */
#include "platform/toolkit/backends/muted_standard_error.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace zt {

MutedStandardError::MutedStandardError() {
    std::fflush(stderr);
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull < 0)
        return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0)
        ::dup2(devNull, STDERR_FILENO);
    ::close(devNull);
}

MutedStandardError::~MutedStandardError() {
    if (saved_ < 0)
        return;
    // Flushed while still muted, so buffered text goes to /dev/null too.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

} // namespace zt
