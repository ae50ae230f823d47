// What the plain mode says for a roll, and how long it takes to hear,
// measured roll by roll against the table at the normal pace.
//
// A visit of 40 rolls with mixed bets (the line and its odds, come bets, a
// place bet, the field, a hardway, a proposition) is played headless on the
// scripted platform, from one seed, three times with the same keys: in the
// plain mode brief, in full, and on the felt alone. The bets are chosen from
// the table's own state (the point on or off), and the questions the odds
// ask are answered from the line left open, so the three visits type the
// same keys at the same waits and roll the same dice on the same bets; each
// roll's dice and money are checked to agree in all three, or the measure
// stops.
//
// For each roll i the felt, at the normal pace, is ready for the next bet
// T_i after the roll's key: the virtual time its pauses take (the throw,
// the call, the settlement, the notice, the crew's word), from the key to
// the next wait for a key, on the scripted platform's clock. A roll that
// decides many bets takes longer on the felt too. A real terminal only adds
// its drawing to T_i, so the measure errs on the plain mode's side. The
// plain mode takes no pause: what it says from the roll's key to the next
// wait is S_i, the time espeak-ng takes to say it at 250 and 180 words a
// minute (a fast and a usual screen reader's rate), to the end of its voice.
// Roll i is in time when S_i < T_i; the summary line alone is timed the
// same way.
//
//   measure_plain [--seed N] [--rolls N] [--show] [--no-speech]
// --show prints what each roll said, with each roll's two times;
// --no-speech leaves the synthesizer out.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/narration.h"
#include "play/game_flow.h"
#include "support/said_in_order.h"
#include "support/scripted_platform.h"
#include "support/table_fixture.h"
#include "table/random_source.h"

namespace stickworth {
namespace {

using testing::LineRecord;
using testing::ScriptedPlatform;

struct Args {
  int seed = 7;
  int rolls = 40;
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
  }
  return args;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t words_in(const std::string& text) {
  std::istringstream in(text);
  std::size_t words = 0;
  for (std::string word; in >> word;) ++words;
  return words;
}

// One group of keys, typed when the game next waits for a key and has none.
struct Typed {
  std::string keys;
  bool roll = false;  // the roll's own key
};

// Where a roll left the table, for checking that the visits agree.
struct Outcome {
  int first = 0, second = 0;
  float bankroll = 0, on_table = 0;
  bool operator==(const Outcome&) const = default;
};

struct RollFigures {
  Outcome outcome;
  float on_table = 0;  // when the dice were thrown
  std::string said;    // from the roll's key to the next wait
  long waited_ms = 0;  // of the clock, from the roll's key to the next wait
};

// The game on the scripted platform, its dice from the seed as the program
// starts them with --seed, its data files those the build wrote.
struct Table {
  Table(const Args& args, Narration* narration)
      : g(io, random, VisitSettings{.seed = args.seed}, narration) {
    testing::install_built_data_files(io);
  }
  ScriptedPlatform io;
  StandardRandom random;
  Game g;
};

// Plays the visit to its end: next() hands the keys for each wait that
// has none left; after a roll's key, the first such wait closes the roll.
std::vector<RollFigures> play(Table& table, const std::function<Typed()>& next,
                              const LineRecord* said) {
  std::vector<RollFigures> rolls;
  bool rolling = false;
  Millis thrown{0};
  std::size_t said_from = 0;
  table.io.on_key_wait = [&] {
    if (table.io.keys_left() > 0) return;
    const TableState& s = table.g.s;
    if (rolling) {
      RollFigures& roll = rolls.back();
      roll.outcome = {s.first_die, s.second_die, s.bankroll, s.bets_on_table};
      roll.waited_ms = (table.io.now() - thrown).count();
      if (said != nullptr) roll.said = said->written.substr(said_from);
      rolling = false;
    }
    const Typed typed = next();
    if (typed.roll) {
      rolls.emplace_back().on_table = s.bets_on_table;
      rolling = true;
      thrown = table.io.now();
      said_from = said == nullptr ? 0 : said->written.size();
    }
    table.io.answer_text(typed.keys);
  };
  start_up(table.g);
  return rolls;
}

// The player of the plain mode: bets from the table's state, answers the
// questions the odds ask from the line they leave open, and keeps every
// group of keys typed so that the felt can be played the same.
class Player {
 public:
  Player(const Args& args, const Table& table, const LineRecord& said)
      : args_(args), table_(table), said_(said) {}

  Typed next() {
    const Typed typed = choose();
    typed_.push_back(typed);
    return typed;
  }
  const std::vector<Typed>& typed() const { return typed_; }

 private:
  bool asked(const char* question) const { return said_.written.ends_with(question); }

  Typed choose() {
    if (openings_ < 2) {  // no sound, no instructions
      ++openings_;
      return {"n"};
    }
    if (leaving_) {
      if (++after_leaving_ > 4) throw std::runtime_error("the visit does not end");
      return {asked("(y or n)? ") ? "y" : "q"};
    }
    if (asked("(S or D)? ")) return {"s"};
    if (asked("(y or n)? ")) return {asked("Pass line odds: (y or n)? ") ? "y" : "n"};
    if (!said_.written.empty() && !said_.written.ends_with('\n')) {
      throw std::runtime_error("a question the player cannot answer: " +
                               lines_of(said_.written).back());
    }
    if (plan_.empty()) {
      if (roll_ == args_.rolls) {
        leaving_ = true;
        return {"\x1b"};
      }
      plan_roll();
    }
    const Typed typed = plan_.front();
    plan_.pop_front();
    return typed;
  }

  // This roll's bets and its throw.
  void plan_roll() {
    const int roll = roll_++;
    if (table_.g.s.coming_out) {
      odds_taken_ = false;
      plan_.push_back({"210\r"});                    // pass
      if (roll % 3 == 0) plan_.push_back({"55\r"});  // field
    } else {
      if (!odds_taken_) plan_.push_back({"4"});  // then its questions
      odds_taken_ = true;
      if (roll % 2 == 1) plan_.push_back({"210\r"});   // come
      if (roll % 4 == 1) plan_.push_back({"6612\r"});  // place 6
      if (roll % 5 == 2) {
        plan_.push_back({"9"});
        plan_.push_back({"35\r"});  // hard 8
      }
      if (roll % 7 == 3) {
        plan_.push_back({"8"});
        plan_.push_back({"15\r"});  // any seven
      }
    }
    plan_.push_back({"1", true});
  }

  const Args& args_;
  const Table& table_;
  const LineRecord& said_;
  std::deque<Typed> plan_;
  std::vector<Typed> typed_;
  int openings_ = 0, roll_ = 0, after_leaving_ = 0;
  bool odds_taken_ = false, leaving_ = false;
};

struct PlainVisit {
  std::vector<RollFigures> rolls;
  std::vector<Typed> typed;
};

PlainVisit plain_visit(const Args& args, Verbosity verbosity) {
  LineRecord said;
  Narration narration(said, verbosity);
  Table table(args, &narration);
  Player player(args, table, said);
  PlainVisit visit{play(
                       table, [&] { return player.next(); }, &said),
                   player.typed()};
  return visit;
}

// The same keys at the same waits on the felt alone. The plain mode's leave
// question is its own: the felt leaves on Esc and is done.
std::vector<RollFigures> felt_visit(const Args& args, const std::vector<Typed>& typed) {
  Table table(args, nullptr);
  std::size_t at = 0;
  return play(
      table,
      [&]() -> Typed {
        if (at < typed.size()) return typed[at++];
        return {"q"};
      },
      nullptr);
}

// How long espeak-ng takes to say the text at this rate: the length of the
// sound it makes.
double speech_seconds(const std::string& text, int words_a_minute) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::filesystem::path words = dir / "measure_plain.txt", sound = dir / "measure_plain.wav";
  {
    std::string plain = text;
    std::erase(plain, '\a');
    std::ofstream(words) << plain;
  }
  const std::string command = "espeak-ng -s " + std::to_string(words_a_minute) + " -w '" +
                              sound.string() + "' -f '" + words.string() + "'";
  if (std::system(command.c_str()) != 0) return -1;
  std::ifstream in(sound, std::ios::binary);
  const std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (wav.size() < 44) return -1;
  // 16-bit samples after a 44-byte header, its byte rate at offset 28. The
  // speech ends with the last sample louder than a hundredth of the
  // loudest there can be: the silence the synthesizer leaves after it is
  // no speech.
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(wav[at]); };
  const unsigned rate =
      byte(28) | byte(29) << 8 | byte(30) << 16 | static_cast<unsigned>(byte(31)) << 24;
  std::size_t end = wav.size() - (wav.size() - 44) % 2;
  while (end > 44) {
    const auto sample = static_cast<std::int16_t>(byte(end - 2) | byte(end - 1) << 8);
    if (std::abs(sample) > 327) break;
    end -= 2;
  }
  return rate == 0 ? -1 : static_cast<double>(end - 44) / rate;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void summarise(const char* mode, const std::vector<RollFigures>& rolls) {
  std::vector<double> lines, words, bytes, waited;
  std::size_t most_words = 0;
  for (const RollFigures& r : rolls) {
    lines.push_back(static_cast<double>(lines_of(r.said).size()));
    words.push_back(static_cast<double>(words_in(r.said)));
    bytes.push_back(static_cast<double>(r.said.size()));
    waited.push_back(static_cast<double>(r.waited_ms));
    most_words = std::max(most_words, words_in(r.said));
  }
  std::printf(
      "%-6s %3zu rolls  key to the next wait: median %.0f lines, %.0f words (most %zu),"
      " %.0f bytes; pauses taken: %.0f ms at the most\n",
      mode, rolls.size(), median(lines), median(words), most_words, median(bytes),
      *std::max_element(waited.begin(), waited.end()));
}

bool same_rolls(const std::vector<RollFigures>& a, const std::vector<RollFigures>& b,
                const char* which) {
  bool same = a.size() == b.size();
  for (std::size_t i = 0; same && i < a.size(); ++i) {
    if (!(a[i].outcome == b[i].outcome)) {
      std::fprintf(stderr, "measure_plain: roll %zu differs in %s\n", i + 1, which);
      same = false;
    }
  }
  if (a.size() != b.size()) std::fprintf(stderr, "measure_plain: %s rolls differ\n", which);
  return same;
}

int run(const Args& args) {
  const PlainVisit brief = plain_visit(args, Verbosity::kBrief);
  const PlainVisit full = plain_visit(args, Verbosity::kFull);
  const std::vector<RollFigures> felt = felt_visit(args, brief.typed);
  if (!same_rolls(brief.rolls, full.rolls, "brief and full") ||
      !same_rolls(brief.rolls, felt, "brief and the felt")) {
    return 1;
  }
  std::printf("plain mode, seed %d, %zu rolls of mixed bets\n", args.seed, brief.rolls.size());
  summarise("brief", brief.rolls);
  summarise("full", full.rolls);
  std::vector<double> table_s;
  for (const RollFigures& roll : felt)
    table_s.push_back(static_cast<double>(roll.waited_ms) / 1000);
  std::vector<double> sorted = table_s;
  std::sort(sorted.begin(), sorted.end());
  std::printf(
      "the felt at the normal pace is ready for the next bet after a roll in %.1f s at the"
      " least, %.1f s for 9 rolls in 10, %.1f s in the median\n",
      sorted.front(), sorted[sorted.size() / 10], median(table_s));
  if (args.show) {
    for (std::size_t i = 0; i < brief.rolls.size(); ++i) {
      std::printf("--- roll %zu, $%.0f on the table, the felt ready after %.1f s\n", i + 1,
                  static_cast<double>(brief.rolls[i].on_table), table_s[i]);
      for (const std::string& l : lines_of(brief.rolls[i].said)) std::printf("  %s\n", l.c_str());
    }
  }
  if (!args.speech) return 0;

  std::printf("%-6s %4s  %-14s %-14s %-18s %s\n", "mode", "wpm", "median speech", "longest",
              "ends in time", "the summary line alone ends in time");
  for (const auto& [mode, rolls] :
       {std::pair{"brief", &brief.rolls}, std::pair{"full", &full.rolls}}) {
    for (const int wpm : {250, 180}) {
      std::vector<double> seconds;
      std::size_t in_time = 0, summary_in_time = 0;
      for (std::size_t i = 0; i < rolls->size(); ++i) {
        const std::string& said = (*rolls)[i].said;
        const double s = speech_seconds(said, wpm);
        const std::vector<std::string> lines = lines_of(said);
        const double summary = lines.empty() ? 0 : speech_seconds(lines.front(), wpm);
        if (s < 0 || summary < 0) {
          std::fprintf(stderr, "measure_plain: espeak-ng could not be run\n");
          return 1;
        }
        seconds.push_back(s);
        if (s < table_s[i]) ++in_time;
        if (summary < table_s[i]) ++summary_in_time;
        if (args.show) {
          std::printf("  %s %d wpm, roll %zu: %.2f s said, the felt ready after %.2f s%s\n", mode,
                      wpm, i + 1, s, table_s[i], s < table_s[i] ? "" : "  LATE");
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

int main(int argc, char** argv) {
  try {
    return stickworth::run(stickworth::parse(argc, argv));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "measure_plain: %s\n", failure.what());
    return 1;
  }
}
