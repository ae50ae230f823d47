// What the plain mode says for a roll, measured on a visit of 40 rolls with
// mixed bets (the line and its odds, come bets, a place bet, the field, a
// hardway, a proposition) in a pseudo-terminal: the lines and bytes of each
// roll, from the key that throws the dice to the next menu, and of the
// roll's own report, from its dice to the next turn; the same for the rolls
// with one bet on the table, which should say at most five lines.
//
//   measure_plain [--seed N] [--rolls N] [--game PATH] [--show]
// --show prints what each roll said, with the bets on the table.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/pty_screen.h"

namespace stickworth {
namespace {

using e2e::Millis;
using e2e::PtyOptions;
using e2e::PtyScreen;

struct Args {
  int seed = 7;
  int rolls = 40;
  std::string game = STICKWORTH_EXECUTABLE;
  bool show = false;
};

Args parse(int argc, char** argv) {
  Args args;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--show") == 0) args.show = true;
    if (i + 1 >= argc) break;
    if (std::strcmp(argv[i], "--seed") == 0) args.seed = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--rolls") == 0) args.rolls = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--game") == 0) args.game = argv[++i];
  }
  return args;
}

[[noreturn]] void fail(const char* what, const PtyScreen& game) {
  std::fprintf(stderr, "measure_plain: %s\n%s\n", what, game.output().c_str());
  std::exit(1);
}

// The lines of a stretch of output, its bells left out.
std::vector<std::string> lines_of(std::string text) {
  std::erase(text, '\a');
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

class Visit {
 public:
  explicit Visit(PtyScreen& game) : game_(game) {}

  // Types keys and waits until the game waits for the next.
  void type(const std::string& keys) {
    const std::size_t before = game_.output_size();
    game_.send(keys);
    if (!game_.wait_for([&] { return game_.output_size() > before; })) fail(keys.c_str(), game_);
    if (!game_.wait_until_waiting_for_key()) fail("no key wait", game_);
    game_.pump_for(Millis{20});
  }
  bool ends_with(const std::string& text) const { return game_.output().ends_with(text); }
  // The line the point's status was last said on.
  bool point_on() const {
    const std::string& out = game_.output();
    const std::size_t point = out.rfind("POINT is ");
    const std::size_t coming = out.rfind("COMING OUT...");
    return point != std::string::npos && (coming == std::string::npos || point > coming);
  }
  std::size_t size() const { return game_.output_size(); }
  std::string since(std::size_t at) const { return game_.output().substr(at); }

 private:
  PtyScreen& game_;
};

// The lines of a roll's own report, from its dice: the bets decided, the
// money and the point, the notice, the crew's word, and one line of any
// other kind, the stickman's call. A second line of another kind belongs
// to what follows the roll: the next come-out, the waitress, the menu.
std::size_t report_length(std::vector<std::string>::const_iterator dice,
                          std::vector<std::string>::const_iterator end) {
  const auto of_the_roll = [](const std::string& l) {
    return l.starts_with("Dice: ") || l.starts_with("In hand $") || l.starts_with("POINT is") ||
           l.starts_with("COMING OUT") || l.starts_with("You just ") ||
           l == "How about a tip for the boys?" || l == "Win a few, lose a few.  C'est la vie." ||
           l.ends_with(" lost.") || l.ends_with(" returned.") ||
           l.find(" won $") != std::string::npos || l.find(" moved to the ") != std::string::npos;
  };
  std::size_t length = 0;
  bool call = false;
  for (auto line = dice; line != end; ++line, ++length) {
    if (of_the_roll(*line)) continue;
    if (call) break;
    call = true;
  }
  return length;
}

struct RollFigures {
  int bets = 0;           // on the table when the dice were thrown
  std::size_t lines = 0;  // from the key to the next menu
  std::size_t bytes = 0;
  std::size_t report = 0;  // from the dice to the next turn
};

int run(const Args& args) {
  PtyOptions options{.args = {"--plain", "--seed=" + std::to_string(args.seed)},
                     .term = "dumb",
                     .faketime = "@2026-12-01 10:20:30 x10",
                     .env = {{"SDL_AUDIODRIVER", "dummy"}}};
  options.executable = args.game;
  options.working_dir = std::filesystem::path(args.game).parent_path().string();
  PtyScreen game(options);
  Visit visit(game);
  if (!game.wait_until_waiting_for_key()) fail("no first question", game);
  visit.type("n");
  visit.type("n");

  std::vector<RollFigures> rolls;
  bool odds_taken = false;
  for (int roll = 0; roll < args.rolls; ++roll) {
    if (!visit.point_on()) {
      odds_taken = false;
      visit.type("210\r");                    // pass
      if (roll % 3 == 0) visit.type("55\r");  // field
    } else {
      if (!odds_taken) {
        visit.type("4");
        while (visit.ends_with("(y/n)? ") || visit.ends_with("(S or D)? ")) {
          if (visit.ends_with("(S or D)? ")) {
            visit.type("s");
          } else {
            visit.type(visit.ends_with("PASS line odds: (y/n)? ") ? "y" : "n");
          }
        }
        odds_taken = true;
      }
      if (roll % 2 == 1) visit.type("210\r");   // come
      if (roll % 4 == 1) visit.type("6612\r");  // place 6
      if (roll % 5 == 2) {
        visit.type("9");
        visit.type("35\r");  // hard 8
      }
      if (roll % 7 == 3) {
        visit.type("8");
        visit.type("15\r");  // any seven
      }
    }
    const std::size_t before_b = visit.size();
    visit.type("b");
    const std::vector<std::string> listed = lines_of(visit.since(before_b));
    RollFigures figures;
    figures.bets = listed.size() == 1 && listed[0] == "No bets on the table."
                       ? 0
                       : static_cast<int>(listed.size());

    const std::size_t before = visit.size();
    visit.type("1");
    const std::string said = visit.since(before);
    const std::vector<std::string> lines = lines_of(said);
    figures.lines = lines.size();
    figures.bytes = said.size();
    const auto dice = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.starts_with("Dice: "); });
    figures.report = report_length(dice, lines.end());
    if (args.show) {
      std::printf("--- roll %d, %d bets\n", roll + 1, figures.bets);
      for (const std::string& l : lines) std::printf("  %s\n", l.c_str());
    }
    rolls.push_back(figures);
  }
  game.send_key("Esc");
  if (!game.wait_until_waiting_for_key()) fail("no farewell", game);
  game.send("q");
  game.wait_exit();

  const auto summarise = [](const char* name, const std::vector<RollFigures>& some) {
    if (some.empty()) return;
    std::size_t lines = 0, bytes = 0, report = 0, most_lines = 0, most_report = 0;
    for (const RollFigures& r : some) {
      lines += r.lines;
      bytes += r.bytes;
      report += r.report;
      most_lines = std::max(most_lines, r.lines);
      most_report = std::max(most_report, r.report);
    }
    const double n = static_cast<double>(some.size());
    std::printf(
        "%-26s %3zu rolls  key to menu: %.1f lines (most %zu), %.0f bytes"
        "  the roll's report: %.1f lines (most %zu)\n",
        name, some.size(), lines / n, most_lines, bytes / n, report / n, most_report);
  };
  std::vector<RollFigures> one_bet;
  for (const RollFigures& r : rolls) {
    if (r.bets == 1) one_bet.push_back(r);
  }
  std::printf("plain mode, seed %d, %zu rolls, %zu bytes said in all\n", args.seed, rolls.size(),
              game.output_size());
  summarise("every roll", rolls);
  summarise("one bet on the table", one_bet);
  return 0;
}

}  // namespace
}  // namespace stickworth

int main(int argc, char** argv) { return stickworth::run(stickworth::parse(argc, argv)); }
