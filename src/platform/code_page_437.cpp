/*
 * Translates the PC's one-byte character codes to Unicode or ASCII, and typed Unicode characters
 * back to codes. Tables indexed by code cover 0-31 and 128-255, while 32-126 stand for themselves
 * and 127 is answered apart. terminal_glyphs runs all 256 codes through these lookups, trying the
 * Unicode form first and falling back to ASCII for each code on its own. The tables are constant;
 * only terminal_glyphs depends on outside state, the locale, which has to be set before it is
 * called.
 */
#include "platform/code_page_437.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cwchar>
#include <utility>

namespace stickworth {

namespace {

// 0-31 and 127 are the symbols the PC screen draws for those codes; 32-126
// are ASCII and fill themselves in below.
constexpr std::array<char32_t, 32> kLow = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// Position i holds code 128 + i, and cp437_from_unicode turns a position back into a code, so a
// misplaced entry breaks display and typing alike.
constexpr std::array<char32_t, 128> kHigh = {
    // 128-175: accented letters, currency, punctuation
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 176-223: shades, box drawing, blocks
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 224-255: Greek letters and mathematics
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U' '};

// ASCII stand-ins, in the same order as the tables above.
constexpr char kLowAscii[] = " @@v*&^.#o#mfdd*><|!PS_|^v><L-^v";
constexpr char kHighAscii[] =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>"  // 128-175
    "###++++++++++++++++++++++++++++++++++++++++#####"  // 176-223
    "aBGpSsutFOOdofen=+><()/~o..vn2# ";                 // 224-255
// The + 1 is the null that ends a string literal; a character too few or too many stops the build.
static_assert(sizeof kLowAscii == 32 + 1 && sizeof kHighAscii == 128 + 1);

}  // namespace

char32_t cp437_to_unicode(std::uint8_t c) {
  if (c < 32) return kLow[c];
  if (c == 127) return U'\u2302';
  if (c < 128) return c;
  return kHigh[c - 128];
}

char cp437_to_ascii(std::uint8_t c) {
  if (c < 32) return kLowAscii[c];
  if (c == 127) return '^';
  if (c < 128) return static_cast<char>(c);
  switch (c) {
    case 179:
    case 186:
      return '|';
    case 196:
      return '-';
    case 205:
      return '=';
    default:
      return kHighAscii[c - 128];
  }
}

// The symbols of 0-31 and 127 are not searched, so U+2665 gives nothing and a result is never 0.
std::optional<std::uint8_t> cp437_from_unicode(char32_t c) {
  if (c >= 32 && c < 127) return static_cast<std::uint8_t>(c);
  // The keyboard only needs the letters and signs of 128-255; a linear look
  // through 128 entries per typed key costs nothing.
  const auto* found = std::find(kHigh.begin(), kHigh.end() - 1, c);
  // U+00E9 stands at position 2 and gives 130.
  if (found != kHigh.end() - 1) return static_cast<std::uint8_t>(128 + (found - kHigh.begin()));
  // The table's last entry is an ordinary blank, which as input has already returned 32; the
  // no-break space gets 255 instead.
  if (c == U'\u00A0') return 255;
  return std::nullopt;
}

std::array<std::string, 256> terminal_glyphs(bool utf8) {
  std::array<std::string, 256> glyph;
  for (int c = 0; c < 256; ++c) {
    const auto pc = static_cast<std::uint8_t>(c);
    const auto wide = static_cast<wchar_t>(cp437_to_unicode(pc));
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    // A character of no width or two columns would shift the rest of its row, so it counts as
    // unencoded, n = 0.
    const std::size_t n = utf8 && ::wcwidth(wide) == 1 ? std::wcrtomb(bytes, wide, &state) : 0;
    // wcrtomb reports failure as -1 in an unsigned type, which must be caught before it is used as
    // a length.
    glyph[c] = n == 0 || n == static_cast<std::size_t>(-1) ? std::string(1, cp437_to_ascii(pc))
                                                           : std::string(bytes, n);
  }
  return glyph;
}

}  // namespace stickworth
