#pragma once

// Reads NMEA 0183 from a receiver: bytes in, in chunks of any size; the date and time, one
// position per fix epoch (with what the position record cannot carry) and the satellite
// channels out, as the records the windows, the plot and the log already know.
//
// A receiver sends a burst of sentences per fix epoch (RMC, GGA, GLL, GNS, GST, GSA, GSV, VTG,
// ZDA, ... in an order of its own), the timed ones carrying the epoch's time, and not every kind
// at every epoch: a receiver may send GGA ten times a second and RMC once. The reader gathers
// the sentences of one time and hands their results on once: when a timed sentence of a later
// time starts the next epoch, or as soon as the epoch holds every kind of sentence that is due
// at its time, so that a receiver's fixes are not shown an epoch late. What is due it learns
// from the receiver: each kind's last time and the interval it comes at, once the same interval
// has come twice (until then it is waited for at every epoch); nothing is due before the
// interval of the epochs is known, as the first epoch may be only the end of a burst the port
// opened in the middle of. A timed sentence
// of an epoch already handed on comes too late for its fix, but still teaches its kind's interval
// and gives its date. An epoch without a date of its own takes the last one given, a day on once
// its time has passed midnight.
//
// An epoch in which a sentence says there is no fix (RMC's and GLL's void status, GGA's quality
// 0, the mode indicator N) gives no position but the word that the fix is lost.
//
// Line noise that turns a byte into a line end cuts a sentence short, its checksum with the rest:
// what is left looks like a sentence without one, its last field cut (an altitude of 4 m for
// 45). So once a talker has sent a sentence with a checksum, a sentence of that talker without
// one is refused; a receiver that never sends checksums is read as before.

#include "common/packet_records.h"
#include "link/fix_sink.h"
#include "link/nmea/nmea_fields.h"
#include "link/nmea/nmea_line_splitter.h"
#include "link/nmea/nmea_sentence.h"
#include "link/nmea/satellite_view.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

namespace zt {

// What became of the lines a reader was given, the statistics of a receiver's raw input.
struct NmeaInputCounts {
    std::uint64_t lines = 0;       // lines from '$' to their end, of at most NMEA_LINE_MAX
    std::uint64_t sentences = 0;   // taken: sound sentences, read when of a kind read here
    std::uint64_t badChecksum = 0; // refused: the checksum does not match
    std::uint64_t cutChecksum = 0; // refused: no checksum, from a talker that sends them
    // The rest of the lines are not sentences (damaged, proprietary, too many fields).
    std::uint64_t notSentences() const { return lines - sentences - badChecksum - cutChecksum; }
};

class NmeaReader {
  public:
    explicit NmeaReader(FixSink& sink) : sink_(sink) {}

    void feed(const std::uint8_t* bytes, std::size_t count);
    // Back to the start: a partial line, the gathered epoch and the talkers known to send
    // checksums forgotten (a port opened again, perhaps on another receiver); the counts go on.
    void reset();
    // The input has ended: hands on the burst gathered so far.
    void flush() { endEpoch(); }
    const NmeaInputCounts& counts() const { return counts_; }

  private:
    // The sentence kinds that make up an epoch.
    enum Kind : unsigned { RMC, GGA, GNS, GLL, GST, VTG, ZDA, KIND_COUNT };

    struct Epoch {
        bool timed = false;
        NmeaTime time;
        bool dated = false;
        NmeaDate date;
        bool positioned = false;
        bool invalid = false; // a sentence of the epoch said there is no fix
        double lat = 0.0;
        double lon = 0.0;
        FixDetailsRecord details;
        unsigned kinds = 0;    // bits of Kind
        unsigned expected = 0; // the kinds due at its time
    };
    // When a kind of sentence came last, and how often it comes.
    struct Cadence {
        bool seen = false;
        std::int32_t lastMs = 0;   // time of day of the last epoch it came in
        std::int32_t periodMs = 0; // 0 until it has come twice
        bool confirmed = false;    // the same interval twice running
    };
    // What a timed sentence's time makes of it.
    enum class Timing { current, late };

    void takeLine(std::string_view line);
    // Whether the sentence is to be refused as the piece of one cut by noise: it has no checksum
    // and its talker has sent one before. A sentence with a checksum notes its talker for that.
    bool cutByNoise(const NmeaSentence& sentence);
    void takeSentence(const NmeaSentence& sentence);
    // A timed sentence: ends the epoch under way when its time is a later one, and starts its
    // own; or, when its epoch has been handed on already, answers that it comes too late (its
    // kind's cadence noted).
    Timing enterEpoch(const NmeaTime& time, Kind kind);
    void takeRmc(const NmeaSentence& rmc);
    void takeGgaOrGns(const NmeaSentence& sentence, Kind kind);
    void takeGll(const NmeaSentence& gll);
    void takeGst(const NmeaSentence& gst);
    void takeVtg(const NmeaSentence& vtg);
    void takeZda(const NmeaSentence& zda);
    void takeGsa(const NmeaSentence& gsa);
    void takeDate(const NmeaDate& date, const NmeaTime& time, Timing timing);
    void takePosition(std::string_view lat, std::string_view latHemisphere, std::string_view lon,
                      std::string_view lonHemisphere);
    void takeHdop(std::string_view field);
    void noteKind(Kind kind);
    // The kinds due at an epoch of time `ms`.
    unsigned kindsDueAt(std::int32_t ms) const;
    void noteCadence(Kind kind, std::int32_t ms);
    static void noteInterval(Cadence& cadence, std::int32_t ms);
    // The date of the epoch being handed on: its own, or the last one, a day on past midnight.
    void dateEpoch();
    void endEpoch();

    FixSink& sink_;
    NmeaLineSplitter splitter_;
    SatelliteView satellites_;
    Epoch epoch_;
    std::array<Cadence, KIND_COUNT> cadence_{};
    Cadence epochs_;             // of the epochs handed on since the reset
    std::int32_t endedTime_ = 0; // of the last one
    NmeaDate lastDate_;
    std::int32_t lastDateTime_ = 0; // the time of day the last date was given or carried to
    bool haveDate_ = false;
    // The talkers that have sent a sentence with a checksum, by their two letters or digits.
    std::bitset<36 * 36> checksummedTalkers_;
    NmeaInputCounts counts_;
};

} // namespace zt
