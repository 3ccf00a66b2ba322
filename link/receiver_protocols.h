#pragma once

// The table of receiver kinds: for each, the byte source its bytes come from and the protocol
// reader that makes records of them. The link looks its receiver up here at every Go.

#include "common/receiver_choice.h"
#include "link/protocol_reader.h"

#include <memory>

namespace zt {

enum class ByteSourceKind {
    serialLine, // the receiver's serial port
    gpsd,       // a gpsd's socket
};

struct ReceiverProtocol {
    ReceiverKind kind;
    ByteSourceKind source;
    std::unique_ptr<ProtocolReader> (*makeReader)(Deliver deliver);
};

const ReceiverProtocol& receiverProtocol(ReceiverKind kind);

} // namespace zt
