#pragma once

// A live receiver's byte source: a serial line, or gpsd's socket on the network. The link opens
// it, reads it when its descriptor has something, hands what it read to the receiver's protocol
// reader (link/protocol_reader.h), notices when it has gone and opens it again, whichever it
// is. A source only moves bytes: what they mean is the reader's.

#include "common/config_settings.h"
#include "link/source_pass.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace zt {

// Whether a failed open tells the user (Go) or only answers false (the retries after the
// receiver went away, which its absence tells). A source whose failed open does not fail the
// Go (gpsd, looked for until it is there) tells it by its absence alone.
enum class OpenReport { tell, quiet };

// Takes a piece of what the source read, in the order it came.
using TakeBytes = std::function<void(std::span<const std::uint8_t> bytes)>;

class LiveSource {
  public:
    virtual ~LiveSource() = default;

    // False when it cannot be opened, after a message naming why and where (when told to).
    [[nodiscard]] virtual bool open(const PortSettings& port, OpenReport report) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The receiver went away (unplugged, hung up, gpsd ended): only opening again helps.
    virtual bool lost() const = 0;
    // What becomes readable when the receiver sends, for the toolkit's wait to wake on, so that
    // a record is taken the moment it is whole; -1 when the source has none to watch.
    virtual int descriptor() const = 0;
    // Reads what waits without waiting for more, handing it to take; quiet when it read
    // nothing or took everything that waited.
    [[nodiscard]] virtual SourcePass read(const TakeBytes& take) = 0;
    // Where the receiver is, for the messages: a device path, or gpsd's host and port.
    virtual std::string where() const = 0;
    // What the user is told while the receiver cannot be reached (a device gone, no gpsd);
    // empty while it is there.
    virtual std::string absence() const = 0;
};

} // namespace zt
