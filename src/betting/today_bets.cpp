#include "betting/today_bets.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "betting/bet_listing.h"
#include "betting/wager_field.h"
#include "display/status_panel.h"
#include "extras/help_files.h"
#include "extras/statistics.h"
#include "game/console.h"
#include "game/messages.h"
#include "game/words.h"
#include "table/bet_name.h"
#include "table/rule_acceptance.h"

namespace stickworth {

namespace {

// What a menu item does: a bet of its type, or one of these.
enum class Act : std::uint8_t { kBet, kRoll, kLine, kDontLine, kOdds, kProps, kMore };

struct Item {
  Act act;
  std::string label;
  BetType type = BetType::kPass;  // kBet's; its number is asked where it has one
};

// The help topic of an item: today's own topics for today's bets, the
// classic topics (by the classic menu's items) for the bets both tables deal.
struct Topic {
  bool today;
  int number;
};
// The classic odds topic tells of single or double odds; today's tables
// have one of their own for their multiples.
constexpr int kOddsTopic = 14;
Topic topic_of(const Item& item) {
  constexpr Topic kActTopics[] = {{false, 1},         {false, 1}, {false, 2}, {false, 3},
                                  {true, kOddsTopic}, {false, 8}, {false, 8}};
  if (item.act != Act::kBet) return kActTopics[static_cast<int>(item.act)];
  switch (item.type) {
    case BetType::kField:
      return {false, 5};
    case BetType::kPlace:
      return {false, 6};
    case BetType::kBig6:
      return {false, 7};
    case BetType::kHardway:
      return {false, 9};
    case BetType::kAnySeven:
      return {false, 10};
    case BetType::kAnyCraps:
      return {false, 11};
    case BetType::kTwo:
      return {false, 12};
    case BetType::kTwelve:
      return {false, 13};
    case BetType::kThree:
      return {false, 14};
    case BetType::kEleven:
      return {false, 15};
    case BetType::kBuy:
      return {true, 1};
    case BetType::kLay:
      return {true, 2};
    case BetType::kPut:
      return {true, 3};
    case BetType::kHorn:
      return {true, 4};
    case BetType::kHornHigh:
      return {true, 5};
    case BetType::kCe:
      return {true, 6};
    case BetType::kWorld:
      return {true, 7};
    case BetType::kHop:
      return {true, 8};
    case BetType::kFire:
      return {true, 9};
    default:
      return {true, 10};  // all, tall and small
  }
}

// The management keys' topics.
constexpr int kPressTopic = 11;
constexpr int kTakeDownTopic = 12;
constexpr int kOffOnTopic = 13;

void show_topic(Game& g, Topic topic) {
  if (topic.today) {
    show_today_topic(g, topic.number);
  } else {
    show_help_topic(g, topic.number);
  }
}

bool deals(const RuleSet& rules, BetType type, int number = 0, int second = 0) {
  return dealt(rules, Bet{.type = type, .number = number, .second = second});
}

// The menus, holding only what the rule set deals.
std::vector<Item> main_menu(const TodayTable& table) {
  const RuleSet& r = table.rules();
  const bool out = table.phase().coming_out;
  std::vector<Item> items = {{Act::kRoll, "RollDice"}, {Act::kLine, out ? "Pass" : "Come"}};
  if (r.dont_bets) items.push_back({Act::kDontLine, out ? "DontPass" : "DontCome"});
  items.push_back({Act::kOdds, "Odds"});
  items.push_back({Act::kBet, "Field", BetType::kField});
  items.push_back({Act::kBet, "Place", BetType::kPlace});
  if (r.buy_lay) {
    items.push_back({Act::kBet, "Buy", BetType::kBuy});
    items.push_back({Act::kBet, "Lay", BetType::kLay});
  }
  items.push_back({Act::kProps, "Props"});
  items.push_back({Act::kMore, "More"});
  return items;
}

// A second menu's items: each bet with a number it may stand on (0 for
// none), kept where the rule set deals it on one of them.
struct Offered {
  BetType type;
  const char* label;
  int numbers[2];
};
std::vector<Item> menu_of(const RuleSet& r, std::initializer_list<Offered> offered) {
  std::vector<Item> items;
  for (const Offered& o : offered) {
    if (deals(r, o.type, o.numbers[0]) || deals(r, o.type, o.numbers[1], o.numbers[1])) {
      items.push_back({Act::kBet, o.label, o.type});
    }
  }
  return items;
}

std::vector<Item> props_menu(const RuleSet& r) {
  return menu_of(r, {{BetType::kAnySeven, "Any7", {0, 0}},
                     {BetType::kAnyCraps, "AnyCraps", {0, 0}},
                     {BetType::kTwo, "Two", {0, 0}},
                     {BetType::kThree, "Three", {0, 0}},
                     {BetType::kEleven, "Eleven", {0, 0}},
                     {BetType::kTwelve, "Twelve", {0, 0}},
                     {BetType::kHorn, "Horn", {0, 0}},
                     {BetType::kHornHigh, "HornHigh", {12, 12}},
                     {BetType::kCe, "C&E", {0, 0}},
                     {BetType::kWorld, "World", {0, 0}}});
}

std::vector<Item> more_menu(const RuleSet& r) {
  return menu_of(r, {{BetType::kHop, "Hop", {1, 1}},
                     {BetType::kHardway, "Hardway", {4, 6}},
                     {BetType::kBig6, "Big6/8", {0, 0}},
                     {BetType::kPut, "Put", {6, 6}},
                     {BetType::kFire, "Fire", {0, 0}},
                     {BetType::kAll, "All", {0, 0}},
                     {BetType::kTall, "Tall", {0, 0}},
                     {BetType::kSmall, "Small", {0, 0}}});
}

// Where each label of a menu starts: two blanks between labels from column 2.
std::vector<int> label_cols(const std::vector<Item>& items) {
  std::vector<int> cols;
  int col = 2;
  for (const Item& item : items) {
    cols.push_back(col);
    col += static_cast<int>(item.label.size()) + 2;
  }
  return cols;
}

void blank_row(Game& g, int row) {
  locate(g, row, 1);
  set_colour(g, colour::kPlain);
  print_text(g, std::string(79, ' '));
}

void menu_refusal_beep(Game& g) { tone(g, 523, 8); }

std::string item_words(const Item& item, std::size_t at) {
  return spoken_label(item.label) + " " + std::to_string(at + 1);
}

// The digit or function key of item at (0 for the tenth).
std::optional<std::size_t> item_of_key(Key key) {
  const char c = key.character();
  if (!key.is_extended() && c >= '1' && c <= '9') return static_cast<std::size_t>(c - '1');
  if (!key.is_extended() && c == '0') return 9;
  if (key.is_extended() && key.scan_code() >= scan::kF1 && key.scan_code() <= scan::kF10) {
    return static_cast<std::size_t>(key.scan_code() - scan::kF1);
  }
  return std::nullopt;
}

// A management key: + press, - regress, d down, o off or on.
enum class Manage : std::uint8_t { kPress, kRegress, kTakeDown, kOffOn };
std::optional<Manage> manage_of(Key key) {
  if (key.is_extended()) return std::nullopt;
  switch (key.character()) {
    case '+':
    case '=':
      return Manage::kPress;
    case '-':
      return Manage::kRegress;
    case 'd':
    case 'D':
      return Manage::kTakeDown;
    case 'o':
    case 'O':
      return Manage::kOffOn;
    default:
      return std::nullopt;
  }
}

// What the menu's wait handed back: an item, Esc, or a management key.
struct Choice {
  std::optional<std::size_t> item;
  std::optional<Manage> manage;
};

constexpr std::string_view kLineModeKeys[] = {
    "Keys at the bet menu:",
    "Left and Right step through the items, Enter chooses one, 1 to 9 and 0 choose at once.",
    "Plus presses a bet, minus regresses it, d takes it down, o turns it off or on.",
    "l says the items, b your bets with their odds and whether they work, m your money.",
    "r says the last roll again, h or ? the help for the item you are on.",
    "v switches brief and full. s says the statistics, k these keys, Esc leaves.",
};

bool answer_plain_question(Game& g, const std::vector<Item>& items, Key key) {
  if (key.is_extended()) return false;
  return answer_line_mode_key(g, key,
                              {.items =
                                   [&] {
                                     std::vector<std::string> words;
                                     for (std::size_t i = 0; i < items.size(); ++i)
                                       words.push_back(item_words(items[i], i));
                                     return words;
                                   },
                               .bets = [&] { return today_bets_in_words(g.today->table); },
                               .keys = kLineModeKeys});
}

// The menu on its row, its first item highlighted, until an item or a
// management key is chosen, or Esc (neither).
Choice wait_for_choice(Game& g, std::string_view name, const std::vector<Item>& items,
                       bool management, std::optional<Topic> topic = std::nullopt) {
  const std::vector<int> cols = label_cols(items);
  blank_row(g, screen_row::kMenu);
  for (std::size_t i = 0; i < items.size(); ++i) {
    show_text(g, screen_row::kMenu, cols[i], items[i].label, colour::kMenuLabel, Said::kUnsaid);
  }
  std::size_t selection = 0;
  const auto words = [&] {
    return std::string(name) + ": " + item_words(items[selection], selection);
  };
  const auto highlight = [&](std::size_t item, bool said) {
    show_text(g, screen_row::kMenu, cols[selection], items[selection].label, colour::kMenuLabel,
              Said::kUnsaid);
    selection = item;
    show_text_said_as(g, screen_row::kMenu, cols[selection], items[selection].label,
                      colour::kHighlight, said ? item_words(items[selection], selection) : "");
  };
  highlight(0, false);
  if (plain_mode(g)) say_menu(g, words());
  // As at the classic menu, a digit typed before the main menu was up (the
  // amount of a bet just refused) chooses nothing, nor what came with it;
  // in the line mode every key since the dice were thrown is its. A second
  // menu comes up at a key, so what was typed with that key is meant for it.
  Millis shown_at = management ? g.io.now() : Millis{0};
  if (const std::optional<Millis> rolled = take_roll_moment(g)) {
    shown_at = std::min(shown_at, *rolled);
  }
  bool dropping_type_ahead = false;
  for (;;) {
    blank_row(g, screen_row::kPrompt);
    show_text(g, screen_row::kPrompt, 2, "Select bet", colour::kQuestion, Said::kUnsaid);
    show_text(
        g, screen_row::kPrompt, 12,
        management ? " (? help  + press  - regress  d down  o off/on)" : " (? help, Esc back)",
        colour::kPlain, Said::kUnsaid);
    set_colour(g, colour::kQuestion);
    const Key key = next_key_or_click(g);
    if (g.io.key_arrived() < shown_at &&
        (dropping_type_ahead || (!key.is_click() && item_of_key(key)))) {
      dropping_type_ahead = true;
      continue;
    }
    if (key.is_click()) {
      // A click on a label chooses its item; anywhere else it means nothing.
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (key.click_row() == screen_row::kMenu && key.click_col() >= cols[i] &&
            key.click_col() < cols[i] + static_cast<int>(items[i].label.size())) {
          highlight(i, false);
          return {i, std::nullopt};
        }
      }
      continue;
    }
    if (const std::optional<std::size_t> item = item_of_key(key)) {
      if (*item >= items.size()) {
        menu_refusal_beep(g);
        continue;
      }
      highlight(*item, false);
      return {item, std::nullopt};
    }
    if (key == key::kRight) {
      highlight(selection + 1 == items.size() ? 0 : selection + 1, true);
    } else if (key == key::kLeft) {
      highlight(selection == 0 ? items.size() - 1 : selection - 1, true);
    } else if (key == key::kEnter) {
      return {selection, std::nullopt};
    } else if (key == key::kEsc) {
      return {};
    } else if (key == '?' || (plain_mode(g) && (key == 'h' || key == 'H'))) {
      show_topic(g, topic.value_or(topic_of(items[selection])));
      say_aside(g, words());
    } else if (key == 's' || key == 'S') {
      view_statistics(g);
      say_aside(g, words());
    } else if (const std::optional<Manage> manage = manage_of(key); management && manage) {
      return {std::nullopt, manage};
    } else if (!answer_plain_question(g, items, key)) {
      menu_refusal_beep(g);
    }
  }
}

// The prompt row's questions and warnings.
void warn(Game& g, std::string_view text) {
  blank_row(g, screen_row::kPrompt);
  show_warning(g, screen_row::kPrompt, 2, text);
}

// A digit key as a number; 0 for any other key.
int key_digit(Key key) {
  const char c = key.is_extended() ? '\0' : key.character();
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

// A number asked as the classic place question asks it, one key: 1 stands
// for 10; on a crapless table 1 then 0, 1 or 2 for 10, 11 and 12.
// Nothing when the player turns back with Esc.
std::optional<int> ask_number(Game& g, const std::vector<int>& numbers) {
  std::string question;
  std::string words = "Which number: ";
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    question += (i ? "," : "") + std::to_string(numbers[i]);
    words += (i ? (i + 1 == numbers.size() ? " or " : ", ") : "") + std::to_string(numbers[i]);
  }
  question += "? ";
  const bool two_keys = std::any_of(numbers.begin(), numbers.end(), [](int n) { return n > 10; });
  if (two_keys) {
    // "1 then 1 or 2 for 11 or 12": the second keys of the numbers past 9.
    std::vector<int> high;
    for (const int n : numbers) {
      if (n >= 10) high.push_back(n);
    }
    std::string seconds;
    std::string highs;
    for (std::size_t i = 0; i < high.size(); ++i) {
      const char* between = i == 0 ? "" : i + 1 == high.size() ? " or " : ", ";
      seconds += between + std::to_string(high[i] % 10);
      highs += between + std::to_string(high[i]);
    }
    words += " (1 then " + seconds + " for " + highs + ")?";
  } else {
    words += " (1 for 10)?";
  }
  for (;;) {
    blank_row(g, screen_row::kPrompt);
    show_question_said_as(g, screen_row::kPrompt, 2, question, colour::kQuestion, words);
    const Key key = next_key(g);
    if (key == key::kEsc) {
      end_answer(g);
      return std::nullopt;
    }
    int number = key_digit(key);
    if (number == 1) {
      if (two_keys) {
        show_text(g, screen_row::kPrompt, 2 + static_cast<int>(question.size()), "1",
                  colour::kQuestion, Said::kTyped);
        number = 10 + key_digit(next_key(g));
      } else {
        number = 10;
      }
    }
    if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) {
      show_text(g, screen_row::kPrompt, 2 + static_cast<int>(question.size()),
                two_keys && number >= 10 ? std::to_string(number % 10) : std::to_string(number),
                colour::kQuestion, Said::kAnswer);
      return number;
    }
    end_answer(g);
    warn(g, "Enter " + question.substr(0, question.size() - 2) + " only");
  }
}

// The hop's two faces, two keys 1 to 6.
std::optional<std::pair<int, int>> ask_faces(Game& g) {
  constexpr std::string_view kQuestion = "Which two faces (1-6, 1-6)? ";
  for (;;) {
    blank_row(g, screen_row::kPrompt);
    show_question_said_as(g, screen_row::kPrompt, 2, kQuestion, colour::kQuestion,
                          "Which two faces of the dice, two keys from 1 to 6?");
    int faces[2] = {0, 0};
    int col = 2 + static_cast<int>(kQuestion.size());
    bool left = false;
    for (int& face : faces) {
      const Key key = next_key(g);
      if (key == key::kEsc) {
        left = true;
        break;
      }
      face = key_digit(key);
      if (face < 1 || face > 6) break;
      show_text(g, screen_row::kPrompt, col++, std::to_string(face), colour::kQuestion,
                Said::kTyped);
    }
    end_answer(g);
    if (left) return std::nullopt;
    if (faces[0] >= 1 && faces[0] <= 6 && faces[1] >= 1 && faces[1] <= 6) {
      return std::pair{std::min(faces[0], faces[1]), std::max(faces[0], faces[1])};
    }
    warn(g, "Two faces, each 1 to 6");
  }
}

// The bet's words for the lines and the notices.
std::string figure_words(const std::string& name, Cents stake) {
  return name + " " + cents_text(stake);
}

// The table's state after a move: the counters, the felt and the panel;
// the line mode hears what was done.
void after_move(Game& g, const TodayFelt& felt, std::string_view said) {
  count_today(g.s, *g.today, false);
  show_today_bets(g, felt);
  show_today_panel(g);
  if (!said.empty())
    say_aside(g, std::string(said) + " In hand " + cents_text(g.today->table.bankroll()) + ".");
}

// An amount from the wager field: dollars, or nothing on Enter alone; Esc
// and Down say where the turn goes.
struct Amount {
  WagerStep step = WagerStep::kNoBet;
  Cents cents = 0;
};
Amount ask_amount(Game& g, int col, const std::string& said) {
  const WagerEntry entry = read_wager_field(g, col, said);
  if (entry.key == EntryKey::kEsc) return {WagerStep::kLeave, 0};
  if (entry.key == EntryKey::kDown) return {WagerStep::kRoll, 0};
  if (entry.wager == 0) return {WagerStep::kNoBet, 0};
  return {WagerStep::kPlace, in_cents(static_cast<std::int64_t>(entry.wager))};
}

// The bet made, or added to when one lies there (a press of its amount).
Decision make_bet(Game& g, const TodayFelt& felt, Bet bet) {
  TodayTable& table = g.today->table;
  const RuleSet& rules = table.rules();
  const std::optional<std::size_t> lying = table.find(bet);
  const std::string name = today_bet_name(table, {.bet = bet, .line = 0, .id = -1, .behind = -1});
  const Cents unit = bet_unit(rules, bet);
  std::string said = "How much on " + name;
  if (unit > kCentsPerDollar) said += ", in steps of " + cents_text(unit);
  said += "? ";
  const std::string asked = name + ":";
  blank_row(g, screen_row::kPrompt);
  show_text(g, screen_row::kPrompt, 2, asked, colour::kQuestion, Said::kUnsaid);
  const int col = 3 + static_cast<int>(asked.size());
  const Amount amount = ask_amount(g, col, said);
  if (amount.step != WagerStep::kPlace) return decision_after(amount.step);
  BetRefusal refusal = BetRefusal::kNone;
  if (lying) {
    bet = table.bets()[*lying].bet;
    refusal = table.press(*lying, bet.stake + amount.cents);
    bet.stake += amount.cents;
  } else {
    bet.stake = amount.cents;
    refusal = table.bet(bet);
  }
  if (refusal != BetRefusal::kNone) {
    warn(g, refusal_text(refusal, rules, bet));
    return Decision::kBetOn;
  }
  // A commission charged up front is told where it is charged.
  const Cents commission = table.bets()[*table.find(bet)].bet.commission_paid;
  if (commission > 0) {
    blank_row(g, screen_row::kPrompt);
    show_notice(g, figure_words(name, bet.stake) + ", " + cents_text(commission) +
                       " commission paid with it");
    after_move(g, felt, "");
  } else {
    after_move(g, felt, figure_words(name, bet.stake) + " on the table.");
  }
  return Decision::kBetOn;
}

// The flat bets odds may go behind now: on a number, with none yet.
std::vector<std::size_t> odds_wanting(const TodayTable& table) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < table.bets().size(); ++i) {
    const TodayTable::Lying& l = table.bets()[i];
    if (l.behind < 0 && TodayTable::takes_odds(l.bet.type) && l.bet.number != 0 &&
        !table.odds_behind(i)) {
      at.push_back(i);
    }
  }
  return at;
}

// A short label for a bet on a menu of the bets on the table.
std::string bet_label(const TodayTable& table, const TodayTable::Lying& lying) {
  std::string label;
  for (const char c : today_bet_name(table, lying)) {
    if (c != ' ') label += c;
  }
  // "Oddsonthe6" reads better as "Odds6".
  if (const std::size_t at = label.find("onthe"); at != std::string::npos) label.erase(at, 5);
  return label;
}

// One bet chosen among some lying on the table by a second menu, which
// names the bet the move is made on even when there is one; nothing when
// none is chosen.
std::optional<std::size_t> choose_lying(Game& g, const std::vector<std::size_t>& among,
                                        std::string_view name, Topic topic) {
  const TodayTable& table = g.today->table;
  std::vector<Item> items;
  int width = 2;
  for (const std::size_t at : among) {
    std::string label = bet_label(table, table.bets()[at]);
    width += static_cast<int>(label.size()) + 2;
    if (items.size() == 10 || width > 79) break;
    items.push_back({Act::kBet, label});
  }
  const Choice choice = wait_for_choice(g, name, items, false, topic);
  if (!choice.item) return std::nullopt;
  return among[*choice.item];
}

Decision take_odds(Game& g, const TodayFelt& felt) {
  TodayTable& table = g.today->table;
  const std::vector<std::size_t> wanting = odds_wanting(table);
  if (wanting.empty()) {
    warn(g, "No bet on a number waits for odds");
    return Decision::kBetOn;
  }
  // Odds go behind the one bet that waits for them without a question.
  const std::optional<std::size_t> flat =
      wanting.size() == 1
          ? wanting[0]
          : choose_lying(g, wanting, "Odds behind which bet", topic_of({Act::kOdds, ""}));
  if (!flat) return Decision::kBetOn;
  const TodayTable::Lying lying = table.bets()[*flat];
  const BetType type = TodayTable::odds_type(lying.bet.type);
  const Cents most = most_odds(table.rules(), type, lying.bet.number, lying.bet.stake);
  const int multiple = table.rules().odds_multiple[lying.bet.number];
  const std::string name = today_bet_name(table, lying);
  std::string behind = name;
  if (behind.rfind("Don't", 0) != 0) behind[0] = static_cast<char>(behind[0] - 'A' + 'a');
  const std::string asked = "Odds behind " + behind + ", up to " + cents_text(most) + " (" +
                            std::to_string(multiple) + "x):";
  blank_row(g, screen_row::kPrompt);
  show_text(g, screen_row::kPrompt, 2, asked, colour::kQuestion, Said::kUnsaid);
  const Amount amount =
      ask_amount(g, 3 + static_cast<int>(asked.size()),
                 "How much odds behind " + behind + ", up to " + cents_text(most) + "? ");
  if (amount.step != WagerStep::kPlace) return decision_after(amount.step);
  Bet odds{.type = type, .number = lying.bet.number, .stake = amount.cents};
  if (const BetRefusal refusal = table.odds(*flat, amount.cents); refusal != BetRefusal::kNone) {
    warn(g, refusal_text(refusal, table.rules(), odds));
    return Decision::kBetOn;
  }
  after_move(g, felt, "Odds " + cents_text(amount.cents) + " behind " + behind + ".");
  return Decision::kBetOn;
}

// The bets the move may be made on.
std::vector<std::size_t> manageable(const TodayTable& table, Manage manage) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < table.bets().size(); ++i) {
    const Bet& bet = table.bets()[i].bet;
    const bool may = manage == Manage::kOffOn
                         ? off_refusal(bet) == BetRefusal::kNone
                         : take_down_refusal(bet, table.phase()) == BetRefusal::kNone;
    if (may) at.push_back(i);
  }
  return at;
}

Decision manage_bet(Game& g, const TodayFelt& felt, Manage manage) {
  TodayVisit& today = *g.today;
  TodayTable& table = today.table;
  static constexpr const char* kVerb[] = {"press", "regress", "take down", "turn off or on"};
  const std::vector<std::size_t> among = manageable(table, manage);
  if (among.empty()) {
    warn(g, std::string("No bet on the table to ") + kVerb[static_cast<int>(manage)]);
    return Decision::kBetOn;
  }
  const std::optional<std::size_t> at =
      choose_lying(g, among, std::string("Which bet to ") + kVerb[static_cast<int>(manage)],
                   {true, manage == Manage::kTakeDown ? kTakeDownTopic
                          : manage == Manage::kOffOn  ? kOffOnTopic
                                                      : kPressTopic});
  if (!at) return Decision::kBetOn;
  const TodayTable::Lying lying = table.bets()[*at];
  const std::string name = today_bet_name(table, lying);
  const RuleSet& rules = table.rules();
  switch (manage) {
    case Manage::kTakeDown: {
      const Cents back = taken_down_returns(lying.bet);
      if (const BetRefusal refusal = table.take_down(*at); refusal != BetRefusal::kNone) {
        warn(g, refusal_text(refusal, rules, lying.bet));
        return Decision::kBetOn;
      }
      Cents with = 0;
      for (const TodayEvent& e : table.events()) with += e.amount;
      std::string words = name + " taken down, " + cents_text(with) + " back";
      if (with > back) words += " with its odds";
      blank_row(g, screen_row::kPrompt);
      show_notice(g, words);
      after_move(g, felt, "");
      return Decision::kBetOn;
    }
    case Manage::kOffOn: {
      const bool working = works(rules, lying.bet, table.phase());
      Word word = Word::kOffNextRoll;
      std::string words = name + " is off for the next roll";
      if (!working) {
        const bool by_rule = works_by_rule(rules, lying.bet, table.phase());
        word = by_rule ? Word::kByRule : Word::kOnComeOut;
        words = by_rule ? name + " is working again" : name + " is on, working on the come-out";
      }
      if (const BetRefusal refusal = table.give_word(*at, word); refusal != BetRefusal::kNone) {
        warn(g, refusal_text(refusal, rules, lying.bet));
        return Decision::kBetOn;
      }
      blank_row(g, screen_row::kPrompt);
      show_notice(g, words);
      after_move(g, felt, "");
      return Decision::kBetOn;
    }
    case Manage::kPress:
    case Manage::kRegress:
      break;
  }
  const bool press = manage == Manage::kPress;
  // What the last roll paid the bet, if it stayed up: Enter alone presses by it.
  Cents paid = 0;
  for (const auto& [id, amount] : today.paid_and_up) {
    if (id == lying.id) paid = amount;
  }
  // Pressed by what the hit paid, down to the bet's units: a place 6 of $12
  // paid $14 goes up to $24.
  const Cents unit = bet_unit(rules, lying.bet);
  const Cents by_hit = (lying.bet.stake + paid) / unit * unit;
  const bool by_paid = press && by_hit > lying.bet.stake;
  const std::string what =
      std::string(press ? "Press " : "Regress ") + name + " (" + cents_text(lying.bet.stake) + ")";
  const std::string asked = what + (by_paid ? " to (Enter: " + cents_text(by_hit) + "):" : " to:");
  std::string said = what + " to how much";
  if (by_paid) said += ", Enter alone for " + cents_text(by_hit);
  said += "? ";
  blank_row(g, screen_row::kPrompt);
  show_text(g, screen_row::kPrompt, 2, asked, colour::kQuestion, Said::kUnsaid);
  const Amount amount = ask_amount(g, 3 + static_cast<int>(asked.size()), said);
  Cents stake = amount.cents;
  if (amount.step == WagerStep::kNoBet && by_paid) {
    stake = by_hit;
  } else if (amount.step != WagerStep::kPlace) {
    return decision_after(amount.step);
  }
  if (press ? stake <= lying.bet.stake : stake >= lying.bet.stake) {
    warn(g, press ? "A press takes a bet higher; - regresses it"
                  : "A regress takes a bet lower; + presses it");
    return Decision::kBetOn;
  }
  Bet pressed = lying.bet;
  pressed.stake = stake;
  if (const BetRefusal refusal = table.press(*at, stake); refusal != BetRefusal::kNone) {
    warn(g, refusal_text(refusal, rules, pressed));
    return Decision::kBetOn;
  }
  after_move(g, felt, name + (press ? " pressed to " : " regressed to ") + cents_text(stake) + ".");
  return Decision::kBetOn;
}

Decision play_item(Game& g, const TodayFelt& felt, const Item& item);

// A second menu: its item's bet, or Esc back to the first.
Decision choose_in(Game& g, const TodayFelt& felt, std::string_view name,
                   const std::vector<Item>& items) {
  const Choice choice = wait_for_choice(g, name, items, false);
  if (!choice.item) return Decision::kBetOn;
  return play_item(g, felt, items[*choice.item]);
}

Decision play_item(Game& g, const TodayFelt& felt, const Item& item) {
  const TodayTable& table = g.today->table;
  const RuleSet& rules = table.rules();
  const Phase& phase = table.phase();
  switch (item.act) {
    case Act::kRoll:
      return Decision::kRoll;
    case Act::kLine:
      return make_bet(g, felt, {.type = phase.coming_out ? BetType::kPass : BetType::kCome});
    case Act::kDontLine:
      return make_bet(g, felt,
                      {.type = phase.coming_out ? BetType::kDontPass : BetType::kDontCome});
    case Act::kOdds:
      return take_odds(g, felt);
    case Act::kProps:
      return choose_in(g, felt, "Proposition menu", props_menu(rules));
    case Act::kMore:
      return choose_in(g, felt, "More bets menu", more_menu(rules));
    case Act::kBet:
      break;
  }
  std::vector<int> numbers;
  switch (item.type) {
    case BetType::kPlace:
    case BetType::kBuy:
    case BetType::kLay:
    case BetType::kPut:
      for (const int n : points_of(rules)) {
        if (deals(rules, item.type, n)) numbers.push_back(n);
      }
      break;
    case BetType::kHardway:
      numbers = {4, 6, 8, 10};
      break;
    case BetType::kBig6:
      numbers = {6, 8};
      break;
    case BetType::kHornHigh:
      numbers = {2, 3, 11, 12};
      break;
    case BetType::kHop: {
      const std::optional<std::pair<int, int>> faces = ask_faces(g);
      if (!faces) return Decision::kBetOn;
      const Bet hop{.type = BetType::kHop, .number = faces->first, .second = faces->second};
      const auto hops =
          std::count_if(table.bets().begin(), table.bets().end(),
                        [](const TodayTable::Lying& l) { return l.bet.type == BetType::kHop; });
      if (!table.find(hop) && hops >= kHopSlots) {
        warn(g, "The felt holds " + std::to_string(kHopSlots) + " hops a roll");
        return Decision::kBetOn;
      }
      return make_bet(g, felt, hop);
    }
    default:
      return make_bet(g, felt, {.type = item.type});
  }
  const std::optional<int> number = ask_number(g, numbers);
  if (!number) return Decision::kBetOn;
  Bet bet{.type = item.type, .number = *number};
  if (item.type == BetType::kBig6) bet = {.type = *number == 6 ? BetType::kBig6 : BetType::kBig8};
  // The felt writes one horn high number.
  for (const TodayTable::Lying& l : table.bets()) {
    if (bet.type == BetType::kHornHigh && l.bet.type == BetType::kHornHigh &&
        l.bet.number != bet.number) {
      warn(g, "Horn high is on the " + std::to_string(l.bet.number) + " this roll");
      return Decision::kBetOn;
    }
  }
  return make_bet(g, felt, bet);
}

// Esc with bets on the table asks once; any key but y stays.
bool confirm_leaving(Game& g) {
  const TodayTable& table = g.today->table;
  if (table.empty()) return true;
  return ask_yes_no(g, screen_row::kPrompt, 2,
                    "Leave the table and the " + cents_text(table.on_table()) + " on it (y/n)? ",
                    colour::kQuestion);
}

const char* phase_word(const RuleSet& rules, const Bet& bet, const Phase& phase) {
  return works(rules, bet, phase) ? "working" : "off";
}

}  // namespace

Decision choose_today_bet(Game& g, const TodayFelt& felt) {
  const std::vector<Item> items = main_menu(g.today->table);
  const Choice choice = wait_for_choice(g, "Bet menu", items, true);
  Decision decision = Decision::kLeave;
  if (choice.manage) {
    decision = manage_bet(g, felt, *choice.manage);
  } else if (choice.item) {
    decision = play_item(g, felt, items[*choice.item]);
  }
  // Esc at the menu or on an empty amount field: with bets on the table the
  // player is asked once.
  if (decision == Decision::kLeave && !confirm_leaving(g)) decision = Decision::kBetOn;
  show_today_panel(g);
  return decision;
}

void show_today_bets(Game& g, const TodayFelt& felt) {
  const TodayTable& table = g.today->table;
  std::vector<FeltBet> bets;
  for (std::size_t i = 0; i < table.bets().size(); ++i) {
    const TodayTable::Lying& l = table.bets()[i];
    FeltBet felt_bet{.bet = l.bet};
    if (const std::optional<std::size_t> flat = table.flat_of(i)) {
      felt_bet.behind = table.bets()[*flat].bet.type;
    }
    bets.push_back(felt_bet);
  }
  felt.show_bets(g, bets, table.phase());
}

std::string today_bet_name(const TodayTable& table, const TodayTable::Lying& lying) {
  const Bet& b = lying.bet;
  const std::string n = std::to_string(b.number);
  const std::string on = b.number != 0 ? " on the " + n : "";
  switch (b.type) {
    case BetType::kPass:
      return "Pass line" + on;
    case BetType::kDontPass:
      return "Don't pass" + on;
    case BetType::kCome:
      return "Come" + on;
    case BetType::kDontCome:
      return "Don't come" + on;
    case BetType::kPut:
      return "Put" + on;
    case BetType::kOdds:
    case BetType::kLaidOdds: {
      if (lying.behind >= 0) {
        for (const TodayTable::Lying& flat : table.bets()) {
          if (flat.id == lying.behind &&
              (flat.bet.type == BetType::kPass || flat.bet.type == BetType::kDontPass)) {
            return flat.bet.type == BetType::kPass ? "Pass odds" : "Don't pass odds";
          }
        }
      }
      return std::string(b.type == BetType::kOdds ? "Odds" : "Laid odds") + on;
    }
    // Said rather than read: "C and E" where the layout writes "C&E".
    case BetType::kCe:
      return "C and E";
    case BetType::kFire:
      return "Fire";
    default:
      // Every other bet is called as the table library names it.
      return called_name(b, BetType::kPass);
  }
}

std::vector<std::string> today_bets_in_words(const TodayTable& table) {
  std::vector<std::string> lines;
  for (const TodayTable::Lying& l : table.bets()) {
    std::string line = today_bet_name(table, l) + " " + cents_text(l.bet.stake) + ", " +
                       phase_word(table.rules(), l.bet, table.phase());
    if (l.bet.commission_paid > 0) {
      line += ", commission " + cents_text(l.bet.commission_paid) + " paid";
    }
    lines.push_back(line + ".");
  }
  if (lines.empty()) lines.emplace_back("No bets on the table.");
  return lines;
}

}  // namespace stickworth
