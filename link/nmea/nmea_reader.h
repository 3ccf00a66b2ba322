#pragma once

// Reads NMEA 0183 from a receiver: bytes in, in chunks of any size; the date and time, one
// position per fix epoch (with what the position record cannot carry) and the satellite
// channels out, as the records the windows, the plot and the log already know.
//
// A receiver sends a burst of sentences per fix epoch (RMC, GGA, GSA, GSV, VTG, ZDA, ... in an
// order of its own), the timed ones carrying the epoch's time. The reader gathers a burst and
// hands its results on once: when a timed sentence of another time starts the next burst, or as
// soon as the burst holds every kind of sentence the previous one held, so that a receiver's
// fixes are not shown a whole epoch late. An epoch in which a sentence says there is no fix
// (RMC's void status, GGA's quality 0, the mode indicator N) gives no position but the word
// that the fix is lost.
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
    // The sentence kinds that make up a burst, as bits.
    enum Kind : unsigned { RMC = 1, GGA = 2, GNS = 4, VTG = 8, ZDA = 16 };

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
        unsigned kinds = 0;
    };

    void takeLine(std::string_view line);
    // Whether the sentence is to be refused as the piece of one cut by noise: it has no checksum
    // and its talker has sent one before. A sentence with a checksum notes its talker for that.
    bool cutByNoise(const NmeaSentence& sentence);
    void takeSentence(const NmeaSentence& sentence);
    // A timed sentence: starts a new epoch when its time is another; answers false when its
    // epoch was handed on already, so what it says comes too late.
    bool enterEpoch(const NmeaTime& time);
    void takeRmc(const NmeaSentence& rmc);
    void takeGgaOrGns(const NmeaSentence& sentence, bool gns);
    void takeVtg(const NmeaSentence& vtg);
    void takeZda(const NmeaSentence& zda);
    void takeGsa(const NmeaSentence& gsa);
    void takePosition(std::string_view lat, std::string_view latHemisphere, std::string_view lon,
                      std::string_view lonHemisphere);
    void takeHdop(std::string_view field);
    void noteKind(Kind kind);
    void endEpoch();

    FixSink& sink_;
    NmeaLineSplitter splitter_;
    SatelliteView satellites_;
    Epoch epoch_;
    bool epochEnded_ = false; // an epoch has been handed on, at endedTime_
    std::int32_t endedTime_ = 0;
    unsigned expectedKinds_ = 0;
    NmeaDate lastDate_;
    bool haveDate_ = false;
    // The talkers that have sent a sentence with a checksum, by their two letters or digits.
    std::bitset<36 * 36> checksummedTalkers_;
    NmeaInputCounts counts_;
};

} // namespace zt
