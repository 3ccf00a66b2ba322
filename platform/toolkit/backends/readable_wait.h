#pragma once

#include <initializer_list>
#include <vector>

namespace zt {

// Waits up to timeoutMs (-1: without limit) until one of the descriptors (the display's own, then
// the program's inputs) has something to read; those given as -1 are not watched. What is there
// stays for its reader.
void waitForReadable(std::initializer_list<int> descriptors, const std::vector<int>& inputs,
                     int timeoutMs);

} // namespace zt
