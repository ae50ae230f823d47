// Numbers as the table rounds and writes them.
#pragma once

#include <string>

namespace stickworth {

// CINT: the nearest whole number, halves away from zero. Inline, as every
// die of every roll goes through it. What the cut toward zero leaves is
// exact in single precision, so it decides the rounding without error.
constexpr int cint(float value) {
  const int whole = static_cast<int>(value);
  const float rest = value - static_cast<float>(whole);
  // Without branches: a die's rounding goes either way at random.
  return whole + static_cast<int>(rest >= 0.5f) - static_cast<int>(rest <= -0.5f);
}

// A number as STR$ writes it: a blank or a minus sign, then up to seven
// significant digits, no zero before the point (.5).
std::string number_text(float value);

}  // namespace stickworth
