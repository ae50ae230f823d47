// Lua strategies: what a script sees and does at the table, the refusals in
// the table's words, the sandbox against hostile scripts, and figures that
// depend on nothing but the seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "simulator/payouts.h"
#include "simulator/report.h"
#include "simulator/rule_visit.h"
#include "simulator/script_strategy.h"
#include "simulator/simulation.h"
#include "support/build_budget.h"
#include "support/case_names.h"
#include "support/molly_script.h"
#include "support/scripted_platform.h"

namespace stickworth {
namespace {

using testing::ScriptedRandom;

Strategy script_strategy(const std::string& source, const std::string& name = "test.lua") {
  const CheckedScript checked = check_script(name, source);
  // The message is read only when the expectation fails, so an empty error is not dereferenced on
  // the way through.
  EXPECT_FALSE(checked.error) << *checked.error;
  Strategy strategy;
  // The name stands for the script in reports and in the lines it is stopped with, so tests that
  // compare those lines depend on it.
  strategy.text = name;
  strategy.script = checked.script;
  return strategy;
}

Strategy text_strategy(const char* text) {
  ParsedStrategy parsed = parse_strategy(text);
  // A text that does not parse marks the test as failed but does not end it.
  EXPECT_FALSE(parsed.error) << text;
  return parsed.strategy;
}

const NamedRuleSet& vegas_table() {
  for (const NamedRuleSet& set : built_in_rule_sets()) {
    if (set.name == "vegas") return set;
  }
  throw std::logic_error("no vegas table");
}

RunSettings run_of(Strategy strategy, long visits, int threads,
                   const NamedRuleSet& table = classic_table()) {
  RunSettings settings;
  settings.table = table;
  settings.strategies = {std::move(strategy)};
  settings.visits = visits;
  settings.seed = 20261219;
  settings.threads = threads;
  return settings;
}

// A headless table whose dice the test chooses, roll by roll.
struct ChosenDiceTable {
  // Declared before the table because the table is built on it; members are constructed in this
  // order.
  ScriptedRandom rng;
  VisitTable table{rng};
  // A visit's first draw sets the waitress's first break; the dice follow.
  void rolls(const std::vector<std::pair<int, int>>& dice) {
    // Call this once, before the visit starts. A second call would queue another opening value
    // among the dice.
    rng.push(0.5f);
    for (const auto& [first, second] : dice) {
      rng.push(ScriptedRandom::for_face(first));
      rng.push(ScriptedRandom::for_face(second));
    }
  }
};

// The line a visit of the script ends with, or "" when it ran through.
std::string stop_line(ChosenDiceTable& table, const Strategy& strategy, int most_rolls = 50) {
  VisitRules rules;
  // A cap for scripts that never stop themselves, so the test gets an empty line back instead of
  // running on.
  rules.most_rolls = most_rolls;
  VisitLedger ledger;
  try {
    run_visit(table.table, strategy, rules, ledger);
  } catch (const ScriptStop& stop) {
    // Several tests use this as their way out of the sandbox: the script gathers what it saw and
    // passes it to error() with level 0, which keeps Lua from putting a file and line in front.
    // The run adds the visit and roll at the end.
    return stop.what();
  }
  return "";
}

// A run's CSV past the strategy's name, and without the script's extra
// share of visits it left.
std::string csv_body(std::string csv) {
  csv = csv.substr(csv.find("run,all,"));
  const auto left = csv.find("visits,share,left,");
  if (left != std::string::npos) csv.erase(left, csv.find('\n', left) + 1 - left);
  return csv;
}

// The same way of betting as a text strategy and as a script gives the
// same figures to the byte: the script reaches the table through the same
// acceptance rules and settlement.
struct SameAsText {
  // The two sources must bet alike on every roll, not merely on average, because the reports are
  // compared as text.
  const char* name;
  const char* text;
  const char* script;
};

void PrintTo(const SameAsText& c, std::ostream* os) { *os << c.name; }

class ScriptAgainstText : public ::testing::TestWithParam<SameAsText> {};

TEST_P(ScriptAgainstText, GivesTheTextStrategysFiguresToTheByte) {
  const long visits = 400 / testing::kBudgetDivisor + 20;
  RunSettings text = run_of(text_strategy(GetParam().text), visits, 3);
  RunSettings script = run_of(script_strategy(GetParam().script), visits, 3);
  std::string from_text = format_report(run_simulation(text), ReportFormat::kCsv);
  std::string from_script = format_report(run_simulation(script), ReportFormat::kCsv);
  EXPECT_EQ(csv_body(from_script), csv_body(from_text));
}

// The scripts check t:amount() before a bet that can stand over several rolls, because t:bet()
// raises a bet already there. The field needs no such check, being settled by each roll. Calls to
// t:odds() are repeated freely: once the odds are full the table refuses, and the script ignores
// the answer.
INSTANTIATE_TEST_SUITE_P(
    Strategies, ScriptAgainstText,
    ::testing::Values(
        SameAsText{"ComeBetsWithOdds", "pass 10; odds double; come 10 max 2",
                   R"(
local numbers = {4, 5, 6, 8, 9, 10}
function play(t)
  if t.comeout then t:bet("pass", 10) else t:odds("pass", "double") end
  local standing = 0
  for _, n in ipairs(numbers) do
    if t:amount("come", n) > 0 then
      standing = standing + 1
      t:odds("come", n, "double")
    end
  end
  if not t.comeout and standing < 2 then t:bet("come", 10) end
end)"},
        SameAsText{"ThreePointMollyPreset", testing::kMollyPreset, testing::kMollyPresetScript},
        SameAsText{"DontSideAndCenter", "dontpass 10; odds single dontpass; field 5; hard 6 5",
                   R"(
function play(t)
  if t.comeout then t:bet("dontpass", 10) else t:odds("dontpass", "single") end
  t:bet("field", 5)
  if t:amount("hard", 6) == 0 then t:bet("hard", 6, 5) end
end)"},
        SameAsText{"PlaceBets", "pass 10; place 6 12; place 8 12; big6 6",
                   R"(
function play(t)
  if t.comeout then t:bet("pass", 10) end
  for _, n in ipairs{6, 8} do
    if t:amount("place", n) == 0 then t:bet("place", n, 12) end
  end
  if t:amount("big6") == 0 then t:bet("big6", 6) end
end)"}),
    testing::CaseName{});

// Broke means one thing for both: nothing on the table, and less in hand
// than the table's minimum or than a bet asked for. At this seed, a text
// strategy broke by its smallest bet went broke in one visit more than the
// script, left with $4 on a come-out where it bets nothing.
TEST(ScriptBroke, PlaceInsideIsBrokeAsOftenAsTheTextStrategy) {
  RunSettings text = run_of(text_strategy("place 5 5; place 6 6; place 8 6; place 9 5"), 1000, 3);
  RunSettings script = run_of(script_strategy(R"(
function play(t)
  for _, n in ipairs{5, 6, 8, 9} do
    if t:amount("place", n) == 0 then t:bet("place", n, (n == 6 or n == 8) and 6 or 5) end
  end
end)"),
                              1000, 3);
  text.seed = script.seed = 9;
  const RunFigures from_text = figures_of(run_simulation(text));
  const RunFigures from_script = figures_of(run_simulation(script));
  EXPECT_GT(from_text.broke, 0.1);
  EXPECT_EQ(from_script.broke, from_text.broke);
  EXPECT_EQ(from_script.out_of_rolls, from_text.out_of_rolls);
}

// --- What a script does, and what the table refuses ---

struct ActionCase {
  const char* name;
  // Lua statements with t in scope, ending in return and the action; a
  // step before it calls mark(), so that the table is compared from there.
  const char* action;
  // Compared with the whole of the first part of the line, so the table's wording has to match
  // exactly, punctuation included.
  const char* seen;  // what the action returned: "true", or the table's words
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class ScriptAction : public ::testing::TestWithParam<ActionCase> {};

// The action runs on a come-out roll with $500, then again while the point
// of 6 is on; the script reports what it got and what the table then held.
TEST_P(ScriptAction, IsTakenOrRefusedInTheTablesWords) {
  // The first two calls bet 10 on the pass line and 12 on come, and the action runs in the third.
  // It finds the point of 6 on, the come bet on the 5, $478 in hand and $22 on the table. mark()
  // runs once before the action; an action that places bets of its own first calls it again.
  const std::string source = std::string(R"(
local before
function play(t)
  if t.rolls == 0 then t:bet("pass", 10) return end
  if t.rolls == 1 then t:bet("come", 12) return end
  local function mark() before = t.bankroll .. "/" .. t.on_table end
  mark()
  local done, why = (function() )") +
                             GetParam().action + R"( end)()
  error(tostring(done and "true" or why) .. " | " .. before .. " -> " .. t.bankroll .. "/" .. t.on_table, 0)
end)";
  ChosenDiceTable table;
  table.rolls({{2, 4}, {2, 3}});  // the point of 6, then a come bet moved to 5
  const std::string line = stop_line(table, script_strategy(source));
  // The line has the form "answer | before -> after (visit 1, roll 3)" and is cut at its
  // separators.
  const std::string seen = line.substr(0, line.find(" | "));
  EXPECT_EQ(seen, GetParam().seen) << line;
  const std::string money = line.substr(line.find(" | ") + 3);
  const std::string before = money.substr(0, money.find(" -> "));
  // The visit and roll follow the last amounts, so only as many characters as "before" has are
  // taken. That is enough for a test of equality.
  const std::string after = money.substr(money.find(" -> ") + 4, before.size());
  // Only refusals are held to an unchanged table; an accepted bet is expected to move money.
  if (seen != "true") {
    EXPECT_EQ(after, before) << "a refusal changed the table: " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ScriptAction,
    ::testing::Values(
        ActionCase{"PlaceSix", R"(return t:bet("place", 6, 12))", "true"},
        ActionCase{"PlaceSixInFives", R"(return t:bet("place", 6, 10))",
                   "Your bet must be a multiple of $6"},
        ActionCase{"PlaceFiveInSixes", R"(return t:bet("place", 5, 12))",
                   "Your bet must be a multiple of $5"},
        ActionCase{"BelowTheMinimum", R"(return t:bet("field", 1))", "Minimum bet is $ 2"},
        ActionCase{"AboveTheMaximum", R"(return t:bet("big8", 501))", "Maximum bet is $ 500"},
        ActionCase{"MoreThanInHand", R"(return t:bet("field", 479))",
                   "You don't have that much in hand."},
        ActionCase{"RaisingPastTheMaximum",
                   R"(t:bet("hard", 8, 300) mark() return t:bet("hard", 8, 201))",
                   "Maximum bet is $ 500"},
        ActionCase{"PassLineWhileThePointIsOn", R"(return t:bet("pass", 10))",
                   "The line is bet before a come-out roll only."},
        ActionCase{"DoubleOdds", R"(return t:odds("pass", "double"))", "true"},
        ActionCase{"SingleOddsTwice",
                   R"(t:odds("pass", "single") mark() return t:odds("pass", "single"))",
                   "You've already laid single odds."},
        ActionCase{"OddsPastDouble",
                   R"(t:odds("come", 5, "double") mark() return t:odds("come", 5, "double"))",
                   "Double odds already lie on that bet."},
        ActionCase{"OddsBehindNothing", R"(return t:odds("come", 9, "single"))",
                   "There is no bet there to put odds behind."},
        ActionCase{
            "FullOddsShort",
            R"(t:bet("field", 400) t:bet("any7", 60) mark() return t:odds("pass", "double"))",
            "You don't have enough for full odds."},
        ActionCase{"AfterLeaving", R"(t:leave() return t:bet("field", 5))",
                   "You have left the table."},
        // What only today's tables deal or do, asked of the classic table.
        ActionCase{"BuyNotDealt", R"(return t:bet("buy", 4, 20))", "This table has no buy 4 bet."},
        ActionCase{"HopNotDealt", R"(return t:bet("hop", 2, 5, 5))",
                   "This table has no hop 2 5 bet."},
        ActionCase{"MaxOddsAreDouble", R"(return t:odds("pass", "max"))", "true"},
        ActionCase{"OddsPastTheTablesMost", R"(return t:odds("pass", 3))",
                   "That is more odds than this table allows."},
        ActionCase{"PressAddsAsABetWould",
                   R"(t:bet("place", 6, 12) mark() return t:press("place", 6, 24))", "true"},
        ActionCase{"PressInWholeUnits",
                   R"(t:bet("place", 6, 12) mark() return t:press("place", 6, 20))",
                   "Your bet must be a multiple of $6"},
        ActionCase{"PressDown", R"(t:bet("place", 6, 12) mark() return t:press("place", 6, 6))",
                   "The classic table takes no bet down and cuts none."},
        ActionCase{"PressOdds",
                   R"(t:odds("pass", "single") mark() return t:press("pass odds", 40))",
                   "The classic table presses no come bet on its box and no odds."},
        ActionCase{"PressNothing", R"(return t:press("place", 8, 12))",
                   "There is no bet there to press."},
        ActionCase{"TakeDown", R"(t:bet("field", 5) mark() return t:take_down("field"))",
                   "The classic table takes no bet down and cuts none."},
        ActionCase{"TurnOff", R"(t:bet("place", 8, 6) mark() return t:off("place", 8))",
                   "The classic table turns no bet off or on."}),
    testing::CaseName{});

TEST(ScriptAction, PlaceBetsAreRefusedOnTheComeOut) {
  // No dice are queued, because the script stops in its first call, before anything is rolled.
  ChosenDiceTable table;
  // select(2, ...) drops the first result and leaves the table's words, which become the whole
  // message.
  const std::string line = stop_line(table, script_strategy(R"(
function play(t) error(select(2, t:bet("place", 8, 12)), 0) end)"));
  EXPECT_EQ(line, "Sorry, no PLACE bets are accepted on the come-out roll. (visit 1, roll 1)");
}

// --- What a script sees ---

// The table as the script reads it after each of the rolls chosen: its
// fields, the bets on it, and what each bet did on the last roll.
TEST(ScriptView, SeesTheRollThePointTheBetsAndWhatEachBetDid) {
  // Each call adds one line to the log before it bets, so a line shows the result of the last roll
  // and the bets that outlived it. The seventh call hands over the whole log.
  const std::string source = R"(
local log = {}
local function entries(list)
  local out = {}
  for _, e in ipairs(list) do
    out[#out + 1] = e.bet .. (e.number and " " .. e.number or "") .. " " .. e.amount ..
                    (e.result and " " .. e.result or "") .. (e.won and " +" .. e.won or "") ..
                    (e.to and " to " .. e.to or "") .. (e.odds and " " .. e.odds or "")
  end
  return table.concat(out, ", ")
end
function play(t)
  log[#log + 1] = string.format("%d %s %s %s $%d [%s] {%s} s%d/%d/%d", t.rolls,
    t.comeout and "comeout" or "point " .. t.point, tostring(t.total), tostring(t.die1),
    t.bankroll, entries(t.last), entries(t.bets), t.shooter, t.shooter_rolls, t.shooter_points)
  if t.rolls == 6 then error(table.concat(log, "\n"), 0) end
  if t.comeout then t:bet("pass", 10) else t:bet("come", 5) t:odds("pass", "single") end
  t:bet("field", 5)
  if t:amount("place", 8) == 0 and not t.comeout then t:bet("place", 8, 6) end
end)";
  ChosenDiceTable table;
  // The point of 4; a come bet to 5; an 8 pays the place bet; the point
  // made; a come-out 7, which the place bet rides through; a come-out 3.
  table.rolls({{1, 3}, {2, 3}, {4, 4}, {2, 2}, {3, 4}, {1, 2}});
  // The money can be followed line by line. From 500, pass 10 and field 5 leave 485, and the 4
  // returns 10 on the field: 495. The second turn puts down 5, 10, 5 and 6, and the 5 pays
  // nothing: 469. The third adds 10 more, and the 8 returns 13 on the place bet: 472. On the
  // fourth, 16 goes down, and the 4 returns 10, 20 and 30: 516.
  const std::string line = stop_line(table, script_strategy(source));
  // The results come in the order the roll decided them.
  const std::vector<std::string> expected = {
      "0 comeout nil nil $500 [] {} s1/0/0",
      "1 point 4 4 1 $495 [field 5 won +5] {pass 10} s1/1/0",
      "2 point 4 5 2 $469 [field 5 lost, come 5 moved to 5] {place 8 6, pass 10, pass odds 4 10 "
      "single, come 5 5} s1/2/0",
      "3 point 4 8 4 $472 [place 8 6 won +7, field 5 lost, come 5 moved to 8] {pass 10, pass odds "
      "4 10 single, come 5 5, come 8 5} s1/3/0",
      "4 comeout 4 2 $516 [field 5 won +5, come 5 moved to 4, pass 10 won +10, pass odds 4 10 won "
      "+20] {place 8 6, come 4 5, come 5 5, come 8 5} s1/4/1",
      "5 comeout 7 3 $521 [pass 10 won +10, come 4 5 lost, come 5 5 lost, come 8 5 lost, field 5 "
      "lost] {place 8 6} s1/5/1",
      "6 comeout 3 1 $516 [pass 10 lost, field 5 won +5] {place 8 6} s1/6/1",
  };
  std::string want;
  for (const std::string& e : expected) want += e + " ";
  // Each log line ends at a line end, which the stop line turns into a blank.
  EXPECT_EQ(line, want.substr(0, want.size() - 1) + " (visit 1, roll 7)");
}

// Odds that were off come back as returned; a don't bet on 12 is a push.
TEST(ScriptView, TellsOddsReturnedAndAPushApart) {
  // The results of all six rolls run together in one list. A point coming on adds no entry for the
  // pass or don't pass bet: the first roll sets 5 and leaves the list empty, which is why it
  // begins with the come bets moved by the second.
  const std::string source = R"(
local seen = {}
function play(t)
  for _, e in ipairs(t.last) do
    seen[#seen + 1] = e.bet .. (e.number and " " .. e.number or "") .. " " .. e.result
  end
  if t.rolls == 6 then error(table.concat(seen, ", "), 0) end
  if t.comeout then t:bet("pass", 10) t:bet("dontpass", 10) return end
  if t.rolls == 1 then t:bet("come", 10) t:bet("dontcome", 10) end
  if t.rolls == 2 then t:odds("come", 6, "single") end
end)";
  ChosenDiceTable table;
  // The point of 5; a come bet to 6 (the don't come too); the point made;
  // a come-out 6, with the come odds off; that point made; a come-out 12.
  table.rolls({{2, 3}, {3, 3}, {1, 4}, {2, 4}, {3, 3}, {6, 6}});
  EXPECT_EQ(stop_line(table, script_strategy(source)),
            "come moved, dontcome moved, pass won, dontpass lost, come 6 won, come odds 6 "
            "returned, dontcome 6 lost, pass won, dontpass lost, pass lost, dontpass push (visit "
            "1, roll 7)");
}

// --- At today's tables ---

// A visit of the script at one of today's tables on the dice chosen (the
// rule visit draws two values a roll, one a die); the line it stops with.
std::string rule_stop_line(const RuleSet& rules, const Strategy& strategy,
                           const std::vector<std::pair<int, int>>& dice) {
  ScriptedRandom rng;
  for (const auto& [first, second] : dice) {
    rng.push(ScriptedRandom::for_face(first));
    rng.push(ScriptedRandom::for_face(second));
  }
  VisitRules visit_rules;
  visit_rules.most_rolls = static_cast<int>(dice.size());
  VisitLedger ledger;
  try {
    run_rule_visit(rng, rules, strategy, visit_rules, ledger, {}, {}, "vegas");
  } catch (const ScriptStop& stop) {
    return stop.what();
  }
  return "";
}

// Pressed after a hit, taken down, turned off, refused: every dollar of
// the hand and of the table as worked out by hand, roll by roll.
TEST(ScriptAtTodaysTables, PressesTakesDownAndIsRefusedToTheCent) {
  const std::string source = R"(
local log = {}
local function say(...) log[#log + 1] = table.concat({...}, " ") end
local function why(ok, reason) return ok and "ok" or reason end
function play(t)
  say(t.rolls .. ":", t.bankroll, t.on_table)
  if t.rolls == 0 then
    t:bet("pass", 10)
    t:bet("place", 6, 12)
  elseif t.rolls == 1 then
    t:odds("pass", "max")
    t:bet("buy", 10, 20)
  elseif t.rolls == 2 then
    say(t:result("place", 6))
    say(why(t:press("place", 6, 30)), t.bankroll)
  elseif t.rolls == 3 then
    say(t:result("buy", 10))
    say(why(t:take_down("place", 6)), t.bankroll)
    say(why(t:take_down("pass")))
    say(why(t:press("buy", 10, 5005)))
    say(why(t:off("pass")))
    say(why(t:off("buy", 10)), tostring(t.bets[#t.bets].off))
  elseif t.rolls == 4 then
    say(tostring((t:result("buy", 10))), tostring(t.bets[#t.bets].off))
  else
    say(t:result("pass"))
    say(t:result("pass odds"))
    say(#t.fire_points, t.fire_points[1])
    say(why(t:take_down("buy", 10)), t.bankroll, t.on_table)
    error(table.concat(log, " | "), 0)
  end
end)";
  // The point of 4; a 6 pays the place bet, which stays up; a 10 pays the
  // buy less its $1 commission; a hard 10 with the buy off; the point made.
  const std::string line = rule_stop_line(vegas_table().rules, script_strategy(source),
                                          {{1, 3}, {2, 4}, {4, 6}, {5, 5}, {2, 2}, {3, 3}});
  EXPECT_EQ(
      line,
      "0: 500 0 | 1: 478 22 | 2: 442 72 | won 14 12 | ok 424 | 3: 463 90 | won 39 20 | "
      "ok 493 | The pass bet stays until it is decided. | Maximum bet is $5000 | The pass "
      "bet is always working. | ok true | 4: 493 60 | nil nil | 5: 603 20 | won 10 10 | won 60 "
      "30 | 1 4 | ok 623 0 (visit 1, roll 6)");
}

// The same system as a text strategy and as a script at today's table: the
// same figures to the byte, the script's moves reaching the same rule visit.
TEST(ScriptAtTodaysTables, GivesTheTextStrategysFiguresToTheByte) {
  const long visits = 400 / testing::kBudgetDivisor + 20;
  ParsedStrategy text = parse_strategy(
      "pass 10; odds max; come 10 max 2; buy 4 20; hop 3 4 5; fire 5", vegas_table().rules);
  ASSERT_FALSE(text.error) << *text.error;
  const Strategy script = script_strategy(R"(
local numbers = {4, 5, 6, 8, 9, 10}
function play(t)
  if t.comeout then t:bet("pass", 10) else t:odds("pass", "max") end
  for _, n in ipairs(numbers) do
    if not t.comeout and t:amount("come", n) > 0 and not t:odds_taken("come", n) then
      t:odds("come", n, "max")
    end
  end
  if not t.comeout and t:amount("come") == 0 and t:count("come") < 2 then t:bet("come", 10) end
  if t:amount("buy", 4) == 0 then t:bet("buy", 4, 20) end
  if t:amount("hop", 3, 4) == 0 then t:bet("hop", 4, 3, 5) end
  if t:amount("fire") == 0 then t:bet("fire", 5) end
end)");
  RunSettings from_text = run_of(text.strategy, visits, 3, vegas_table());
  RunSettings from_script = run_of(script, visits, 3, vegas_table());
  from_text.rules.bankroll = from_script.rules.bankroll = 5000;
  EXPECT_EQ(csv_body(format_report(run_simulation(from_script), ReportFormat::kCsv)),
            csv_body(format_report(run_simulation(from_text), ReportFormat::kCsv)));
}

struct RuleActionCase {
  const char* name;
  const char* action;  // as ActionCase's, after the line's point of 4 and a come bet on 5
  const char* seen;
};

void PrintTo(const RuleActionCase& c, std::ostream* os) { *os << c.name; }

class ScriptAtTodaysTable : public ::testing::TestWithParam<RuleActionCase> {};

TEST_P(ScriptAtTodaysTable, IsTakenOrRefusedInTheTablesWords) {
  const std::string source = std::string(R"(
local before
function play(t)
  if t.rolls == 0 then t:bet("pass", 10) return end
  if t.rolls == 1 then t:bet("come", 10) return end
  local function mark() before = t.bankroll .. "/" .. t.on_table .. "/" .. #t.bets end
  mark()
  local done, why = (function() )") +
                             GetParam().action + R"( end)()
  error(tostring(done and "true" or why) .. " | " .. before .. " -> " .. t.bankroll .. "/" .. t.on_table .. "/" .. #t.bets, 0)
end)";
  const std::string line =
      rule_stop_line(vegas_table().rules, script_strategy(source), {{1, 3}, {2, 3}, {6, 6}});
  const std::string seen = line.substr(0, line.find(" | "));
  EXPECT_EQ(seen, GetParam().seen) << line;
  const std::string money = line.substr(line.find(" | ") + 3);
  const std::string before = money.substr(0, money.find(" -> "));
  const std::string after = money.substr(money.find(" -> ") + 4, before.size());
  if (seen != "true") {
    EXPECT_EQ(after, before) << "a refusal changed the table: " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ScriptAtTodaysTable,
    ::testing::Values(
        RuleActionCase{"FiveTimesOddsOnTheFive", R"(return t:odds("come", 5, "max"))", "true"},
        RuleActionCase{"OddsPastTheMost", R"(return t:odds("pass", 4))",
                       "That is more odds than this table allows."},
        RuleActionCase{"OddsPressedToMore", R"(t:odds("pass", 1) mark() return t:odds("pass", 3))",
                       "true"},
        RuleActionCase{"OddsNoLarger", R"(t:odds("pass", 3) mark() return t:odds("pass", 2))",
                       "Odds that size or more already lie on that bet."},
        RuleActionCase{"OddsRegressed",
                       R"(t:odds("pass", 3) mark() return t:press("pass odds", 10))", "true"},
        RuleActionCase{"OddsTakenDownAlone",
                       R"(t:odds("pass", 3) mark() return t:take_down("pass odds"))", "true"},
        RuleActionCase{"ContractTakeDown", R"(return t:take_down("come", 5))",
                       "The come bet stays until it is decided."},
        RuleActionCase{"ContractCut", R"(return t:press("pass", 5))",
                       "The pass bet stays until it is decided."},
        RuleActionCase{"PressPastTheMaximum",
                       R"(t:bet("place", 8, 12) mark() return t:press("place", 8, 5004))",
                       "Maximum bet is $5000"},
        RuleActionCase{"PressInUnits",
                       R"(t:bet("place", 8, 12) mark() return t:press("place", 8, 20))",
                       "Your place 8 bet must be a multiple of $6"},
        RuleActionCase{"PressNothing", R"(return t:press("buy", 9, 40))",
                       "There is no bet there to press."},
        RuleActionCase{"OffAlwaysWorking", R"(t:bet("field", 5) mark() return t:off("field"))",
                       "The field bet is always working."},
        RuleActionCase{"OffAPlaceBet", R"(t:bet("place", 9, 10) mark() return t:off("place", 9))",
                       "true"},
        RuleActionCase{"BuyBelowItsMinimum", R"(return t:bet("buy", 4, 15))", "Minimum buy is $20"},
        RuleActionCase{"LayWinsTooLittle", R"(return t:bet("lay", 4, 30))",
                       "A lay must win at least $20"},
        RuleActionCase{"PutWithOdds",
                       R"(t:bet("put", 6, 10) mark() return t:odds("put", 6, "max"))", "true"},
        RuleActionCase{"HornInFours", R"(return t:bet("horn", 10))",
                       "Your horn bet must be a multiple of $4"},
        RuleActionCase{"FireOnlyBeforeTheHandsFirstRoll", R"(return t:bet("fire", 5))",
                       "No fire bet is taken now."},
        RuleActionCase{"MoreThanInHand", R"(return t:bet("field", 481))",
                       "You don't have that much in hand."}),
    testing::CaseName{});

// The rule set as read, for the script to reason with; and no writing it.
TEST(ScriptAtTodaysTables, ReadsTheRulesAndCannotWriteThem) {
  const std::string source = R"(
function play(t)
  local r = t.rules
  local keys = {}
  for k in pairs(r.propositions) do keys[#keys + 1] = k end
  local writes = {}
  for _, write in ipairs{function() r.name = "mine" end, function() r.odds[4] = 100 end,
                         function() rawset(r.limits, "maximum", 1) end,
                         function() table.insert(r.points, 7) end} do
    writes[#writes + 1] = select(2, pcall(write))
  end
  error(table.concat({r.name, r.odds[4], r.odds[5], r.odds[6], r.field[2], r.field[12],
                      r.field[7], r.place[6], r.place_units[6], r.limits.minimum,
                      r.limits.maximum, r.limits.buy_minimum, r.commission.rate,
                      r.commission.charged, r.commission.rounding, r.commission.minimum,
                      r.come_out.place, r.come_out.buy_lay, r.come_out.come_odds,
                      tostring(r.paid_bets_come_down), tostring(r.crapless), #r.points,
                      r.fire[4], r.fire[6], r.all_tall_small.small,
                      r.propositions.hop_hard, table.concat(keys, ",")}, " ") ..
        " | " .. table.concat(writes, " | "), 0)
end)";
  EXPECT_EQ(rule_stop_line(vegas_table().rules, script_strategy(source), {{1, 1}}),
            "vegas 3 4 5 2 3 0 1.1666666666667 6 5 5000 20 5 win down 1 off off off false false "
            "6 24 999 34 30 any_craps,any_seven,big_6_8,eleven,hard_10,hard_4,hard_6,hard_8,"
            "hop_easy,hop_hard,three,twelve,two | test.lua:7: t.rules is read-only: it is the "
            "table's rules as read | test.lua:7: t.rules is read-only: it is the table's rules "
            "as read | test.lua:8: t.rules is read-only: it is the table's rules as read | "
            "t.rules is read-only: it is the table's rules as read (visit 1, roll 1)");
}

// --- The sandbox ---

struct HostileCase {
  const char* name;
  const char* source;
  // Compared as a prefix, so a case may leave off the visit and roll where they add nothing.
  const char* line;  // the start of the one line the run ends with
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileScript : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileScript, IsStoppedWithOneLineNamingWhy) {
  const CheckedScript checked = check_script("hostile.lua", GetParam().source);
  std::string line = checked.error.value_or("");
  if (!checked.error) {
    Strategy strategy;
    strategy.text = "hostile.lua";
    strategy.script = checked.script;
    try {
      run_simulation(run_of(strategy, 3, 2));
    } catch (const ScriptStop& stop) {
      line = stop.what();
    }
  }
  EXPECT_EQ(line.substr(0, std::string(GetParam().line).size()), GetParam().line) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_LT(line.size(), 1100u) << "a line that buries itself";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, HostileScript,
    ::testing::Values(
        HostileCase{"InfiniteLoop", "function play(t) while true do end end",
                    "hostile.lua:1: stopped: more than 1000000 instructions in one call (visit 1, "
                    "roll 1)"},
        HostileCase{
            "LoopThatCatchesItsStop",
            "function play(t) while true do pcall(function() while true do end end) end end",
            "hostile.lua:1: stopped: more than 1000000 instructions in one call"},
        HostileCase{"LoopInItsOpening",
                    "local x = 0\nwhile true do x = x + 1 end\nfunction play() end",
                    "hostile.lua:2: stopped: more than 1000000 instructions in one call"},
        HostileCase{"MemoryBomb",
                    "function play(t) local a = {} for i = 1, 1e9 do a[i] = ('x'):rep(999) .. i "
                    "end end",
                    "hostile.lua: stopped: more than 32 MB of memory in use (visit 1, roll 1)"},
        HostileCase{"StringDoubling",
                    "function play(t) local s = 'x' while true do s = s .. s end end",
                    "hostile.lua: stopped: more than 32 MB of memory in use"},
        HostileCase{"RepBomb", "function play(t) local s = string.rep('x', 1e9) end",
                    "hostile.lua: stopped: more than 32 MB of memory in use"},
        HostileCase{"RepOfNothing",
                    "function play(t) for i = 1, 1e9 do string.rep('', 1e15) end end",
                    "hostile.lua:1: stopped: more than 1000000 instructions"},
        HostileCase{"AllocationChurn",
                    "function play(t) while true do local s = string.rep('x', 5e6) end end",
                    "hostile.lua: stopped: more than 256 MB allocated in one call"},
        HostileCase{"LengthBomb",
                    "function play(t) table.insert(setmetatable({}, {__len = function() return "
                    "1e15 end}), 1, 0) end",
                    "hostile.lua:1: stopped: more than 1000000 instructions"},
        HostileCase{"FileAccess", "function play(t) io.open('/etc/passwd') end",
                    "hostile.lua:1: attempt to index a nil value (global 'io') (visit 1, roll 1)"},
        HostileCase{"ProcessAccess", "os.execute('true')\nfunction play() end",
                    "hostile.lua:1: attempt to index a nil value (global 'os')"},
        HostileCase{"Require", "local m = require('socket')\nfunction play() end",
                    "hostile.lua:1: attempt to call a nil value (global 'require')"},
        HostileCase{"DebugLibrary", "debug.sethook()\nfunction play() end",
                    "hostile.lua:1: attempt to index a nil value (global 'debug')"},
        HostileCase{"BinaryChunk",
                    "local f, why = load('\\27Lua\\84\\0')\nassert(f, why)\nfunction play() end",
                    "hostile.lua:2: attempt to load a binary chunk (mode is 't')"},
        HostileCase{"StoppingTheCollector", "collectgarbage('stop')\nfunction play() end",
                    "hostile.lua:1: collectgarbage: only \"count\" is allowed here"},
        HostileCase{"LoadingFromAReader", "load(function() return nil end)\nfunction play() end",
                    "hostile.lua:1: bad argument #1 to 'load' (a string of Lua text"},
        HostileCase{"RandomSeedFromTheClock", "math.randomseed()\nfunction play() end",
                    "hostile.lua:1: attempt to call a nil value (field 'randomseed')"},
        HostileCase{"DumpingBytecode", "string.dump(function() end)\nfunction play() end",
                    "hostile.lua:1: attempt to call a nil value (field 'dump')"},
        HostileCase{"PatternBacktracking",
                    "local s = string.rep('a', 40)\nlocal f = s:find('.-.-.-.-.-.-b')\nfunction "
                    "play() end",
                    "hostile.lua:2: attempt to call a nil value (method 'find')"},
        HostileCase{"ErrorInACoroutine",
                    "function play(t) coroutine.wrap(function() error('from inside') end)() end",
                    "hostile.lua:1: hostile.lua:1: from inside (visit 1, roll 1)"},
        HostileCase{"LoopInACoroutine",
                    "function play(t) local c = coroutine.wrap(function() while true do end end) "
                    "c() end",
                    "hostile.lua:1: stopped: more than 1000000 instructions"},
        HostileCase{"DeepRecursion",
                    "local function f(n) return 1 + f(n + 1) end\nfunction play(t) f(1) end",
                    "hostile.lua: stopped: more than 32 MB of memory in use"},
        HostileCase{"KeysWithoutOrder", "function play(t) for k in pairs({[{}] = 1}) do end end",
                    "hostile.lua:1: pairs: a key of type table has no fixed order"},
        HostileCase{"KeysWithoutOrderInALargeTable",
                    "function play(t) local l = {} for i = 1, 100 do l['k' .. i] = i end "
                    "l[function() end] = 1 for k in pairs(l) do end end",
                    "hostile.lua:1: pairs: a key of type function has no fixed order"},
        HostileCase{"AddressesInText", "function play(t) string.format('%p', {}) end",
                    "hostile.lua:1: string.format: %p shows where a value lies in memory"},
        HostileCase{"WritingToTheTable", "function play(t) t.bankroll = 1e9 end",
                    "hostile.lua:1: the table is read-only"},
        HostileCase{"RawWritingToTheTable", "function play(t) rawset(t, 'bankroll', 1e9) end",
                    "hostile.lua:1: the table is read-only"},
        // Lua runs finalizers with the count hook off: one that never ends
        // would hold the run for ever.
        HostileCase{"EndlessFinalizer",
                    "setmetatable({}, {__gc = function() while true do end end})\n"
                    "function play() end",
                    "hostile.lua:1: setmetatable: a metatable with __gc is not allowed here"},
        HostileCase{"FinalizerInPlay", "function play(t) setmetatable({}, {__gc = true}) end",
                    "hostile.lua:1: setmetatable: a metatable with __gc is not allowed here"},
        HostileCase{"HugeError", "function play(t) error(string.rep('Z', 1e7)) end",
                    "hostile.lua:1: ZZZZZZZZ"},
        HostileCase{"HugeBetName", "function play(t) t:bet(string.rep('Z', 1e6), 5) end",
                    "hostile.lua:1: bad argument #1 to 'bet' (no bet is called 'ZZZZ"},
        HostileCase{"SyntaxError", "function play(t)\n  if then end\nend",
                    "hostile.lua:2: unexpected symbol near 'then'"},
        HostileCase{"NoPlay", "local x = 1", "hostile.lua: defines no function play(t)"},
        HostileCase{"ErrorWithLineEnds", "function play(t) error('one\\ntwo') end",
                    "hostile.lua:1: one two (visit 1, roll 1)"},
        HostileCase{"UnknownBet", "function play(t) t:bet('plase', 6, 12) end",
                    "hostile.lua:1: bad argument #1 to 'bet' (no bet is called 'plase')"}),
    testing::CaseName{});

TEST(HostileScript, ALongRunOfSlowInstructionsIsStoppedByTheClock) {
  // Each comparison of two 8 MB strings is one instruction that reads them
  // whole: the count cannot see it, the clock can.
  const CheckedScript checked = check_script("slow.lua", R"(
local a = string.rep("x", 8e6)
local b = string.rep("x", 8e6 - 1) .. "x"
function play(t) while true do local same = a == b end end)");
  // Ends the test at once on failure, because the script is dereferenced next.
  ASSERT_FALSE(checked.error) << *checked.error;
  // A copy is made to carry the shorter limit; 300 ms keeps the test quick, and the message has to
  // quote the limit in force.
  auto script = std::make_shared<StrategyScript>(*checked.script);
  script->limits.time_per_call = std::chrono::milliseconds(300);
  Strategy strategy;
  strategy.text = "slow.lua";
  strategy.script = script;
  std::string line;
  try {
    run_simulation(run_of(strategy, 1, 1));
  } catch (const ScriptStop& stop) {
    line = stop.what();
  }
  EXPECT_EQ(line, "slow.lua:4: stopped: one call ran longer than 300 ms (visit 1, roll 1)");
}

// Work done in C on the script's behalf is charged by the length it walks,
// and the clock is looked at as it is charged: one call of the library
// cannot outlast the budget, however long its texts.
TEST(HostileScript, WorkInTheLibraryIsChargedByLengthAndTimed) {
  // Each comparison reads two texts of 4 MB whole, in one call that a
  // count of instructions never looks into.
  const char* const sort = R"(
local a, b = string.rep("x", 4e6), string.rep("x", 4e6 - 1) .. "x"
local list = {}
for i = 1, 2000 do list[i] = i % 2 == 0 and a or b end
function play(t) table.sort(list) end)";
  const char* const pack = R"(
local format = string.rep("b", 6e6)
function play(t) for i = 1, 1e5 do string.packsize(format) end end)";
  const struct {
    const char* source;
    long instructions;
    const char* line;
  } cases[] = {
      {sort, 1'000'000, "work.lua:5: stopped: more than 1000000 instructions in one call"},
      {pack, 1'000'000, "work.lua:3: stopped: more than 1000000 instructions in one call"},
      {sort, 1'000'000'000'000, "work.lua:5: stopped: one call ran longer than 300 ms"},
  };
  for (const auto& c : cases) {
    const CheckedScript checked = check_script("work.lua", c.source);
    ASSERT_FALSE(checked.error) << *checked.error;
    auto script = std::make_shared<StrategyScript>(*checked.script);
    script->limits.time_per_call = std::chrono::milliseconds(300);
    script->limits.instructions_per_call = c.instructions;
    Strategy strategy;
    strategy.text = "work.lua";
    strategy.script = script;
    RunSettings run = run_of(strategy, 1, 1);
    run.rules.most_rolls = 2;
    std::string line;
    try {
      run_simulation(run);
    } catch (const ScriptStop& stop) {
      line = stop.what();
    }
    EXPECT_EQ(line.substr(0, std::string(c.line).size()), c.line) << line;
  }
}

// pairs and next walk in one fixed order whatever the table's size: numbers
// by value, then strings byte by byte, then false and true; a key cleared
// during the walk is passed over.
TEST(ScriptSandbox, PairsAndNextWalkInTheFixedOrder) {
  ChosenDiceTable table;
  const std::string line = stop_line(table, script_strategy(R"(
local function by_pairs(tab, clear)
  local out = {}
  for k in pairs(tab) do
    out[#out + 1] = tostring(k)
    if clear then tab[clear] = nil end
  end
  return table.concat(out, " ")
end
local function by_next(tab)
  local out, k = {}, next(tab)
  while k ~= nil do out[#out + 1] = tostring(k) k = next(tab, k) end
  return table.concat(out, " ")
end
function play(t)
  local small = {[10] = 1, [2.5] = 1, [-3] = 1, b = 1, a = 1, ab = 1, [true] = 1, [false] = 1, [4] = 1}
  local large = {}
  for i = 70, 1, -1 do large[string.format("k%02d", i)] = i end
  error(by_pairs(small) .. " | " .. by_next(small) .. " | " .. by_pairs({1, 2, 3, 4}, 3) ..
        " | " .. by_pairs(large):sub(1, 12) .. "..." .. by_pairs(large):sub(-11) ..
        " | " .. tostring(by_pairs(large) == by_next(large)), 0)
end)"));
  EXPECT_EQ(line,
            "-3 2.5 4 10 a ab b false true | -3 2.5 4 10 a ab b false true | 1 2 4 | "
            "k01 k02 k03 ...k68 k69 k70 | true (visit 1, roll 1)");
}

// --- Figures that depend on the seed alone ---

// A script that walks tables by pairs, draws math.random and names tables
// with tostring: all of it in the same order on every run and thread.
constexpr const char* kOrderDependent = R"(
local names = {}
for _, word in ipairs{"field", "any7", "two", "eleven", "anycraps", "three", "twelve"} do
  names[word .. tostring({}):sub(-1)] = word
end
function play(t)
  local budget = math.random(3, 12)
  for key, word in pairs(names) do
    if budget >= 2 then t:bet(word, 2) budget = budget - 2 end
  end
  if t.comeout then t:bet("pass", math.random(2, 20)) end
end)";

// In plain Lua, tostring() of a table shows its address and pairs() follows the hash layout, so
// both could vary between runs. Here the keys end in a character from tostring({}), and the order
// of pairs() decides which bets the budget still covers. Any variation would therefore reach the
// figures.
TEST(ScriptDeterminism, TheSameSeedGivesTheSameFiguresOnOneThreadAndOnFour) {
  const long visits = 300 / testing::kBudgetDivisor + 40;
  const Strategy strategy = script_strategy(kOrderDependent);
  const std::string one =
      format_report(run_simulation(run_of(strategy, visits, 1)), ReportFormat::kCsv);
  const std::string four =
      format_report(run_simulation(run_of(strategy, visits, 4)), ReportFormat::kCsv);
  EXPECT_EQ(one, four);
  // The counterpart of the check above: another seed must give other figures, or equal reports
  // would prove nothing.
  RunSettings other = run_of(strategy, visits, 4);
  other.seed += 1;
  EXPECT_NE(format_report(run_simulation(other), ReportFormat::kCsv), one);
}

// How a run of the script ends on 1, 3 and 8 threads: "ran through", or
// the stop it tells.
std::vector<std::string> ends_on_threads(const Strategy& strategy, long visits,
                                         const NamedRuleSet& table = classic_table()) {
  std::vector<std::string> lines;
  for (int threads : {1, 3, 8}) {
    try {
      run_simulation(run_of(strategy, visits, threads, table));
      lines.push_back("ran through");
    } catch (const ScriptStop& stop) {
      lines.push_back(stop.what());
    }
  }
  return lines;
}

TEST(ScriptDeterminism, TheFirstVisitToStopIsToldOnAnyNumberOfThreads) {
  const Strategy strategy = script_strategy(R"(
function play(t)
  if t.rolls == 3 and math.random(1, 40) == 1 then error("unlucky", 0) end
end)");
  const std::vector<std::string> lines = ends_on_threads(strategy, 2000);
  EXPECT_NE(lines[0], "ran through");
  EXPECT_EQ(lines[1], lines[0]);
  EXPECT_EQ(lines[2], lines[0]);
}

// The budgets are counts, however coarsely the count is kept: a script
// that runs past one stops at the same roll of the same visit on any
// number of threads (and so on any machine), told the same way.
TEST(ScriptDeterminism, TheBudgetsStopAScriptAtTheSameRollOnAnyNumberOfThreads) {
  struct Case {
    const char* source;
    const char* told;
  };
  // Each twelve rolled doubles the work, or keeps 3 MB more: the budget
  // runs out after about ten of them, at a roll the dice decide.
  const Case cases[] = {
      {R"(
local work = 1000
function play(t)
  if t.total == 12 then work = work * 2 end
  local sum = 0
  for i = 1, work do sum = sum + i end
end)",
       "more than 1000000 instructions in one call (visit 1, roll "},
      {R"(
local kept = {}
function play(t)
  if t.total == 12 then kept[#kept + 1] = string.rep("x", 3 << 20) end
end)",
       "more than 32 MB of memory in use (visit 1, roll "},
  };
  for (const NamedRuleSet* table : {&classic_table(), &vegas_table()}) {
    for (const Case& c : cases) {
      const std::vector<std::string> told = ends_on_threads(script_strategy(c.source), 24, *table);
      EXPECT_NE(told[0].find(c.told), std::string::npos) << table->name << ": " << told[0];
      EXPECT_EQ(told[1], told[0]) << table->name;
      EXPECT_EQ(told[2], told[0]) << table->name;
    }
  }
}

// --- The examples shipped ---

std::vector<std::filesystem::path> example_scripts() {
  std::vector<std::filesystem::path> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(STICKWORTH_SOURCE_DIR) / "examples" / "strategies")) {
    if (entry.path().extension() == ".lua") scripts.push_back(entry.path());
  }
  // Directory order is unspecified, and the list of names is compared in order.
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

// A file that cannot be opened gives an empty text, which then fails the check for a header
// comment.
std::string text_of(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Examples, EveryKnownSystemIsThere) {
  std::vector<std::string> names;
  for (const auto& path : example_scripts()) names.push_back(path.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "buy-4-and-10.lua", "comeout-winnings.lua", "dont-side.lua",
                       "field-martingale.lua", "horn-high-hedge.lua", "iron-cross.lua",
                       "pass-and-come-345.lua", "pass-and-place-6-8.lua", "place-press.lua",
                       "press-each-twice.lua", "stop-on-losses.lua", "three-point-molly.lua"}));
}

// The table an example is written for: the one its header names
// (--table=NAME), or the classic table.
const NamedRuleSet& table_of_example(const std::string& source) {
  const auto at = source.find("--table=");
  if (at == std::string::npos) return classic_table();
  const std::string name = source.substr(at + 8, source.find_first_of(" \n", at) - at - 8);
  for (const NamedRuleSet& set : built_in_rule_sets()) {
    if (set.name == name) return set;
  }
  ADD_FAILURE() << "no table " << name;
  return classic_table();
}

class Example : public ::testing::TestWithParam<std::filesystem::path> {};

// Each example says what it does, runs its visits through, and its books
// balance: every dollar in hand at the end was brought, or came back from
// a bet; the figures are the same on one thread and on four.
TEST_P(Example, SaysWhatItDoesRunsAndItsBooksBalance) {
  const std::string source = text_of(GetParam());
  EXPECT_EQ(source.rfind("-- ", 0), 0u) << "no header comment";
  const Strategy strategy = script_strategy(source, GetParam().filename().string());
  const NamedRuleSet& written_for = table_of_example(source);
  if (written_for.rules != classic_rules()) {
    // Written for one of today's tables: the classic table is refused in
    // one line, and today's plays it alike on any number of threads.
    try {
      run_simulation(run_of(strategy, 2, 1));
      ADD_FAILURE() << "played the classic table";
    } catch (const ScriptStop& stop) {
      EXPECT_NE(std::string(stop.what()).find("--table=" + written_for.name), std::string::npos)
          << stop.what();
    }
    const long visits = 200 / testing::kBudgetDivisor + 20;
    const RunResult one = run_simulation(run_of(strategy, visits, 1, written_for));
    const RunResult four = run_simulation(run_of(strategy, visits, 4, written_for));
    EXPECT_EQ(format_report(one, ReportFormat::kJson), format_report(four, ReportFormat::kJson));
    EXPECT_GT(one.arms[0].rolls, visits);
    std::int64_t wagered = 0;
    for (const LineTotals& line : one.arms[0].lines) wagered += line.wagered;
    EXPECT_GT(wagered, 0);
    return;
  }
  VisitRules rules;
  rules.most_rolls = 300;
  VisitRandom dice;
  VisitTable table{dice};
  for (long visit = 0; visit < 12; ++visit) {
    dice.seed_visit(visit_seed(77, static_cast<std::uint64_t>(visit)));
    VisitLedger ledger;
    run_visit(table, strategy, rules, ledger, {}, {visit, 77});
    double wagered = 0;
    double returned = 0;
    for (int line = 0; line < kLedgerLines; ++line) {
      wagered += ledger.wagered[line];
      returned += ledger.returned[line];
    }
    EXPECT_EQ(table.s.bets_on_table, 0);
    EXPECT_NEAR(table.s.bankroll, rules.bankroll - wagered + returned, 1e-3) << visit;
    EXPECT_FLOAT_EQ(static_cast<float>(wagered), table.s.total_wagered);
  }
  const long visits = 200 / testing::kBudgetDivisor + 20;
  const RunResult one = run_simulation(run_of(strategy, visits, 1));
  const RunResult four = run_simulation(run_of(strategy, visits, 4));
  EXPECT_EQ(format_report(one, ReportFormat::kJson), format_report(four, ReportFormat::kJson));
  EXPECT_GT(one.arms[0].rolls, visits);
}

// The scripts are found when the tests are set up, so a new example is tested without a change
// here.
INSTANTIATE_TEST_SUITE_P(Shipped, Example, ::testing::ValuesIn(example_scripts()),
                         [](const ::testing::TestParamInfo<std::filesystem::path>& info) {
                           // GoogleTest does not accept hyphens in a test name, and the file names
                           // are full of them.
                           return testing::name_from_words(info.param.stem().string());
                         });

}  // namespace
}  // namespace stickworth
