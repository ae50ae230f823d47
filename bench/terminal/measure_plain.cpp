// What the plain mode says for a roll, and how long it takes to hear,
// measured on a visit of 40 rolls with mixed bets (the line and its odds,
// come bets, a place bet, the field, a hardway, a proposition) in a
// pseudo-terminal: the lines, words and bytes of each roll, from the key
// that throws the dice to the next menu, in brief and in full; then each
// roll's words spoken by espeak-ng at 250 and 180 words a minute (a fast
// and a usual screen reader's rate) against the moment the table, at the
// normal pace, is ready for the next bet after the same roll. The line mode
// takes none of the table's pauses: its own readiness is reported too.
//
//   measure_plain [--seed N] [--rolls N] [--game PATH] [--show] [--no-speech]
// --show prints what each roll said, with the bets on the table;
// --no-speech leaves out the synthesizer and the table's timing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/pty_screen.h"

namespace stickworth {
namespace {

using e2e::Millis;
using e2e::PtyOptions;
using e2e::PtyScreen;
using Clock = std::chrono::steady_clock;

struct Args {
  int seed = 7;
  int rolls = 40;
  std::string game = STICKWORTH_EXECUTABLE;
  bool show = false;
  bool speech = true;
};

Args parse(int argc, char** argv) {
  Args args;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--show") == 0) args.show = true;
    if (std::strcmp(argv[i], "--no-speech") == 0) args.speech = false;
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

std::size_t words_in(const std::string& text) {
  std::istringstream in(text);
  std::size_t words = 0;
  for (std::string word; in >> word;) ++words;
  return words;
}

PtyOptions options_for(const Args& args, std::vector<std::string> mode) {
  mode.push_back("--seed=" + std::to_string(args.seed));
  PtyOptions options{
      .args = std::move(mode), .faketime = "", .env = {{"SDL_AUDIODRIVER", "dummy"}}};
  options.executable = args.game;
  options.working_dir = std::filesystem::path(args.game).parent_path().string();
  return options;
}

// Keys typed once the game waits; the milliseconds until it waits again.
long type(PtyScreen& game, const std::string& keys) {
  const Clock::time_point sent = Clock::now();
  game.send(keys);
  game.pump_for(Millis{10});
  if (!game.wait_until_waiting_for_key(Millis{60'000})) fail(keys.c_str(), game);
  const auto ready = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
  game.pump_for(Millis{20});
  return static_cast<long>(ready.count());
}

bool ends_with(const PtyScreen& game, const std::string& text) {
  return game.output().ends_with(text);
}

// The line the point's status was last said on.
bool point_on(const PtyScreen& game) {
  const std::vector<std::string> lines = lines_of(game.output());
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (line->find("The point is ") != std::string::npos) return true;
    if (line->find("Coming out.") != std::string::npos) return false;
  }
  return false;
}

struct RollFigures {
  int bets = 0;           // on the table when the dice were thrown
  std::string said;       // from the key to the next menu
  std::size_t lines = 0;  // of it
  std::size_t bytes = 0;
  long ready_ms = 0;  // from the key until the game waits for the next
};

// One group of keys of the visit; the roll's own key is marked.
struct Typed {
  std::string keys;
  bool roll = false;
};

// Plays the visit in a plain mode, choosing its bets from what it hears,
// and keeps the keys it typed so that the table can be played the same.
std::vector<RollFigures> plain_visit(const Args& args, const char* mode,
                                     std::vector<Typed>& keys_typed) {
  PtyScreen game(options_for(args, {mode}));
  if (!game.wait_until_waiting_for_key()) fail("no first question", game);
  const auto key = [&](const std::string& keys) {
    keys_typed.push_back({keys});
    return type(game, keys);
  };
  key("n");
  key("n");
  std::vector<RollFigures> rolls;
  bool odds_taken = false;
  for (int roll = 0; roll < args.rolls; ++roll) {
    if (!point_on(game)) {
      odds_taken = false;
      key("210\r");                    // pass
      if (roll % 3 == 0) key("55\r");  // field
    } else {
      if (!odds_taken) {
        key("4");
        while (ends_with(game, "(y or n)? ") || ends_with(game, "(S or D)? ")) {
          if (ends_with(game, "(S or D)? ")) {
            key("s");
          } else {
            key(ends_with(game, "Pass line odds: (y or n)? ") ? "y" : "n");
          }
        }
        odds_taken = true;
      }
      if (roll % 2 == 1) key("210\r");   // come
      if (roll % 4 == 1) key("6612\r");  // place 6
      if (roll % 5 == 2) {
        key("9");
        key("35\r");  // hard 8
      }
      if (roll % 7 == 3) {
        key("8");
        key("15\r");  // any seven
      }
    }
    const std::size_t before_b = game.output_size();
    type(game, "b");  // the table's page has no b: not kept for it
    const std::vector<std::string> listed = lines_of(game.output().substr(before_b));
    RollFigures figures;
    figures.bets = listed.size() == 1 && listed[0] == "No bets on the table."
                       ? 0
                       : static_cast<int>(listed.size());
    const std::size_t before = game.output_size();
    figures.ready_ms = type(game, "1");
    keys_typed.push_back({"1", true});
    figures.said = game.output().substr(before);
    figures.lines = lines_of(figures.said).size();
    figures.bytes = figures.said.size();
    if (args.show) {
      std::printf("--- %s, roll %d, %d bets\n", mode, roll + 1, figures.bets);
      for (const std::string& l : lines_of(figures.said)) std::printf("  %s\n", l.c_str());
    }
    rolls.push_back(figures);
  }
  game.send_key("Esc");
  game.pump_for(Millis{50});
  if (!game.wait_until_waiting_for_key()) fail("no farewell", game);
  if (ends_with(game, "(y or n)? ")) type(game, "y");
  game.send("q");
  game.wait_exit();
  return rolls;
}

// The same keys on the table at the normal pace: how long after each roll's
// key it waits for the next.
std::vector<long> table_readiness(const Args& args, const std::vector<Typed>& keys) {
  PtyScreen game(options_for(args, {}));
  if (!game.wait_until_waiting_for_key()) fail("no first question", game);
  std::vector<long> ready;
  for (const Typed& typed : keys) {
    const long ms = type(game, typed.keys);
    if (typed.roll) ready.push_back(ms);
  }
  game.send_key("Esc");
  return ready;
}

// How long espeak-ng takes to say the text at this rate, from the length of
// the sound it makes.
double speech_seconds(const std::string& text, int words_a_minute) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "measure_plain.txt";
  {
    std::string plain = text;
    std::erase(plain, '\a');
    std::erase(plain, '\r');
    std::ofstream(file) << plain;
  }
  const std::string command =
      "espeak-ng -s " + std::to_string(words_a_minute) + " --stdout -f '" + file.string() + "'";
  FILE* sound = ::popen(command.c_str(), "r");
  if (sound == nullptr) return -1;
  std::string wav;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, sound)) > 0;) wav.append(buffer, n);
  if (::pclose(sound) != 0 || wav.size() < 44) return -1;
  // The header's byte rate, at offset 28, gives the length of the data
  // after it.
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(wav[at]); };
  const unsigned rate =
      byte(28) | byte(29) << 8 | byte(30) << 16 | static_cast<unsigned>(byte(31)) << 24;
  return rate == 0 ? -1 : static_cast<double>(wav.size() - 44) / rate;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void summarise(const char* mode, const std::vector<RollFigures>& rolls) {
  std::vector<double> lines, words, bytes, ready;
  std::size_t most_words = 0;
  for (const RollFigures& r : rolls) {
    lines.push_back(static_cast<double>(r.lines));
    words.push_back(static_cast<double>(words_in(r.said)));
    bytes.push_back(static_cast<double>(r.bytes));
    ready.push_back(static_cast<double>(r.ready_ms));
    most_words = std::max(most_words, words_in(r.said));
  }
  std::printf(
      "%-6s %3zu rolls  key to menu: median %.0f lines, %.0f words (most %zu), %.0f bytes;"
      " ready again after a median %.0f ms\n",
      mode, rolls.size(), median(lines), median(words), most_words, median(bytes), median(ready));
}

int run(const Args& args) {
  std::vector<Typed> brief_keys, full_keys;
  const std::vector<RollFigures> brief = plain_visit(args, "--plain=brief", brief_keys);
  const std::vector<RollFigures> full = plain_visit(args, "--plain=full", full_keys);
  std::printf("plain mode, seed %d, %d rolls of mixed bets\n", args.seed, args.rolls);
  summarise("brief", brief);
  summarise("full", full);
  if (!args.speech) return 0;

  const std::vector<long> table = table_readiness(args, brief_keys);
  std::vector<double> table_s;
  for (const long ms : table) table_s.push_back(static_cast<double>(ms) / 1000);
  std::vector<double> sorted = table_s;
  std::sort(sorted.begin(), sorted.end());
  std::printf(
      "the table at the normal pace is ready for the next bet after a roll in %.1f s at the"
      " least, %.1f s for 9 rolls in 10, %.1f s in the median\n",
      sorted.front(), sorted[sorted.size() / 10], median(table_s));
  std::printf("%-6s %4s  %-14s %-14s %-18s %s\n", "mode", "wpm", "median speech", "longest",
              "ends in time", "the summary line alone ends in time");
  for (const auto& [mode, rolls] : {std::pair{"brief", &brief}, std::pair{"full", &full}}) {
    for (const int wpm : {250, 180}) {
      std::vector<double> seconds;
      std::size_t in_time = 0, summary_in_time = 0;
      for (std::size_t i = 0; i < rolls->size() && i < table_s.size(); ++i) {
        const double s = speech_seconds((*rolls)[i].said, wpm);
        const std::vector<std::string> lines = lines_of((*rolls)[i].said);
        const double summary = lines.empty() ? 0 : speech_seconds(lines.front(), wpm);
        if (s < 0 || summary < 0) {
          std::fprintf(stderr, "measure_plain: espeak-ng could not be run\n");
          return 1;
        }
        seconds.push_back(s);
        if (s <= table_s[i]) ++in_time;
        if (summary <= table_s[i]) ++summary_in_time;
        if (args.show) {
          std::printf("  %s %d wpm, roll %zu: %.1f s said, the table ready after %.1f s\n", mode,
                      wpm, i + 1, s, table_s[i]);
        }
      }
      std::printf("%-6s %4d  %8.1f s     %8.1f s     %2zu of %-12zu %zu of %zu\n", mode, wpm,
                  median(seconds), *std::max_element(seconds.begin(), seconds.end()), in_time,
                  seconds.size(), summary_in_time, seconds.size());
    }
  }
  return 0;
}

}  // namespace
}  // namespace stickworth

int main(int argc, char** argv) { return stickworth::run(stickworth::parse(argc, argv)); }
