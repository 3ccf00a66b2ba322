#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// The program's texts are in code page 437, the PC character set: the fonts hold their glyphs
// in its order and 0xF8 is the degree sign.

// The Unicode code point that byte `c` of code page 437 shows. The control bytes 0x01-0x1F and
// 0x7F show their PC symbols (smileys, arrows, the house); 0x00 is a blank.
char32_t cp437ToUnicode(std::uint8_t c);

// The code page 437 byte for a code point, or '?' when the code page has no such character.
// Code points below 0x80 are their own bytes.
std::uint8_t unicodeToCp437(char32_t u);

// Text typed by the user or written in a script, UTF-8, as code page 437. A malformed UTF-8
// sequence counts as one unknown character per byte.
std::string utf8ToCp437(std::string_view utf8);

// A code page 437 text in UTF-8, each byte as the character it shows (for the window title
// and for text written to files or terminals).
std::string cp437ToUtf8(std::string_view cp437);

} // namespace zt
