#pragma once

// The records a receiver other than the native one's fixes make, delivered as any source
// delivers its packets: each built into the link's rxFrame and handed to the delivery, during
// the poll that read them.

#include "link/fix_records.h"
#include "link/packet_source.h"

#include <algorithm>

namespace zt {

class FixDelivery {
  public:
    FixDelivery()
        : records_([this](std::uint8_t id, const RxFrame& record, int length) {
              std::copy_n(record.begin(), length, frame_->begin());
              (*deliver_)(id, length);
          }) {}
    FixDelivery(const FixDelivery&) = delete;
    FixDelivery& operator=(const FixDelivery&) = delete;

    // The sink the reader hands its fixes to.
    FixSink& sink() { return records_; }

    // Runs `read` (which feeds the reader) with the fixes going to rxFrame and deliver.
    template <typename Read> void during(RxFrame& rxFrame, const Deliver& deliver, Read&& read) {
        frame_ = &rxFrame;
        deliver_ = &deliver;
        read();
        frame_ = nullptr;
        deliver_ = nullptr;
    }

  private:
    RxFrame* frame_ = nullptr;
    const Deliver* deliver_ = nullptr;
    FixRecords records_;
};

} // namespace zt
