#pragma once

// The texts the subcommands print: the program's own coordinate, channel and date values in the
// terminal's character set, and the descriptions of damaged records.

#include "common/packet_records.h"
#include "common/track/track_text.h"
#include "tools/zt-log/log_scan.h"

#include <string>
#include <string_view>

namespace zt::ztlog {

// A text of the program's (code page 437: the degree sign is 0xF8) in UTF-8.
std::string utf8Text(std::string_view cp437);

// The program's coordinate texts with symbols, in UTF-8: "N  37° 15' 30.25\"".
std::string latitudeDms(double degrees);
std::string longitudeDms(double degrees);

// The eight channels as the Channel Data window shows them, "ch1 sat 4 elev 45 ss 36 stat x08"
// each, "off" after the channels it shows dimmed.
// "alt 45.250 m  speed 5.000 m/s  heading 123.40  hdop 1.30  sats 5  quality 1", the values
// not given left out.
std::string fixDetailsText(const FixDetailsRecord& details);
std::string channelsText(const ChannelRecord& channels);

// Bytes in hexadecimal: "10 00".
std::string hexText(const std::uint8_t* bytes, int count);

// What is wrong with an item: "bad checksum", "bad header, 22 bytes skipped", ...
std::string damageText(const LogItem& item);

// Where an item stands, for messages: "record 5 at offset 88", or for bytes that are no record
// "offset 110 after record 5" ("... before the first record").
std::string placeText(const LogItem& item);

// A whole message line: "zt-log: FILE: PLACE: DAMAGE".
void reportDamage(const std::string& file, const LogItem& item);
// A failed read: "zt-log: FILE: cannot read at offset N: REASON".
void reportReadFailure(const std::string& file, const LogItem& item);

} // namespace zt::ztlog
