#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace zt::test {

struct CommandOutput {
    int status = -1;    // the exit status, -1 when it did not exit
    std::string output; // standard output
};

// Runs a shell command and answers its standard output and exit status.
inline CommandOutput commandOutput(const std::string& command) {
    CommandOutput result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        result.output.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

} // namespace zt::test
