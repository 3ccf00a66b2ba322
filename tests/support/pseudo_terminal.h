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
    std::vector<std::uint8_t> receive(std::size_t count, int timeoutMs = 10000);

    // Everything written on the device until now, however long the line takes to pass it on:
    // a marker written there behind it comes after all of it. Without the marker in time,
    // answers what came, marker or not, for the test to fail on.
    std::vector<std::uint8_t> receiveWritten(int timeoutMs = 10000);

  private:
    int master_ = -1;
    std::string path_;
};

} // namespace zt::test
