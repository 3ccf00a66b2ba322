#pragma once

#include <initializer_list>

namespace zt {

// Waits up to timeoutMs (-1: without limit) until one of the descriptors has something to read;
// those given as -1 are not watched. What is there stays for its reader.
void waitForReadable(std::initializer_list<int> descriptors, int timeoutMs);

} // namespace zt
