#include "yardstick/yardstick.h"

#include <cmath>

#include "simulator/visit_random.h"

namespace stickworth::yardstick {

namespace {

constexpr std::int64_t kDollar = 100;
constexpr std::int64_t kPassAmount = 10 * kDollar;
constexpr std::int64_t kComeAmount = 10 * kDollar;
constexpr std::int64_t kPlaceAmount = 12 * kDollar;
constexpr std::int64_t kFieldAmount = 5 * kDollar;
constexpr std::int64_t kSmallestAmount = kFieldAmount;
constexpr int kMostComeBets = 2;
constexpr int kMostPlayOffRolls = 10000;
constexpr int kBoxNumbers[6] = {4, 5, 6, 8, 9, 10};

// The box of each total 0-12: 4, 5, 6, 8, 9, 10 are boxes 0-5.
constexpr int kBoxOf[13] = {-1, -1, -1, -1, 0, 1, 2, -1, 3, 4, 5, -1, -1};

// The table's die: a value of [0, 1) scaled by a hair under 6 and rounded.
int die_of(float r) { return static_cast<int>(std::lround(r * 5.999999f + 0.5f)); }

// The same die on the generator's 24-bit values: where each face starts.
struct Faces {
  std::uint32_t start[7]{};
  Faces() {
    // The face grows with the value: each start is found by halving.
    for (int face = 2; face <= 6; ++face) {
      std::uint32_t low = start[face - 1];
      std::uint32_t high = 1u << 24;
      while (low < high) {
        const std::uint32_t mid = low + (high - low) / 2;
        if (die_of(static_cast<float>(mid) * (1.0f / 16777216.0f)) >= face) {
          high = mid;
        } else {
          low = mid + 1;
        }
      }
      start[face] = low;
    }
  }
  int die(std::uint64_t draw) const {
    const auto k = static_cast<std::uint32_t>(draw >> 40);
    int face = 1;
    for (int f = 2; f <= 6; ++f) face += k >= start[f] ? 1 : 0;
    return face;
  }
};

// Double odds behind a flat bet on number, rounded so they pay whole dollars.
std::int64_t double_odds(std::int64_t flat, int number) {
  std::int64_t odds = 2 * flat;
  const std::int64_t dollars = odds / kDollar;
  if (number == 5 || number == 9) odds += (dollars % 2) * kDollar;
  if (number == 6 || number == 8) {
    const std::int64_t r = dollars % 5;
    odds -= r * kDollar;
    if (r > 2) odds += 5 * kDollar;
  }
  return odds;
}

// Odds taken, paid at true odds with the stake.
std::int64_t odds_back(std::int64_t odds, int number) {
  if (number == 4 || number == 10) return odds + odds * 2;
  if (number == 5 || number == 9) return odds + odds * 3 / 2;
  return odds + odds * 6 / 5;
}

// The field with the stake: double on 2 and 12, even on 3, 4, 9, 10, 11.
std::int64_t field_back(std::int64_t stake, int total) {
  if (total == 2 || total == 12) return 3 * stake;
  if (total == 3 || total == 4 || total == 9 || total == 10 || total == 11) return 2 * stake;
  return 0;
}

struct Table {
  std::int64_t bankroll = 0;
  int point = 0;  // 0 on the come-out
  // The line area: the pass bet on the come-out, the come bet on a point roll.
  std::int64_t line_area = 0;
  std::int64_t pass_line = 0;
  std::int64_t pass_odds = 0;
  std::int64_t come[6]{};
  std::int64_t come_odds[6]{};
  std::int64_t place[6]{};
  std::int64_t field = 0;
  Books* books = nullptr;

  std::int64_t riding() const {
    std::int64_t total = pass_line + pass_odds;
    for (int box = 0; box < 6; ++box) total += come[box] + come_odds[box] + place[box];
    return total;
  }

  bool bet(std::int64_t& where, std::int64_t amount, Book book) {
    if (amount > bankroll) return false;
    bankroll -= amount;
    where += amount;
    books->wagered_cents[book] += amount;
    return true;
  }

  void back(std::int64_t amount, Book book) {
    bankroll += amount;
    books->returned_cents[book] += amount;
  }

  // The strategy's bets, in the order written. Odds already double are left.
  void place_bets() {
    if (point == 0) bet(line_area, kPassAmount, kPass);
    if (point != 0 && pass_odds == 0) bet(pass_odds, double_odds(pass_line, point), kPassOdds);
    for (int box = 0; box < 6; ++box) {
      if (come[box] > 0 && come_odds[box] == 0) {
        bet(come_odds[box], double_odds(come[box], kBoxNumbers[box]), kComeOdds);
      }
    }
    if (point != 0) {
      int standing = 0;
      for (int box = 0; box < 6; ++box) standing += come[box] > 0 ? 1 : 0;
      if (standing < kMostComeBets) bet(line_area, kComeAmount, kCome);
      if (place[2] == 0) bet(place[2], kPlaceAmount, kPlace6);
      if (place[3] == 0) bet(place[3], kPlaceAmount, kPlace8);
    }
    bet(field, kFieldAmount, kField);
  }

  void settle(int first, int second) {
    const int total = first + second;
    const int box = kBoxOf[total];
    const Book line_book = point == 0 ? kPass : kCome;
    if (field > 0) back(field_back(field, total), kField);
    field = 0;
    if (point == 0) {
      if (total == 7 || total == 11) back(2 * line_area, kPass);
      if (total == 7) {
        // Come bets lose; their odds are off on the come-out and come back.
        for (int b = 0; b < 6; ++b) {
          back(come_odds[b], kComeOdds);
          come[b] = come_odds[b] = 0;
        }
      } else if (box >= 0) {
        back(2 * come[box], kCome);
        back(come_odds[box], kComeOdds);
        come[box] = come_odds[box] = 0;
        point = total;
        pass_line = line_area;
      }
    } else if (total == 7) {
      back(2 * line_area, line_book);
      pass_line = pass_odds = 0;
      for (int b = 0; b < 6; ++b) come[b] = come_odds[b] = place[b] = 0;
      point = 0;
    } else if (box >= 0) {
      if (place[box] > 0) back(place[box] * 13 / 6, box == 2 ? kPlace6 : kPlace8);
      place[box] = 0;
      back(2 * come[box], kCome);
      back(odds_back(come_odds[box], total), kComeOdds);
      come[box] = line_area;
      come_odds[box] = 0;
      if (total == point) {
        back(2 * pass_line, kPass);
        back(odds_back(pass_odds, total), kPassOdds);
        pass_line = pass_odds = 0;
        point = 0;
      }
    } else if (total == 11) {
      back(2 * line_area, kCome);
    }
    line_area = 0;
  }
};

}  // namespace

Books play(const Settings& settings, std::uint64_t first, std::uint64_t count) {
  static const Faces faces;
  Books books;
  Xoshiro256 dice;
  for (std::uint64_t visit = first; visit < first + count; ++visit) {
    dice.reseed(visit_seed(settings.seed, visit));
    dice.next();  // the table's start draws once, for the waitress's first round
    Table t;
    t.books = &books;
    t.bankroll = settings.bankroll_cents;
    auto roll = [&] {
      const int a = faces.die(dice.next());
      const int b = faces.die(dice.next());
      t.settle(a, b);
    };
    for (int rolls = 0; rolls < settings.most_rolls; ++rolls) {
      t.place_bets();
      if (t.bankroll < kSmallestAmount && t.line_area + t.field + t.riding() == 0) break;
      roll();
      ++books.rolls;
    }
    books.final_bankroll_cents += t.bankroll + t.riding();
    for (int extra = 0; t.riding() > 0 && extra < kMostPlayOffRolls; ++extra) roll();
  }
  return books;
}

}  // namespace stickworth::yardstick
