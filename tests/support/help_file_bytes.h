// The bytes of the game's data files as tests write them by hand.
#pragma once

#include <string>

#include "extras/help_file_format.h"

namespace stickworth::testing {

// One index record: first and last byte number, 16-bit little-endian.
inline std::string index_record(int first, int last) {
  std::string out;
  for (int v : {first, last}) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  return out;
}

// Message text as the file stores it: every code lowered by the shift.
inline std::string shifted(const std::string& text) {
  std::string out;
  for (unsigned char c : text) out.push_back(static_cast<char>(c - help_format::kCharacterShift));
  return out;
}

}  // namespace stickworth::testing
