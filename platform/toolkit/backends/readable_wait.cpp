/*
 * Gathers the descriptors into one list and blocks in a single poll call, without telling the
 * caller which of them woke it.
 */
#include "platform/toolkit/backends/readable_wait.h"

#include <poll.h>

namespace zt {

void waitForReadable(std::initializer_list<int> descriptors, const std::vector<int>& inputs,
                     int timeoutMs) {
    std::vector<pollfd> watched;
    watched.reserve(descriptors.size() + inputs.size());
    const auto watch = [&](int fd) {
        // If none qualifies, the call simply sleeps for timeoutMs.
        if (fd >= 0)
            watched.push_back({fd, POLLIN, 0});
    };
    for (int fd : descriptors)
        watch(fd);
    for (int fd : inputs)
        watch(fd);
    ::poll(watched.data(), watched.size(), timeoutMs);
}

} // namespace zt
