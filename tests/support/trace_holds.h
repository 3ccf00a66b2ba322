#pragma once

// Waiting on a program run in a test folder: its trace, read again as it grows.

#include "tests/support/temp_folder.h"

#include <chrono>
#include <string>
#include <thread>

namespace zt::test {

// Waits up to 60 s for the program's trace (trace.txt in the folder) to hold `text`.
inline bool traceHolds(const TempFolder& folder, const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (folder.read("trace.txt").find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace zt::test
