#pragma once

// A pseudo-terminal for tests: the program's side opens the device path like a serial port, the
// test talks through the controlling side.

#include <cstdint>
#include <string>
#include <vector>

namespace zt::test {

class PseudoTerminal {
  public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& devicePath() const { return path_; }

    // Sends bytes to whoever has the device open.
    void send(const std::vector<std::uint8_t>& bytes);

    // Everything received so far, without waiting.
    std::vector<std::uint8_t> receiveAvailable();

    // Receives until count bytes came or the timeout passed.
    std::vector<std::uint8_t> receive(std::size_t count, int timeoutMs = 2000);

  private:
    int master_ = -1;
    std::string path_;
};

} // namespace zt::test
