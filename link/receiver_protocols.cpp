#include "link/receiver_protocols.h"

#include "link/gpsd/gpsd_report_reader.h"
#include "link/native_reader.h"
#include "link/nmea/nmea_burst_reader.h"

#include <algorithm>
#include <array>

namespace zt {
namespace {

template <typename Reader> std::unique_ptr<ProtocolReader> make(Deliver deliver) {
    return std::make_unique<Reader>(std::move(deliver));
}

constexpr std::array PROTOCOLS = {
    ReceiverProtocol{ReceiverKind::native, ByteSourceKind::serialLine, make<NativeReader>},
    ReceiverProtocol{ReceiverKind::nmea, ByteSourceKind::serialLine, make<NmeaBurstReader>},
    ReceiverProtocol{ReceiverKind::gpsd, ByteSourceKind::gpsd, make<GpsdReportReader>},
};

} // namespace

const ReceiverProtocol& receiverProtocol(ReceiverKind kind) {
    const auto* found = std::ranges::find(PROTOCOLS, kind, &ReceiverProtocol::kind);
    // Every kind the settings can name has its row; an unknown one reads as the native one.
    return found != PROTOCOLS.end() ? *found : PROTOCOLS.front();
}

} // namespace zt
