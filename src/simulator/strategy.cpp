/*
 * Turns a strategy's text into the list of standing bets that a visit plays, or into an error that
 * points at the word to blame, and prints the help on that text. The text is cut into items at
 * semicolons and into words at blanks; the parser reads the items in order, writing a preset out
 * as its own items, and stores a bet once its checks have passed. Whether odds have a flat bet to
 * stand behind is asked last, when the whole list is known. The text and its digest are filled in
 * after that, since handing over the finished strategy overwrites them.
 */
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
#include "table/rule_acceptance.h"

namespace stickworth {

namespace {

// A bet word followed by nothing but an amount, or for come bets a limit as well. The word must be
// in lower case, for split_items lowers the text before it is compared.
struct FlatWord {
  const char* word;
  BetKind kind;
  const char* what;  // for the help
};

// Both the parser and the help read this list, so a word added here is understood and listed at
// once. The help starts the description at column 30, which leaves it 50 characters on a line of
// 80.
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
    {"horn", BetKind::kHorn, "the horn: 2, 3, 11 and 12, every roll"},
    {"ce", BetKind::kCe, "C&E: any craps and eleven, every roll"},
    {"world", BetKind::kWorld, "the world: the horn and any seven"},
    {"fire", BetKind::kFire, "the fire bet, for each new shooter"},
    {"all", BetKind::kAll, "2-6 and 8-12 before a 7, each new shooter"},
    {"tall", BetKind::kTall, "8-12 before a 7, for each new shooter"},
    {"small", BetKind::kSmall, "2-6 before a 7, for each new shooter"},
};

// The numbers hornhigh may double, in the list form that numbered searches.
constexpr int kHornNumbers[] = {2, 3, 11, 12};

// The kinds only today's tables deal.
bool todays_kind(BetKind kind) { return kind >= BetKind::kBuy; }

// A named strategy. Its text goes through the same parser as the player's own, so it is held to
// the rules of the table in use: where the minimum is above $5, iron-cross is refused for its
// field bet.
struct Preset {
  const char* name;
  const char* what;
  const char* text;
};

// No text here names another preset, so item calls itself one level deep at most. A preset that
// named itself would never end.
constexpr Preset kPresets[] = {
    {"pass-odds", "the pass line with double odds", "pass 10; odds double pass"},
    {"dontpass-odds", "don't pass with double odds laid", "dontpass 10; odds double dontpass"},
    {"iron-cross", "the field and place 5, 6 and 8", "field 5; place 5 10; place 6 12; place 8 12"},
    {"three-point-molly", "the pass line and two come bets, double odds",
     "pass 10; come 10 max 2; odds double"},
    {"place-6-8", "place 6 and 8", "place 6 12; place 8 12"},
    {"field-only", "the field, every roll", "field 10"},
    // Today's tables (--table=vegas and the like).
    {"buy-4-10", "buy the 4 and the 10 (today's tables)", "buy 4 20; buy 10 20"},
    {"horn-high-hedge", "pass, hedged by horn high 12 (today's tables)", "pass 10; hornhigh 12 5"},
    {"pass-come-345", "the line, two come bets, the most odds (3-4-5x)",
     "pass 10; come 10 max 2; odds max"},
};

// In the order of behind_kind's kinds and of the flags in a bet's behind, which share one index.
// Put stays last: the classic table leaves it out by counting only the first four.
constexpr const char* kBehindWords[kOddsBehind] = {"pass", "dontpass", "come", "dontcome", "put"};

// A word of the text and the word an error about it points at: itself, or
// the preset it came from.
struct Word {
  // In lower case, as the parser compares it.
  std::string text;
  // For a word out of a preset, the preset's name: the player never typed the word itself.
  std::string shown;
  int position = 0;  // 1-based over the whole text
};

// The form of the messages about a word: for "pass ten" it gives 'ten' (word 2), then the reason.
std::string at(const Word& w, const std::string& reason) {
  return "'" + cut_short(w.shown) + "' (word " + std::to_string(w.position) + "): " + reason;
}

// Cuts text into items, each a list of words. With preset null, words are numbered from 1 straight
// on through the semicolons, so in "pass 10; odds double" the word odds is number 3. With a
// preset, all of its words carry the preset's own position and name, so an error inside it points
// at what the player wrote.
std::vector<std::vector<Word>> split_items(std::string_view text, const Word* preset) {
  std::vector<std::vector<Word>> items(1);
  int position = preset ? preset->position : 0;
  std::string current;
  // Ends the word being gathered, if there is one; with none it does nothing, so runs of blanks
  // and a blank after a semicolon add no empty words and use up no position.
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
      // The cast to unsigned char is needed because tolower is undefined for a negative char,
      // which a byte beyond ASCII may be.
      current += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  // The last word has no blank or semicolon after it to end it.
  end_word();
  // Doubled or trailing semicolons leave empty items. They must go, as item reads words[0] without
  // asking; a blank text so gives no items at all, which finish reports.
  std::erase_if(items, [](const auto& item) { return item.empty(); });
  return items;
}

// The value of a text made of digits alone, or nothing: "-5", "1.5" and "$10" are refused, "007"
// is 7.
std::optional<int> whole_number(const std::string& text) {
  // Six digits always fit an int, so stoi cannot throw. The bound is wider than a wager's four
  // digits so that amount can answer 12345 with a message of its own.
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoi(text);
}

// Gathers the bets of one strategy: item for each item in order, then finish once. The item
// readers return an error or nothing; after an error the parser is to be dropped, since the bets
// of a preset read before the bad one are still in it.
class Parser {
 public:
  // The rules are kept by reference and must outlive the parser. A table counts as classic when
  // its rules equal the classic ones, however it was named.
  explicit Parser(const RuleSet& rules)
      : rules_(rules), classic_(rules == classic_rules()), behind_count_(classic_ ? 4 : 5) {}

  // Reads one item, which must have at least one word. Presets are looked up first, then the words
  // with a form of their own, then the plain bet words.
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
    // Joined with single blanks and in lower case, so "Pass   10" is kept as "pass 10". A preset
    // has returned before this point, so its items are recorded and its name is not.
    std::string written;
    for (const Word& w : words) written += (written.empty() ? "" : " ") + w.text;
    expanded_ += (expanded_.empty() ? "" : "; ") + written;
    if (head.text == "odds") return odds(words);
    if (head.text == "place") return numbered(words, BetKind::kPlace4, points_);
    if (head.text == "hard") return numbered(words, BetKind::kHard4, kHardNumbers);
    if (head.text == "buy") return numbered(words, BetKind::kBuy, points_);
    if (head.text == "lay") return numbered(words, BetKind::kLay, points_);
    if (head.text == "put") return numbered(words, BetKind::kPut, points_);
    if (head.text == "hornhigh") return numbered(words, BetKind::kHornHigh, kHornNumbers);
    if (head.text == "hop") return hop(words);
    for (const FlatWord& flat : kFlatWords) {
      if (head.text == flat.word) return plain(words, flat.kind);
    }
    return at(head, "not a bet word or preset (stickworth --simulate help lists them)");
  }

  // The checks that need the whole list, then the handing over. The parser's own strategy is moved
  // out, so this may succeed only once; on an error the caller's strategy is left as it was.
  std::optional<std::string> finish(Strategy& strategy) {
    if (strategy_.bets.empty()) return "the strategy names no bet";
    // Asked here and not in odds, so that the odds may be written before their bet. One flat bet
    // among those named is enough: a bare "odds double" with only a pass bet is accepted.
    for (std::size_t i = 0; i < strategy_.bets.size(); ++i) {
      const StandingBet& bet = strategy_.bets[i];
      if (!bet.is_odds()) continue;
      bool backed = false;
      for (int k = 0; k < behind_count_; ++k) {
        backed = backed || (bet.behind[k] && has_kind(behind_kind(k)));
      }
      if (!backed)
        return at(heads_[i], "no " + behind_words(bet) + " bet for the odds to stand behind");
    }
    // 0 means none found yet, which is unambiguous because amount refuses a wager of 0. Odds are
    // passed over, as they have no amount of their own; since they need a flat bet behind them,
    // the result is above 0.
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
    constexpr BetKind kinds[kOddsBehind] = {BetKind::kPass, BetKind::kDontPass, BetKind::kCome,
                                            BetKind::kDontCome, BetKind::kPut};
    return kinds[k];
  }

  // The bets odds were asked behind, as "pass", "come or dontcome" or
  // "pass, dontpass, come or dontcome".
  static std::string behind_words(const StandingBet& odds) {
    std::vector<std::string> named;
    for (int k = 0; k < kOddsBehind; ++k) {
      if (odds.behind[k]) named.emplace_back(kBehindWords[k]);
    }
    std::string text;
    for (std::size_t i = 0; i < named.size(); ++i) {
      if (i > 0) text += i + 1 == named.size() ? " or " : ", ";
      text += named[i];
    }
    return text;
  }

  // Whether a flat bet of this kind is in the list, whatever its number or amount.
  bool has_kind(BetKind kind) const {
    return std::any_of(strategy_.bets.begin(), strategy_.bets.end(),
                       [&](const StandingBet& b) { return !b.is_odds() && b.kind == kind; });
  }
  // Whether the same flat bet is there already. The amount is not compared, so "place 6 12; place
  // 6 18" is a repeat, while buy 4 and buy 10, one kind with two numbers, are not.
  bool has(const StandingBet& bet) const {
    return std::any_of(strategy_.bets.begin(), strategy_.bets.end(), [&](const StandingBet& b) {
      return !b.is_odds() && b.kind == bet.kind && b.number == bet.number && b.second == bet.second;
    });
  }

  static Bet rule_bet(const StandingBet& bet) { return rule_bet_of(bet); }

  // Stores a flat bet that has passed its own checks, or says why the table or the list won't have
  // it.
  std::optional<std::string> add(const Word& head, StandingBet bet) {
    // On the classic table only the newer kinds are asked about; at other tables each kind is,
    // since a rule set may leave out an old one as well.
    if ((!classic_ || todays_kind(bet.kind)) && !dealt(rules_, rule_bet(bet))) {
      return at(head, "this table has no " + std::string(head.text) +
                          " bets (stickworth --table=help lists the tables that deal them)");
    }
    if (has(bet)) {
      std::string name = kind_name(bet.kind);
      // One newer kind serves several numbers, so its message is named from the bet with its
      // number.
      if (todays_kind(bet.kind) && bet.number != 0) name = bet_name(rule_bet(bet));
      return at(head, name + " is already in the strategy");
    }
    strategy_.bets.push_back(bet);
    // Kept in step with the bets, one head for each: finish finds the word to blame by the bet's
    // index.
    heads_.push_back(head);
    return std::nullopt;
  }

  // The amount as the wager field would take it, within the table's limits.
  std::optional<std::string> amount(const std::vector<Word>& words, std::size_t i, float& out) {
    if (i >= words.size()) return at(words[0], "wants an amount in dollars after it");
    const Word& w = words[i];
    const auto value = whole_number(w.text);
    if (!value || *value == 0) return at(w, "not an amount in whole dollars");
    // Counts the characters, not the value, so 00010 is refused although it reads as 10.
    if (w.text.size() > 4) return at(w, "a wager has at most 4 digits");
    const float wager = static_cast<float>(*value);
    // Other rule sets hold their limits in cents, the classic table in dollars. In both cases out
    // is written only once the amount has passed.
    if (!classic_) {
      const Cents cents = in_cents(*value);
      if (cents < rules_.minimum)
        return at(w, "below the table minimum of " + money_text(rules_.minimum));
      if (cents > rules_.maximum)
        return at(w, "above the table maximum of " + money_text(rules_.maximum));
      out = wager;
      return std::nullopt;
    }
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

  // Reads a bet word with its amount, as "field 5", or for come bets "come 10 max 2".
  std::optional<std::string> plain(const std::vector<Word>& words, BetKind kind) {
    StandingBet bet;
    bet.kind = kind;
    if (auto error = amount(words, 1, bet.amount)) return error;
    std::size_t next = 2;
    // For other bets max is not looked for, so "pass 10 max 2" fails below as a word too many.
    if ((kind == BetKind::kCome || kind == BetKind::kDontCome) && next < words.size() &&
        words[next].text == "max") {
      if (next + 1 >= words.size()) return at(words[next], "wants a count of 1 to 6 after it");
      const auto most = whole_number(words[next + 1].text);
      if (!most || *most < 1 || *most > 6) return at(words[next + 1], "not a count of 1 to 6");
      bet.most = *most;
      next += 2;
    }
    if (next < words.size()) return at(words[next], "one word too many for this bet");
    if (!classic_) {
      if (auto error = rule_units(words[1], bet)) return error;
    }
    return add(words[0], bet);
  }

  // A hop on two faces: "hop 2 5 AMOUNT", "hop 3 3 AMOUNT".
  std::optional<std::string> hop(const std::vector<Word>& words) {
    StandingBet bet;
    bet.kind = BetKind::kHop;
    for (std::size_t i = 1; i <= 2; ++i) {
      if (i >= words.size()) return at(words[i - 1], "wants the two faces of the hop, 1 to 6");
      const auto face = whole_number(words[i].text);
      if (!face || *face < 1 || *face > 6) return at(words[i], "a face of a die is 1 to 6");
      (i == 1 ? bet.number : bet.second) = *face;
    }
    // Smaller face first, so "hop 5 2" and "hop 2 5" are one bet to the check for repeats.
    if (bet.number > bet.second) std::swap(bet.number, bet.second);
    if (words.size() < 4) return at(words[2], "wants an amount in dollars after it");
    if (auto error = amount(words, 3, bet.amount)) return error;
    if (words.size() > 4) return at(words[4], "one word too many for this bet");
    if (!classic_) {
      if (auto error = rule_units(words[3], bet)) return error;
    }
    return add(words[0], bet);
  }

  // What the rule set asks of an amount beyond its limits: units, the buy
  // minimum, a pay in whole cents.
  std::optional<std::string> rule_units(const Word& w, const StandingBet& standing) {
    const Bet bet = rule_bet(standing);
    if (!dealt(rules_, bet)) return std::nullopt;  // add says so
    // Units do not depend on the moment, but the rules want one. The line bets and the types from
    // kFire on are asked about in the default phase, the rest with a point of 6.
    const Phase any_phase =
        bet.type == BetType::kPass || bet.type == BetType::kDontPass || bet.type >= BetType::kFire
            ? Phase{}
            : Phase{false, 6, false};
    const BetRefusal refusal = bet_refusal(rules_, bet, any_phase, rules_.maximum * 10);
    // A bet that is merely not taken at this moment is no fault of the text: when it can go down
    // is settled in play.
    if (refusal == BetRefusal::kNone || refusal == BetRefusal::kNotNow) return std::nullopt;
    std::string reason = refusal_text(refusal, rules_, bet);
    // The table's words end a sentence; here they follow the word.
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return at(w, reason);
  }

  // Reads a bet with a number, as "place 6 12". The number must be in numbers, whose order
  // matters, for the place in the list picks the kind when place or hard is read.
  std::optional<std::string> numbered(const std::vector<Word>& words, BetKind first,
                                      std::span<const int> numbers) {
    const bool place = first == BetKind::kPlace4;
    std::string which =
        place ? "place bets are on 4, 5, 6, 8, 9 or 10" : "hardways are 4, 6, 8 or 10";
    if (todays_kind(first)) {
      which = words[0].text + (first == BetKind::kHornHigh ? " is on 2, 3, 11 or 12"
                                                           : " bets are on 4, 5, 6, 8, 9 or 10");
    }
    // A crapless table has four more numbers for place, buy, lay and put, so the message must list
    // ten.
    if (rules_.crapless && first != BetKind::kHornHigh && first != BetKind::kHard4) {
      which = words[0].text + " bets are on 2, 3, 4, 5, 6, 8, 9, 10, 11 or 12";
    }
    if (words.size() < 2) return at(words[0], "wants a number: " + which);
    const auto number = whole_number(words[1].text);
    // Text that is no number and a number not in the list end alike, with one message.
    const auto found = number ? std::find(numbers.begin(), numbers.end(), *number) : numbers.end();
    if (found == numbers.end()) return at(words[1], which);
    StandingBet bet;
    const int index = static_cast<int>(found - numbers.begin());
    // The newer kinds keep one kind for all their numbers. Place and hard have a kind for each:
    // place 8 is at index 3 and becomes kPlace4 + 3. On a crapless table 11 is at index 8 and
    // becomes kPlace2 + 2, as the four extra numbers have kinds apart from the first six.
    bet.kind = todays_kind(first) ? first
               : index >= 6 ? static_cast<BetKind>(static_cast<int>(BetKind::kPlace2) + index - 6)
                            : static_cast<BetKind>(static_cast<int>(first) + index);
    bet.number = *number;
    if (words.size() < 3) return at(words[1], "wants an amount in dollars after it");
    if (auto error = amount(words, 2, bet.amount)) return error;
    if (!classic_) {
      if (auto error = rule_units(words[2], bet)) return error;
    } else if (place) {
      // Stopped here because the standing bets pass over a place bet off its units without a word,
      // roll after roll.
      if (place_units_refusal(bet.number, bet.amount) != Refusal::kNone) {
        return at(words[2], "a place bet on " + std::to_string(bet.number) +
                                " is whole units of $" + std::to_string(place_unit(bet.number)));
      }
    }
    if (words.size() > 3) return at(words[3], "one word too many for this bet");
    return add(words[0], bet);
  }

  // Reads "odds double" or "odds single come dontcome". Odds have no amount, only a multiple and
  // the bets they go behind.
  std::optional<std::string> odds(const std::vector<Word>& words) {
    if (words.size() < 2) return at(words[0], "wants single or double after it");
    StandingBet bet;
    // One kind stands for all odds in the list; the flags in behind tell which bets are meant.
    bet.kind = BetKind::kPassOdds;
    if (words[1].text == "single") {
      bet.odds_multiple = 1;
    } else if (words[1].text == "double") {
      bet.odds_multiple = 2;
    } else if (words[1].text == "max") {
      // The classic table's most is double odds.
      bet.odds_multiple = classic_ ? kHouseRules.most_odds_multiple : kFullOdds;
    } else {
      return at(words[1], "odds are single or double");
    }
    // With no bets named, the odds go behind all that this table's odds may back, put bets
    // included off the classic table.
    if (words.size() == 2) std::fill_n(bet.behind.begin(), behind_count_, true);
    for (std::size_t i = 2; i < words.size(); ++i) {
      const auto* found =
          std::find_if(std::begin(kBehindWords), std::begin(kBehindWords) + behind_count_,
                       [&](const char* w) { return words[i].text == w; });
      // The search stops short of put on the classic table, so there the word is refused like an
      // unknown one.
      if (found == std::begin(kBehindWords) + behind_count_) {
        return at(words[i], classic_ ? "odds go behind pass, dontpass, come or dontcome"
                                     : "odds go behind pass, dontpass, come, dontcome or put");
      }
      const int k = static_cast<int>(found - std::begin(kBehindWords));
      bet.behind[k] = true;
    }
    // A flat bet takes its odds from one item only. "odds single pass; odds double come" is
    // accepted, but "odds double; odds single pass" names pass twice and is refused.
    for (const StandingBet& other : strategy_.bets) {
      if (!other.is_odds()) continue;
      for (int k = 0; k < behind_count_; ++k) {
        if (other.behind[k] && bet.behind[k]) {
          return at(words[0],
                    std::string("odds behind ") + kBehindWords[k] + " are already in the strategy");
        }
      }
    }
    // Stored without add, whose checks are for flat bets; the head must still be pushed along with
    // the bet.
    strategy_.bets.push_back(bet);
    heads_.push_back(words[0]);
    return std::nullopt;
  }

  // Declared first, as the members below are set up in the order they stand here: points_ reads
  // rules_, and behind_count_ reads classic_.
  const RuleSet& rules_;
  const bool classic_;
  // The numbers buy, lay and put bets go on: a crapless table's 2, 3, 11
  // and 12 too.
  const std::vector<int> points_ = rules_.crapless
                                       ? std::vector<int>{4, 5, 6, 8, 9, 10, 2, 3, 11, 12}
                                       : std::vector<int>{4, 5, 6, 8, 9, 10};
  const int behind_count_;  // the flat bets odds go behind: put bets off the classic table
  Strategy strategy_;
  std::string expanded_;     // the bets read so far, presets written out
  std::vector<Word> heads_;  // the first word of each bet, for messages
};

}  // namespace

// A standing bet as the rule sets know it, with its stake turned from dollars into cents. The kind
// is the index into the list, so a new kind needs its type at the same place; a list left too
// short would still compile, with the tail filled by the type of value 0.
Bet rule_bet_of(const StandingBet& bet) {
  // Each kind's type, in the order of the kinds; the odds are sized by the
  // table, so they are not among them.
  constexpr BetType kTypes[kBetKinds] = {
      BetType::kPass,    BetType::kDontPass, BetType::kCome,     BetType::kDontCome,
      BetType::kOdds,    BetType::kLaidOdds, BetType::kOdds,     BetType::kLaidOdds,
      BetType::kField,   BetType::kAnySeven, BetType::kAnyCraps, BetType::kTwo,
      BetType::kThree,   BetType::kEleven,   BetType::kTwelve,   BetType::kHardway,
      BetType::kHardway, BetType::kHardway,  BetType::kHardway,  BetType::kBig6,
      BetType::kBig8,    BetType::kPlace,    BetType::kPlace,    BetType::kPlace,
      BetType::kPlace,   BetType::kPlace,    BetType::kPlace,    BetType::kBuy,
      BetType::kLay,     BetType::kPut,      BetType::kHorn,     BetType::kHornHigh,
      BetType::kCe,      BetType::kWorld,    BetType::kHop,      BetType::kFire,
      BetType::kAll,     BetType::kTall,     BetType::kSmall,    BetType::kPlace,
      BetType::kPlace,   BetType::kPlace,    BetType::kPlace};
  return {.type = kTypes[static_cast<int>(bet.kind)],
          .number = bet.number,
          .second = bet.second,
          .stake = in_cents(cint(bet.amount))};
}

// Stops at the first error, with the strategy still as it was made; it is to be used only when
// error is empty.
ParsedStrategy parse_strategy(std::string_view text, const RuleSet& rules) {
  ParsedStrategy parsed;
  Parser parser(rules);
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
  // Set only now, because finish replaces the whole strategy. The digest is of the text as given,
  // so "Pass 10" and "pass 10" differ in digest though they play alike.
  parsed.strategy.text = std::string(text);
  parsed.strategy.digest = sha256_hex(text);
  return parsed;
}

// The words and presets come from the lists above; the forms with a number, the odds and the
// limits in dollars are written out by hand and must be kept in step with the parser and the
// table.
std::string strategy_help() {
  std::string text =
      "A strategy is a list of standing bets separated by semicolons, each kept on\n"
      "the table whenever the table's rules take it, in the order written:\n"
      "\n"
      "  stickworth --simulate \"pass 10; odds double; come 10; place 6 12; field 5\"\n"
      "\n"
      "Amounts are whole dollars, $2 to $500 a bet; the odds are sized by the\n"
      "table. Bet words:\n";
  // Adds one line with what starting at column 30, or one blank after a left side too long for
  // that. An empty left side gives a line that continues the one before.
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
  line("odds max [ON]", "the most odds the table allows");
  text += "\nOn today's tables (--table=vegas, a table file) also:\n";
  line("buy N AMOUNT", "buy N (4-6, 8-10), true odds less commission");
  line("lay N AMOUNT", "lay N, against it, true odds less commission");
  line("put N AMOUNT", "a line bet put on N while a point is on; odds may");
  line("", "go behind it (odds ... put)");
  line("hornhigh N AMOUNT", "the horn, twice on N (2, 3, 11, 12), every roll");
  line("hop A B AMOUNT", "the dice A and B (A B as 3 3: the hard hop)");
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
      "and the table's reason. At today's tables a script also presses, takes\n"
      "down and turns off its bets (t:press, t:take_down, t:off, t:on) and reads\n"
      "the rules in t.rules. Examples of the known systems come with the game\n"
      "(--simulate=iron-cross.lua, three-point-molly.lua, place-press.lua, ...,\n"
      "and for --table=vegas buy-4-and-10.lua, horn-high-hedge.lua and\n"
      "pass-and-come-345.lua); doc/strategies.md in the source tells all a\n"
      "script sees and can do.\n";
  return text;
}

}  // namespace stickworth
