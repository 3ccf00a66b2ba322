#pragma once

#include "link/nmea/nmea_reader.h"

#include <string>
#include <string_view>
#include <vector>

namespace zt::test {

// Keeps everything an NmeaReader hands on, in order.
struct NmeaRecorder : FixSink {
    struct Fix {
        PositionRecord position;
        FixDetailsRecord details;
        DateTimeRecord dateTime; // the last one handed on before the position
    };
    std::vector<DateTimeRecord> dateTimes;
    std::vector<Fix> fixes;
    std::vector<ChannelRecord> channels;
    // For each epoch that said the fix is lost, how many dates and times came before the word.
    std::vector<std::size_t> lostFixes;

    void fixDateTime(const DateTimeRecord& dateTime) override { dateTimes.push_back(dateTime); }
    void fixPosition(const PositionRecord& position, const FixDetailsRecord& details) override {
        fixes.push_back(
            {position, details, dateTimes.empty() ? DateTimeRecord{} : dateTimes.back()});
    }
    void fixChannels(const ChannelRecord& record) override { channels.push_back(record); }
    void fixLost() override { lostFixes.push_back(dateTimes.size()); }
};

// Feeds text to a reader in chunks of `chunk` bytes, then ends the input.
inline void feedText(NmeaReader& reader, std::string_view text, std::size_t chunk = 4096) {
    for (std::size_t at = 0; at < text.size(); at += chunk) {
        const std::size_t count = std::min(chunk, text.size() - at);
        reader.feed(reinterpret_cast<const std::uint8_t*>(text.data() + at), count);
    }
    reader.flush();
}

} // namespace zt::test
