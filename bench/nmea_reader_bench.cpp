// The NMEA 0183 reader's throughput: a receiver's full sentence set (RMC, GGA, two GSA, three
// GSV, VTG, ZDA per epoch) fed in the 4 KB chunks a port read brings, counted in sentences.

#include "link/nmea/nmea_reader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace zt {
namespace {

// Counts what the reader hands on, with no other work, so that the time measured is the reader's.
struct DiscardingSink : FixSink {
    std::size_t handedOn = 0;
    void fixDateTime(const DateTimeRecord&) override { ++handedOn; }
    void fixPosition(const PositionRecord&, const FixDetailsRecord&) override { ++handedOn; }
    void fixChannels(const ChannelRecord&) override { ++handedOn; }
    void fixLost() override { ++handedOn; }
};

// Must equal the number of lines epochs() adds per pass, or the sentence rate comes out wrong.
constexpr int SENTENCES_PER_EPOCH = 9;

std::string epochs(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        char time[16];
        // One epoch a second from midnight: i = 1999 gives 003319.00, and i = 86400 wraps to
        // 000000.00.
        std::snprintf(time, sizeof time, "%02d%02d%02d.00", i / 3600 % 24, i / 60 % 60, i % 60);
        const std::string t = time;
        // The date here, 070395, is the same day as the 07,03,1995 of the ZDA line below.
        text += nmeaLine("GPRMC," + t + ",A,5128.6740,N,00005.4000,W,0.72,123.4,070395,,,A");
        text += nmeaLine("GPGGA," + t + ",5128.6740,N,00005.4000,W,1,05,1.3,45.25,M,47.0,M,,");
        text += nmeaLine("GNGSA,A,3,03,19,27,,,,,,,,,,2.1,1.3,1.6");
        text += nmeaLine("GNGSA,A,3,88,87,,,,,,,,,,,2.1,1.3,1.6");
        text += nmeaLine("GPGSV,2,1,06,03,27,059,16,19,24,074,18,27,19,040,22,07,59,081,44");
        text += nmeaLine("GPGSV,2,2,06,08,88,068,,10,19,202,30");
        text += nmeaLine("GLGSV,1,1,03,88,24,068,26,87,19,015,14,79,81,336,");
        text += nmeaLine("GPVTG,123.4,T,,M,0.72,N,1.33,K,A");
        text += nmeaLine("GPZDA," + t + ",07,03,1995,,");
    }
    return text;
}

void nmeaReaderThroughput(benchmark::State& state) {
    constexpr int EPOCHS = 2000;
    constexpr std::size_t CHUNK = 4096;
    const std::string text = epochs(EPOCHS);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    DiscardingSink sink;
    for (auto _ : state) {
        // A fresh reader for each pass, since the text starts again at midnight and nothing held
        // from the last pass may carry over.
        NmeaReader reader(sink);
        // Chunks end at byte counts, not at line ends, so a sentence can be split between two
        // feeds; the last chunk is whatever remains.
        for (std::size_t at = 0; at < text.size(); at += CHUNK)
            reader.feed(bytes + at, std::min(CHUNK, text.size() - at));
        // Flushed inside the timed loop, so finishing the last epoch is part of the cost.
        reader.flush();
    }
    benchmark::DoNotOptimize(sink.handedOn);
    // Each iteration counts 2000 x 9 = 18,000 sentences.
    state.SetItemsProcessed(state.iterations() * EPOCHS * SENTENCES_PER_EPOCH);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(nmeaReaderThroughput)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zt
