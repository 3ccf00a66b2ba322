#pragma once

// Frames as a receiver sends them, for tests: every 0x10 between the leading DLE and the trailing
// DLE ETX doubled, id, size and checksum included.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zt::test {

using Bytes = std::vector<std::uint8_t>;

inline std::uint8_t checksumOf(std::uint8_t id, const Bytes& data) {
    unsigned sum = id + data.size();
    for (std::uint8_t b : data)
        sum += b;
    return static_cast<std::uint8_t>(-sum);
}

// DLE, id, size, data, checksum, DLE, ETX without any doubling.
inline Bytes plainFrame(std::uint8_t id, const Bytes& data) {
    Bytes out(3 + data.size());
    out[0] = 0x10;
    out[1] = id;
    out[2] = static_cast<std::uint8_t>(data.size());
    std::copy(data.begin(), data.end(), out.begin() + 3);
    out.push_back(checksumOf(id, data));
    out.push_back(0x10);
    out.push_back(0x03);
    return out;
}

inline Bytes receiverFrame(std::uint8_t id, const Bytes& data) {
    Bytes plain = plainFrame(id, data);
    Bytes out = {0x10};
    for (std::size_t i = 1; i + 2 < plain.size(); ++i) {
        out.push_back(plain[i]);
        if (plain[i] == 0x10)
            out.push_back(0x10);
    }
    out.push_back(0x10);
    out.push_back(0x03);
    return out;
}

inline Bytes positionData(double latRadians, double lonRadians) {
    Bytes data(16);
    std::memcpy(data.data(), &latRadians, 8);
    std::memcpy(data.data() + 8, &lonRadians, 8);
    return data;
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace zt::test
