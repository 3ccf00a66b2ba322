#include "tools/zt-sim/sim_receiver.h"

namespace zt::sim {
namespace {

constexpr std::uint8_t ACK = 6;
constexpr std::uint8_t NAK = 21;
constexpr std::uint8_t COMMAND = 10;
constexpr std::uint8_t STREAM = 28;
constexpr int ASK_DATE_TIME = 5;
constexpr int ASK_POSITION = 2;

} // namespace

SimReceiver::SimReceiver(ReceiverModel& model, const LineOptions& line, Send send)
    : model_(model), line_(line), send_(std::move(send)) {}

void SimReceiver::receive(const ReceivedFrame& frame, std::int64_t ms) {
    now_ = ms;
    if (frame.id == ACK || frame.id == NAK)
        return;
    if (!frame.checksumOk) {
        send(NAK, {frame.id, 0});
        return;
    }
    send(ACK, {frame.id, 0});
    int word = frame.data.size() >= 2 ? frame.data[0] | frame.data[1] << 8 : -1;
    if (frame.id == STREAM) {
        bool start = word == 0x0080;
        if (start && !streaming_) {
            nextChannels_ = ms + line_.channelInterval;
            next9_ = ms + 3 * line_.channelInterval;
            next32_ = ms + 5 * line_.channelInterval;
        }
        streaming_ = start;
    } else if (frame.id == COMMAND && word == ASK_DATE_TIME) {
        send(14, model_.dateTimeData(static_cast<double>(ms) / 1000));
    } else if (frame.id == COMMAND && word == ASK_POSITION) {
        send(17, model_.positionData(static_cast<double>(ms) / 1000));
    }
}

void SimReceiver::tick(std::int64_t ms) {
    now_ = ms;
    if (!streaming_)
        return;
    // Packets 9 and 32 every 7 to 15 channel intervals (seconds, at the usual pace).
    const int interval = line_.channelInterval;
    std::uniform_int_distribution<int> later(7 * interval, 15 * interval);
    if (ms >= nextChannels_) {
        send(26, model_.channelData(static_cast<double>(ms) / 1000));
        nextChannels_ += line_.channelInterval;
        if (nextChannels_ <= ms) // after a stall, keep the rhythm from now on
            nextChannels_ = ms + line_.channelInterval;
    }
    if (ms >= next9_) {
        send(9, model_.packet9Data());
        next9_ = ms + later(model_.random());
    }
    if (ms >= next32_) {
        send(32, model_.packet32Data());
        next32_ = ms + later(model_.random()) + 3 * interval;
    }
}

void SimReceiver::send(std::uint8_t id, const Bytes& data) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::uniform_int_distribution<int> byte(0, 255);
    auto& random = model_.random();
    if (line_.noise > 0 && chance(random) < line_.noise) {
        Bytes noise(1 + static_cast<std::size_t>(byte(random) % 8));
        for (auto& b : noise)
            b = static_cast<std::uint8_t>(byte(random));
        send_(noise, 0);
    }
    Bytes wire = wireFrame(id, data);
    if (line_.damage > 0 && chance(random) < line_.damage) {
        std::size_t at = 1 + static_cast<std::size_t>(byte(random)) % (wire.size() - 3);
        switch (byte(random) % 3) {
        case 0:
            wire[at] ^= static_cast<std::uint8_t>(1 + byte(random) % 255);
            break;
        case 1:
            wire.erase(wire.begin() + static_cast<long>(at));
            break;
        default:
            wire.insert(wire.begin() + static_cast<long>(at),
                        static_cast<std::uint8_t>(byte(random)));
            break;
        }
    }
    send_(wire, id);
}

} // namespace zt::sim
