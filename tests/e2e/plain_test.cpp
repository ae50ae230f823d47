// The plain mode through the real program in a real pseudo-terminal: a
// whole visit said as lines, nothing written but text, line ends and the
// bell; the same visit on the table shows the same calls and notices and
// the same money; a resize and a suspend add nothing.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/pty_screen.h"
#include "game/narration.h"
#include "support/said_in_order.h"

namespace stickworth::e2e {
namespace {

using stickworth::spoken;
using testing::is_bets_line;
using testing::is_summary;
using testing::says_in_order;

// Seed 2 throws 3, 9, 4, 9, 5, 9, 7, 8, 9, 10: craps on the come-out, the
// point 9 set and made, the point 5 set and sevened out, and three rolls
// more, after which the waitress has come.
constexpr const char* kSeed = "--seed=2";

struct Keys {
  std::string bytes;        // typed at once, when the game waits for a key
  bool roll = false;        // the dice are thrown
  bool plain_only = false;  // keys of the plain menu, which beep on the felt
  bool unsaid = false;      // leaves a page: the plain mode says nothing for it
};

const std::vector<Keys>& visit_keys() {
  static const std::vector<Keys> keys = {
      {"n"},
      {"n"},
      {"210\r"},  // pass $10
      {"55\r"},   // field $5
      {"8"},      // the proposition menu: its digit only once it is up
      {"25\r"},   // any craps $5
      {"1", true},
      {"210\r"},
      {"1", true},  // point 9
      {"4ys"},      // single odds behind the pass line
      {"6612\r"},   // place 6 $12
      {"210\r"},    // come $10
      {"9"},
      {"25\r"},  // hard 6 $5
      {"l", false, true},
      {"b", false, true},
      {"m", false, true},
      {"z"},  // means nothing: the refusal beep
      {PtyScreen::key_bytes("Right")},
      {PtyScreen::key_bytes("Left")},
      {"1", true},  // a 4: the come bet to its box
      {"?"},        // help on RollDice
      {"x", false, false, true},
      {"s"},  // the statistics
      {"x", false, false, true},
      {"1", true},  // the 9 made
      {"2125" + PtyScreen::key_bytes("Backspace") + "\r"},
      {"1", true},  // point 5
      {"1", true},
      {"1", true},  // seven-out
      {"1", true},
      {"1", true},
      {"1", true},  // the waitress comes after this one
      {PtyScreen::key_bytes("Esc")},
      {"q"},
  };
  return keys;
}

// Types the visit's keys, each when the game waits for one and has said
// what it had to say; watch sees the screen after every read of the
// output, after_roll the menu that follows each roll.
void play(
    PtyScreen& game, bool plain, const std::function<void()>& watch = [] {},
    const std::function<void()>& after_roll = [] {}) {
  const auto settled = [&] {
    while (!game.waiting_for_key()) {
      if (game.exited()) return false;
      game.pump_for(Millis{5});
      watch();
    }
    game.pump_for(Millis{20});
    watch();
    return true;
  };
  bool rolled = false;
  for (const Keys& keys : visit_keys()) {
    if (keys.plain_only && !plain) continue;
    ASSERT_TRUE(settled()) << game.output();
    if (rolled) after_roll();
    rolled = keys.roll;
    const std::size_t before = game.output_size();
    game.send(keys.bytes);
    if (plain && keys.unsaid) {
      game.pump_for(Millis{100});
      continue;
    }
    ASSERT_TRUE(game.wait_for([&] {
      watch();
      return game.output_size() > before;
    })) << keys.bytes;
  }
  ASSERT_EQ(game.wait_exit(), ExitStatus::code_of(0));
  watch();
}

PtyOptions plain_options(std::vector<std::string> args = {"--plain", kSeed}) {
  // No sound device: every beep is the terminal's bell.
  return PtyOptions{.args = std::move(args),
                    .term = "dumb",
                    .faketime = kFastClock,
                    .env = {{"SDL_AUDIODRIVER", "nonexistent"}}};
}

// The lines of the output: each ended by a carriage return and a line
// feed; the bells rung between them left out.
std::vector<std::string> lines_of(std::string output) {
  std::erase(output, '\a');
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(output.substr(start, end - start));
  }
  if (start < output.size()) lines.push_back(output.substr(start));
  return lines;
}

// Columns a line takes: its characters, UTF-8 counted whole.
std::size_t columns(const std::string& line) {
  return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  }));
}

// The first byte of the output that is none of printable ASCII, a whole
// UTF-8 character beyond it, a line end (a return before a line feed) or
// the bell; nothing when there is none.
std::optional<std::size_t> stray_byte(const std::string& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if ((c >= 0x20 && c < 0x7f) || c == '\n' || c == '\a') continue;
    if (c == '\r' && i + 1 < out.size() && out[i + 1] == '\n') continue;
    const std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
    if (length == 0 || i + length > out.size()) return i;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(out[i + k]) & 0xc0) != 0x80) return i;
    }
    i += length - 1;
  }
  return std::nullopt;
}

// The checks every plain visit must pass: nothing but text, line ends and
// the bell; the terminal as it was; every line short and clean to speak,
// the summary left behind included.
void expect_clean_lines(const PtyScreen& game) {
  const std::string& out = game.output();
  const std::optional<std::size_t> stray = stray_byte(out);
  EXPECT_FALSE(stray) << "byte " << static_cast<int>(static_cast<unsigned char>(out[*stray]))
                      << " at " << *stray
                      << " after: " << out.substr(*stray > 60 ? *stray - 60 : 0, 60);
  EXPECT_NE(out.find('\a'), std::string::npos) << "the refusal beep rang no bell";
  EXPECT_EQ(game.restore_problems(), "");
  EXPECT_FALSE(game.alternate_screen());
  for (const std::string& line : lines_of(out)) {
    EXPECT_LE(columns(line), 80u) << line;
    EXPECT_EQ(line.find_first_of("*_+"), std::string::npos) << line;
    EXPECT_EQ(line.find("$ "), std::string::npos) << line;
    EXPECT_EQ(line.find("-$"), std::string::npos) << line;
  }
}

TEST(PlainMode, AWholeVisitIsSaidInBriefLinesOfPlainText) {
  PtyScreen game(plain_options());
  play(game, true);
  ASSERT_FALSE(HasFailure());
  expect_clean_lines(game);
  const std::vector<std::string> lines = lines_of(game.output());
  EXPECT_TRUE(says_in_order(
      lines,
      {"Stickworth", "Would you like sound effects (y or n)?: no",
       "Would you like instructions (y or n)?: no",
       "In hand $500, on the table $0, total $500, even. Coming out.", "Bet menu: Roll dice 1",
       "Keys: l items, b bets, m money, r last roll, v brief or full, k all keys.", "Pass",
       "How much on Pass line, $2 to $500? 10", "Pass line $10. In hand $490.",
       "Field $5. In hand $485.", "Proposition menu: Any seven 1", "Any craps",
       "Any craps $5. In hand $480.",
       // A 3: the line loses, the field and any craps win.
       "Three, 2 and 1. Craps. Won 30. In hand 530, up 30.",
       "Won field 5, any craps 35. Lost pass.",
       // Point 9; odds, a place bet, a come bet, a hardway.
       "Nine, 6 and 3. Point is 9.", "Pass line odds: (y or n)? yes",
       "Single $10 or double $20 (S or D)? Single Odds.", "Pass line odds $10. In hand $510.",
       "Which number: 4, 5, 6, 8, 9 or 10 (1 for 10)? 6",
       "How much on Place 6, $6 to $498 in steps of $6? 12", "Place 6 $12. In hand $498.",
       "Come $10. In hand $488.", "Hardways menu: Hard 4 1", "Hard 6 $5. In hand $483.",
       // l, b and m; the highlight moved.
       "Roll dice 1", "Come 2", "Hardways 9", "Place 6 $12.", "Come $10.",
       "Pass line $10 on the 9, odds $10 pay 3 to 2.", "Hard 6 $5.",
       "In hand $483, on the table $47, total $530, up $30. The point is 9.", "Come 2",
       "Roll dice 1", "Four, 2 and 2.", "Come to the 4.",
       // Help on Roll dice and the statistics, the menu said after each.
       "Roll dice - throw the dice", "Hit any key to continue...", "Bet menu: Roll dice 1",
       "Total Wagered: $67", "Total Rolls: 3", "Hit any key to continue...",
       "Bet menu: Roll dice 1",
       "Nine, 5 and 4. Point made. Won 25: pass 10, pass odds 15. In hand 528, up 55.",
       // A pass bet typed 125, the 5 taken back; point 5, then the seven-out.
       "How much on Pass line, $2 to $500? 125", "How much on Pass line, $2 to $500? 12",
       "Pass line $12. In hand $516.", "Five, 3 and 2. Point is 5.", "Nine, 5 and 4. No decision.",
       "Seven, 3 and 4. Seven out. Lost 39, every bet. In hand 516, up 16.",
       "Eight, 2 and 6. Point is 8.", "Nine, 3 and 6. No decision.", "Ten, 6 and 4. No decision.",
       "Player leaves the table.", "Come back to the table, player! These dice are hot!",
       "Total Rolls: 10", "Hit any key to continue...", "Stickworth: 10 rolls in under a minute.",
       "Wagered $79, won $55, lost $39.", "Leaving with $516, up $16; seed 2."}));
  // Brief leaves the patter out: no call, no notice, no crew, no waitress.
  for (const std::string& line : lines) {
    EXPECT_FALSE(line.starts_with("You just ") || line.starts_with("Coming out now") ||
                 line.starts_with("The waitress") || line.find("pass line!") != std::string::npos)
        << line;
  }
  // Ten rolls, each its summary and a line of its bets at most: the menu
  // that follows every roll goes without saying in brief.
  std::size_t rolls = 0;
  for (auto line = lines.begin(); line != lines.end(); ++line) {
    if (!is_summary(*line)) continue;
    ++rolls;
    EXPECT_NE(*std::next(line), "Bet menu: Roll dice 1") << *line;
    std::istringstream words(*line + " " +
                             (is_bets_line(*std::next(line)) ? *std::next(line) : ""));
    std::size_t count = 0;
    for (std::string word; words >> word;) ++count;
    EXPECT_LE(count, 20u) << *line;
  }
  EXPECT_EQ(rolls, 10u);
}

TEST(PlainMode, AWholeVisitIsSaidInFullWithEveryCallAndNotice) {
  PtyScreen game(plain_options({"--plain=full", kSeed}));
  play(game, true);
  ASSERT_FALSE(HasFailure());
  expect_clean_lines(game);
  const std::vector<std::string> lines = lines_of(game.output());
  EXPECT_TRUE(says_in_order(
      lines,
      {"New shooter coming out now, bet those hardways, bet the field, any craps!",
       "In hand $500, on the table $0, total $500, even. Coming out.", "Bet menu: Roll dice 1",
       // The roll: the summary, the call, the bets, the money, the notice.
       "Three, 2 and 1. Craps. Won $30. In hand $530, up $30.", "Triple aces, pay the wrongs!",
       "Pass line $10 lost.", "Field $5 won $5.", "Any craps $5 won $35.",
       "In hand $530, on the table $0, total $530, up $30.", "You just won $30.",
       "Coming out now, coming out, get those bets down on any craps, any seven!",
       "Nine, 6 and 3. Point is 9.",
       "Point is 9, make that point shooter, get those bets down on any craps, eleven!",
       "The point is 9.", "In hand $520, on the table $10, total $530, up $30.",
       "Nine, 5 and 4. Point made. Won $25. In hand $528, up $55. Coming out.",
       "Nine, winner on the pass line! Pay the right bettors!", "Pass line $10 won $10.",
       "Pass line odds $10 won $15.", "Coming out.", "You just won $25.",
       "Seven, 3 and 4. Seven out. Lost $39. In hand $516, up $16. Coming out.",
       "Seven-out, line away, 5 was. Pay the wrongs!", "Pass line $12 lost.", "Place 6 $12 lost.",
       "Come on 4 $10 lost.", "Hard 6 $5 lost.", "Coming out.",
       "In hand $516, on the table $0, total $516, up $16.", "You just lost $39.",
       "Player leaves the table.", "Come back to the table, player! These dice are hot!",
       "Total Rolls: 10", "Hit any key to continue...", "Leaving with $516, up $16; seed 2."}));
  const auto waitress = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("The waitress has just brought you a") || line.starts_with("\"");
  });
  EXPECT_NE(waitress, lines.end()) << "the waitress never came";
}

// What the table shows on the message line and in the notices, in order;
// the panel's figures after each roll.
struct TableRecord {
  std::vector<std::string> said;
  std::vector<std::string> money;  // "X Y Z gain|loss N"
};

std::string trimmed(std::string text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// "Reserve: $  500  Bets: $    0  Total: $  500  NetGAIN: $    0"
std::string panel_money(const std::string& row) {
  int reserve = 0, bets = 0, total = 0, net = 0;
  char word[5] = {};
  if (std::sscanf(row.c_str(), " Reserve: $ %d Bets: $ %d Total: $ %d Net%4[A-Z]: $ %d", &reserve,
                  &bets, &total, word, &net) != 5)
    return "unreadable: " + row;
  return std::to_string(reserve) + " " + std::to_string(bets) + " " + std::to_string(total) +
         (std::string(word) == "LOSS" ? " loss " : " gain ") + std::to_string(net);
}

// "In hand $490, on the table $10, total $500, down $10." ("even" for 0)
std::string line_money(const std::string& line) {
  int hand = 0, table = 0, total = 0, net = 0;
  char word[5] = {};
  const int read = std::sscanf(line.c_str(), "In hand $%d, on the table $%d, total $%d, %4s $%d",
                               &hand, &table, &total, word, &net);
  const std::string way = word;
  if (read == 4 && way == "even.") {
    return std::to_string(hand) + " " + std::to_string(table) + " " + std::to_string(total) +
           " gain 0";
  }
  if (read != 5 || (way != "up" && way != "down")) return "unreadable: " + line;
  return std::to_string(hand) + " " + std::to_string(table) + " " + std::to_string(total) +
         (way == "down" ? " loss " : " gain ") + std::to_string(net);
}

TEST(PlainMode, SaysEveryCallAndNoticeOfTheTableInOrderAndItsMoney) {
  TableRecord table;
  {
    PtyScreen felt({.args = {kSeed}, .faketime = kFastClock});
    std::string row1, row23;
    // Only the table page: the help and statistics pages stand over it for
    // a while, and its message line is the same when it comes back.
    const auto watch = [&] {
      if (!felt.text_at(24, 2, 8).starts_with("Reserve:")) return;
      const std::string message = trimmed(felt.row_text(1));
      if (message != row1 && !message.empty()) table.said.push_back(message);
      row1 = message;
      const std::string notice = trimmed(felt.row_text(23));
      if (notice != row23 && notice.starts_with("You just")) table.said.push_back(notice);
      row23 = notice;
    };
    play(felt, false, watch, [&] { table.money.push_back(panel_money(felt.row_text(24))); });
    ASSERT_FALSE(HasFailure());
  }

  PtyScreen game(plain_options({"--plain=full", kSeed}));
  play(game, true);
  ASSERT_FALSE(HasFailure());
  const std::vector<std::string> lines = lines_of(game.output());
  // Ten calls, the come-out lines, the notices, the waitress, the farewell,
  // each in its spoken form.
  ASSERT_GE(table.said.size(), 20u);
  ASSERT_EQ(table.money.size(), 10u);
  std::vector<std::string> spoken_texts;
  for (const std::string& text : table.said) spoken_texts.push_back(spoken(text));
  EXPECT_TRUE(says_in_order(lines, spoken_texts));

  // The money said last before each menu that follows a roll.
  std::vector<std::string> said_money;
  std::string money;
  bool rolled = false;
  for (const std::string& line : lines) {
    if (line.starts_with("In hand $")) money = line_money(line);
    if (is_summary(line)) rolled = true;
    if (rolled && line.starts_with("Bet menu")) {
      said_money.push_back(money);
      rolled = false;
    }
  }
  EXPECT_EQ(said_money, table.money);
}

// The first menu, and the hint of the line mode's keys after it.
constexpr const char* kFirstMenuEnds =
    "Bet menu: Roll dice 1\r\n"
    "Keys: l items, b bets, m money, r last roll, v brief or full, k all keys.\r\n";

// The shell's own words when the game stops under job control, its line
// ends turned into returns and line feeds as the terminal's modes, given
// back, say.
constexpr const char* kShellSays = "\r\r\n[1]+  Stopped\r\r\n$ ";

TEST(PlainMode, AResizeAndASuspendAddNoLine) {
  PtyScreen game({.term = "dumb",
                  .faketime = kFastClock,
                  .job_control = true,
                  .env = {{"STICKWORTH_PLAIN", "brief"}}});
  ASSERT_TRUE(game.wait_until_waiting_for_key());
  game.send("n");
  ASSERT_TRUE(game.wait_until_waiting_for_key());
  game.send("n");
  ASSERT_TRUE(game.wait_for([&] { return game.output().ends_with(kFirstMenuEnds); }))
      << game.output();
  ASSERT_TRUE(game.wait_until_waiting_for_key());
  const std::string before = game.output();

  game.resize(30, 40);
  game.pump_for(Millis{300});
  game.resize(25, 100);
  game.pump_for(Millis{300});
  EXPECT_EQ(game.output(), before);

  game.send("\x1a");
  ASSERT_TRUE(game.wait_for([&] { return game.stopped() && game.job_stopped(); }));
  game.pump_for(Millis{50});
  EXPECT_EQ(game.restore_problems(), "");
  game.resume_job();
  ASSERT_TRUE(game.wait_until_waiting_for_key());
  game.pump_for(Millis{100});
  EXPECT_EQ(game.output(), before + kShellSays);

  // The game goes on where it was: the next line is the key's.
  game.send("210\r");
  ASSERT_TRUE(
      game.wait_for([&] { return game.output().ends_with("Pass line $10. In hand $490.\r\n"); }));
  EXPECT_EQ(game.output().substr(before.size() + std::string(kShellSays).size()),
            "Pass\r\nHow much on Pass line, $2 to $500? 10\r\nPass line $10. In hand $490.\r\n");
  game.send_signal(SIGTERM);
  EXPECT_EQ(game.wait_exit(), ExitStatus::killed_by(SIGTERM));
  EXPECT_EQ(game.restore_problems(), "");
}

// Lines need nothing of the terminal's description: no TERM, a type no
// terminfo knows, or one that cannot move its cursor.
class PlainOnAnyTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(PlainOnAnyTerminal, PlaysAVisitToItsEnd) {
  PtyScreen game({.args = {"--plain"}, .term = GetParam(), .faketime = kFastClock});
  const auto said = [&](const char* end) {
    return game.wait_for([&] { return game.output().ends_with(end); }) &&
           game.wait_until_waiting_for_key();
  };
  ASSERT_TRUE(said("Would you like sound effects (y or n)?: ")) << game.output();
  game.send("n");
  ASSERT_TRUE(said("Would you like instructions (y or n)?: ")) << game.output();
  game.send("n");
  ASSERT_TRUE(said(kFirstMenuEnds)) << game.output();
  game.send(PtyScreen::key_bytes("Esc"));
  ASSERT_TRUE(said("Hit any key to continue...\r\n")) << game.output();
  game.send("q");
  EXPECT_EQ(game.wait_exit(), ExitStatus::code_of(0));
  EXPECT_FALSE(stray_byte(game.output())) << game.output();
  EXPECT_EQ(game.restore_problems(), "");
}

INSTANTIATE_TEST_SUITE_P(Terminal, PlainOnAnyTerminal,
                         ::testing::Values("", "no-such-terminal", "dumb"), [](const auto& info) {
                           const std::string term = info.param;
                           if (term.empty()) return std::string("Unset");
                           return term == "dumb" ? std::string("Dumb") : std::string("Unknown");
                         });

}  // namespace
}  // namespace stickworth::e2e
