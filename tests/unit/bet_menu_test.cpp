/*
 * Drives choose_bet with scripted keys and clicks and reads the outcome off the screen: labels on
 * row 22, the prompt on row 23, the status line on row 24. Items are numbered through all three
 * menus, 1 to 19, and these numbers tie together labels, highlights and help topics. A script that
 * runs out of keys stops the game where it waits, so a test can look at a menu or a wager question
 * that is still open. Shared helpers find the highlighted item by its text and colour and count
 * the refusal beeps.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "betting/bet_menu.h"
#include "game/console.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

constexpr double kMenuBeepSeconds = 8 / 18.2;

using Labels = std::vector<std::pair<int, std::string>>;  // screen column, label

// Columns are 1-based. An entry's place in its list is its item number less the menu's first, so
// the order matters.
const Labels kMainLabels = {{7, "RollDice"}, {16, "Pass"},        {21, "DontPass"},
                            {30, "Odds"},    {35, "Field"},       {41, "Place"},
                            {47, "Big6/8"},  {54, "Proposition"}, {66, "Hardways"}};
const Labels kPropositionLabels = {{8, "ANY_SEVEN"}, {18, "ANY_CRAPS"}, {28, "TWO"},
                                   {32, "TWELVE"},   {39, "THREE"},     {45, "ELEVEN"}};
const Labels kHardwayLabels = {{8, "2+2"}, {12, "3+3"}, {16, "4+4"}, {20, "5+5"}};

// A range of item numbers with the labels for it; labels must hold last - first + 1 entries, as
// label_of indexes it without a check.
struct Menu {
  const char* name;
  int first;
  int last;
  const Labels* labels;
};
const Menu kMain{"main", 1, 9, &kMainLabels};
const Menu kPropositions{"propositions", 10, 15, &kPropositionLabels};
const Menu kHardways{"hardways", 16, 19, &kHardwayLabels};

class MenuTest : public TableTest {
 protected:
  void SetUp() override { open_table(); }

  // Shows a menu and lets it run until the script has no key left where the
  // game waits for one. True when the menu returned by itself.
  // What it decided, once it returned.
  bool show_menu(const Menu& m) {
    try {
      // decision keeps its old value when the script runs out before this returns, so a test that
      // shows a menu twice has to reset it before reading it.
      decision = choose_bet(g, MenuItems{m.first, m.last});
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
  std::optional<Decision> decision;
  // Column of item k on screen, and its label, as the tables above have them.
  static const std::pair<int, std::string>& label_of(int item) {
    // Item 17, for example, lies in 16 to 19 and is entry 1 of the hardways, "3+3" at column 12.
    for (const Menu* m : {&kMain, &kPropositions, &kHardways}) {
      if (item >= m->first && item <= m->last) return (*m->labels)[item - m->first];
    }
    throw std::out_of_range("no such item");
  }
  static int col_of(int item) { return label_of(item).first; }
  // The item whose label stands on the menu row highlighted or chosen (it
  // blinks, or is bright); 0 for none.
  int lit_item() const {
    for (int item = 1; item <= 19; ++item) {
      std::string label = label_of(item).second;
      if (item == 2 && !g.s.coming_out) label = "Come";
      if (item == 3 && !g.s.coming_out) label = "DontCome";
      const int fg = cell(22, col_of(item)).fg;
      // The text is compared as well as the colour because the menus share row 22: column 16 is
      // "Pass" in one and "4+4" in another. 23 is colour 7 blinking, 15 is bright.
      if (text_at(22, col_of(item), static_cast<int>(label.size())) == label &&
          (fg == 23 || fg == 15))
        return item;
    }
    return 0;
  }
  int menu_beeps() const {
    // Goes through the whole log of tones and fails on one that is not the menu's beep, so a zero
    // also means silence.
    int n = 0;
    for (const ToneCall& t : io.tones) {
      EXPECT_EQ(t.frequency_hz, 523);
      EXPECT_NEAR(t.seconds, kMenuBeepSeconds, 1e-9);
      ++n;
    }
    return n;
  }
  // The prompt stands on row 23, waiting.
  ::testing::AssertionResult prompts() const {
    auto r = shows(23, 2, "Select bet", 15, 1);
    return r ? shows(23, 12, " (? for help)", 7, 1) : r;
  }
};

struct LabelCase {
  Menu menu;
  bool coming_out;
  Labels expected;  // item labels as they read, highlight on the first
};

void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << c.menu.name << (c.coming_out ? " on a come-out" : " with a point on");
}

class MenuLabelTest : public MenuTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(MenuLabelTest, DrawsItsLabelsWithTheHighlightOnTheFirst) {
  const LabelCase& c = GetParam();
  g.s.coming_out = c.coming_out;
  locate(g, 22, 1);
  print_text(g, std::string(79, '#'));  // whatever menu stood there before
  EXPECT_FALSE(show_menu(c.menu));

  const auto& [first_col, first_label] = c.expected.front();
  EXPECT_TRUE(shows(22, first_col, first_label, 23, 1));
  // The whole row is expected, 79 blanks with the labels laid in at col - 1 for the 0-based
  // string, so a # left over between labels fails.
  std::string expected_row(79, ' ');
  for (const auto& [col, label] : c.expected) expected_row.replace(col - 1, label.size(), label);
  EXPECT_EQ(row(22).substr(0, 79), expected_row);
  for (std::size_t i = 1; i < c.expected.size(); ++i) {
    EXPECT_TRUE(shows(22, c.expected[i].first, c.expected[i].second, 7, 1));
  }
  EXPECT_TRUE(prompts());
}

Labels main_labels_while_a_point_is_on() {
  Labels labels = kMainLabels;
  labels[1].second = "Come";
  labels[2].second = "DontCome";
  return labels;
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuLabelTest,
                         ::testing::Values(LabelCase{kMain, 1, kMainLabels},
                                           LabelCase{kMain, 0, main_labels_while_a_point_is_on()},
                                           LabelCase{kPropositions, 1, kPropositionLabels},
                                           LabelCase{kHardways, 0, kHardwayLabels}),
                         CaseName());

struct ArrowCase {
  Menu menu;
  std::vector<Key> keys;
  int highlighted;
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
  *os << c.menu.name;
  // Folds equal neighbours into a count: nine rights read "right 9 times". The loop moves on by
  // the length of the run.
  for (std::size_t i = 0; i < c.keys.size();) {
    std::size_t run = 1;
    while (i + run < c.keys.size() && c.keys[i + run] == c.keys[i]) ++run;
    *os << (c.keys[i] == key::kLeft ? " left" : " right");
    if (run > 1) *os << " " << run << " times";
    i += run;
  }
  *os << " to item " << c.highlighted;
}

class MenuArrowTest : public MenuTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(MenuArrowTest, MovesTheHighlightAndWraps) {
  const ArrowCase& c = GetParam();
  for (const Key k : c.keys) io.answer(k);
  // False is what is wanted: the arrows are used up and the menu still waits, with the highlight
  // where they left it.
  EXPECT_FALSE(show_menu(c.menu));
  for (int item = c.menu.first; item <= c.menu.last; ++item) {
    EXPECT_EQ(cell(22, col_of(item)).fg, item == c.highlighted ? 23 : 7) << "item " << item;
  }
  EXPECT_EQ(menu_beeps(), 0);
  EXPECT_TRUE(prompts());
}

// Each menu wraps within its own range: nine rights through nine items end on 1, a left from 10
// gives 15, and two lefts from 16 go by 19 to 18.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuArrowTest,
    ::testing::Values(
        ArrowCase{kMain, {key::kRight}, 2}, ArrowCase{kMain, {key::kLeft}, 9},
        ArrowCase{kMain, {key::kLeft, key::kRight}, 1},
        ArrowCase{kMain, std::vector<Key>(9, key::kRight), 1},
        ArrowCase{kPropositions, {key::kLeft}, 15},
        ArrowCase{kPropositions, {key::kLeft, key::kLeft, key::kRight, key::kRight}, 10},
        ArrowCase{kHardways, {key::kRight, key::kRight, key::kRight, key::kRight}, 16},
        ArrowCase{kHardways, {key::kLeft, key::kLeft}, 18}),
    CaseName());

struct FunctionKeyCase {
  Menu menu;
  int f;
  int waiting_selection;  // selection where the game next waits; -1 the menu returned
  bool beeps;
};

void PrintTo(const FunctionKeyCase& c, std::ostream* os) {
  *os << c.menu.name << " F" << c.f << (c.beeps ? " beeps" : " chooses");
}

// Holds the check that function keys and digits share; MenuDigitTest derives from it but runs only
// its own TEST_P.
class MenuFunctionKeyTest : public MenuTest, public ::testing::WithParamInterface<FunctionKeyCase> {
 protected:
  void choose_with(Key typed);
};

TEST_P(MenuFunctionKeyTest, ChoosesAtOnceWithinTheMenuAndBeepsBeyondIt) {
  choose_with(key::f(GetParam().f));
}

// The digit does what the function key of its number does (no digit stands
// for F10).
class MenuDigitTest : public MenuFunctionKeyTest {};

TEST_P(MenuDigitTest, DoesWhatTheFunctionKeyOfItsNumberDoes) {
  // Works for f from 1 to 9, which digit_cases sees to; '0' + 10 would be ':'.
  choose_with(Key(static_cast<char>('0' + GetParam().f)));
}

void MenuFunctionKeyTest::choose_with(Key typed) {
  const FunctionKeyCase& c = GetParam();
  io.answer(typed);
  const bool returned = show_menu(c.menu);
  EXPECT_EQ(menu_beeps(), c.beeps ? 1 : 0);
  if (c.waiting_selection < 0) {
    EXPECT_TRUE(returned);
    return;
  }
  EXPECT_FALSE(returned);
  EXPECT_EQ(lit_item(), c.waiting_selection);
  if (c.beeps) {
    EXPECT_TRUE(prompts());
  } else if (c.menu.first != 1 || c.f < 8) {
    // The chosen label stays bright while its handler asks for the amount.
    EXPECT_EQ(cell(22, col_of(c.waiting_selection)).fg, 15);
    // F1 chooses the first label itself, so that one is bright; after another key the first label
    // has lost its highlight and is plain 7. F8 and F9 of the main menu do not get here, because
    // the sub-menu they open blinks on its first item instead.
    EXPECT_EQ(cell(22, col_of(c.menu.first)).fg, c.f == 1 ? 15 : 7);
  }
}

std::vector<FunctionKeyCase> function_key_cases() {
  // The key counts from the menu's first item: F6 in the propositions is 10 + 5 = 15, while F7
  // would be 16, beyond the last, and beeps. Nine main items leave F10 without one.
  return {FunctionKeyCase{kMain, 1, -1, false},  // RollDice
          FunctionKeyCase{kMain, 2, 2, false}, FunctionKeyCase{kMain, 5, 5, false},
          // The sub-menus open in place, highlight on their first item.
          FunctionKeyCase{kMain, 8, 10, false}, FunctionKeyCase{kMain, 9, 16, false},
          FunctionKeyCase{kMain, 10, 1, true}, FunctionKeyCase{kPropositions, 1, 10, false},
          FunctionKeyCase{kPropositions, 6, 15, false}, FunctionKeyCase{kPropositions, 7, 10, true},
          FunctionKeyCase{kPropositions, 10, 10, true}, FunctionKeyCase{kHardways, 4, 19, false},
          FunctionKeyCase{kHardways, 5, 16, true}, FunctionKeyCase{kHardways, 10, 16, true}};
}

std::vector<FunctionKeyCase> digit_cases() {
  std::vector<FunctionKeyCase> cases;
  for (const FunctionKeyCase& c : function_key_cases()) {
    if (c.f <= 9) cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuFunctionKeyTest, ::testing::ValuesIn(function_key_cases()),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(Keys, MenuDigitTest, ::testing::ValuesIn(digit_cases()), CaseName());

// Keys typed while a warning stands meet the menu shown after it: on the
// come-out, 6 chooses Place, which is refused with a warning, and these
// keys come during that warning's delay.
struct TypeAheadCase {
  const char* name;
  std::vector<Key> typed;
  std::optional<Decision> decision;   // nothing: the second menu still waits
  std::optional<std::string> amount;  // it waits in the field's wager field, this typed
};

void PrintTo(const TypeAheadCase& c, std::ostream* os) { *os << c.name; }

class MenuTypeAheadTest : public MenuTest, public ::testing::WithParamInterface<TypeAheadCase> {};

TEST_P(MenuTypeAheadTest, ChoosesWithKeysTypedBeforeItButNeverWithADigit) {
  const TypeAheadCase& c = GetParam();
  io.type_at(Millis{0}, '6');  // at the menu: Place
  for (std::size_t i = 0; i < c.typed.size(); ++i) {
    // Keys arrive 10 ms apart from 50 ms on, after the 6 at 0 has brought up the warning.
    io.type_at(Millis{50 + 10 * static_cast<long>(i)}, c.typed[i]);
  }
  ASSERT_TRUE(show_menu(kMain));
  ASSERT_EQ(warnings(), 1);
  // The clock has to be past the last key when the warning ends, or the test would be about keys
  // typed at the second menu itself.
  ASSERT_GT(io.now(), Millis{50 + 10 * static_cast<long>(c.typed.size())})
      << "the keys came after the warning";
  // The refused bet returned a decision of its own, and a menu left waiting would not overwrite
  // it.
  decision.reset();
  show_menu(kMain);
  EXPECT_EQ(decision, c.decision);
  // A second warning would mean that a 6 in the queue had been taken as Place.
  EXPECT_EQ(warnings(), 1) << "Place was chosen again";
  EXPECT_EQ(tones_of(523), 0) << "a key was refused with a beep";
  EXPECT_EQ(io.keys_left(), 0u);
  // An empty amount differs from none: "" means the wager question is open with nothing typed yet.
  if (c.amount) {
    EXPECT_TRUE(shows(23, 2, "How much? " + *c.amount));
  } else if (!c.decision) {
    EXPECT_TRUE(prompts());
    EXPECT_EQ(lit_item(), 1);
  }
}

// Four rights from RollDice reach item 5, Field, and Enter opens its wager question. F5 gets there
// at once, and with no Enter after 2 and 5 the amount stays in the field.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuTypeAheadTest,
    ::testing::Values(
        // The amount for the place bet that was refused: none of it is an item.
        TypeAheadCase{
            "ADigitAndTheAmountAfterIt", {'6', '1', '2', key::kEnter}, std::nullopt, std::nullopt},
        TypeAheadCase{"ADigitAlone", {'1'}, std::nullopt, std::nullopt},
        TypeAheadCase{"AFunctionKey", {key::f(1)}, Decision::kRoll, std::nullopt},
        TypeAheadCase{"Enter", {key::kEnter}, Decision::kRoll, std::nullopt},
        TypeAheadCase{"ArrowsAndEnter",
                      {key::kRight, key::kRight, key::kRight, key::kRight, key::kEnter},
                      std::nullopt,
                      ""},
        // The digit after the function key is for the wager field, as ever.
        TypeAheadCase{"AFunctionKeyThenTheAmount", {key::f(5), '2', '5'}, std::nullopt, "25"}),
    CaseName());

struct ClickCase {
  const char* name;
  Menu menu;
  int row;
  int col;
  int chosen;  // 0: nothing, the menu waits on
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class MenuClickTest : public MenuTest, public ::testing::WithParamInterface<ClickCase> {};

// A click on a label chooses its item as Enter would with the highlight
// there; anywhere else it means nothing, and no beep is owed for it.
TEST_P(MenuClickTest, ChoosesTheItemUnderItOrNothing) {
  const ClickCase& c = GetParam();
  io.answer(Key::click(c.row, c.col));
  // The result is not checked, as the script runs out either at the menu or at the question the
  // chosen item asks.
  show_menu(c.menu);
  EXPECT_EQ(menu_beeps(), 0);
  if (c.chosen == 0) {
    EXPECT_EQ(lit_item(), c.menu.first);
    EXPECT_TRUE(prompts());
    EXPECT_EQ(cell(22, col_of(c.menu.first)).fg, 23);
    return;
  }
  EXPECT_EQ(lit_item(), c.chosen);
  EXPECT_EQ(cell(22, col_of(c.chosen)).fg, 15);
  EXPECT_EQ(cell(22, col_of(c.menu.first)).fg, 7);
}

// A label's click area is its text: DontPass covers columns 21 to 28, so 28 chooses it and 29 does
// not; ELEVEN ends at 50 and 5+5 at 22.
INSTANTIATE_TEST_SUITE_P(
    Clicks, MenuClickTest,
    ::testing::Values(ClickCase{"FirstColumnOfPass", kMain, 22, 16, 2},
                      ClickCase{"LastColumnOfDontPass", kMain, 22, 28, 3},
                      ClickCase{"BlankBetweenLabels", kMain, 22, 29, 0},
                      ClickCase{"RowAboveTheMenu", kMain, 21, 31, 0},
                      ClickCase{"ThePrompt", kMain, 23, 4, 0},
                      ClickCase{"ElevenInThePropositions", kPropositions, 22, 50, 15},
                      ClickCase{"FiveFiveInTheHardways", kHardways, 22, 22, 19},
                      ClickCase{"PastTheLastHardway", kHardways, 22, 30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, RollDiceChosenLeavesOneAndTheStatusPanel) {
  io.answer(key::kEnter);
  ASSERT_TRUE(show_menu(kMain));
  EXPECT_EQ(decision, Decision::kRoll);
  EXPECT_TRUE(shows(22, 7, "RollDice", 15, 1));
  EXPECT_EQ(row(23).substr(0, 79), std::string(79, ' '));
  EXPECT_EQ(cell(23, 1).fg, 15);
  EXPECT_TRUE(shows(24, 2, "Reserve: $  500  Bets: $    0", 10, 1));
}

TEST_F(MenuTest, RefusedKeysOnlyBeepAndPromptAgain) {
  g.ui.sound_off = true;  // the refusal is heard all the same
  const std::vector<Key> refused = {
      key::kUp, key::kDown, Key::extended(scan::kHome), 'x', '0', ' ', key::kBackspace, 'q'};
  for (const Key k : refused) io.answer(k);
  EXPECT_FALSE(show_menu(kMain));
  EXPECT_EQ(menu_beeps(), static_cast<int>(refused.size()));
  EXPECT_EQ(lit_item(), 1);
  EXPECT_TRUE(shows(22, 7, "RollDice", 23, 1));
  EXPECT_TRUE(prompts());
}

TEST_F(MenuTest, EnterChoosesTheHighlightedItemAndRunsItsHandler) {
  io.answer({key::kRight, key::kRight, key::kEnter});
  EXPECT_FALSE(show_menu(kMain));
  EXPECT_EQ(lit_item(), 3);
  EXPECT_TRUE(shows(22, 21, "DontPass", 15, 1));
  EXPECT_TRUE(shows(22, 7, "RollDice", 7, 1));
  EXPECT_TRUE(shows(23, 2, "How much? ", 15, 1));
}

TEST_F(MenuTest, EscLeavesTheTableAtOnceFromAnyMenu) {
  for (const std::vector<Key>& keys : {std::vector<Key>{key::kRight, key::kEsc},
                                       {key::f(8), key::kEsc},
                                       {key::f(9), key::kRight, key::kEsc}}) {
    SCOPED_TRACE(keys[0].scan_code());
    for (const Key k : keys) io.answer(k);
    ASSERT_TRUE(show_menu(kMain));
    // Esc in a sub-menu comes back through the main menu as the same decision instead of just
    // closing the sub-menu.
    EXPECT_EQ(decision, Decision::kLeave);
    EXPECT_EQ(io.keys_left(), 0u);
  }
  // Nothing was redrawn: the hardways highlight still blinks on "3+3".
  EXPECT_TRUE(shows(22, 12, "3+3", 23, 1));
}

TEST_F(MenuTest, QuestionMarkShowsTheTopicOfTheHighlightedItem) {
  install_named_help_topics(io);
  struct Case {
    Menu menu;
    std::vector<Key> keys;
    // Equal to the item number, so the same value checks the highlight afterwards.
    int topic;
  };
  for (const Case& c :
       {Case{kMain, {key::kRight, key::kRight, key::kRight, key::kRight, key::kRight}, 6},
        Case{kMain, {}, 1}, Case{kPropositions, {}, 10}, Case{kHardways, {key::kRight}, 17}}) {
    SCOPED_TRACE(c.topic);
    for (const Key k : c.keys) io.answer(k);
    io.answer({'?', 'x'});  // "x" ends the help page
    EXPECT_FALSE(show_menu(c.menu));
    // Help is drawn on page 1, which keeps its content after page 0 is shown again, so it can
    // still be read here.
    EXPECT_EQ(help_topic_on(g.screen.pages[1]), c.topic);
    EXPECT_EQ(lit_item(), c.topic);
    EXPECT_EQ(g.screen.write_page, 0);
    EXPECT_EQ(g.screen.shown_page, 0);
    EXPECT_EQ(cell(22, col_of(c.topic)).fg, 23);
    EXPECT_TRUE(prompts());
  }
  EXPECT_EQ(menu_beeps(), 0);
}

TEST_F(MenuTest, StatisticsPageAndBackWithTheSameHighlight) {
  bool statistics_seen = false;
  // The statistics have gone from view by the time show_menu stops, so they are caught while they
  // are shown. Offset 2 in the 0-based row is column 3.
  io.on_show = [&](const Page& p) {
    statistics_seen = statistics_seen || p.row_text(2).substr(2, 16) == "Total Wagered: $";
  };
  for (const char s : {'s', 'S'}) {
    // Left wraps from item 1 to 9, the letter opens the statistics and x closes them; the
    // highlight is expected back on 9.
    io.answer({key::kLeft, s, 'x'});
    EXPECT_FALSE(show_menu(kMain));
  }
  EXPECT_TRUE(statistics_seen);
  EXPECT_EQ(g.screen.shown_page, 0);
  EXPECT_EQ(lit_item(), 9);
  EXPECT_TRUE(shows(22, 66, "Hardways", 23, 1));
  EXPECT_TRUE(prompts());
  EXPECT_EQ(menu_beeps(), 0);
}

TEST_F(MenuTest, EveryShowingStartsOnRollDiceAgainAfterABet) {
  io.answer({key::kRight, key::kRight, key::kRight, key::kRight, key::kEnter});  // Field
  io.answer_text("10\r");
  ASSERT_TRUE(show_menu(kMain));
  EXPECT_EQ(lit_item(), 5);
  EXPECT_TRUE(shows(24, 2, "Reserve: $  490  Bets: $   10"));

  EXPECT_FALSE(show_menu(kMain));
  EXPECT_EQ(lit_item(), 1);
  EXPECT_TRUE(shows(22, 7, "RollDice", 23, 1));
  EXPECT_TRUE(shows(22, 35, "Field", 7, 1));
  // The prompt takes columns 2 to 24, ten characters and then thirteen; offset 24 is column 25,
  // and 55 columns from there reach 79.
  EXPECT_EQ(row(23).substr(24, 55), std::string(55, ' '));  // the old question is gone
}

TEST_F(MenuTest, ASubMenuBetReturnsItsItemToTheTurnLoop) {
  // F9 opens the hardways and F2 takes their second item, 16 + 1 = 17, whose bet is hard6_bet;
  // staking 5 of the 500 leaves 495.
  io.answer({key::f(9), key::f(2)});
  io.answer_text("5\r");
  ASSERT_TRUE(show_menu(kMain));
  EXPECT_EQ(lit_item(), 17);
  EXPECT_EQ(g.s.hard6_bet(), 5);
  EXPECT_TRUE(shows(24, 2, "Reserve: $  495"));
}

}  // namespace
}  // namespace stickworth::testing
