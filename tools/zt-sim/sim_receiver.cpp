/*
 * Plays the receiver's end of the line: receive answers one incoming frame and switches the stream
 * on or off, while tick sends the stream packets that have fallen due. Packet data comes from the
 * model, and everything goes out through the private send, which may put noise before a frame or
 * damage it. Noise, damage and timing draw on the model's generator, so they also shift the values
 * the model draws next.
 */
#include "tools/zt-sim/sim_receiver.h"

#include "link/packet_ids.h"

namespace zt::sim {

SimReceiver::SimReceiver(ReceiverModel& model, const LineOptions& line, Send send)
    : model_(model), line_(line), send_(std::move(send)) {}

void SimReceiver::receive(const ReceivedFrame& frame, std::int64_t ms) {
    now_ = ms;
    // Acknowledgements are not answered, or the two ends would acknowledge each other without end.
    if (frame.id == PacketId::ack || frame.id == PacketId::nak)
        return;
    if (!frame.checksumOk) {
        send(PacketId::nak, {frame.id, 0});
        return;
    }
    send(PacketId::ack, {frame.id, 0});
    // Low byte first, so 2 and 1 give 258. Data too short for a word gives -1, which no two bytes
    // can produce.
    int word = frame.data.size() >= 2 ? frame.data[0] | frame.data[1] << 8 : -1;
    if (frame.id == PacketId::stream) {
        bool start = word == static_cast<int>(StreamWord::start);
        // A repeated start leaves the running schedule alone. Any other word, or none, stops the
        // stream.
        if (start && !streaming_) {
            // A receiver that starts its stream reports its channels at once, then every
            // interval.
            nextChannels_ = ms;
            next9_ = ms + 3 * line_.channelInterval;
            next32_ = ms + 5 * line_.channelInterval;
        }
        streaming_ = start;
    } else if (frame.id == PacketId::command &&
               word == static_cast<int>(CommandWord::askDateTime)) {
        send(PacketId::dateTime, model_.dateTimeData(static_cast<double>(ms) / 1000));
    } else if (frame.id == PacketId::command &&
               word == static_cast<int>(CommandWord::askPosition)) {
        send(PacketId::position, model_.positionData(static_cast<double>(ms) / 1000));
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
        send(PacketId::channelStatus, model_.channelData(static_cast<double>(ms) / 1000));
        nextChannels_ += line_.channelInterval;
        if (nextChannels_ <= ms) // after a stall, keep the rhythm from now on
            nextChannels_ = ms + line_.channelInterval;
    }
    if (ms >= next9_) {
        send(PacketId::undecoded9, model_.packet9Data());
        // Counted from the moment of sending, so unlike the channel packets these keep no fixed
        // rhythm.
        next9_ = ms + later(model_.random());
    }
    if (ms >= next32_) {
        send(PacketId::undecoded32, model_.packet32Data());
        // The extra three intervals make this 10 to 18 intervals after the last one.
        next32_ = ms + later(model_.random()) + 3 * interval;
    }
}

void SimReceiver::send(PacketId id, const Bytes& data) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::uniform_int_distribution<int> byte(0, 255);
    auto& random = model_.random();
    // The test for zero comes first, so a line without noise uses up no random number here.
    if (line_.noise > 0 && chance(random) < line_.noise) {
        Bytes noise(1 + static_cast<std::size_t>(byte(random) % 8));
        for (auto& b : noise)
            b = static_cast<std::uint8_t>(byte(random));
        send_(noise, 0);
    }
    Bytes wire = wireFrame(idByte(id), data);
    if (line_.damage > 0 && chance(random) < line_.damage) {
        // Picks a byte from the id to the checksum, sparing the opening DLE and the closing DLE
        // ETX: in the shortest frame, 6 bytes, that is index 1 to 3.
        std::size_t at = 1 + static_cast<std::size_t>(byte(random)) % (wire.size() - 3);
        switch (byte(random) % 3) {
        case 0:
            // The mask is 1 to 255, never 0, so the byte really changes.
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
    send_(wire, idByte(id));
}

} // namespace zt::sim
