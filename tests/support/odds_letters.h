// The odds behind every flat bet of a table in one word a test can write
// out: a letter a slot, n none, s single, d double, in the slots' order.
#pragma once

#include <string>

#include "table/table_state.h"

namespace stickworth::testing {

inline char odds_letter(OddsTaken odds) {
  return odds == OddsTaken::kSingle ? 's' : odds == OddsTaken::kDouble ? 'd' : 'n';
}

inline std::string odds_letters(const TableState& s) {
  std::string letters;
  for (OddsTaken odds : s.odds_state) letters += odds_letter(odds);
  return letters;
}

}  // namespace stickworth::testing
