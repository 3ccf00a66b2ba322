#pragma once

// The field formats of NMEA 0183 sentences. Each parser answers false for an empty or malformed
// field and leaves its result alone then, so a missing field never turns into a zero.

#include <cstdint>
#include <string_view>

namespace zt {

// A plain decimal number: an optional sign, digits, an optional point and digits. Not "inf",
// "nan", exponents or hex, which a receiver never sends and a damaged line might.
bool parseNmeaNumber(std::string_view field, double& value);
bool parseNmeaUnsigned(std::string_view field, unsigned& value);

// ddmm.mmmm with N or S, dddmm.mmmm with E or W; degrees, north and east positive.
bool parseNmeaLatitude(std::string_view value, std::string_view hemisphere, double& degrees);
bool parseNmeaLongitude(std::string_view value, std::string_view hemisphere, double& degrees);

struct NmeaTime {
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    std::int32_t millisecondOfDay = 0; // tells one fix epoch from the next
};
// hhmmss or hhmmss.sss.
bool parseNmeaTime(std::string_view field, NmeaTime& time);

struct NmeaDate {
    std::uint16_t year = 0; // full year
    std::uint8_t month = 0;
    std::uint8_t day = 0;
};
// ddmmyy of RMC; the two-digit year counts from 1980 (the first GPS week) to 2079.
bool parseNmeaDate(std::string_view field, NmeaDate& date);
// ZDA's day, month and four-digit year fields.
bool parseNmeaDate(std::string_view day, std::string_view month, std::string_view year,
                   NmeaDate& date);

} // namespace zt
