#pragma once

// A packet source the link runs live: a receiver on a serial port, or a gpsd on the network.
// The link opens it, polls it, notices when it has gone and opens it again, whichever it is.

#include "common/config_settings.h"
#include "link/packet_source.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zt {

// Whether a failed open tells the user (Go) or only answers false (the retries after the
// receiver went away, which its absence tells). A source whose failed open does not fail the
// Go (gpsd, looked for until it is there) tells it by its absence alone.
enum class OpenReport { tell, quiet };

class LiveSource : public PacketSource {
  public:
    // False when it cannot be opened, after a message naming why and where (when told to).
    [[nodiscard]] virtual bool open(const PortSettings& port, OpenReport report) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The receiver went away (unplugged, hung up, gpsd ended): only opening again helps.
    virtual bool lost() const = 0;
    // What becomes readable when the receiver sends, for the toolkit's wait to wake on, so that
    // a frame is taken the moment it is whole; -1 when the source has none to watch.
    virtual int descriptor() const = 0;
    // When a poll finds work of the source's own with no new input (the end of a burst of
    // sentences after a quiet gap), in program milliseconds; nothing while there is none.
    virtual std::optional<std::int64_t> quietDue() const { return std::nullopt; }
    // Where the receiver is, for the messages: a device path, or gpsd's host and port.
    virtual std::string where() const = 0;
    // What the user is told while the receiver cannot be reached (a device gone, no gpsd) or
    // its server has lost it; empty while it is there.
    virtual std::string absence() const = 0;
};

} // namespace zt
