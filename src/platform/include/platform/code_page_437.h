// The PC character set the game draws in, against what a terminal shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace stickworth {

// The Unicode character of each PC character as the PC screen shows it: the
// graphic symbols for 1-31 and 127 included, a blank for 0 and 255.
char32_t cp437_to_unicode(std::uint8_t c);

// A plain ASCII stand-in for a terminal that cannot show UTF-8: lines
// become - | = and +, letters lose their accents, a die's pip is o.
char cp437_to_ascii(std::uint8_t c);

// The bytes a terminal is sent to show each PC character: its Unicode
// character in UTF-8 where the terminal takes UTF-8 and the character
// takes one column (by the present locale), else the ASCII stand-in.
std::array<std::string, 256> terminal_glyphs(bool utf8);

// The PC character for a Unicode character typed at the keyboard, if the
// set has one.
std::optional<std::uint8_t> cp437_from_unicode(char32_t c);

}  // namespace stickworth
