#include "link/live_reader.h"

namespace zt {

void LiveReader::reset() {
    startHunting();
}

void LiveReader::take(const std::uint8_t* bytes, int count, RxFrame& rxFrame,
                      const FrameDone& done) {
    // The bytes are taken where they stand; only when a frame is dropped are its bytes, to be
    // looked at again, put in front of the rest, in a copy of their own.
    std::vector<std::uint8_t> again;
    const std::uint8_t* next = bytes;
    const std::uint8_t* end = bytes + count;
    while (next != end) {
        const std::uint8_t byte = *next++;
        if (wireLength_ == 0) {
            if (byte == DLE) {
                wire_[0] = DLE;
                wireLength_ = 1;
                plainLength_ = 0;
                expectedPlain_ = 0;
                pendingDle_ = false;
            }
            continue;
        }
        switch (frameByte(byte)) {
        case Step::goOn:
            break;
        case Step::complete: {
            const LiveFrame frame = buildRecord(rxFrame);
            startHunting();
            done(frame);
            break;
        }
        case Step::damaged: {
            // A sound frame may start anywhere inside the dropped one (noise that began with a
            // DLE swallows the frame behind it): its bytes after the DLE are looked at again.
            std::vector<std::uint8_t> rest(wire_.begin() + 1, wire_.begin() + wireLength_);
            rest.insert(rest.end(), next, end);
            startHunting();
            again.swap(rest);
            next = again.data();
            end = again.data() + again.size();
            break;
        }
        }
    }
}

LiveReader::Step LiveReader::frameByte(std::uint8_t byte) {
    if (wireLength_ >= RX_FRAME_SIZE)
        return Step::damaged;
    wire_[wireLength_++] = byte;
    if (pendingDle_) {
        pendingDle_ = false;
        if (byte == DLE)
            return plainByte(DLE); // a doubled DLE stands for one
        if (byte == ETX)
            return finish();
        return Step::damaged; // a lone DLE inside a frame: the frame is broken there
    }
    if (byte == DLE) {
        pendingDle_ = true;
        return Step::goOn;
    }
    return plainByte(byte);
}

LiveReader::Step LiveReader::plainByte(std::uint8_t byte) {
    plain_[plainLength_++] = byte;
    if (plainLength_ == 2) {
        const KnownPacketSize* known = lookupPacketSize(plain_[0]);
        if (known == nullptr || byte != known->size || byte > LIVE_SIZE_MAX)
            return Step::damaged;
        expectedPlain_ = byte + 3;
    } else if (plainLength_ == 1 && lookupPacketSize(byte) == nullptr) {
        return Step::damaged;
    }
    if (expectedPlain_ != 0 && plainLength_ > expectedPlain_)
        return Step::damaged; // more bytes than its size and its doubled DLEs account for
    return Step::goOn;
}

LiveReader::Step LiveReader::finish() const {
    if (expectedPlain_ == 0 || plainLength_ != expectedPlain_)
        return Step::damaged;
    const int size = plain_[1];
    if (frameChecksum(plain_.data(), size + 2) != plain_[size + 2])
        return Step::damaged;
    return Step::complete;
}

LiveFrame LiveReader::buildRecord(RxFrame& rxFrame) const {
    // The doubled region runs from the id to the checksum: everything between the leading DLE
    // and the closing DLE ETX. The record keeps its last extraCount bytes as filler.
    const int doubledLength = wireLength_ - 3;
    const int extraCount = doubledLength - plainLength_;
    int out = 0;
    rxFrame[out++] = DLE;
    for (int i = 0; i < plainLength_; ++i)
        rxFrame[out++] = plain_[i];
    for (int i = wireLength_ - 2 - extraCount; i < wireLength_ - 2; ++i)
        rxFrame[out++] = wire_[i];
    rxFrame[out++] = DLE;
    rxFrame[out++] = ETX;
    return LiveFrame{plain_[0], out, extraCount};
}

} // namespace zt
