/*
 * Draws a random key in two steps: first a group by its weight, then one of that group's keys with
 * equal chance.
 */
#include "support/random_keys.h"

#include <utility>
#include <vector>

namespace stickworth::testing {

Key random_key(std::mt19937& gen) {
  static const std::vector<std::pair<int, std::vector<Key>>> kKeys = {
      {30, {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}},
      {14, {key::kEnter}},
      {6, {key::kBackspace}},
      {10, {key::kLeft, key::kRight, key::kUp, key::kDown}},
      {12,
       {key::f(1), key::f(2), key::f(3), key::f(4), key::f(5), key::f(6), key::f(7), key::f(8),
        key::f(9), key::f(10)}},
      {10, {'y', 'n', 'Y', 'N', 's', 'S', 'd', 'D'}},
      {2, {'?', 'x', 'q', ' ', '\t', '%'}},
  };
  static const int kTotal = [] {
    int t = 0;
    for (const auto& [w, keys] : kKeys) t += w;
    return t;
  }();
  std::uniform_int_distribution<int> pick(0, kTotal - 1);
  int n = pick(gen);
  // Each group's weight is taken off n until n falls inside one. The weights total 84; n = 46
  // loses 30, then 14, and the 2 left is below 6, giving Backspace.
  for (const auto& [w, keys] : kKeys) {
    if (n < w) return keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(gen)];
    n -= w;
  }
  return key::kEnter;
}

}  // namespace stickworth::testing
