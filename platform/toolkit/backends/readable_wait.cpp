/*
 * Gathers up to three non-negative descriptors for one poll call; with none to watch, the call
 * simply sleeps the timeout out.
 */
#include "platform/toolkit/backends/readable_wait.h"

#include <array>

#include <poll.h>

namespace zt {

void waitForReadable(std::initializer_list<int> descriptors, int timeoutMs) {
    std::array<pollfd, 3> watched{};
    nfds_t count = 0;
    for (int fd : descriptors)
        if (fd >= 0 && count < watched.size())
            watched[count++] = {fd, POLLIN, 0};
    ::poll(watched.data(), count, timeoutMs);
}

} // namespace zt
