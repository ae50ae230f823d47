#include "simulator/strategy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string>

#include "simulator/sha256.h"
#include "simulator/shown_text.h"
#include "table/bet_acceptance.h"
#include "table/bet_spots.h"
#include "table/numbers.h"

namespace stickworth {

namespace {

struct FlatWord {
  const char* word;
  BetKind kind;
  const char* what;  // for the help
};

constexpr FlatWord kFlatWords[] = {
    {"pass", BetKind::kPass, "the pass line, on each come-out roll"},
    {"dontpass", BetKind::kDontPass, "don't pass bar 12, on each come-out roll"},
    {"come", BetKind::kCome, "a come bet on each roll while a point is on"},
    {"dontcome", BetKind::kDontCome, "a don't come bet on each roll while a point is on"},
    {"field", BetKind::kField, "the field, every roll"},
    {"any7", BetKind::kAnySeven, "any seven, every roll"},
    {"anycraps", BetKind::kAnyCraps, "any craps, every roll"},
    {"two", BetKind::kTwo, "two, every roll"},
    {"three", BetKind::kThree, "three, every roll"},
    {"eleven", BetKind::kEleven, "eleven, every roll"},
    {"twelve", BetKind::kTwelve, "twelve, every roll"},
    {"big6", BetKind::kBig6, "big 6, put back after it is decided"},
    {"big8", BetKind::kBig8, "big 8, put back after it is decided"},
};

struct Preset {
  const char* name;
  const char* what;
  const char* text;
};

constexpr Preset kPresets[] = {
    {"pass-odds", "the pass line with double odds", "pass 10; odds double pass"},
    {"dontpass-odds", "don't pass with double odds laid", "dontpass 10; odds double dontpass"},
    {"iron-cross", "the field and place 5, 6 and 8", "field 5; place 5 10; place 6 12; place 8 12"},
    {"three-point-molly", "the pass line and two come bets, double odds",
     "pass 10; come 10 max 2; odds double"},
    {"place-6-8", "place 6 and 8", "place 6 12; place 8 12"},
    {"field-only", "the field, every roll", "field 10"},
};

constexpr const char* kBehindWords[4] = {"pass", "dontpass", "come", "dontcome"};

// A word of the text and the word an error about it points at: itself, or
// the preset it came from.
struct Word {
  std::string text;
  std::string shown;
  int position = 0;  // 1-based over the whole text
};

std::string at(const Word& w, const std::string& reason) {
  return "'" + cut_short(w.shown) + "' (word " + std::to_string(w.position) + "): " + reason;
}

std::vector<std::vector<Word>> split_items(std::string_view text, const Word* preset) {
  std::vector<std::vector<Word>> items(1);
  int position = preset ? preset->position : 0;
  std::string current;
  auto end_word = [&] {
    if (current.empty()) return;
    Word w{current, current, preset ? position : ++position};
    if (preset) w.shown = preset->shown;
    items.back().push_back(w);
    current.clear();
  };
  for (char c : text) {
    if (c == ';') {
      end_word();
      items.emplace_back();
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      end_word();
    } else {
      current += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  end_word();
  std::erase_if(items, [](const auto& item) { return item.empty(); });
  return items;
}

std::optional<int> whole_number(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoi(text);
}

class Parser {
 public:
  std::optional<std::string> item(const std::vector<Word>& words) {
    const Word& head = words[0];
    for (const Preset& preset : kPresets) {
      if (head.text != preset.name) continue;
      if (words.size() > 1) return at(words[1], "a preset takes nothing after it");
      for (const auto& inner : split_items(preset.text, &head)) {
        if (auto error = item(inner)) return error;
      }
      return std::nullopt;
    }
    std::string written;
    for (const Word& w : words) written += (written.empty() ? "" : " ") + w.text;
    expanded_ += (expanded_.empty() ? "" : "; ") + written;
    if (head.text == "odds") return odds(words);
    if (head.text == "place") return numbered(words, BetKind::kPlace4, kBoxNumbers);
    if (head.text == "hard") return numbered(words, BetKind::kHard4, kHardNumbers);
    for (const FlatWord& flat : kFlatWords) {
      if (head.text == flat.word) return plain(words, flat.kind);
    }
    return at(head, "not a bet word or preset (stickworth --simulate help lists them)");
  }

  std::optional<std::string> finish(Strategy& strategy) {
    if (strategy_.bets.empty()) return "the strategy names no bet";
    for (std::size_t i = 0; i < strategy_.bets.size(); ++i) {
      const StandingBet& bet = strategy_.bets[i];
      if (!bet.is_odds()) continue;
      bool backed = false;
      for (int k = 0; k < 4; ++k) backed = backed || (bet.behind[k] && has(behind_kind(k)));
      if (!backed)
        return at(heads_[i], "no " + behind_words(bet) + " bet for the odds to stand behind");
    }
    strategy_.smallest_amount = 0;
    for (const StandingBet& bet : strategy_.bets) {
      if (bet.is_odds()) continue;
      if (strategy_.smallest_amount == 0 || bet.amount < strategy_.smallest_amount) {
        strategy_.smallest_amount = bet.amount;
      }
    }
    strategy = std::move(strategy_);
    strategy.expanded = expanded_;
    return std::nullopt;
  }

 private:
  static BetKind behind_kind(int k) {
    constexpr BetKind kinds[4] = {BetKind::kPass, BetKind::kDontPass, BetKind::kCome,
                                  BetKind::kDontCome};
    return kinds[k];
  }

  // The bets odds were asked behind, as "pass", "come or dontcome" or
  // "pass, dontpass, come or dontcome".
  static std::string behind_words(const StandingBet& odds) {
    std::vector<std::string> named;
    for (int k = 0; k < 4; ++k) {
      if (odds.behind[k]) named.emplace_back(kBehindWords[k]);
    }
    std::string text;
    for (std::size_t i = 0; i < named.size(); ++i) {
      if (i > 0) text += i + 1 == named.size() ? " or " : ", ";
      text += named[i];
    }
    return text;
  }

  bool has(BetKind kind) const {
    return std::any_of(strategy_.bets.begin(), strategy_.bets.end(),
                       [&](const StandingBet& b) { return !b.is_odds() && b.kind == kind; });
  }

  std::optional<std::string> add(const Word& head, StandingBet bet) {
    if (has(bet.kind)) return at(head, kind_name(bet.kind) + " is already in the strategy");
    strategy_.bets.push_back(bet);
    heads_.push_back(head);
    return std::nullopt;
  }

  // The amount as the wager field would take it, within the table's limits.
  std::optional<std::string> amount(const std::vector<Word>& words, std::size_t i, float& out) {
    if (i >= words.size()) return at(words[0], "wants an amount in dollars after it");
    const Word& w = words[i];
    const auto value = whole_number(w.text);
    if (!value || *value == 0) return at(w, "not an amount in whole dollars");
    if (w.text.size() > 4) return at(w, "a wager has at most 4 digits");
    const float wager = static_cast<float>(*value);
    const Refusal refusal = table_limits_refusal(0, wager);
    if (refusal == Refusal::kBelowMinimum) {
      return at(w,
                "below the table minimum of $" + std::to_string(cint(kHouseRules.table_minimum)));
    }
    if (refusal == Refusal::kAboveMaximum) {
      return at(w,
                "above the table maximum of $" + std::to_string(cint(kHouseRules.table_maximum)));
    }
    out = wager;
    return std::nullopt;
  }

  std::optional<std::string> plain(const std::vector<Word>& words, BetKind kind) {
    StandingBet bet;
    bet.kind = kind;
    if (auto error = amount(words, 1, bet.amount)) return error;
    std::size_t next = 2;
    if ((kind == BetKind::kCome || kind == BetKind::kDontCome) && next < words.size() &&
        words[next].text == "max") {
      if (next + 1 >= words.size()) return at(words[next], "wants a count of 1 to 6 after it");
      const auto most = whole_number(words[next + 1].text);
      if (!most || *most < 1 || *most > 6) return at(words[next + 1], "not a count of 1 to 6");
      bet.most = *most;
      next += 2;
    }
    if (next < words.size()) return at(words[next], "one word too many for this bet");
    return add(words[0], bet);
  }

  std::optional<std::string> numbered(const std::vector<Word>& words, BetKind first,
                                      std::span<const int> numbers) {
    const bool place = first == BetKind::kPlace4;
    const std::string which =
        place ? "place bets are on 4, 5, 6, 8, 9 or 10" : "hardways are 4, 6, 8 or 10";
    if (words.size() < 2) return at(words[0], "wants a number: " + which);
    const auto number = whole_number(words[1].text);
    const auto found = number ? std::find(numbers.begin(), numbers.end(), *number) : numbers.end();
    if (found == numbers.end()) return at(words[1], which);
    StandingBet bet;
    bet.kind = static_cast<BetKind>(static_cast<int>(first) + (found - numbers.begin()));
    bet.number = *number;
    if (words.size() < 3) return at(words[1], "wants an amount in dollars after it");
    if (auto error = amount(words, 2, bet.amount)) return error;
    if (place) {
      if (place_units_refusal(bet.number, bet.amount) != Refusal::kNone) {
        return at(words[2], "a place bet on " + std::to_string(bet.number) +
                                " is whole units of $" + std::to_string(place_unit(bet.number)));
      }
    }
    if (words.size() > 3) return at(words[3], "one word too many for this bet");
    return add(words[0], bet);
  }

  std::optional<std::string> odds(const std::vector<Word>& words) {
    if (words.size() < 2) return at(words[0], "wants single or double after it");
    StandingBet bet;
    bet.kind = BetKind::kPassOdds;
    if (words[1].text == "single") {
      bet.odds_multiple = 1;
    } else if (words[1].text == "double") {
      bet.odds_multiple = 2;
    } else {
      return at(words[1], "odds are single or double");
    }
    if (words.size() == 2) bet.behind.fill(true);
    for (std::size_t i = 2; i < words.size(); ++i) {
      const auto* found = std::find_if(std::begin(kBehindWords), std::end(kBehindWords),
                                       [&](const char* w) { return words[i].text == w; });
      if (found == std::end(kBehindWords)) {
        return at(words[i], "odds go behind pass, dontpass, come or dontcome");
      }
      const int k = static_cast<int>(found - std::begin(kBehindWords));
      bet.behind[k] = true;
    }
    for (const StandingBet& other : strategy_.bets) {
      if (!other.is_odds()) continue;
      for (int k = 0; k < 4; ++k) {
        if (other.behind[k] && bet.behind[k]) {
          return at(words[0],
                    std::string("odds behind ") + kBehindWords[k] + " are already in the strategy");
        }
      }
    }
    strategy_.bets.push_back(bet);
    heads_.push_back(words[0]);
    return std::nullopt;
  }

  Strategy strategy_;
  std::string expanded_;     // the bets read so far, presets written out
  std::vector<Word> heads_;  // the first word of each bet, for messages
};

}  // namespace

ParsedStrategy parse_strategy(std::string_view text) {
  ParsedStrategy parsed;
  Parser parser;
  for (const auto& words : split_items(text, nullptr)) {
    if (auto error = parser.item(words)) {
      parsed.error = *error;
      return parsed;
    }
  }
  if (auto error = parser.finish(parsed.strategy)) {
    parsed.error = *error;
    return parsed;
  }
  parsed.strategy.text = std::string(text);
  parsed.strategy.digest = sha256_hex(text);
  return parsed;
}

std::string strategy_help() {
  std::string text =
      "A strategy is a list of standing bets separated by semicolons, each kept on\n"
      "the table whenever the table's rules take it, in the order written:\n"
      "\n"
      "  stickworth --simulate \"pass 10; odds double; come 10; place 6 12; field 5\"\n"
      "\n"
      "Amounts are whole dollars, $2 to $500 a bet; the odds are sized by the\n"
      "table. Bet words:\n";
  auto line = [&](const std::string& left, const std::string& what) {
    std::string l = "  " + left;
    l.resize(std::max<std::size_t>(l.size() + 1, 30), ' ');
    text += l + what + "\n";
  };
  for (const FlatWord& flat : kFlatWords) {
    std::string left = std::string(flat.word) + " AMOUNT";
    if (flat.kind == BetKind::kCome || flat.kind == BetKind::kDontCome) left += " [max N]";
    line(left, flat.what);
  }
  line("place N AMOUNT", "place N (4, 5, 6, 8, 9, 10), while a point is on");
  line("hard N AMOUNT", "hard N (4, 6, 8, 10), put back once decided");
  line("odds single|double [ON]", "odds behind pass, dontpass, come or dontcome");
  line("", "bets (ON names which; without it, all of them)");
  text += "\n\"max N\" keeps at most N come (or don't come) bets on the boxes.\n\nPresets:\n";
  // A preset's text goes on a line of its own, so the help stays within
  // 80 columns.
  for (const Preset& preset : kPresets) {
    line(preset.name, preset.what);
    line("", std::string("\"") + preset.text + "\"");
  }
  text +=
      "\n"
      "A strategy ending in .lua is a script in Lua 5.4 that defines play(t),\n"
      "called before every roll to read the table and bet through it:\n"
      "\n"
      "  function play(t)\n"
      "    if t.comeout then t:bet(\"pass\", 10) return end\n"
      "    t:odds(\"pass\", \"double\")\n"
      "    if t:amount(\"place\", 6) == 0 then t:bet(\"place\", 6, 12) end\n"
      "  end\n"
      "\n"
      "Each action passes the table's acceptance rules and returns true, or false\n"
      "and the table's reason. Examples of the known systems come with the game\n"
      "(--simulate=iron-cross.lua, three-point-molly.lua, place-press.lua, ...);\n"
      "doc/strategies.md in the source tells all a script sees and can do.\n";
  return text;
}

}  // namespace stickworth
