/*
 * Converts between packets and bytes on the line. wireFrame builds what the receiver sends: DLE,
 * then id, size, data and checksum with each DLE among them doubled, then DLE ETX. FrameParser
 * works on the other direction, where id and size are not doubled: add collects bytes in whatever
 * pieces they arrive, and next takes out one frame per call, so it is called until it returns
 * nothing.
 */
#include "tools/zt-sim/sim_wire.h"

#include "link/frame.h"
#include "link/log_record.h"

namespace zt::sim {
namespace {

// The size is a single byte, so data may hold at most 255 bytes. The checksum covers id, size and
// data before any doubling.
Bytes plainBody(std::uint8_t id, const Bytes& data) {
    Bytes body;
    body.reserve(data.size() + 3);
    body.push_back(id);
    body.push_back(static_cast<std::uint8_t>(data.size()));
    body.insert(body.end(), data.begin(), data.end());
    body.push_back(frameChecksum(body.data(), static_cast<int>(body.size())));
    return body;
}

Bytes doubled(const Bytes& body) {
    Bytes out;
    out.reserve(body.size() * 2);
    for (std::uint8_t b : body) {
        out.push_back(b);
        if (b == DLE)
            out.push_back(DLE);
    }
    return out;
}

} // namespace

Bytes wireFrame(std::uint8_t id, const Bytes& data) {
    // The framing DLEs are added after the doubling and so stay single, which is how the end is
    // told from a DLE in the data.
    Bytes out = {DLE};
    Bytes body = doubled(plainBody(id, data));
    out.insert(out.end(), body.begin(), body.end());
    out.push_back(DLE);
    out.push_back(ETX);
    return out;
}

void appendLogRecord(Bytes& out, std::uint8_t id, const Bytes& data) {
    RxFrame record;
    const int length =
        buildLogRecord(id, data.data(), static_cast<std::uint8_t>(data.size()), record);
    out.insert(out.end(), record.begin(), record.begin() + length);
}

void FrameParser::add(const std::uint8_t* bytes, std::size_t count) {
    pending_.insert(pending_.end(), bytes, bytes + count);
}

// Returns nothing while a frame is incomplete, keeping its bytes and reading them again from the
// DLE next time. A frame with a wrong checksum is still returned, marked by checksumOk.
std::optional<ReceivedFrame> FrameParser::next() {
    for (;;) {
        // Whatever stands before a DLE is line noise.
        std::size_t start = 0;
        while (start < pending_.size() && pending_[start] != DLE)
            ++start;
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(start));
        if (pending_.size() < 3)
            return std::nullopt;

        // id and size as they are, the data with its DLEs doubled, the checksum single (or
        // doubled, as a receiver would send it: the DLE ETX behind it tells the two apart).
        std::size_t at = 1;
        // Reads one byte and swallows its double if there is one; false means the bytes ran out.
        // For a checksum equal to DLE two more bytes must be seen: DLE DLE ETX is a single
        // checksum and the end, DLE DLE DLE ETX a doubled one.
        auto take = [&](std::uint8_t& byte, bool doubledDle, bool beforeEnd) {
            if (at >= pending_.size())
                return false;
            byte = pending_[at++];
            if (byte == DLE && doubledDle) {
                if (at >= pending_.size() || (beforeEnd && at + 1 >= pending_.size()))
                    return false;
                if (pending_[at] == DLE && !(beforeEnd && pending_[at + 1] == ETX))
                    ++at;
            }
            return true;
        };
        ReceivedFrame frame{};
        std::uint8_t size = 0;
        std::uint8_t checksum = 0;
        bool whole = take(frame.id, false, false) && take(size, false, false);
        // size counts the data bytes after undoubling, so a doubled DLE counts once.
        for (int i = 0; whole && i < size; ++i) {
            std::uint8_t b = 0;
            whole = take(b, true, false);
            frame.data.push_back(b);
        }
        whole = whole && take(checksum, true, true) && at + 1 < pending_.size();
        if (!whole) {
            if (pending_.size() > 600) // far too long for any frame: drop the DLE and look again
                pending_.erase(pending_.begin());
            else
                return std::nullopt;
            continue;
        }
        if (pending_[at] != DLE || pending_[at + 1] != ETX) {
            // Only the DLE goes, because a real frame may begin among the bytes just read.
            pending_.erase(pending_.begin()); // not a frame after all
            continue;
        }
        at += 2;
        Bytes body;
        body.reserve(frame.data.size() + 2);
        body.push_back(frame.id);
        body.push_back(size);
        body.insert(body.end(), frame.data.begin(), frame.data.end());
        frame.checksumOk = frameChecksum(body.data(), static_cast<int>(body.size())) == checksum;
        // Keeps the bytes as received, doubled DLEs included, so it must come before they are
        // erased.
        frame.wire.assign(pending_.begin(), pending_.begin() + static_cast<long>(at));
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(at));
        return frame;
    }
}

} // namespace zt::sim
