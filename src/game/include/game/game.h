// The context every routine of the game takes: the table's state, the
// screen's working state and the text screen it draws on, the machine's
// services, and how the visit was set to run. There is no other state.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "game/platform.h"
#include "game/screen_state.h"
#include "game/text_screen.h"
#include "game/today_visit.h"
#include "table/random_source.h"
#include "table/rule_set.h"
#include "table/table_state.h"

namespace stickworth {

class Narration;

// One count of the pauses at the normal pace: a pause of 1640 counts is 1.64 s.
constexpr std::chrono::duration<double, std::milli> kNormalCountLength{1.0};

// How the player chose to have this visit run. Fixed before start-up; it
// changes how long the table takes, never what happens on it.
struct VisitSettings {
  // Every pause, warning delay and step of the throw is counted in these.
  std::chrono::duration<double, std::milli> count_length = kNormalCountLength;
  // Starts the dice here instead of from the clock, so a visit can be replayed.
  std::optional<int> seed;
  // Given, the visit is dealt at this one of today's tables (a built-in set
  // other than classic, or a table file's) on today's felt.
  std::optional<NamedRuleSet> today_table = std::nullopt;
};

// What the visit left behind, for whoever reports on it once it is over.
struct VisitOutcome {
  enum class Ending { playing, walked_away, broke };
  Ending ending = Ending::playing;
  int seed = 0;           // the seed the dice were started from
  Millis table_since{0};  // when the table came into view (steady clock)
  Millis table_time{0};   // from then to the end of the visit
};

struct Game {
  Game(Platform& platform, RandomSource& random, VisitSettings visit_settings = {},
       Narration* told = nullptr)
      : io(platform), rng(random), settings(visit_settings), narration(told) {}

  TableState s;       // what the rules read and write
  ScreenState ui;     // what the presentation keeps between calls
  TextScreen screen;  // the cells of the two pages
  Platform& io;
  RandomSource& rng;
  const VisitSettings settings;
  // Given, the visit is also said as lines (game/narration.h), and the
  // pages drawn are never shown.
  Narration* const narration;
  VisitOutcome outcome;
  // Given, the visit is played at one of today's tables, on its own felt,
  // and s keeps only the visit's counters (count_today).
  std::unique_ptr<TodayVisit> today;
};

}  // namespace stickworth
