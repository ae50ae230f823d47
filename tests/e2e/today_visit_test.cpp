// A visit at the vegas table in a real terminal, played through the menu as
// a player would: a buy, a lay, a place bet, horn high, a hop and the fire
// bet, a press after a hit, a take-down and a bet turned off for a come-out.
// After every roll the dice are read off the screen, a money model of the
// test's own (the vegas pays written out here) settles them, and the panel
// and every bet's figure on the felt are held to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "display/today_felt.h"
#include "e2e/pty_screen.h"
#include "e2e/table_session.h"
#include "table/rule_set.h"

namespace stickworth::e2e {
namespace {

using Cents = std::int64_t;
constexpr Cents kDollar = 100;

// The player's word on a bet that may be off.
enum class Said { kByRule, kOffNextRoll, kOnComeOut };

struct ModelBet {
  enum Kind { kPass, kPlace6, kBuy4, kLay10, kHornHigh12, kHop25, kFire } kind;
  Cents stake;
  Said said = Said::kByRule;
  int point = 0;  // the pass line's
  int points_made = 0;
  bool made[13] = {};
};

// The vegas table as the test knows it.
struct Model {
  Cents bankroll = 500 * kDollar;
  bool coming_out = true;
  int point = 0;
  std::vector<ModelBet> bets;
  Cents place6_paid = 0;  // what the place 6 won on the last roll, staying up
  int commissions = 0;    // wins of the buy and the lay, each less its commission

  Cents on_table() const {
    Cents sum = 0;
    for (const ModelBet& b : bets) sum += b.stake;
    return sum;
  }
  ModelBet* find(ModelBet::Kind kind) {
    for (ModelBet& b : bets) {
      if (b.kind == kind) return &b;
    }
    return nullptr;
  }
  void bet(ModelBet::Kind kind, Cents stake) {
    bankroll -= stake;
    bets.push_back({.kind = kind, .stake = stake});
  }

  // A place, buy or lay bet works on a point roll, and on the come-out
  // only when turned on; off for the next roll it sits out.
  bool works(const ModelBet& b) const {
    if (b.said == Said::kOffNextRoll) return false;
    return !coming_out || b.said == Said::kOnComeOut;
  }

  void roll(int d1, int d2) {
    const int total = d1 + d2;
    place6_paid = 0;
    std::vector<ModelBet> kept;
    for (ModelBet b : bets) {
      bool stays = true;
      // A win that stays up: the winnings to the hand, the stake left on.
      const auto win_up = [&](Cents won) { bankroll += won; };
      switch (b.kind) {
        case ModelBet::kPass:
          if (coming_out) {
            if (total == 7 || total == 11) {
              bankroll += 2 * b.stake;
              stays = false;
            } else if (total == 2 || total == 3 || total == 12) {
              stays = false;
            } else {
              b.point = total;
            }
          } else if (total == point) {
            bankroll += 2 * b.stake;
            stays = false;
          } else if (total == 7) {
            stays = false;
          }
          break;
        case ModelBet::kPlace6:
          if (!works(b)) break;
          if (total == 6) {
            place6_paid = b.stake * 7 / 6;
            win_up(place6_paid);
          } else if (total == 7) {
            stays = false;
          }
          break;
        case ModelBet::kBuy4:
          // 2 to 1, less 5% of the bet (whole dollars, down, $1 at least).
          if (!works(b)) break;
          if (total == 4) {
            win_up(2 * b.stake - std::max<Cents>(kDollar, b.stake * 5 / 100 / kDollar * kDollar));
            ++commissions;
          } else if (total == 7) {
            stays = false;
          }
          break;
        case ModelBet::kLay10:
          // 1 to 2, less 5% of the win.
          if (!works(b)) break;
          if (total == 7) {
            const Cents win = b.stake / 2;
            win_up(win - std::max<Cents>(kDollar, win * 5 / 100 / kDollar * kDollar));
            ++commissions;
          } else if (total == 10) {
            stays = false;
          }
          break;
        case ModelBet::kHornHigh12: {
          // Five units: two on the 12, one on each of 2, 3 and 11.
          const Cents unit = b.stake / 5;
          if (total == 12) bankroll += 2 * unit * 31;
          if (total == 2) bankroll += unit * 31;
          if (total == 3 || total == 11) bankroll += unit * 16;
          stays = false;
          break;
        }
        case ModelBet::kHop25:
          if ((d1 == 2 && d2 == 5) || (d1 == 5 && d2 == 2)) bankroll += 16 * b.stake;
          stays = false;
          break;
        case ModelBet::kFire:
          if (coming_out) break;
          if (total == point && !b.made[total]) {
            b.made[total] = true;
            ++b.points_made;
          }
          if (total == 7) {
            const int pays[7] = {0, 0, 0, 0, 24, 249, 999};
            if (pays[b.points_made] > 0) bankroll += (pays[b.points_made] + 1) * b.stake;
            stays = false;
          }
          break;
      }
      if (b.said == Said::kOffNextRoll) b.said = Said::kByRule;
      if (stays) kept.push_back(b);
    }
    bets = kept;
    if (coming_out &&
        (total == 4 || total == 5 || total == 6 || total == 8 || total == 9 || total == 10)) {
      coming_out = false;
      point = total;
    } else if (!coming_out && (total == point || total == 7)) {
      coming_out = true;
      point = 0;
    }
  }
};

std::string money(Cents c) {
  const Cents cents = c % kDollar;
  return "$" + std::to_string(c / kDollar) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

// The menu waits for a key with its prompt up.
bool today_menu_waits(PtyScreen& game) {
  return game.wait_for_text(23, 2, "Select bet") && game.wait_until_waiting_for_key() &&
         game.text_at(23, 2, 10) == "Select bet";
}

// Keys the menu and the fields read as they come: no pause between them.
void type(PtyScreen& game, const std::vector<std::string>& keys) {
  ASSERT_TRUE(today_menu_waits(game)) << game.screen_text();
  for (const std::string& key : keys) {
    if (key.size() > 1) {
      game.send_key(key);
    } else {
      game.send(key);
    }
  }
}

// On a menu of the bets on the table, the digit of the one labelled so.
std::string digit_of(PtyScreen& game, const std::string& label) {
  EXPECT_TRUE(game.wait_for_text(label)) << game.screen_text();
  std::istringstream row(game.row_text(22));
  int at = 1;
  for (std::string word; row >> word; ++at) {
    if (word == label) return std::to_string(at % 10);
  }
  ADD_FAILURE() << label << " is not on the menu:\n" << game.screen_text();
  return "x";
}

// A management key, and the bet it works on chosen on the menu of the bets
// on the table that comes up; then the keys its question wants.
void manage(PtyScreen& game, const std::string& key, const std::string& label,
            const std::vector<std::string>& then = {}) {
  type(game, {key});
  ASSERT_TRUE(game.wait_for([&] {
    const std::string menu = game.row_text(22);
    return menu.find("RollDice") == std::string::npos && menu.find(label) != std::string::npos;
  })) << game.screen_text();
  game.send(digit_of(game, label));
  for (const std::string& key_then : then) {
    if (key_then.size() > 1) {
      game.send_key(key_then);
    } else {
      game.send(key_then);
    }
  }
}

// The two dice at rest on rows 2 to 4: the pips of each, counted.
std::optional<std::pair<int, int>> dice_on(const PtyScreen& game) {
  std::vector<int> cols;
  for (int row = 2; row <= 4; ++row) {
    for (int col = 1; col <= 80; ++col) {
      if (game.cell(row, col).ch != U' ') cols.push_back(col);
    }
  }
  std::sort(cols.begin(), cols.end());
  int first = 0;
  int second = 0;
  for (std::size_t i = 0; i < cols.size(); ++i) {
    if (second > 0 || (i > 0 && cols[i] - cols[i - 1] > 3)) {
      ++second;
    } else {
      ++first;
    }
  }
  if (first < 1 || first > 6 || second < 1 || second > 6) return std::nullopt;
  return std::pair{first, second};
}

void roll_at_today(PtyScreen& game) {
  ASSERT_TRUE(today_menu_waits(game)) << game.screen_text();
  const std::size_t before = game.output_size();
  game.send("1");
  ASSERT_TRUE(game.wait_for([&] { return game.output_size() > before + 400; }))
      << game.screen_text();
  ASSERT_TRUE(today_menu_waits(game)) << game.screen_text();
}

// The panel and each bet's figure, against the model.
void check_table(const PtyScreen& game, const Model& model, const TodayFelt& felt) {
  const std::string panel = "Reserve " + money(model.bankroll) + " Bets " +
                            money(model.on_table()) + " Total " +
                            money(model.bankroll + model.on_table());
  EXPECT_EQ(game.text_at(24, 2, static_cast<int>(panel.size())), panel) << game.screen_text();
  const auto figure = [&](TodaySpot spot, int box, const ModelBet* bet, char tag) {
    const FeltPlace at = felt.place(spot, box);
    const std::string shown = game.text_at(at.row, at.col, at.width);
    if (bet == nullptr) {
      EXPECT_EQ(shown, std::string(static_cast<std::size_t>(at.width), ' '))
          << "an area with no bet\n"
          << game.screen_text();
      return;
    }
    const bool off = (bet->kind == ModelBet::kPlace6 || bet->kind == ModelBet::kBuy4 ||
                      bet->kind == ModelBet::kLay10) &&
                     !model.works(*bet);
    std::string expected = today_figure(bet->stake, tag, off, at.width);
    expected.resize(static_cast<std::size_t>(at.width), ' ');
    EXPECT_EQ(shown, expected) << game.screen_text();
  };
  Model& m = const_cast<Model&>(model);
  figure(TodaySpot::kPassLine, 0, m.find(ModelBet::kPass), 0);
  figure(TodaySpot::kPlace, felt.box_of(6), m.find(ModelBet::kPlace6), 0);
  figure(TodaySpot::kBuy, felt.box_of(4), m.find(ModelBet::kBuy4), 'B');
  figure(TodaySpot::kLay, felt.box_of(10), m.find(ModelBet::kLay10), 'L');
  figure(TodaySpot::kHornHigh, 0, m.find(ModelBet::kHornHigh12), 0);
  figure(TodaySpot::kFire, 0, m.find(ModelBet::kFire), 0);
  EXPECT_EQ(game.screen_contains("2-5 5"), m.find(ModelBet::kHop25) != nullptr)
      << game.screen_text();
}

TEST(TodayVisit, EveryFigureOnTheFeltAndThePanelHoldsToAMoneyModelRollByRoll) {
  PtyScreen game({.args = {"--table=vegas", "--seed=3"}, .faketime = kFastClock});
  answer_opening_questions(game);
  const TodayFelt felt(*built_in_rule_set("vegas"));
  Model model;

  // The come-out: fire, pass, buy 4, lay 10, place 6, horn high 12, hop 2-5.
  type(game, {"0", "5", "5", "Enter"});
  model.bet(ModelBet::kFire, 5 * kDollar);
  type(game, {"2", "1", "0", "Enter"});
  model.bet(ModelBet::kPass, 10 * kDollar);
  type(game, {"7", "4", "2", "0", "Enter"});
  model.bet(ModelBet::kBuy4, 20 * kDollar);
  type(game, {"8", "1", "4", "0", "Enter"});
  model.bet(ModelBet::kLay10, 40 * kDollar);
  type(game, {"6", "6", "1", "2", "Enter"});
  model.bet(ModelBet::kPlace6, 12 * kDollar);
  type(game, {"9", "8", "1", "2", "5", "Enter"});
  model.bet(ModelBet::kHornHigh12, 5 * kDollar);
  type(game, {"0", "1", "2", "5", "5", "Enter"});
  model.bet(ModelBet::kHop25, 5 * kDollar);
  ASSERT_TRUE(today_menu_waits(game));
  check_table(game, model, felt);
  // The place 6 on for the come-out.
  manage(game, "o", "Place6");
  model.find(ModelBet::kPlace6)->said = Said::kOnComeOut;
  ASSERT_TRUE(today_menu_waits(game));
  check_table(game, model, felt);

  bool pressed = false;
  bool taken_down = false;
  bool turned_off = false;
  for (int rolls = 0; rolls < 80 && !(pressed && taken_down && turned_off); ++rolls) {
    SCOPED_TRACE("roll " + std::to_string(rolls + 1));
    roll_at_today(game);
    const std::optional<std::pair<int, int>> dice = dice_on(game);
    ASSERT_TRUE(dice) << game.screen_text();
    model.roll(dice->first, dice->second);
    check_table(game, model, felt);
    if (HasFailure()) return;

    ModelBet* place6 = model.find(ModelBet::kPlace6);
    if (!pressed && place6 && model.place6_paid > 0) {
      // Enter alone presses by what the hit paid, down to $6 units.
      manage(game, "+", "Place6", {"Enter"});
      const Cents to = (place6->stake + model.place6_paid) / (6 * kDollar) * (6 * kDollar);
      model.bankroll -= to - place6->stake;
      place6->stake = to;
      pressed = true;
    } else if (pressed && !taken_down && model.find(ModelBet::kBuy4)) {
      manage(game, "d", "Buy4");
      model.bankroll += model.find(ModelBet::kBuy4)->stake;
      std::erase_if(model.bets, [](const ModelBet& b) { return b.kind == ModelBet::kBuy4; });
      taken_down = true;
    } else if (!turned_off && model.coming_out && place6 && place6->said == Said::kOnComeOut) {
      // Working on the come-out by the player's word, off for this one.
      manage(game, "o", "Place6");
      place6->said = Said::kOffNextRoll;
      turned_off = true;
    } else if (!turned_off && model.coming_out && place6 && place6->said == Said::kByRule) {
      manage(game, "o", "Place6");
      place6->said = Said::kOnComeOut;
    } else if (!place6) {
      type(game, {"6", "6", "1", "2", "Enter"});
      model.bet(ModelBet::kPlace6, 12 * kDollar);
    } else {
      continue;
    }
    ASSERT_TRUE(today_menu_waits(game));
    check_table(game, model, felt);
  }
  // The seed's dice paid the buy or the lay less its commission on the way.
  EXPECT_GT(model.commissions, 0);
  EXPECT_TRUE(pressed && taken_down && turned_off) << pressed << taken_down << turned_off << "\n"
                                                   << game.screen_text();
  ASSERT_TRUE(today_menu_waits(game));
  game.send_key("Esc");
  if (!model.bets.empty()) {
    ASSERT_TRUE(game.wait_for_text("(y/n)?")) << game.screen_text();
    game.send("y");
  }
  ASSERT_TRUE(game.wait_for_text(23, 1, "Hit any key to continue...")) << game.screen_text();
  game.send("q");
  EXPECT_EQ(game.wait_exit(), ExitStatus::code_of(0)) << game.screen_text();
  EXPECT_EQ(game.restore_problems(), "");
}

}  // namespace
}  // namespace stickworth::e2e
