// Money is single precision, yet every figure of the table is a whole
// number of cents: a figure a few millionths off shows as an exponent and
// keeps a lost bankroll from ever reaching 0.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <utility>

#include "table/table_state.h"

namespace stickworth::testing {

inline bool is_whole_cents(float value) {
  const double cents = std::round(static_cast<double>(value) * 100);
  return static_cast<float>(cents / 100) == value;
}

inline ::testing::AssertionResult money_in_whole_cents(const TableState& s) {
  const std::pair<const char*, float> figures[] = {{"bankroll", s.bankroll},
                                                   {"bets_on_table", s.bets_on_table},
                                                   {"amount_won", s.amount_won},
                                                   {"amount_lost", s.amount_lost},
                                                   {"total_wagered", s.total_wagered}};
  for (const auto& [name, value] : figures) {
    if (!is_whole_cents(value)) {
      return ::testing::AssertionFailure() << name << " is " << std::setprecision(9) << value;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace stickworth::testing
