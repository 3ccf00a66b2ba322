#pragma once

// The native receiver's protocol: its frames taken off the line by the live frame reader, each
// handed on as its id and its log record, which stands in the reader's own buffer during the
// delivery. The receiver waits for an acknowledgement of every packet it sends.

#include "link/live_reader.h"
#include "link/protocol_reader.h"

#include <utility>

namespace zt {

class NativeReader final : public ProtocolReader {
  public:
    explicit NativeReader(Deliver deliver) : deliver_(std::move(deliver)) {}

    void reset() override { frames_.reset(); }
    void feed(std::span<const std::uint8_t> bytes, std::int64_t nowMs) override;
    LinkRules rules() const override {
        return {.acknowledges = true, .live = true, .rawInput = std::nullopt};
    }

  private:
    Deliver deliver_;
    LiveReader frames_;
    RxFrame record_{};
};

} // namespace zt
